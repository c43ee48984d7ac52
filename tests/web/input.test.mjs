import { test } from "node:test";
import assert from "node:assert/strict";
import { LEVELS } from "../../web/js/logic/levels.js";
import { createGame, PAUSE_ITEMS, RESULT_ITEMS, SETTINGS_ITEMS, SETTLE_MS } from "../../web/js/logic/game.js";
import { createStore } from "../../web/js/logic/store.js";
import { memoryStorage } from "./helpers.mjs";

const everyLevel = { solved: LEVELS.map((level) => level.number) };

function newGame(saved = {}) {
  const store = createStore({ storage: memoryStorage({ "lumo-wards.store": JSON.stringify(saved) }) });
  const clock = { ms: 0 };
  return { game: createGame({ levels: LEVELS, store, canQuit: true, now: () => clock.ms }), clock };
}

// The page shows the result panel this long after the winning move unless a key skips to it.
const CELEBRATION_MS = 1600;
const key = (name, repeat = false) => (game) => game.handleKey(name, [], { repeat });
const clickPanel = (item) => (game) => game.chooseResult(item);
const clickBoard = (x, y) => (game) => game.actAt(x, y);
const every = (fromMs, stepMs, count, input) => Array.from({ length: count }, (_, i) => [fromMs + i * stepMs, input]);

// Each case: inputs at times after the move that solves level 1, and where the player must
// end up. Whatever the input, a next level opened by it has had no move made on it.
const SOLVE_MOMENT = [
  { what: "Space 1.2 s after the winning move", inputs: [[1200, key(" ")]], level: 1, panel: true },
  { what: "a click where Next will be, 0.9 s after", inputs: [[900, clickPanel("next")]], level: 1, panel: false },
  { what: "a click on Next as the panel appears", inputs: [[CELEBRATION_MS + 100, clickPanel("next")]], level: 1, panel: true },
  { what: "a click on Next once the panel has settled", inputs: [[CELEBRATION_MS + SETTLE_MS, clickPanel("next")]], level: 2 },
  { what: "Space pressed every 0.2 s for a second", inputs: every(200, 200, 5, key(" ")), level: 2 },
  { what: "Enter pressed every 0.15 s for 1.2 s", inputs: every(150, 150, 8, key("Enter")), level: 2 },
  { what: "Space held on from the winning move", inputs: every(100, 33, 40, key(" ", true)), level: 1, panel: false },
  { what: "Space held on through the panel", inputs: every(100, 33, 90, key(" ", true)), level: 1, panel: true },
  { what: "Space held down", inputs: [[300, key(" ")], ...every(800, 33, 60, key(" ", true))], level: 1, panel: true },
  {
    what: "Next chosen, then Space held on through the new level",
    inputs: [[CELEBRATION_MS + SETTLE_MS, key("Enter")], ...every(CELEBRATION_MS + SETTLE_MS + 300, 33, 40, key(" ", true))],
    level: 2,
  },
  {
    what: "clicks on the board just after Next",
    inputs: [[CELEBRATION_MS + SETTLE_MS, clickPanel("next")], ...every(CELEBRATION_MS + SETTLE_MS + 50, 100, 4, clickBoard(4, 2))],
    level: 2,
  },
  { what: "arrows and Escape during the celebration", inputs: [[200, key("ArrowRight")], [400, key("Escape")]], level: 1, panel: true },
];

test("no input during the solve moment becomes a move on the next level, nor skips the result panel", () => {
  for (const { what, inputs, level, panel = false } of SOLVE_MOMENT) {
    const { game, clock } = newGame();
    game.startLevel(1);
    game.state.play.cursor = { x: 3, y: 1 };
    key(" ")(game);
    const result = game.state.play.result;
    assert.ok(result, "level 1 is solved");
    for (const [at, input] of inputs) {
      if (at >= CELEBRATION_MS) {
        clock.ms = CELEBRATION_MS;
        game.revealResult(result);
      }
      clock.ms = at;
      input(game);
    }
    const { play } = game.state;
    assert.equal(play.level.number, level, what);
    if (level === 1) {
      assert.equal(Boolean(play.result?.revealed), panel, `${what}: result panel shown`);
    } else {
      assert.deepEqual([play.moves, play.board.wards.size, play.history.length], [0, 0, 0], `${what}: the next level is untouched`);
    }
  }
});

test("a key held on a board goes on acting there; held across a change of screen it does not", () => {
  const { game } = newGame(everyLevel);
  game.startLevel(2);
  game.state.play.cursor = { x: 0, y: 0 };
  key("ArrowRight")(game);
  key("ArrowRight", true)(game);
  assert.equal(game.state.play.cursor.x, 2, "arrow repeats move the cursor on the board they began on");
  key("Escape")(game);
  key("Escape", true)(game);
  assert.equal(game.state.play.paused, true, "a held Esc pauses once and does not resume");
  key("Enter")(game);
  key("Enter", true)(game);
  assert.deepEqual([game.state.play.paused, game.state.play.moves], [false, 0], "a held Enter resumes and makes no move");
});

