// The scripts the shell runs in the page do what the page expects of them, on
// a page that has the game's globals and on one that has none (a page that is
// still loading, or not the game): they never throw.
// Usage: node scripts_run_in_page.mjs SHELL_TEXTS_JSON_PROGRAM
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import vm from "node:vm";

const { scripts } = JSON.parse(execFileSync(process.argv[2], { encoding: "utf8" }));

// A page whose LW functions record their calls; `without` leaves globals out.
function page(without = []) {
  const calls = [];
  const LW = {
    appPaused: () => calls.push("appPaused"),
    appResumed: () => calls.push("appResumed"),
    cmd: (word) => calls.push(`cmd ${word}`),
  };
  const window = { LW, LWStore: { data: { solved: [3], best: { 3: 7 } } } };
  for (const name of without) delete window[name];
  window.window = window;
  return { context: vm.createContext(window), calls };
}
const run = (script, { context }) => vm.runInContext(script, context);

test("each page script reaches the game's own function", () => {
  for (const [script, call] of [
    [scripts.pause, "appPaused"],
    [scripts.resume, "appResumed"],
    [scripts.command, "cmd hint"],
  ]) {
    const game = page();
    run(script, game);
    assert.deepEqual(game.calls, [call], script);
  }
});

test("the store script gives the page's store as JSON text, or null when there is none", () => {
  assert.equal(run(scripts.store, page()), JSON.stringify({ solved: [3], best: { 3: 7 } }));
  assert.equal(run(scripts.store, page(["LWStore"])), null);
  const empty = page();
  empty.context.LWStore = {};
  assert.equal(run(scripts.store, empty), null);
});

test("no page script throws on a page without the game's globals", () => {
  for (const script of [scripts.pause, scripts.resume, scripts.command, scripts.store]) {
    assert.doesNotThrow(() => run(script, page(["LW", "LWStore"])), script);
  }
  // Focus comes and goes while the game is still setting LW up.
  for (const script of [scripts.pause, scripts.resume]) {
    const partial = page();
    partial.context.LW = {};
    assert.doesNotThrow(() => run(script, partial), script);
  }
});

test("the bootstrap script sets the desktop, the version and the save as values", () => {
  const game = page(["LW", "LWStore"]);
  run(scripts.bootstrap, game);
  assert.equal(game.context.LW_PLATFORM, "linux");
  assert.equal(game.context.LW_VERSION, "2.3.1");
  // A value of the page's own, not a text: read back through the page's JSON.
  assert.equal(run("typeof __LW_SAVE + ' ' + JSON.stringify(__LW_SAVE)", game), 'object {"solved":[1,2],"best":{"1":9}}');
  const fresh = page(["LW", "LWStore"]);
  run(scripts.bootstrapWithoutSave, fresh);
  assert.equal(fresh.context.LW_PLATFORM, "mac");
  assert.equal(fresh.context.__LW_SAVE, null);
});
