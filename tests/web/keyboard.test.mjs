import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { LEVELS } from "../../web/js/logic/levels.js";
import { createGame } from "../../web/js/logic/game.js";
import { createStore } from "../../web/js/logic/store.js";
import { recordingChannel } from "./helpers.mjs";

// X keysym names (as xdotool takes them) to the key names a page receives.
const KEYSYM_TO_KEY = {
  Return: "Enter",
  space: " ",
  Up: "ArrowUp",
  Down: "ArrowDown",
  Left: "ArrowLeft",
  Right: "ArrowRight",
  Escape: "Escape",
  Tab: "Tab",
  BackSpace: "Backspace",
};

test("the recorded key sequence solves level 1 from a fresh start and saves it", () => {
  const keysyms = JSON.parse(readFileSync(new URL("./level1-keys.json", import.meta.url), "utf8"));
  assert.ok(Array.isArray(keysyms) && keysyms.length > 0);

  const channel = recordingChannel();
  const store = createStore({ saved: null, channel });
  const game = createGame({ levels: LEVELS, store, canQuit: true });
  assert.equal(game.state.screen, "home");

  for (const keysym of keysyms) {
    assert.ok(keysym in KEYSYM_TO_KEY, `unknown keysym ${keysym}`);
    game.handleKey(KEYSYM_TO_KEY[keysym]);
  }

  assert.equal(game.state.play.level.number, 1);
  assert.ok(game.state.play.result, "level 1 is not solved");
  const saved = JSON.parse(channel.messages.at(-1).data);
  assert.equal(channel.messages.at(-1).op, "save");
  assert.ok(saved.solved.includes(1));
});
