import { createBoard, inside, placeWard, turnWard, liftWard, wardAt, canBuild, snapshot, restore } from "./board.js";
import { traceBeams } from "./beams.js";
import { nextHint } from "./hints.js";
import { levelsShortOfStars, parMoves, starsFor } from "./scoring.js";
import { WARD_ORDER } from "./wards.js";
import { createEvents } from "./events.js";
import { pressed } from "./shortcuts.js";
import { refusal } from "./refusals.js";
import { packResume, unpackResume } from "./resume.js";

export const LEVEL_COLUMNS = 8;

// The ward a click at the cursor would place, shown faintly before it is placed; on the
// cell a hint names, turned as the hinted answer wants it.
export function placementPreview(play) {
  if (!play || play.paused || play.result || !play.selected || play.cursorIdle) return null;
  if (!(play.board.inventory[play.selected] > 0) || !canBuild(play.board, play.cursor.x, play.cursor.y)) return null;
  const { hint, cursor } = play;
  const hinted = hint?.place === play.selected && hint.x === cursor.x && hint.y === cursor.y;
  return { ...cursor, type: play.selected, turn: hinted ? hint.turn : 0 };
}

function putCursor(play, x, y) {
  play.cursor = { x, y };
  play.cursorIdle = false;
}

// Where the keyboard cursor starts: the cell nearest the middle that can take a piece.
export function startCursor(board) {
  const { level } = board;
  const middle = { x: Math.floor(level.width / 2), y: Math.floor(level.height / 2) };
  const distance = ({ x, y }) => Math.hypot(x - middle.x, y - middle.y);
  const cells = level.cells.map((_, index) => ({ x: index % level.width, y: Math.floor(index / level.width) }));
  return cells.filter(({ x, y }) => canBuild(board, x, y)).sort((a, b) => distance(a) - distance(b))[0] ?? middle;
}
export const SETTINGS_ITEMS = ["volume", "music", "reducedMotion", "back"];
export const PAUSE_ITEMS = ["resume", "restart", "levels", "home"];
export const RESULT_ITEMS = ["levels", "replay", "next"];
export const FINALE_ITEMS = ["levels", "home"];
// The finale offers at most this many of the levels short of three stars; Levels shows them all.
export const FINALE_WAYS_ON = 5;
export const HELP_PAGES = ["light", "wards", "stars", "keys"];
const VOLUME_STEP = 0.1;
// The result panel, and a level started from it, take input only once settled on screen,
// so that keys and clicks aimed at the moment before never act on what replaced it.
export const SETTLE_MS = 600;

const ARROWS = { ArrowUp: [0, -1], ArrowDown: [0, 1], ArrowLeft: [-1, 0], ArrowRight: [1, 0] };
const ACT_KEYS = new Set([" ", "Enter"]);
const LIFT_KEYS = new Set(["Backspace", "Delete", "x", "X"]);

