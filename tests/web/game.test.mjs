import { test } from "node:test";
import assert from "node:assert/strict";
import { LEVELS } from "../../web/js/logic/levels.js";
import { createGame, placementPreview, RESULT_ITEMS, FINALE_WAYS_ON, HELP_PAGES, SETTLE_MS } from "../../web/js/logic/game.js";
import { createStore } from "../../web/js/logic/store.js";
import { wardAt } from "../../web/js/logic/board.js";
import { SHORTCUTS } from "../../web/js/logic/shortcuts.js";
import { memoryStorage } from "./helpers.mjs";
import { parMoves, progressTotals } from "../../web/js/logic/scoring.js";

function newGame(saved) {
  const storage = memoryStorage(saved ? { "lumo-wards.store": JSON.stringify(saved) } : {});
  const store = createStore({ storage });
  const clock = { ms: 0, pass: (ms = SETTLE_MS) => (clock.ms += ms) };
  return { game: createGame({ levels: LEVELS, store, now: () => clock.ms }), store, clock };
}

// Does what the hints say until the level is solved or the hints run out.
function followHints(game) {
  for (let step = 0; step < 40 && !game.state.play.result; step += 1) {
    game.hint();
    const { hint } = game.state.play;
    if (!hint) return;
    if (/lift/.test(hint.text)) game.liftAt(hint.x, hint.y);
    else game.actAt(hint.x, hint.y);
  }
}

test("following the hints alone solves every level", () => {
  const allSolved = { solved: LEVELS.map((level) => level.number) };
  const { game } = newGame(allSolved);
  for (const level of LEVELS) {
    game.startLevel(level.number);
    followHints(game);
    assert.ok(game.state.play.result, `level ${level.number} unsolved after following hints`);
    assert.equal(game.state.play.moves, game.state.play.par, `level ${level.number}: hints took more than par`);
  }
});

test("no ward waits at the cursor until the player moves it or picks a ward", () => {
  const moves = [
    ["a key moves the cursor", (game) => game.handleKey("ArrowLeft", [], {})],
    ["the pointer moves it", (game) => game.pointAt(0, 0)],
    ["a ward is picked", (game) => game.selectWard("mirror")],
  ];
  for (const [what, move] of moves) {
    const { game } = newGame({ solved: LEVELS.map((l) => l.number) });
    game.startLevel(2);
    assert.equal(placementPreview(game.state.play), null, "at the start");
    move(game);
    const { cursor } = game.state.play;
    assert.deepEqual(placementPreview(game.state.play), { ...cursor, type: "mirror", turn: 0 }, what);
  }
});

