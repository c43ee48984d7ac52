import { test } from "node:test";
import assert from "node:assert/strict";
import { LEVELS } from "../../web/js/logic/levels.js";
import { arrangeWards, createBoard } from "../../web/js/logic/board.js";
import { traceBeams } from "../../web/js/logic/beams.js";
import { parMoves } from "../../web/js/logic/scoring.js";
import { survey } from "./solver.mjs";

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

// Per level, from an exhaustive search: the fewest moves that light it (which par must
// equal), how many arrangements do it in that many, and how many of the level's wards
// any of them puts to use. A single forced answer or a level of decoys shows here.
const SURVEY = [
  // level, par, minimal solutions, wards used, wards given
  [1, 1, 1, 1, 1],
  [2, 1, 1, 1, 1],
  [3, 2, 1, 1, 1],
  [4, 2, 2, 2, 2],
  [5, 1, 1, 1, 1],
  [6, 1, 2, 2, 2],
  [7, 1, 1, 1, 1],
  [8, 2, 1, 1, 1],
  [9, 2, 2, 2, 2],
  [10, 2, 1, 2, 2],
  [11, 2, 1, 4, 4],
  [12, 2, 1, 2, 4],
  [13, 3, 1, 2, 2],
  [14, 4, 1, 2, 2],
  [15, 4, 1, 4, 5],
  [16, 4, 1, 4, 4],
  [17, 3, 5, 3, 3],
  [18, 4, 1, 3, 6],
  [19, 4, 1, 3, 3],
  [20, 3, 1, 2, 2],
  [21, 6, 1, 5, 5],
  [22, 4, 1, 3, 3],
  [23, 4, 1, 3, 3],
  [24, 7, 1, 5, 5],
];

// Enough for the largest level with room to spare; a level beyond it fails loudly.
const NODE_BUDGET = 150_000;

test("the survey table covers every level", () => {
  assert.deepEqual(SURVEY.map(([number]) => number), LEVELS.map((level) => level.number));
});

for (const [number, par, solutions, used, given] of SURVEY) {
  const level = LEVELS[number - 1];
  test(`level ${number} "${level?.name}": par ${par}, ${solutions} minimal solution(s), ${used} of ${given} wards used`, () => {
    assert.equal(traceBeams(createBoard(level)).solved, false, "already solved before any move");
    const found = survey(level, { nodeBudget: NODE_BUDGET });
    assert.ok(found, "the solver found no solution");
    for (const wards of found.solutions) {
      const board = createBoard(level);
      assert.ok(arrangeWards(board, wards), "an answer cannot be built from the inventory");
      assert.equal(traceBeams(board).solved, true);
    }
    assert.deepEqual(
      { par: parMoves(level), fewest: found.moves, solutions: found.solutions.length, used: found.piecesUsed, given: found.pieces },
      { par, fewest: par, solutions, used, given },
    );
  });

  test(`level ${number} "${level?.name}" keeps a buildable answer for its hints`, () => {
    const board = createBoard(level);
    assert.ok(arrangeWards(board, level.solution), "answer uses wards the level does not give");
    assert.equal(traceBeams(board).solved, true);
  });
}