// The whole game as plain state plus actions, free of any page or drawing concern;
// the view redraws on "change" and plays sounds on "sound".
export function createGame({ levels, store, canQuit = false, now = () => performance.now() }) {
  const events = createEvents();
  const homeItems = ["play", "levels", "help", "settings", ...(canQuit ? ["quit"] : [])];
  const state = {
    screen: "home",
    homeIndex: 0,
    levelsIndex: 0,
    settingsIndex: 0,
    settingsReturn: "home",
    pauseIndex: 0,
    resultIndex: RESULT_ITEMS.indexOf("next"),
    finaleIndex: 0,
    helpOpen: false,
    helpPage: 0,
    appPaused: false,
    play: null,
    // How many times what is on screen has changed, and until when it refuses acts while it settles.
    scene: 0,
    settlesAt: -Infinity,
  };
  // The scene each key now held went down in, so that its repeats act only there.
  const heldSince = new Map();

  const changed = () => events.emit("change", state);
  const sound = (name, detail) => events.emit("sound", { name, detail });

  const isUnlocked = (number) =>
    number <= 3 || [number, number - 1, number - 2].some((n) => store.isSolved(n));
  // The levels whose solving opens a locked one.
  const opensWith = (number) => [number - 2, number - 1];

  function firstOpenLevel() {
    return levels.find((level) => isUnlocked(level.number) && !store.isSolved(level.number)) ?? null;
  }

  const settled = () => now() >= state.settlesAt;

  function freshScreen({ settling = false } = {}) {
    state.scene += 1;
    if (settling) state.settlesAt = now() + SETTLE_MS;
  }

  function show(screen) {
    freshScreen();
    state.screen = screen;
    state.helpOpen = false;
    if (state.play) state.play.paused = false;
    changed();
  }

  function goHome() {
    state.homeIndex = 0;
    show("home");
  }

  function goLevels() {
    const current = state.play?.level.number ?? firstOpenLevel()?.number ?? 1;
    state.levelsIndex = current - 1;
    show("levels");
  }

  function openSettings() {
    if (state.screen !== "settings") state.settingsReturn = state.screen;
    state.settingsIndex = 0;
    show("settings");
  }

  function closeSettings() {
    show(state.settingsReturn === "settings" ? "home" : state.settingsReturn);
  }

  // The level left mid-way, if the store keeps one that can still be played.
  function leftMidway() {
    const kept = unpackResume(levels, store.data.resume);
    return kept && isUnlocked(kept.level.number) ? kept : null;
  }

  // Opens a level where it was left, if it was, else at its first board.
  function startLevel(number) {
    const level = levels[number - 1];
    if (!level || !isUnlocked(number)) {
      sound("deny");
      return false;
    }
    const board = createBoard(level);
    const kept = leftMidway();
    const resumed = kept?.level === level ? kept : null;
    if (resumed) restore(board, resumed.board);
    state.play = {
      level,
      board,
      trace: traceBeams(board),
      cursor: startCursor(board),
      // Until the player moves the cursor or picks a ward, no ward waits faintly at it, where
      // it would pass for one that belongs to the level.
      cursorIdle: true,
      selected: WARD_ORDER.find((type) => board.inventory[type] > 0) ?? null,
      moves: resumed?.moves ?? 0,
      par: parMoves(level),
      // What undo and redo step through: the board and the move count before each change.
      history: resumed?.history ?? [],
      future: resumed?.future ?? [],
      hint: null,
      // Why the last click or key did nothing, while it still matters.
      refusal: null,
      paused: false,
      result: null,
    };
    state.levelsIndex = number - 1;
    keepForResume(state.play);
    show("play");
    sound("start");
    return true;
  }

  const finished = () => levels.every((level) => store.isSolved(level.number));

  function keepForResume(play) {
    store.keepResume(play.result ? null : packResume(play));
  }

  const canResume = () => leftMidway() !== null;

  // A level left mid-way first; else a finished game plays its finale again; else on to the first open level.
  function continuePlaying() {
    const level = leftMidway()?.level ?? firstOpenLevel();
    if (level) startLevel(level.number);
    else if (finished()) showFinale();
    else goLevels();
  }

  const playing = () => state.screen === "play" && state.play && !state.play.result;

  const moment = (play) => ({ board: snapshot(play.board), moves: play.moves });

  function settleBoard(play) {
    play.trace = traceBeams(play.board);
    play.hint = null;
    play.refusal = null;
    if (!(play.board.inventory[play.selected] > 0)) {
      play.selected = WARD_ORDER.find((type) => play.board.inventory[type] > 0) ?? play.selected;
    }
  }

  const arrangement = (board) => JSON.stringify([[...board.wards].sort(([a], [b]) => a - b), board.inventory]);
  const atStart = (play) => play.moves === 0 && arrangement(play.board) === arrangement(createBoard(play.level));

  // Which of undo, redo and restart would do anything now: nothing while paused.
  function possibleSteps() {
    const play = playing() && !state.play.paused ? state.play : null;
    return { undo: Boolean(play?.history.length), redo: Boolean(play?.future.length), restart: Boolean(play && !atStart(play)) };
  }

  // Back to the level's first board as one more step that undo can take back.
  function restart() {
    if (state.screen !== "play") return;
    const play = state.play;
    if (play.result) {
      startLevel(play.level.number);
      return;
    }
    play.paused = false;
    if (!atStart(play)) {
      play.history.push(moment(play));
      play.future = [];
      restore(play.board, snapshot(createBoard(play.level)));
      play.moves = 0;
      settleBoard(play);
      keepForResume(play);
    }
    sound("start");
    changed();
  }

  function togglePause() {
    if (!playing()) return;
    freshScreen();
    state.play.paused = !state.play.paused;
    state.pauseIndex = 0;
    state.helpOpen = false;
    sound(state.play.paused ? "pause" : "resume");
    changed();
  }

  function hint() {
    if (!playing()) return;
    const play = state.play;
    play.paused = false;
    play.hint = nextHint(play.board);
    play.refusal = null;
    if (play.hint) putCursor(play, play.hint.x, play.hint.y);
    if (play.board.inventory[play.hint?.place] > 0) play.selected = play.hint.place;
    sound("hint");
    changed();
  }

  function toggleHelp() {
    freshScreen();
    state.helpOpen = !state.helpOpen;
    sound("ui");
    changed();
  }

  function showHelpPage(index) {
    if (!state.helpOpen || !(index >= 0 && index < HELP_PAGES.length) || state.helpPage === index) return;
    state.helpPage = index;
    sound("ui");
    changed();
  }

  function setAppPaused(paused) {
    if (state.appPaused === paused) return;
    state.appPaused = paused;
    changed();
  }

  function finishIfSolved(play) {
    if (!play.trace.solved) return;
    const previousBest = store.bestMoves(play.level.number);
    store.keepResume(null);
    // The lit board is a new scene: a key held through the winning move does not skip it.
    freshScreen();
    store.recordSolve(play.level.number, play.moves);
    play.result = {
      moves: play.moves,
      best: store.bestMoves(play.level.number),
      newBest: previousBest !== null && play.moves < previousBest,
      stars: starsFor(play.moves, play.par),
      last: play.level.number === levels.length,
      // The lit board shows on its own first; the view reveals the result after a short celebration.
      revealed: false,
    };
    state.resultIndex = RESULT_ITEMS.indexOf("next");
    sound("solve");
  }

  // A refused action says why, quietly, in the tip line.
  function refuse(play, x, y, kind) {
    play.refusal = { x, y, text: refusal(play.board, x, y, kind, play.selected) ?? "That does nothing here." };
    sound("deny");
    changed();
    return false;
  }

  // Every board action funnels through here so moves, undo, lamps and saving stay in step.
  function applyAction(action, [x, y, kind]) {
    const play = state.play;
    const before = snapshot(play.board);
    if (!action(play.board)) return refuse(play, x, y, kind);
    play.history.push({ board: before, moves: play.moves });
    play.future = [];
    play.moves += 1;
    const litBefore = play.trace.litLamps.size;
    settleBoard(play);
    if (play.trace.litLamps.size > litBefore) sound("lamp", play.trace.litLamps.size);
    finishIfSolved(play);
    keepForResume(play);
    changed();
    return true;
  }

  // Whether the board takes a move now: not under a panel, and not before a board
  // opened from the result panel has settled.
  const boardTakesMoves = () => playing() && !state.play.paused && settled();

  function actAt(x, y) {
    if (!boardTakesMoves()) return false;
    const play = state.play;
    if (!inside(play.level, x, y)) return false;
    putCursor(play, x, y);
    if (wardAt(play.board, x, y)) {
      const turned = applyAction((board) => turnWard(board, x, y), [x, y, "act"]);
      if (turned) sound("turn");
      return turned;
    }
    const placed = applyAction((board) => Boolean(play.selected) && placeWard(board, x, y, play.selected), [x, y, "act"]);
    if (placed) sound("place", play.selected);
    return placed;
  }

  function liftAt(x, y) {
    if (!boardTakesMoves()) return false;
    if (!inside(state.play.level, x, y)) return false;
    putCursor(state.play, x, y);
    const lifted = applyAction((board) => liftWard(board, x, y), [x, y, "lift"]);
    if (lifted) sound("lift");
    return lifted;
  }

  // Takes the board back one step (undo) or forward again (redo); the step left is kept for the way back.
  function step(from, to) {
    if (!playing() || state.play.paused) return false;
    const play = state.play;
    const target = play[from].pop();
    if (!target) {
      sound("deny");
      return false;
    }
    play[to].push(moment(play));
    restore(play.board, target.board);
    play.moves = target.moves;
    settleBoard(play);
    keepForResume(play);
    sound("lift");
    changed();
    return true;
  }

  const undo = () => step("history", "future");
  const redo = () => step("future", "history");

  function moveCursor(dx, dy) {
    const play = state.play;
    const x = Math.min(play.level.width - 1, Math.max(0, play.cursor.x + dx));
    const y = Math.min(play.level.height - 1, Math.max(0, play.cursor.y + dy));
    if (x === play.cursor.x && y === play.cursor.y) return;
    putCursor(play, x, y);
    play.refusal = null;
    sound("move");
    changed();
  }

  function pointAt(x, y) {
    if (!playing() || state.play.paused || !inside(state.play.level, x, y)) return;
    const { cursor } = state.play;
    if (cursor.x === x && cursor.y === y) return;
    putCursor(state.play, x, y);
    changed();
  }

  const FOCUS_KEYS = new Set(["homeIndex", "levelsIndex", "settingsIndex", "pauseIndex", "resultIndex", "finaleIndex"]);

  function focusItem(key, index) {
    if (!FOCUS_KEYS.has(key) || state[key] === index) return;
    state[key] = index;
    changed();
  }

  function offeredWards() {
    return WARD_ORDER.filter((type) => state.play && state.play.level.inventory[type] > 0);
  }

  function selectWard(type) {
    if (!playing() || !offeredWards().includes(type)) return;
    state.play.refusal = null;
    state.play.selected = type;
    state.play.cursorIdle = false;
    sound("select");
    changed();
  }

  function cycleWard(step) {
    const offered = offeredWards();
    if (offered.length === 0) return;
    const index = offered.indexOf(state.play.selected);
    selectWard(offered[(index + step + offered.length) % offered.length]);
  }

  function changeSetting(item, direction) {
    const settings = store.data.settings;
    if (item === "volume") {
      const volume = Math.round((settings.volume + direction * VOLUME_STEP) * 10) / 10;
      store.changeSettings({ volume });
    } else if (item === "music" || item === "reducedMotion") {
      store.changeSettings({ [item]: !settings[item] });
    } else {
      return;
    }
    events.emit("settings", store.data.settings);
    sound("select");
    changed();
  }

  function chooseHome(item) {
    sound("confirm");
    if (item === "play") continuePlaying();
    else if (item === "levels") goLevels();
    else if (item === "help") toggleHelp();
    else if (item === "settings") openSettings();
    else if (item === "quit") events.emit("quit");
  }

  function choosePause(item) {
    sound("confirm");
    if (item === "resume") togglePause();
    else if (item === "restart") restart();
    else if (item === "levels") goLevels();
    else if (item === "home") goHome();
  }

  // Shows the result panel of this result, if it is still the one on screen.
  function revealResult(result = state.play?.result) {
    if (state.screen !== "play" || !result || state.play.result !== result || result.revealed) return;
    result.revealed = true;
    freshScreen({ settling: true });
    changed();
  }

  // Only a panel on screen and settled takes a choice; the level it opens settles in turn.
  function chooseResult(item) {
    if (!state.play?.result?.revealed || !settled()) return false;
    sound("confirm");
    if (item === "levels") goLevels();
    else if (item === "replay") restart();
    else if (item === "next") nextLevel();
    if (state.screen === "play") freshScreen({ settling: true });
    return true;
  }

  // The levels still short of three stars come first, each a way on, then the fixed items.
  const finaleChoices = () => [...levelsShortOfStars(levels, store).slice(0, FINALE_WAYS_ON).map(({ number }) => number), ...FINALE_ITEMS];

  function showFinale() {
    state.finaleIndex = finaleChoices().indexOf("home");
    show("finale");
    sound("solve");
  }

  function chooseFinale(item) {
    sound("confirm");
    if (typeof item === "number") startLevel(item);
    else if (item === "levels") goLevels();
    else goHome();
  }

  // After the last level comes the finale rather than another level.
  function nextLevel() {
    const number = state.play.level.number;
    if (number < levels.length) startLevel(number + 1);
    else showFinale();
  }

  const wrap = (index, count) => (index + count) % count;

  function setIndex(key, value) {
    state[key] = value;
    sound("ui");
    changed();
  }

  // Tab steps the one focus mark on, Shift+Tab back, round the items on screen.
  const tabStep = (key, backwards) => (key !== "Tab" ? 0 : backwards ? -1 : 1);

  // A short menu: one arrow steps back, the other on, as Tab does; Space or Enter chooses, Esc leaves.
  function menuKey(key, indexKey, items, [back, on], choose, leave, backwards) {
    const step = key === back ? -1 : key === on ? 1 : tabStep(key, backwards);
    if (step !== 0) setIndex(indexKey, wrap(state[indexKey] + step, items.length));
    else if (ACT_KEYS.has(key)) choose(items[state[indexKey]]);
    else if (key === "Escape") leave();
    else return false;
    return true;
  }

  const keyHandlers = {
    home(key, backwards) {
      return key !== "Escape" && menuKey(key, "homeIndex", homeItems, ["ArrowUp", "ArrowDown"], chooseHome, null, backwards);
    },
    levels(key, backwards) {
      if (key in ARROWS || key === "Tab") {
        const [dx, dy] = ARROWS[key] ?? [tabStep(key, backwards), 0];
        const index = key === "Tab" ? wrap(state.levelsIndex + dx, levels.length) : state.levelsIndex + dx + dy * LEVEL_COLUMNS;
        if (index >= 0 && index < levels.length) setIndex("levelsIndex", index);
      } else if (ACT_KEYS.has(key)) startLevel(state.levelsIndex + 1);
      else if (key === "Escape" || key === "Backspace") goHome();
      else return false;
      return true;
    },
    settings(key, backwards) {
      const item = SETTINGS_ITEMS[state.settingsIndex];
      const step = key === "ArrowUp" ? -1 : key === "ArrowDown" ? 1 : tabStep(key, backwards);
      if (step !== 0) setIndex("settingsIndex", wrap(state.settingsIndex + step, SETTINGS_ITEMS.length));
      else if (key === "ArrowLeft" || key === "ArrowRight") changeSetting(item, key === "ArrowLeft" ? -1 : 1);
      else if (ACT_KEYS.has(key)) {
        if (item === "back") closeSettings();
        else changeSetting(item, 1);
      } else if (key === "Escape") closeSettings();
      else return false;
      return true;
    },
    finale(key, backwards) {
      // The ways on and the menu wrap as one row, so either pair of arrows walks it.
      const along = { ArrowUp: "ArrowLeft", ArrowDown: "ArrowRight" }[key] ?? key;
      return menuKey(along, "finaleIndex", finaleChoices(), ["ArrowLeft", "ArrowRight"], chooseFinale, goLevels, backwards);
    },
    play(key, backwards) {
      const play = state.play;
      if (play.result && !play.result.revealed) {
        // Any of these skips the celebration, to the panel and no further.
        if (!ACT_KEYS.has(key) && key !== "Escape" && key !== "Tab" && !(key in ARROWS)) return false;
        revealResult();
        return true;
      }
      if (play.result) {
        // Until the panel has settled, keys meant for the moment before it are swallowed.
        if (!settled()) return true;
        return menuKey(key, "resultIndex", RESULT_ITEMS, ["ArrowLeft", "ArrowRight"], chooseResult, goLevels, backwards);
      }
      if (play.paused) return menuKey(key, "pauseIndex", PAUSE_ITEMS, ["ArrowUp", "ArrowDown"], choosePause, togglePause, backwards);
      if (key in ARROWS) moveCursor(...ARROWS[key]);
      else if (ACT_KEYS.has(key)) actAt(play.cursor.x, play.cursor.y);
      else if (LIFT_KEYS.has(key)) liftAt(play.cursor.x, play.cursor.y);
      else if (key === "Tab") cycleWard(backwards ? -1 : 1);
      else if (/^[1-4]$/.test(key)) selectWard(offeredWards()[Number(key) - 1]);
      else if (pressed("undo", key)) undo();
      else if (pressed("hint", key)) hint();
      else if (pressed("pause", key)) togglePause();
      else return false;
      return true;
    },
  };

  // Whether a key is a repeat of one first pressed before what is on screen now appeared:
  // a key held across a change never acts on what came after it.
  function heldAcrossChange(key, repeat) {
    if (!repeat) heldSince.set(key, state.scene);
    return repeat && heldSince.get(key) !== state.scene;
  }

  // Takes DOM key names, and the modifiers held as the shortcut table writes them
  // ("command" for Command or Ctrl, then "shift"), with Shift on its own (for Shift+Tab) and
  // whether the key is an auto-repeat; returns whether the key meant something here.
  function handleKey(key, modifiers = [], { shift = false, repeat = false } = {}) {
    if (heldAcrossChange(key, repeat)) return true;
    if (modifiers.length > 0) {
      if (state.helpOpen || state.screen !== "play") return false;
      if (pressed("undo", key, modifiers)) undo();
      else if (pressed("redo", key, modifiers)) redo();
      else return false;
      return true;
    }
    if (state.helpOpen) {
      if (key === "ArrowLeft" || key === "ArrowRight") showHelpPage(wrap(state.helpPage + (key === "ArrowLeft" ? -1 : 1), HELP_PAGES.length));
      else if (pressed("help", key) || key === "Escape" || ACT_KEYS.has(key)) toggleHelp();
      return true;
    }
    if (pressed("help", key)) {
      toggleHelp();
      return true;
    }
    // Tab never leaves the page: the focus stays with the game's own mark.
    return keyHandlers[state.screen](key, shift) || key === "Tab";
  }

  return {
    state,
    events,
    homeItems,
    isUnlocked,
    opensWith,
    finished,
    offeredWards,
    handleKey,
    goHome,
    goLevels,
    openSettings,
    closeSettings,
    startLevel,
    continuePlaying,
    canResume,
    restart,
    togglePause,
    hint,
    toggleHelp,
    showHelpPage,
    setAppPaused,
    actAt,
    liftAt,
    pointAt,
    focusItem,
    undo,
    redo,
    possibleSteps,
    selectWard,
    changeSetting,
    chooseHome,
    choosePause,
    chooseResult,
    revealResult,
    finaleChoices,
    chooseFinale,
    nextLevel,
  };
}