// Each screen or panel, how to reach it, where its focus is kept and what it holds.
const FOCUS_ORDERS = [
  { where: "title", open: (game) => game.goHome(), index: "homeIndex", items: (game) => game.homeItems, arrows: ["ArrowUp", "ArrowDown"] },
  { where: "Levels", open: (game) => game.goLevels(), index: "levelsIndex", items: () => LEVELS.map((l) => l.number), arrows: ["ArrowLeft", "ArrowRight"] },
  { where: "Settings", open: (game) => game.openSettings(), index: "settingsIndex", items: () => SETTINGS_ITEMS, arrows: ["ArrowUp", "ArrowDown"] },
  {
    where: "pause panel",
    open: (game) => game.startLevel(4) && game.togglePause(),
    index: "pauseIndex",
    items: () => PAUSE_ITEMS,
    arrows: ["ArrowUp", "ArrowDown"],
  },
  {
    where: "solve panel",
    open: (game, clock) => {
      game.startLevel(1);
      game.actAt(3, 1);
      game.handleKey("Enter");
      clock.ms += SETTLE_MS;
    },
    index: "resultIndex",
    items: () => RESULT_ITEMS,
    arrows: ["ArrowLeft", "ArrowRight"],
  },
  { where: "finale", open: (game) => game.startLevel(LEVELS.length) && game.nextLevel(), index: "finaleIndex", items: (game) => game.finaleChoices(), arrows: ["ArrowLeft", "ArrowRight"] },
];

test("Tab, Shift+Tab and the arrows move one focus mark round each screen and panel, and Tab never leaves it", () => {
  for (const { where, open, index, items, arrows } of FOCUS_ORDERS) {
    const { game, clock } = newGame(everyLevel);
    open(game, clock);
    const screen = game.state.screen;
    const count = items(game).length;
    const start = game.state[index];
    const visited = [];
    for (let i = 0; i < count; i += 1) {
      assert.equal(game.handleKey("Tab"), true, `${where}: Tab is the page's`);
      visited.push(game.state[index]);
    }
    const expected = Array.from({ length: count }, (_, i) => (start + i + 1) % count);
    assert.deepEqual(visited, expected, `${where}: Tab goes round every item once, back to the first`);
    const shiftTab = () => game.handleKey("Tab", [], { shift: true });
    shiftTab();
    assert.equal(game.state[index], (start + count - 1) % count, `${where}: Shift+Tab steps back`);
    game.handleKey("Tab");
    game.handleKey(arrows[1]);
    assert.equal(game.state[index], (start + 1) % count, `${where}: the arrow moves the same mark on`);
    game.handleKey(arrows[0]);
    assert.equal(game.state[index], start, `${where}: the arrow back moves it back`);
    game.handleKey("Tab");
    shiftTab();
    assert.equal(game.state[index], start, `${where}: as Shift+Tab does`);
    assert.equal(game.state.screen, screen, `${where}: focus never left the screen`);
  }
});

test("Enter acts on the item the mark shows, whichever key put it there", () => {
  const cases = [
    { keys: ["Tab", "Tab"], effect: (game) => game.state.helpOpen === true, what: "How to play, reached by Tab" },
    { keys: ["ArrowDown", "Tab", "Tab"], effect: (game) => game.state.screen === "settings", what: "Settings, by an arrow and Tab" },
    { keys: ["Tab", "Tab", "Tab", "ArrowUp", "ArrowUp"], effect: (game) => game.state.screen === "levels", what: "Levels, by Tab and back by arrows" },
  ];
  for (const { keys, effect, what } of cases) {
    const { game } = newGame();
    for (const name of keys) game.handleKey(name);
    game.handleKey("Enter");
    assert.ok(effect(game), what);
  }
});

test("an open overlay or panel keeps the focus: Tab never reaches what it covers", () => {
  const { game } = newGame(everyLevel);
  game.startLevel(4);
  const selected = game.state.play.selected;
  game.togglePause();
  game.handleKey("Tab");
  assert.equal(game.state.play.selected, selected, "Tab under the pause panel leaves the tray alone");
  assert.deepEqual(game.possibleSteps(), { undo: false, redo: false, restart: false }, "the bar's steps show as unavailable while paused");
  game.togglePause();
  game.toggleHelp();
  assert.equal(game.handleKey("Tab"), true);
  assert.equal(game.state.play.selected, selected, "Tab under the help leaves the tray alone");
});
