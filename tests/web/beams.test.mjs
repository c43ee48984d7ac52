import { test } from "node:test";
import assert from "node:assert/strict";
import { createBoard } from "../../web/js/logic/board.js";
import { traceBeams } from "../../web/js/logic/beams.js";
import { makeLevel } from "./helpers.mjs";

const EMITTER_FOR = {
  right: { at: [0, 2], char: ">" },
  down: { at: [2, 0], char: "v" },
  left: { at: [4, 2], char: "<" },
  up: { at: [2, 4], char: "^" },
};

function directionOf(segment) {
  const dx = Math.sign(segment.to.x - segment.from.x);
  const dy = Math.sign(segment.to.y - segment.from.y);
  return { "1,0": "right", "-1,0": "left", "0,1": "down", "0,-1": "up" }[`${dx},${dy}`];
}

// One emitter aimed at the centre of an empty 5×5 board holding a single ward.
function beamsLeavingCentre(incoming, ward) {
  const rows = Array.from({ length: 5 }, () => [..."....."]);
  const { at, char } = EMITTER_FOR[incoming];
  rows[at[1]][at[0]] = char;
  const level = makeLevel(rows.map((row) => row.join("")), { wards: [{ ...ward, at: [2, 2] }] });
  return traceBeams(createBoard(level))
    .segments.filter((s) => s.from.x === 2.5 && s.from.y === 2.5)
    .map((s) => `${directionOf(s)}:${s.color}`)
    .sort();
}

const WARD_CASES = [
  ["mirror / turns right-going light up", "right", { type: "mirror", turn: 0 }, ["up:w"]],
  ["mirror / turns up-going light right", "up", { type: "mirror", turn: 0 }, ["right:w"]],
  ["mirror / turns left-going light down", "left", { type: "mirror", turn: 0 }, ["down:w"]],
  ["mirror / turns down-going light left", "down", { type: "mirror", turn: 0 }, ["left:w"]],
  ["mirror \\ turns right-going light down", "right", { type: "mirror", turn: 1 }, ["down:w"]],
  ["mirror \\ turns up-going light left", "up", { type: "mirror", turn: 1 }, ["left:w"]],
  ["mirror \\ turns left-going light up", "left", { type: "mirror", turn: 1 }, ["up:w"]],
  ["mirror \\ turns down-going light right", "down", { type: "mirror", turn: 1 }, ["right:w"]],
  ["splitter / passes and bends up", "right", { type: "splitter", turn: 0 }, ["right:w", "up:w"]],
  ["splitter \\ passes and bends right", "down", { type: "splitter", turn: 1 }, ["down:w", "right:w"]],
  ["prism fans red left, blue right", "right", { type: "prism", turn: 0 }, ["down:b", "right:g", "up:r"]],
  ["turned prism fans red right, blue left", "right", { type: "prism", turn: 1 }, ["down:r", "right:g", "up:b"]],
  ["prism works for light going up", "up", { type: "prism", turn: 0 }, ["left:r", "right:b", "up:g"]],
  ["blocker swallows light", "left", { type: "blocker", turn: 0 }, []],
];

for (const [name, incoming, ward, expected] of WARD_CASES) {
  test(`ward: ${name}`, () => {
    assert.deepEqual(beamsLeavingCentre(incoming, ward), expected);
  });
}

const TERRAIN_CASES = [
  // [name, grid, wards, expected lit lamps, expected lit shades, solved]
  ["gold lamp takes white light", [">..o"], [], 1, 0, true],
  ["red lamp refuses white light", [">..r"], [], 0, 0, false],
  ["gold lamp takes coloured light", [">.......", "........", "...o...."], [{ type: "prism", at: [3, 0], turn: 1 }], 1, 0, true],
  ["red lamp takes red light", [">.......", "........", "...r...."], [{ type: "prism", at: [3, 0], turn: 1 }], 1, 0, true],
  ["green lamp refuses red light", [">.......", "........", "...g...."], [{ type: "prism", at: [3, 0], turn: 1 }], 0, 0, false],
  ["wall stops light before a lamp", [">.#o"], [], 0, 0, false],
  ["chasm lets light across", [">~~o"], [], 1, 0, true],
  ["lit shade spoils a lit board", [">.o", "...", ">.x"], [], 1, 1, false],
  ["lamp absorbs, so a shade behind it stays dark", [">ox"], [], 1, 0, true],
  ["emitter is opaque to other beams", [">.<o"], [], 0, 0, false],
];

for (const [name, grid, wards, lamps, shades, solved] of TERRAIN_CASES) {
  test(`terrain: ${name}`, () => {
    const result = traceBeams(createBoard(makeLevel(grid, { wards })));
    assert.equal(result.litLamps.size, lamps);
    assert.equal(result.litShades.size, shades);
    assert.equal(result.solved, solved);
  });
}

test("coloured light passes straight through a second prism", () => {
  const level = makeLevel([">....", "....."], {
    wards: [
      { type: "prism", at: [1, 0], turn: 0 },
      { type: "prism", at: [3, 0], turn: 0 },
    ],
  });
  const fromSecond = traceBeams(createBoard(level)).segments.filter((s) => s.from.x === 3.5);
  assert.deepEqual(fromSecond.map((s) => [directionOf(s), s.color]), [["right", "g"]]);
});

test("light caught in a ring of mirrors still ends", () => {
  const level = makeLevel(["v...", "....", "....", "...."], {
    wards: [
      { type: "splitter", at: [0, 1], turn: 1 },
      { type: "mirror", at: [2, 1], turn: 1 },
      { type: "mirror", at: [2, 3], turn: 0 },
      { type: "mirror", at: [0, 3], turn: 1 },
    ],
  });
  const result = traceBeams(createBoard(level));
  const keys = result.segments.map((s) => `${s.from.x},${s.from.y}->${s.to.x},${s.to.y}:${s.color}`);
  assert.equal(new Set(keys).size, keys.length, "no segment is traced twice");
  assert.ok(result.segments.length > 3);
});

test("beams stop at the shared edge of solid cells and at the board rim", () => {
  const [segment] = traceBeams(createBoard(makeLevel([">..#"]))).segments;
  assert.deepEqual(segment.to, { x: 3, y: 0.5 });
  const [open] = traceBeams(createBoard(makeLevel(["..<."]))).segments;
  assert.deepEqual(open.to, { x: 0, y: 0.5 });
});
