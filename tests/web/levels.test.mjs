import { test } from "node:test";
import assert from "node:assert/strict";
import { LEVELS } from "../../web/js/logic/levels.js";
import { arrangeWards, createBoard } from "../../web/js/logic/board.js";
import { traceBeams } from "../../web/js/logic/beams.js";
import { parMoves } from "../../web/js/logic/scoring.js";
import { solve } from "./solver.mjs";

test("the game ships at least twenty levels", () => {
  assert.ok(LEVELS.length >= 20, `only ${LEVELS.length} levels`);
  assert.deepEqual(LEVELS.map((level) => level.number), LEVELS.map((_, index) => index + 1));
});

test("the first levels are the gentlest", () => {
  const pars = LEVELS.map(parMoves);
  assert.ok(pars.slice(0, 3).every((par) => par <= 2), `first pars: ${pars.slice(0, 3)}`);
  const firstHalf = pars.slice(0, LEVELS.length / 2);
  const secondHalf = pars.slice(LEVELS.length / 2);
  const mean = (list) => list.reduce((a, b) => a + b, 0) / list.length;
  assert.ok(mean(secondHalf) > mean(firstHalf), "later levels ask for more moves on average");
});

for (const level of LEVELS) {
  test(`level ${level.number} "${level.name}" starts dark and the solver lights it`, () => {
    assert.equal(traceBeams(createBoard(level)).solved, false, "already solved before any move");

    const found = solve(level);
    assert.ok(found, "solver found no solution");
    const board = createBoard(level);
    assert.ok(arrangeWards(board, found), "solver answer cannot be built from the inventory");
    assert.equal(traceBeams(board).solved, true);
  });

  test(`level ${level.number} "${level.name}" keeps a buildable answer for its hints`, () => {
    const board = createBoard(level);
    assert.ok(arrangeWards(board, level.solution), "answer uses wards the level does not give");
    assert.equal(traceBeams(board).solved, true);
  });
}
