import { test } from "node:test";
import assert from "node:assert/strict";
import { LEVELS } from "../../web/js/logic/levels.js";
import { createGame, startCursor } from "../../web/js/logic/game.js";
import { createStore } from "../../web/js/logic/store.js";
import { createBoard, canBuild } from "../../web/js/logic/board.js";
import { makeLevel } from "./helpers.mjs";

// A turning disc at (1, 0), a bolted mirror at (2, 0), a chasm at (3, 0) and a wall at (4, 0),
// a blocker in the tray; the chasm fills the middle of the board.
const ROOM = makeLevel([">..~#o", "..~~~.", "..~~~."], {
  wards: [{ type: "mirror", at: [1, 0] }, { type: "mirror", at: [2, 0], locked: true }],
  inventory: { blocker: 1 },
});

function roomGame() {
  const store = createStore({ saved: null, channel: { postMessage() {} } });
  const game = createGame({ levels: [ROOM], store, now: () => 0 });
  game.startLevel(1);
  return game;
}

const REFUSALS = [
  ["Space on a bolted piece", (g) => g.actAt(2, 0), /bolted/],
  ["a right-click on a bolted piece", (g) => g.liftAt(2, 0), /bolted/],
  ["a right-click on a turning disc", (g) => g.liftAt(1, 0), /turns but never lifts/],
  ["a click on a chasm", (g) => g.actAt(3, 0), /chasm/],
  ["a click on a wall", (g) => g.actAt(4, 0), /wall/],
  ["a click on a lamp", (g) => g.actAt(5, 0), /taken/],
  ["a right-click on an empty cell", (g) => g.liftAt(0, 1), /Nothing here/],
  ["a click on one's own blocker", (g) => g.actAt(1, 1) && g.actAt(1, 1), /no turn/],
  ["a click with the tray empty", (g) => g.actAt(1, 1) && g.actAt(0, 2), /No wards left/],
];

test("an action that does nothing says why in a short line, costs nothing, and the next move clears it", () => {
  for (const [what, act, why] of REFUSALS) {
    const game = roomGame();
    const movesBefore = act(game) === false ? game.state.play.moves : null;
    assert.notEqual(movesBefore, null, `${what}: refused`);
    assert.match(game.state.play.refusal?.text ?? "", why, what);
    game.handleKey(game.state.play.cursor.y > 0 ? "ArrowUp" : "ArrowDown");
    assert.equal(game.state.play.refusal, null, `${what}: gone once the player moves on`);
  }
  const game = roomGame();
  assert.equal(game.actAt(1, 0), true, "the turning disc still turns");
  assert.equal(game.state.play.refusal, null);
});

test("the keyboard cursor starts on a cell that can take a piece, nearest the middle", () => {
  const start = startCursor(createBoard(ROOM));
  assert.deepEqual(start, { x: 1, y: 1 }, "beside the chasm that fills the middle");
  for (const level of LEVELS.filter((l) => l.cells.some((cell) => cell.kind === "floor"))) {
    const board = createBoard(level);
    const { x, y } = startCursor(board);
    assert.ok(canBuild(board, x, y), `level ${level.number}: the cursor starts at (${x}, ${y}), which takes no piece`);
  }
});
