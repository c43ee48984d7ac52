import { test } from "node:test";
import assert from "node:assert/strict";
import { LEVELS } from "../../web/js/logic/levels.js";
import { createGame } from "../../web/js/logic/game.js";
import { createStore } from "../../web/js/logic/store.js";
import { runCommand } from "../../web/js/logic/commands.js";
import { SHORTCUTS, tooltip, gameKeyRows, menuKeyRows } from "../../web/js/logic/shortcuts.js";
import { memoryStorage } from "./helpers.mjs";

const TOOLTIPS = [
  ["linux", "home", "Home (Shift+Ctrl+H)"],
  ["mac", "home", "Home (⇧⌘H)"],
  ["linux", "hint", "Hint (Ctrl+I, H)"],
  ["mac", "hint", "Hint (⌘I, H)"],
  ["linux", "pause", "Pause / Resume (Ctrl+P, Esc)"],
  ["linux", "redo", "Redo (Shift+Ctrl+Z)"],
  ["mac", "undo", "Undo (⌘Z, Z)"],
  ["linux", "fullScreen", "Full screen (F11)"],
  ["mac", "fullScreen", "Full screen (⌃⌘F)"],
  ["linux", "settings", "Settings (Ctrl+,)"],
];

for (const [platform, id, expected] of TOOLTIPS) {
  test(`tooltip of ${id} on ${platform}: ${expected}`, () => {
    assert.equal(tooltip(platform, id), expected);
  });
}

test("the help shows every shortcut of the table, each label as the tooltips write it", () => {
  const rows = [...gameKeyRows("linux"), ...menuKeyRows("linux")];
  assert.equal(rows.length, SHORTCUTS.filter((s) => s.keys).length + SHORTCUTS.filter((s) => s.menu).length);
  assert.ok(rows.some((row) => row.action === "Hint" && row.keys === "Ctrl+I"));
  assert.ok(rows.some((row) => row.action === "Hint" && row.keys === "H"));
  assert.ok(rows.some((row) => row.action === "Home" && row.keys === "Shift+Ctrl+H"));
});

test("every command word of the menu's shortcuts is one the page takes", () => {
  const game = createGame({ levels: LEVELS, store: createStore({ storage: memoryStorage() }) });
  const words = SHORTCUTS.flatMap((s) => (s.menu?.command ? [s.menu.command] : []));
  assert.deepEqual(words.sort(), ["hint", "home", "levels", "pause", "restart", "settings"]);
  for (const word of words) assert.equal(runCommand(game, word), true, word);
});
