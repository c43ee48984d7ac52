import { test } from "node:test";
import assert from "node:assert/strict";
import { GUIDE, MOVES_AND_STARS } from "../../web/js/logic/piece-guide.js";
import { TERRAIN } from "../../web/js/logic/level-format.js";
import { WARD_TYPES } from "../../web/js/logic/wards.js";
import { solvedScene } from "../../web/js/logic/solved-scene.js";
import { starBands, starsFor } from "../../web/js/logic/scoring.js";
import { wardIcon } from "../../web/js/view/ward-icons.js";
import { LIGHT } from "../../web/js/view/colors.js";

const entries = Object.values(GUIDE).flat();

test("the help pictures every tile, every ward and both kinds of standing ward", () => {
  const cells = entries.flatMap(({ level }) => level.cells);
  const wards = entries.flatMap(({ level }) => [...solvedScene(level).board.wards.values()]);
  const shown = new Set([
    ...cells.map((cell) => (cell.kind === "lamp" ? `lamp ${cell.color}` : cell.kind)),
    ...wards.map((ward) => ward.type),
    ...wards.filter((ward) => ward.fixed).map((ward) => (ward.locked ? "riveted" : "turn only")),
  ]);
  const wanted = [
    ...Object.values(TERRAIN).map((cell) => (cell.kind === "lamp" ? `lamp ${cell.color}` : cell.kind)),
    "emitter",
    ...Object.keys(WARD_TYPES),
    "riveted",
    "turn only",
  ];
  assert.deepEqual(wanted.filter((thing) => !shown.has(thing)), []);
});

// Each picture shows its piece doing what the words say: every lamp in it lit, no shade.
test("every picture of the help shows a working board", () => {
  for (const { title, level } of entries) {
    const { trace } = solvedScene(level);
    const lamps = level.cells.filter((cell) => cell.kind === "lamp").length;
    assert.equal(trace.litLamps.size, lamps, `${title}: lamps lit`);
    assert.equal(trace.litShades.size, 0, `${title}: shades dark`);
  }
});

// The words name the side red leaves by for light coming down: the light's left, the viewer's right,
// where the board draws the red face of an unturned prism; turned, both swap.
test("the prism pictures send red and blue out on the sides the words give", () => {
  const cases = [
    ["Prism", "right"],
    ["Prism, turned", "left"],
  ];
  for (const [title, redSide] of cases) {
    const { level } = entries.find((entry) => entry.title === title);
    const { trace } = solvedScene(level);
    const prism = level.solution.find((ward) => ward.type === "prism");
    const red = trace.segments.find((segment) => segment.color === "r");
    assert.equal(red.to.x > prism.x + 0.5 ? "right" : "left", redSide, title);
    const blue = trace.segments.find((segment) => segment.color === "b");
    assert.equal(blue.to.x > prism.x + 0.5 ? "right" : "left", redSide === "right" ? "left" : "right", title);
  }
  assert.match(entries.find((entry) => entry.title === "Prism").text, /red to the left of the light's way, blue to its right/);
  // The tray's prism, lit from above as in the first picture: red leaves on the right, past the red face.
  const icon = wardIcon("prism");
  const redBeam = icon.match(new RegExp(`x1="24" y1="24" x2="(\\d+)" y2="24" stroke="${LIGHT.r}"`));
  const redFace = icon.match(new RegExp(`x1="24" y1="12" x2="(\\d+)" y2="31" stroke="${LIGHT.r}"`));
  assert.ok(Number(redBeam[1]) > 24 && Number(redFace[1]) > 24, "the tray's prism sends red out by its red face, on the right");
});

test("the star rule the help states is the one the game scores by", () => {
  const bands = starBands();
  assert.deepEqual(bands.map(({ stars }) => stars), [3, 2]);
  for (const par of [1, 2, 5, 9]) {
    for (const { stars, over } of bands) {
      assert.equal(starsFor(par + over, par), stars, `par ${par}, ${over} over`);
      assert.ok(starsFor(par + over + 1, par) < stars, `par ${par}, ${over + 1} over`);
    }
  }
  const rule = MOVES_AND_STARS.find((line) => /\bstars?\b/.test(line));
  for (const { stars, over } of bands) assert.ok(rule.includes(over === 0 ? `${stars} stars at par or under` : `${stars} stars up to ${over} over par`), rule);
});
