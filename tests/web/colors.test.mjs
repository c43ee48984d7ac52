import { test } from "node:test";
import assert from "node:assert/strict";
import { LEVELS } from "../../web/js/logic/levels.js";
import { WARD_TYPES } from "../../web/js/logic/wards.js";
import { LIGHTS, MARK_SHAPES, PRISM_LIGHTS } from "../../web/js/view/colors.js";
import { beamMarks, markPositions, traceMark } from "../../web/js/view/marks.js";

// Every colour the game can show: what lamps ask for, and what the wards make of gold light.
const shownColors = new Set([
  ...LEVELS.flatMap((level) => level.cells.filter((cell) => cell.kind === "lamp").map((cell) => cell.color)),
  ...Object.values(WARD_TYPES).flatMap((type) => [0, 1].flatMap((turn) => type.split(turn, 0, "w").map(([, color]) => color))),
]);

test("every colour the game shows has a light with a name and a colour", () => {
  for (const color of shownColors) {
    assert.ok(LIGHTS[color], `no light for ${color}`);
    assert.match(LIGHTS[color].hex, /^#[0-9a-f]{6}$/);
  }
  assert.deepEqual(new Set(PRISM_LIGHTS), new Set(WARD_TYPES.prism.split(0, 0, "w").map(([, color]) => color)));
});

test("no two lights share a mark, so none needs colour to be told apart", () => {
  const lights = Object.entries(LIGHTS);
  for (const [i, [a, first]] of lights.entries()) {
    for (const [b, second] of lights.slice(i + 1)) {
      assert.notEqual(first.mark, second.mark, `${a} and ${b}`);
    }
  }
  assert.equal(LIGHTS.w.mark, null, "gold, which every lamp takes, is the one without a mark");
});

// Records the path a mark traces.
function pathOf(mark) {
  const calls = [];
  const ctx = new Proxy({}, { get: (_, name) => (...args) => calls.push([name, ...args]) });
  traceMark(ctx, mark, 10, 10, 5);
  return calls;
}

test("every mark a light carries is a closed figure", () => {
  for (const { mark } of Object.values(LIGHTS).filter((light) => light.mark)) {
    assert.ok(mark in MARK_SHAPES, mark);
    const calls = pathOf(mark).map(([name]) => name);
    assert.equal(calls[0], "beginPath");
    assert.ok(calls.at(-1) === "closePath" || calls.includes("arc"), `${mark}: ${calls}`);
  }
});

const BEAM_CASES = [
  ["centre to centre across four cells: one mark on each edge crossed", { x: 0.5, y: 1.5 }, { x: 4.5, y: 1.5 }, [1, 2, 3, 4]],
  ["upwards, stopping at a wall's edge: none on the wall", { x: 2.5, y: 3.5 }, { x: 2.5, y: 1 }, [3, 2]],
  ["to the next cell's edge only", { x: 0.5, y: 0.5 }, { x: 1, y: 0.5 }, []],
];

for (const [name, from, to, expected] of BEAM_CASES) {
  test(`beam marks: ${name}`, () => {
    const positions = markPositions({ from, to, color: "r" });
    const along = positions.map((p) => (from.x === to.x ? p.y : p.x));
    assert.deepEqual(along.map((v) => Math.round(v * 1000) / 1000), expected);
  });
}

const row = (fromX, toX, color) => ({ from: { x: fromX, y: 1.5 }, to: { x: toX, y: 1.5 }, color });
const SHARED_CASES = [
  ["red and green the same way along one row", [row(0.5, 3.5, "r"), row(0.5, 3.5, "g")]],
  ["red and green meeting head-on in one row", [row(0.5, 3.5, "r"), row(3.5, 0.5, "g")]],
  ["three colours over one stretch, one of them longer", [row(0.5, 3.5, "r"), row(3.5, 0.5, "g"), row(0.5, 5.5, "b")]],
];

for (const [name, segments] of SHARED_CASES) {
  test(`beam marks on shared cells stand apart: ${name}`, () => {
    const marks = beamMarks(segments);
    const all = marks.flatMap((positions, s) => positions.map((mark, i) => ({ ...mark, along: markPositions(segments[s])[i].x })));
    for (const mark of all) assert.equal(mark.x, mark.along, "a mark keeps its edge along the beam");
    for (const [a, b] of all.flatMap((mark, i) => all.slice(i + 1).map((other) => [mark, other]))) {
      if (a.x === b.x) assert.ok(Math.abs(a.y - b.y) >= 0.25, `marks at ${a.x} overlap`);
    }
  });
}

test("beam marks: a beam alone, or alongside gold that carries no mark, keeps them on its line", () => {
  const segments = [row(0.5, 3.5, "r"), row(3.5, 0.5, "w"), { from: { x: 2.5, y: 0.5 }, to: { x: 2.5, y: 3.5 }, color: "b" }];
  assert.deepEqual(beamMarks(segments), segments.map(markPositions));
});
