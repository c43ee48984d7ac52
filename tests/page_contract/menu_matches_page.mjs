// The shell's menu and the page's shortcut table must agree: the page labels
// the menu's shortcuts in its help and tooltips, and takes the menu's command
// words through LW.cmd. Usage: node menu_matches_page.mjs SHELL_TEXTS_JSON_PROGRAM
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { SHORTCUTS } from "../../web/js/logic/shortcuts.js";
import { runCommand } from "../../web/js/logic/commands.js";

const { menu } = JSON.parse(execFileSync(process.argv[2], { encoding: "utf8" }));
const pageMenu = SHORTCUTS.filter((shortcut) => shortcut.menu);
const binding = ({ key, modifiers }) => `${[...modifiers].sort().join("+")}+${key}`;
// A menu title and the page's name for the same action differ only in case and a trailing ellipsis.
const plain = (title) => title.replace(/\u2026$/, "").toLowerCase();

test("every command the menu sends has the page's word, key, modifiers and name", () => {
  const commands = menu.filter((item) => item.command);
  assert.ok(commands.length > 0, "the menu sends no command");
  for (const item of commands) {
    const shortcut = pageMenu.find((candidate) => candidate.menu.command === item.command);
    assert.ok(shortcut, `the page's table has no shortcut for the menu's "${item.command}"`);
    assert.equal(binding(shortcut.menu), binding(item), `the shortcut of "${item.command}"`);
    assert.equal(plain(shortcut.action), plain(item.title), `the name of "${item.command}"`);
  }
});

test("every menu shortcut the page tells of is one the menu has, with the same command", () => {
  for (const { id, menu: told } of pageMenu) {
    const item = menu.find((candidate) => candidate.key && binding(candidate) === binding(told));
    assert.ok(item, `the page tells of ${binding(told)} for "${id}", which no menu item has`);
    assert.equal(item.command, told.command, `the command of ${binding(told)}`);
  }
});

test("the page takes every command word the menu sends, and no other", () => {
  const taken = (word) => runCommand(new Proxy({}, { get: () => () => {} }), word);
  const sent = menu.flatMap((item) => (item.command ? [item.command] : []));
  for (const word of sent) assert.ok(taken(word), `the page ignores the menu's "${word}"`);
  const pageWords = pageMenu.flatMap((shortcut) => (shortcut.menu.command ? [shortcut.menu.command] : []));
  assert.deepEqual([...new Set(pageWords)].sort(), [...new Set(sent)].sort());
});
