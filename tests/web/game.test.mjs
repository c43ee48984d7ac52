import { test } from "node:test";
import assert from "node:assert/strict";
import { LEVELS } from "../../web/js/logic/levels.js";
import { createGame } from "../../web/js/logic/game.js";
import { createStore } from "../../web/js/logic/store.js";
import { wardAt } from "../../web/js/logic/board.js";
import { memoryStorage } from "./helpers.mjs";

function newGame(saved) {
  const storage = memoryStorage(saved ? { "lumo-wards.store": JSON.stringify(saved) } : {});
  const store = createStore({ storage });
  return { game: createGame({ levels: LEVELS, store }), store };
}

test("following the hints alone solves every level", () => {
  const allSolved = { solved: LEVELS.map((level) => level.number) };
  const { game } = newGame(allSolved);
  for (const level of LEVELS) {
    game.startLevel(level.number);
    for (let step = 0; step < 40 && !game.state.play.result; step += 1) {
      game.hint();
      const { hint, board } = game.state.play;
      assert.ok(hint, `level ${level.number}: no hint while unsolved`);
      if (/lift/.test(hint.text)) game.liftAt(hint.x, hint.y);
      else if (!wardAt(board, hint.x, hint.y)) {
        game.selectWard(level.solution.find((w) => w.x === hint.x && w.y === hint.y).type);
        game.actAt(hint.x, hint.y);
      } else game.actAt(hint.x, hint.y);
    }
    assert.ok(game.state.play.result, `level ${level.number} unsolved after following hints`);
    assert.equal(game.state.play.moves, game.state.play.par, `level ${level.number}: hints took more than par`);
  }
});

test("a misplaced ward is named by the hint and can be lifted back", () => {
  const { game } = newGame();
  game.startLevel(2);
  game.actAt(1, 2);
  game.hint();
  assert.deepEqual([game.state.play.hint.x, game.state.play.hint.y], [1, 2]);
  assert.match(game.state.play.hint.text, /lift/);
  assert.equal(game.liftAt(1, 2), true);
  assert.equal(game.state.play.board.inventory.mirror, 1);
});

test("undo walks back place and turn, moves included", () => {
  const { game } = newGame();
  game.startLevel(3);
  game.actAt(3, 0);
  game.actAt(3, 0);
  assert.equal(game.state.play.moves, 2);
  assert.equal(game.state.play.trace.solved, true);
  assert.ok(game.state.play.result);

  game.startLevel(4);
  game.actAt(2, 1);
  game.actAt(2, 1);
  assert.equal(wardAt(game.state.play.board, 2, 1).turn, 1);
  game.undo();
  assert.equal(game.state.play.moves, 1);
  assert.equal(wardAt(game.state.play.board, 2, 1).turn, 0);
  game.undo();
  assert.equal(game.state.play.moves, 0);
  assert.equal(wardAt(game.state.play.board, 2, 1), null);
  assert.equal(game.state.play.board.inventory.mirror, 2);
});

test("actions that cannot happen cost no move", () => {
  const { game } = newGame();
  game.startLevel(1);
  const cases = [
    [0, 1, "an emitter"],
    [3, 0, "a lamp"],
    [0, 0, "an empty cell with nothing to place"],
  ];
  for (const [x, y, what] of cases) {
    assert.equal(game.actAt(x, y), false, what);
  }
  assert.equal(game.liftAt(3, 1), false, "a fixed ward");
  assert.equal(game.state.play.moves, 0);
});

test("locked levels refuse to start until one of the two before is solved", () => {
  const { game, store } = newGame();
  assert.equal(game.startLevel(5), false);
  store.recordSolve(3, 2);
  assert.equal(game.startLevel(5), true);
  assert.equal(game.startLevel(6), false);
});

test("Play continues with the first open unsolved level", () => {
  const { game } = newGame({ solved: [1, 2, 4] });
  game.handleKey("Enter");
  assert.equal(game.state.play.level.number, 3);
});

test("settings keys change and save the settings", () => {
  const { game, store } = newGame();
  game.openSettings();
  const start = store.data.settings.volume;
  game.handleKey("ArrowLeft");
  assert.equal(store.data.settings.volume, Math.round((start - 0.1) * 10) / 10);
  game.handleKey("ArrowDown");
  game.handleKey(" ");
  assert.equal(store.data.settings.music, false);
  game.handleKey("ArrowDown");
  game.handleKey("Enter");
  assert.equal(store.data.settings.reducedMotion, true);
  game.handleKey("Escape");
  assert.equal(game.state.screen, "home");
});