test("a hint shows and selects the ward it names", () => {
  const cases = [
    { level: 17, selected: "prism", hint: "A mirror belongs here.", preview: { x: 3, y: 3, type: "mirror" } },
    { level: 6, selected: "blocker", hint: "A splitter belongs here.", preview: { x: 3, y: 2, type: "splitter" } },
    { level: 2, selected: "mirror", misplace: [1, 2], hint: "This mirror is in the way: lift it.", preview: null },
  ];
  for (const { level, selected, misplace, hint, preview } of cases) {
    const { game } = newGame({ solved: LEVELS.map((l) => l.number) });
    game.startLevel(level);
    game.selectWard(selected);
    if (misplace) game.actAt(...misplace);
    game.hint();
    const { play } = game.state;
    assert.equal(play.hint.text, hint, `level ${level}`);
    assert.equal(play.selected, preview?.type ?? selected, `level ${level}: tray selection`);
    // Turned as the answer has it there.
    const answer = preview && play.level.solution.find(({ x, y }) => x === preview.x && y === preview.y);
    assert.deepEqual(placementPreview(play), preview && { ...preview, turn: answer.turn }, `level ${level}: preview`);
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

// Level 4 has two mirrors to place; (2, 1) takes one.
function fourWithMirrorPlacedAndTurned() {
  const { game } = newGame({ solved: [3] });
  game.startLevel(4);
  game.actAt(2, 1);
  game.actAt(2, 1);
  return game;
}

const boardOf = (game) => {
  const { board, moves } = game.state.play;
  return { wards: [...board.wards].map(([i, w]) => `${i}:${w.type}${w.turn}`).join(" "), mirrors: board.inventory.mirror, moves };
};
const EMPTY = { wards: "", mirrors: 2, moves: 0 };
const PLACED = { wards: "9:mirror0", mirrors: 1, moves: 1 };
const TURNED = { wards: "9:mirror1", mirrors: 1, moves: 2 };

test("undo and redo walk the board and the moves back and forth", () => {
  const game = fourWithMirrorPlacedAndTurned();
  const steps = [
    ["undo", true, PLACED],
    ["undo", true, EMPTY],
    ["undo", false, EMPTY],
    ["redo", true, PLACED],
    ["redo", true, TURNED],
    ["redo", false, TURNED],
    ["undo", true, PLACED],
  ];
  for (const [action, done, board] of steps) {
    assert.equal(game[action](), done, action);
    assert.deepEqual(boardOf(game), board, `after ${action}`);
  }
  assert.deepEqual(game.possibleSteps(), { undo: true, redo: true, restart: true });
  game.actAt(3, 3);
  assert.equal(game.redo(), false, "a new move drops what could be redone");
});

test("restart is one more step, which undo takes back and redo takes again", () => {
  const game = fourWithMirrorPlacedAndTurned();
  game.restart();
  assert.deepEqual(boardOf(game), EMPTY);
  assert.equal(game.state.play.trace.litLamps.size, 0);
  game.undo();
  assert.deepEqual(boardOf(game), TURNED);
  game.redo();
  assert.deepEqual(boardOf(game), EMPTY);
  assert.deepEqual(game.possibleSteps(), { undo: true, redo: false, restart: false });
  const steps = game.state.play.history.length;
  game.restart();
  assert.equal(game.state.play.history.length, steps, "restarting an untouched board adds no step");
});

// What each of the page's own shortcuts should have done, from a level with two moves made.
const KEY_EFFECTS = {
  undo: (game) => assert.deepEqual(boardOf(game), PLACED),
  redo: (game) => assert.deepEqual(boardOf(game), TURNED),
  hint: (game) => assert.ok(game.state.play.hint),
  pause: (game) => assert.equal(game.state.play.paused, true),
  help: (game) => assert.equal(game.state.helpOpen, true),
};

test("every key the shortcut table gives the page does what its row says", () => {
  for (const { id, keys } of SHORTCUTS.filter((shortcut) => shortcut.id in KEY_EFFECTS)) {
    for (const { key, modifiers = [] } of keys) {
      const game = fourWithMirrorPlacedAndTurned();
      if (id === "redo") game.undo();
      // A capital letter, as the page gets it with Shift held.
      const sent = modifiers.includes("shift") ? key.toUpperCase() : key;
      assert.equal(game.handleKey(sent, modifiers), true, `${id}: ${modifiers.join("+")} ${key}`);
      KEY_EFFECTS[id](game);
    }
  }
});

test("shortcuts with Ctrl or Command that the page does not own are left alone", () => {
  const game = fourWithMirrorPlacedAndTurned();
  for (const [key, modifiers] of [["y", ["command"]], ["h", ["command"]], ["r", ["command"]], ["c", ["command"]]]) {
    assert.equal(game.handleKey(key, modifiers), false, key);
  }
  assert.deepEqual(boardOf(game), TURNED);
  game.goHome();
  assert.equal(game.handleKey("z", ["command"]), false, "Ctrl+Z on the home screen");
});

test("a solved level restarts afresh", () => {
  const { game } = newGame();
  game.startLevel(1);
  game.actAt(3, 1);
  assert.ok(game.state.play.result);
  game.restart();
  assert.equal(game.state.play.result, null);
  assert.deepEqual([game.state.play.moves, game.state.play.history.length], [0, 0]);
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

test("a solved level shows its lit board first; the result panel comes with its own keys", () => {
  const { game, clock } = newGame();
  game.startLevel(1);
  game.actAt(3, 1);
  const { result } = game.state.play;
  assert.equal(result.revealed, false);
  assert.equal(game.handleKey("Enter"), true);
  assert.equal(game.state.play.level.number, 1, "a key during the celebration only shows the panel");
  assert.equal(result.revealed, true);
  clock.pass();
  const steps = [
    ["ArrowLeft", "replay"],
    ["ArrowLeft", "levels"],
    ["ArrowLeft", "next"],
    ["ArrowRight", "levels"],
  ];
  for (const [key, focused] of steps) {
    game.handleKey(key);
    assert.equal(RESULT_ITEMS[game.state.resultIndex], focused, key);
  }
  game.handleKey("ArrowRight");
  game.handleKey(" ");
  assert.deepEqual([game.state.play.level.number, game.state.play.result, game.state.play.moves], [1, null, 0], "Replay");
});

test("the panel of a result no longer on screen is never shown", () => {
  const { game } = newGame();
  game.startLevel(1);
  game.actAt(3, 1);
  const stale = game.state.play.result;
  game.goLevels();
  game.startLevel(2);
  game.revealResult(stale);
  assert.equal(stale.revealed, false);
  assert.equal(game.state.play.result, null);
});

test("the game's totals: levels lit, stars won and moves against par", () => {
  const pars = LEVELS.map(parMoves);
  const parSum = pars.reduce((a, b) => a + b, 0);
  const everyLevel = LEVELS.map((level) => level.number);
  const bests = (extra = 0) => Object.fromEntries(pars.map((par, i) => [String(i + 1), par + (i === 0 ? extra : 0)]));
  const cases = [
    ["a fresh game", {}, { lit: 0, stars: 0, moves: 0, par: 0, allLit: false, allStars: false }],
    ["every level at par", { solved: everyLevel, best: bests() }, { lit: LEVELS.length, stars: LEVELS.length * 3, moves: parSum, par: parSum, allLit: true, allStars: true }],
    ["one level three over par", { solved: everyLevel, best: bests(3) }, { lit: LEVELS.length, stars: LEVELS.length * 3 - 2, moves: parSum + 3, par: parSum, allLit: true, allStars: false }],
    ["lit without a best on record", { solved: [1, 2], best: { 2: pars[1] } }, { lit: 2, stars: 3, moves: pars[1], par: pars[1], allLit: false, allStars: false }],
  ];
  for (const [what, saved, expected] of cases) {
    const { store } = newGame(saved);
    const totals = progressTotals(LEVELS, store);
    assert.deepEqual(
      Object.fromEntries(Object.keys(expected).map((key) => [key, totals[key]])),
      expected,
      what,
    );
    assert.equal(totals.maxStars, LEVELS.length * 3, what);
  }
});

test("after the last level comes the finale, and from it Levels or Home", () => {
  const last = LEVELS[LEVELS.length - 1];
  for (const [key, screen] of [["Escape", "levels"], ["Enter", "home"]]) {
    const { game, clock } = newGame({ solved: LEVELS.map((level) => level.number).slice(0, -1) });
    game.startLevel(last.number);
    followHints(game);
    assert.ok(game.state.play.result, "the last level is solved");
    game.handleKey("Enter");
    clock.pass();
    game.handleKey("Enter");
    assert.equal(game.state.screen, "finale", "Next on the result panel of the last level");
    game.handleKey(key);
    assert.equal(game.state.screen, screen, key);
    if (screen === "levels") assert.equal(game.state.levelsIndex, last.number - 1, "the highlight sits on the last level");
  }
});

test("each locked level opens on solving either level its lock names, and on nothing else", () => {
  for (const { number } of LEVELS.slice(3)) {
    const { game, store } = newGame();
    assert.equal(game.isUnlocked(number), false, `level ${number} starts locked`);
    for (const key of game.opensWith(number)) {
      const { game: opened } = newGame({ solved: [key] });
      assert.equal(opened.isUnlocked(number), true, `level ${number} after solving ${key}`);
    }
    const others = LEVELS.map((l) => l.number).filter((n) => n !== number && !game.opensWith(number).includes(n));
    for (const n of others) store.recordSolve(n, 1);
    assert.equal(game.isUnlocked(number), false, `level ${number} with every other level solved`);
  }
});

// Bests at par everywhere, with some levels changed: a number of moves over par, or null for none on record.
function finishedSave(changes = {}) {
  const best = {};
  for (const level of LEVELS) {
    const change = changes[level.number];
    if (change !== null) best[String(level.number)] = parMoves(level) + (change ?? 0);
  }
  return { solved: LEVELS.map((level) => level.number), best };
}

test("the finale offers the levels short of three stars as ways on, then Levels and Home", () => {
  const last = LEVELS.length;
  const cases = [
    ["every star won", finishedSave(), []],
    ["one over par, one three over, one with no best, the last short", finishedSave({ 2: 1, 4: 3, 7: null, [last]: 5 }), [2, 4, 7, last]],
    ["no best anywhere", { solved: LEVELS.map((level) => level.number) }, LEVELS.slice(0, FINALE_WAYS_ON).map((level) => level.number)],
    ["the last lit with others still dark", { solved: [1, 2, last], best: { 1: parMoves(LEVELS[0]), 2: parMoves(LEVELS[1]), [last]: parMoves(LEVELS[last - 1]) } }, [3, 4, 5, 6, 7]],
  ];
  for (const [what, saved, ways] of cases) {
    const { game } = newGame(saved);
    assert.deepEqual(game.finaleChoices(), [...ways, "levels", "home"], what);
  }
});

test("from the finale, the arrows reach a way on and Enter starts that level", () => {
  const { game } = newGame(finishedSave({ 3: 1, 5: 4 }));
  game.startLevel(LEVELS.length);
  game.nextLevel();
  assert.equal(game.state.screen, "finale");
  assert.equal(game.finaleChoices()[game.state.finaleIndex], "home", "Home is chosen at first");
  for (const [key, focused] of [["ArrowRight", 3], ["ArrowDown", 5], ["ArrowLeft", 3]]) {
    game.handleKey(key);
    assert.equal(game.finaleChoices()[game.state.finaleIndex], focused, key);
  }
  game.handleKey("Enter");
  assert.deepEqual([game.state.screen, game.state.play.level.number], ["play", 3]);
});

test("Play on the home screen goes on where the game left off; in a finished game it plays the finale", () => {
  const allBut = (number) => ({ solved: LEVELS.map((level) => level.number).filter((n) => n !== number) });
  const cases = [
    ["a fresh game", {}, "play", 1],
    ["all but one level lit", allBut(5), "play", 5],
    ["a finished game", finishedSave(), "finale", null],
  ];
  for (const [what, saved, screen, level] of cases) {
    const { game } = newGame(saved);
    game.chooseHome("play");
    assert.equal(game.state.screen, screen, what);
    if (level) assert.equal(game.state.play.level.number, level, what);
  }
});

test("in the help the side arrows turn its pages round; the page stays for the next opening", () => {
  const { game } = newGame();
  game.handleKey("?");
  const pages = [];
  for (const key of ["ArrowRight", "ArrowRight", "ArrowRight", "ArrowRight", "ArrowLeft"]) {
    game.handleKey(key);
    pages.push(HELP_PAGES[game.state.helpPage]);
  }
  assert.deepEqual(pages, [...HELP_PAGES.slice(1), HELP_PAGES[0], HELP_PAGES.at(-1)]);
  assert.equal(game.state.screen, "home", "the arrows stay within the help");
  game.handleKey("Escape");
  assert.equal(game.state.helpOpen, false);
  game.showHelpPage(0);
  assert.equal(game.state.helpPage, HELP_PAGES.length - 1, "a closed help turns no page");
  game.handleKey("?");
  assert.equal(game.state.helpPage, HELP_PAGES.length - 1);
});
