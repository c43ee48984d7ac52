import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import vm from "node:vm";
import { LEVELS } from "../../web/js/logic/levels.js";
import { createGame } from "../../web/js/logic/game.js";
import { createStore } from "../../web/js/logic/store.js";
import { runCommand } from "../../web/js/logic/commands.js";
import { memoryStorage } from "./helpers.mjs";

function newGame() {
  return createGame({ levels: LEVELS, store: createStore({ storage: memoryStorage() }) });
}

function gameInLevel(number) {
  const game = newGame();
  game.startLevel(number);
  return game;
}

const CASES = [
  ["settings opens settings and remembers the level", () => gameInLevel(2), "settings", (game) => {
    assert.equal(game.state.screen, "settings");
    game.closeSettings();
    assert.equal(game.state.screen, "play");
    assert.equal(game.state.play.level.number, 2);
  }],
  ["pause pauses a level in play", () => gameInLevel(2), "pause", (game) => {
    assert.equal(game.state.play.paused, true);
  }],
  ["pause again resumes", () => {
    const game = gameInLevel(2);
    game.togglePause();
    return game;
  }, "pause", (game) => {
    assert.equal(game.state.play.paused, false);
  }],
  ["restart clears moves and wards", () => {
    const game = gameInLevel(2);
    game.actAt(1, 2);
    assert.equal(game.state.play.moves, 1);
    return game;
  }, "restart", (game) => {
    assert.equal(game.state.play.moves, 0);
    assert.equal(game.state.play.board.wards.size, 0);
    assert.equal(game.state.play.board.inventory.mirror, 1);
  }],
  ["hint points at a cell with advice", () => gameInLevel(2), "hint", (game) => {
    const { hint, cursor } = game.state.play;
    assert.deepEqual({ x: hint.x, y: hint.y }, { x: 4, y: 2 });
    assert.deepEqual(cursor, { x: 4, y: 2 });
    assert.match(hint.text, /mirror/);
  }],
  ["levels opens the level list", () => gameInLevel(2), "levels", (game) => {
    assert.equal(game.state.screen, "levels");
    assert.equal(game.state.levelsIndex, 1);
  }],
  ["home goes home", () => gameInLevel(2), "home", (game) => {
    assert.equal(game.state.screen, "home");
  }],
];

for (const [name, setup, word, check] of CASES) {
  test(`command "${word}": ${name}`, () => {
    const game = setup();
    assert.equal(runCommand(game, word), true);
    check(game);
  });
}

const SCREENS_WITHOUT_A_LEVEL = [
  ["home", () => newGame()],
  ["levels", () => {
    const game = newGame();
    game.goLevels();
    return game;
  }],
  ["settings", () => {
    const game = newGame();
    game.openSettings();
    return game;
  }],
  ["levels, with a level left behind", () => {
    const game = gameInLevel(2);
    game.actAt(1, 2);
    game.goLevels();
    return game;
  }],
];

test("commands that need a level leave every other screen as it is", () => {
  for (const [name, setup] of SCREENS_WITHOUT_A_LEVEL) {
    for (const word of ["pause", "restart", "hint"]) {
      const game = setup();
      const before = JSON.stringify(game.state);
      assert.equal(runCommand(game, word), true);
      assert.equal(JSON.stringify(game.state), before, `${word} on ${name}`);
    }
  }
});

test("unknown words do nothing", () => {
  const game = gameInLevel(3);
  const before = JSON.stringify({ ...game.state, play: { moves: game.state.play.moves, paused: game.state.play.paused } });
  for (const word of ["quit", "toString", "__proto__", "", "PAUSE", 7, null, undefined]) {
    assert.equal(runCommand(game, word), false);
  }
  const after = JSON.stringify({ ...game.state, play: { moves: game.state.play.moves, paused: game.state.play.paused } });
  assert.equal(after, before);
});

test("the shell may call LW before the game is up; the calls are replayed", async () => {
  const window = {};
  vm.runInNewContext(readFileSync(new URL("../../web/js/boot.js", import.meta.url), "utf8"), { window });
  window.LW.appPaused();
  window.LW.cmd("levels");

  globalThis.window = window;
  try {
    const { connectShell } = await import("../../web/js/shell-bridge.js");
    const game = newGame();
    const calls = [];
    connectShell(game, { onAppPaused: () => calls.push("paused"), onAppResumed: () => calls.push("resumed") });
    assert.equal(game.state.screen, "levels");
    assert.equal(game.state.appPaused, true);
    assert.deepEqual(calls, ["paused"]);

    window.LW.appResumed();
    window.LW.cmd("home");
    assert.equal(game.state.appPaused, false);
    assert.equal(game.state.screen, "home");
    assert.deepEqual(calls, ["paused", "resumed"]);
  } finally {
    delete globalThis.window;
  }
});
