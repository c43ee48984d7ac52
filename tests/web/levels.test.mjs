import { test } from "node:test";
import assert from "node:assert/strict";
import { LEVELS } from "../../web/js/logic/levels.js";
import { arrangeWards, createBoard } from "../../web/js/logic/board.js";
import { traceBeams } from "../../web/js/logic/beams.js";
import { parMoves } from "../../web/js/logic/scoring.js";
import { surveyLevels } from "./survey-pool.mjs";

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
// equal), how many arrangements do it in that many, how many of the first moves a player
// could make begin one of them, how many arrangements can be built within par (how much a
// player must search), how many other plans light it in one or two moves more (the plans
// a player builds before finding par), and how many of the level's wards any answer puts
// to use. A forced route, a level with no room to go wrong, or a level of decoys shows here.
const SURVEY = [
  // level, par, answers, first moves beginning one, first moves, search, near misses, wards used, wards given
  [1, 1, 1, 1, 1, 2, 0, 1, 1],
  [2, 1, 1, 1, 5, 6, 0, 1, 1],
  [3, 2, 1, 1, 4, 9, 0, 1, 1],
  [4, 2, 2, 2, 2, 8, 0, 2, 2],
  [5, 1, 1, 1, 5, 6, 0, 1, 1],
  [6, 2, 2, 3, 10, 45, 0, 2, 2],
  [7, 1, 1, 1, 5, 6, 0, 1, 1],
  [8, 2, 1, 1, 5, 11, 0, 1, 1],
  [9, 2, 2, 2, 10, 78, 0, 2, 2],
  [10, 2, 1, 1, 5, 35, 0, 2, 2],
  [11, 2, 1, 2, 16, 98, 0, 4, 4],
  [12, 3, 1, 2, 10, 218, 0, 2, 2],
  [13, 3, 1, 2, 5, 68, 0, 2, 2],
  [14, 4, 1, 2, 12, 373, 0, 2, 2],
  [15, 4, 1, 2, 26, 1_177, 0, 3, 3],
  [16, 4, 1, 3, 24, 7_053, 5, 3, 3],
  [17, 5, 1, 2, 16, 11_110, 3, 4, 4],
  [18, 4, 1, 2, 33, 16_291, 0, 3, 3],
  [19, 5, 1, 3, 24, 18_515, 0, 3, 3],
  [20, 6, 1, 2, 13, 19_827, 0, 4, 4],
  [21, 6, 1, 4, 25, 37_061, 2, 4, 4],
  [22, 6, 1, 1, 16, 47_437, 0, 4, 4],
  [23, 7, 1, 2, 18, 99_086, 0, 4, 4],
  [24, 6, 1, 1, 15, 123_518, 2, 4, 4],
  [25, 8, 1, 2, 16, 1_648_148, 0, 6, 6],
  [26, 8, 1, 3, 18, 328_318, 1, 6, 6],
  [27, 7, 1, 4, 32, 832_272, 1, 6, 6],
  [28, 7, 1, 3, 13, 833_247, 24, 6, 6],
  [29, 6, 1, 2, 14, 252_287, 10, 6, 6],
  [30, 7, 1, 4, 23, 998_678, 0, 6, 6],
  [31, 7, 1, 4, 26, 474_358, 1, 6, 6],
  [32, 8, 1, 2, 7, 582_394, 16, 7, 7],
  [33, 9, 1, 3, 18, 933_079, 0, 7, 7],
  [34, 10, 1, 6, 30, 729_636, 0, 7, 7],
  [35, 9, 1, 2, 12, 1_103_244, 19, 7, 7],
  [36, 8, 1, 3, 20, 1_369_416, 76, 7, 7],
  [37, 8, 1, 3, 26, 403_518, 2, 8, 8],
  [38, 8, 1, 5, 36, 1_920_747, 0, 7, 7],
  [39, 8, 1, 4, 48, 2_361_306, 1, 7, 7],
  [40, 8, 1, 2, 7, 2_417_045, 34, 8, 8],
];

// The teaching levels end here; the climb starts after them, and from the third act on
// every level combines at least three kinds of ward.
const LAST_LESSON = 14;
const THIRD_ACT = 25;

// Enough for the largest level with room to spare; a level beyond it fails loudly.
const NODE_BUDGET = 3_000_000;

test("the survey table covers every level", () => {
  assert.deepEqual(SURVEY.map(([number]) => number), LEVELS.map((level) => level.number));
});

const column = (index, numbers) => SURVEY.filter(([number]) => numbers(number)).map((row) => row[index]);
const SEARCH = 5;

test("after the lessons every level asks for more search, and none is a forced route", () => {
  const lessons = Math.max(...column(SEARCH, (n) => n <= LAST_LESSON));
  const secondAct = column(SEARCH, (n) => n > LAST_LESSON && n < THIRD_ACT);
  assert.deepEqual(secondAct, [...secondAct].sort((a, b) => a - b), "the second act climbs");
  assert.equal(new Set(secondAct).size, secondAct.length, "no two levels of the second act ask the same");
  for (const [number, , , right, firstMoves, search] of SURVEY.filter(([n]) => n > LAST_LESSON)) {
    assert.ok(search > lessons, `level ${number} asks for less search than a lesson`);
    assert.ok(right < firstMoves, `level ${number} is a forced route`);
  }
  const hardest = Math.max(...column(SEARCH, () => true));
  assert.equal(SURVEY.at(-1)[SEARCH], hardest, "the last level is the hardest");
});

test("from the third act on, every level needs at least three kinds of ward", () => {
  for (const level of LEVELS.filter((l) => l.number >= THIRD_ACT)) {
    const kinds = new Set([...level.fixedWards.map((ward) => ward.type), ...Object.keys(level.inventory).filter((type) => level.inventory[type] > 0)]);
    const [, , , , , , , used, given] = SURVEY[level.number - 1];
    assert.ok(kinds.size >= 3 && used === given, `level ${level.number}: ${kinds.size} kinds, ${used} of ${given} used`);
  }
});

const surveys = surveyLevels(LEVELS.map((level) => level.number), NODE_BUDGET);

for (const [number, par, solutions, right, firstMoves, search, nearMisses, used, given] of SURVEY) {
  const level = LEVELS[number - 1];
  test(`level ${number} "${level?.name}": par ${par}, ${solutions} answer(s), ${right} of ${firstMoves} first moves begin one, search ${search}, ${nearMisses} near misses, ${used} of ${given} wards used`, async () => {
    assert.equal(traceBeams(createBoard(level)).solved, false, "already solved before any move");
    const found = await surveys.get(number);
    assert.ok(found, "the solver found no solution");
    for (const wards of found.solutions) {
      const board = createBoard(level);
      assert.ok(arrangeWards(board, wards), "an answer cannot be built from the inventory");
      assert.equal(traceBeams(board).solved, true);
    }
    assert.deepEqual(
      {
        par: parMoves(level),
        fewest: found.moves,
        solutions: found.solutions.length,
        right: found.answerFirstMoves,
        firstMoves: found.firstMoves,
        search: found.arrangements,
        nearMisses: found.nearMisses,
        used: found.piecesUsed,
        given: found.pieces,
      },
      { par, fewest: par, solutions, right, firstMoves, search, nearMisses, used, given },
    );
  });

  test(`level ${number} "${level?.name}" keeps a buildable answer for its hints`, () => {
    const board = createBoard(level);
    assert.ok(arrangeWards(board, level.solution), "answer uses wards the level does not give");
    assert.equal(traceBeams(board).solved, true);
  });
}
