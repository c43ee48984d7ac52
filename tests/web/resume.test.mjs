import { test } from "node:test";
import assert from "node:assert/strict";
import { parseLevel } from "../../web/js/logic/level-format.js";
import { createGame } from "../../web/js/logic/game.js";
import { createStore } from "../../web/js/logic/store.js";
import { KEPT_STEPS } from "../../web/js/logic/resume.js";
import { recordingChannel } from "./helpers.mjs";

// Levels of their own, so that reworked shipped levels leave these cases as they are. The
// fourth has a wall at index 10, room for two mirrors, a piece that turns and one bolted down.
const level = (grid, extra = {}) => ({ name: "resume", grid, solution: [{ type: "mirror", at: [0, 0], turn: 0 }], ...extra });
const LEVELS = [
  level([">.o"], { solution: [] }),
  level([">.o"], { solution: [] }),
  level([">.o"], { solution: [] }),
  level(["......o", ">..#...", ".......", "......."], {
    inventory: { mirror: 2 },
    wards: [{ type: "splitter", at: [5, 3] }, { type: "mirror", at: [6, 3], turn: 1, locked: true }],
  }),
  level([">..", "..o"], { inventory: { mirror: 1 }, solution: [{ type: "mirror", at: [2, 0], turn: 1 }] }),
  level([">.o"]),
].map((source, i) => parseLevel(source, i + 1));

// A game in the shell: the saved text it was given, and what the shell would save at quit.
function shellGame(savedText = null) {
  const store = createStore({ saved: savedText === null ? null : JSON.parse(savedText), channel: recordingChannel() });
  return { game: createGame({ levels: LEVELS, store, canQuit: true, now: () => 0 }), quitSave: () => JSON.stringify(store.data), store };
}

const boardOf = ({ board, moves, history, future }) => ({
  wards: [...board.wards].sort(([a], [b]) => a - b).map(([index, w]) => `${index}:${w.type}${w.turn}${w.fixed ? "f" : ""}`),
  inventory: board.inventory,
  moves,
  steps: [history.length, future.length],
});

// Level 4 has two mirrors to place; (2, 1) takes one and (3, 3) is free floor.
function midLevel4() {
  const session = shellGame(JSON.stringify({ version: 1, solved: [1, 2, 3], best: {} }));
  session.game.startLevel(4);
  session.game.actAt(2, 1);
  session.game.actAt(2, 1);
  session.game.actAt(3, 3);
  session.game.actAt(5, 3);
  session.game.undo();
  return session;
}

test("a level left mid-way is resumed by Continue with its board, moves and undo history", () => {
  const first = midLevel4();
  const left = boardOf(first.game.state.play);
  const { game } = shellGame(first.quitSave());
  assert.equal(game.canResume(), true);
  game.handleKey("Enter");
  assert.equal(game.state.play.level.number, 4, "Continue opens the level left");
  assert.deepEqual(boardOf(game.state.play), left);
  assert.equal(game.redo(), true, "what was undone can be redone");
  assert.equal(game.undo() && game.undo() && game.undo() && game.undo(), true);
  assert.deepEqual(
    boardOf(game.state.play),
    { ...left, wards: ["26:splitter0f", "27:mirror1f"], inventory: { ...left.inventory, mirror: 2 }, moves: 0, steps: [0, 4] },
    "undo walks back to the first board",
  );
});

test("a solved level leaves nothing to resume; a save from before this field loads as it did", () => {
  const session = shellGame(JSON.stringify({ version: 1, solved: [3], best: {} }));
  session.game.startLevel(5);
  session.game.actAt(2, 0);
  assert.ok(JSON.parse(session.quitSave()).resume, "kept while the level is in play");
  session.game.actAt(2, 0);
  assert.ok(session.game.state.play.result, "solved");
  assert.equal("resume" in JSON.parse(session.quitSave()), false);
  const { game, store } = shellGame(JSON.stringify({ version: 1, solved: [1, 2], best: { 1: 1, 2: 1 } }));
  assert.deepEqual([game.canResume(), "resume" in store.data], [false, false]);
  game.continuePlaying();
  assert.deepEqual([game.state.play.level.number, game.state.play.moves], [3, 0], "Continue opens the first open level at its start");
  assert.equal(JSON.parse(JSON.stringify(store.data)).resume?.level, 3, "and keeps it from then on");
});

test("only the last undo steps are kept, however long the level was played", () => {
  const { game, quitSave } = shellGame(JSON.stringify({ solved: [1, 2, 3] }));
  game.startLevel(4);
  for (let i = 0; i < KEPT_STEPS + 20; i += 1) game.actAt(2, 1);
  const kept = JSON.parse(quitSave()).resume;
  assert.equal(kept.history.length, KEPT_STEPS);
  const resumed = shellGame(quitSave()).game;
  resumed.continuePlaying();
  assert.equal(resumed.state.play.moves, KEPT_STEPS + 20);
});

// A record of level 4 as midLevel4 leaves it, with one thing spoiled.
const spoiled = [
  ["a level that does not exist", (r) => ({ ...r, level: LEVELS.length + 1 })],
  ["a locked level", (r) => ({ ...r, level: 6 })],
  ["a ward on a wall", (r) => ({ ...r, board: { ...r.board, wards: [[1 * 7 + 3, "mirror", 0]], inventory: { ...r.board.inventory, mirror: 1 } } })],
  ["more wards than the level gives", (r) => ({ ...r, board: { ...r.board, inventory: { ...r.board.inventory, mirror: 2 } } })],
  ["a turn the ward does not have", (r) => ({ ...r, board: { ...r.board, wards: r.board.wards.map(([i, t]) => [i, t, 5]) } })],
  ["a ward type that does not exist", (r) => ({ ...r, board: { ...r.board, wards: r.board.wards.map(([i]) => [i, "lens", 0]) } })],
  ["a fixed piece missing", (r) => ({ ...r, board: { ...r.board, wards: r.board.wards.filter(([i]) => i !== 26) } })],
  ["the bolted piece turned", (r) => ({ ...r, board: { ...r.board, wards: r.board.wards.map(([i, t, turn]) => [i, t, i === 27 ? 0 : turn]) } })],
  ["negative moves", (r) => ({ ...r, moves: -1 })],
  ["a broken undo step", (r) => ({ ...r, history: [...r.history, { board: null, moves: 0 }] })],
  ["no history at all", (r) => ({ ...r, history: "many" })],
  ["a text for a record", () => "level 4"],
];

test("a kept record that no play could have made is dropped: the level starts afresh", () => {
  const saved = JSON.parse(midLevel4().quitSave());
  const fresh = shellGame(JSON.stringify({ solved: [1, 2, 3] })).game;
  fresh.startLevel(4);
  for (const [what, spoil] of spoiled) {
    const { game } = shellGame(JSON.stringify({ ...saved, resume: spoil(saved.resume) }));
    assert.equal(game.canResume(), false, what);
    game.startLevel(4);
    assert.deepEqual(boardOf(game.state.play), boardOf(fresh.state.play), what);
  }
});
