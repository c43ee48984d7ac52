import { LEVELS } from "./logic/levels.js";
import { createStore } from "./logic/store.js";
import { createGame } from "./logic/game.js";
import { createBoard, arrangeWards, canBuild } from "./logic/board.js";
import { traceBeams } from "./logic/beams.js";
import { createScreens } from "./view/screens.js";
import { createFlatRenderer } from "./view/board-flat.js";
import { createThreeRenderer, webglAvailable } from "./view/board-three.js";
import { boardArea, fitBoard, cellAtPoint } from "./view/board-geometry.js";
import { createSound } from "./audio/sound.js";
import { connectShell, shellChannel, shellPlatform, shellSave, shellVersion } from "./shell-bridge.js";

const startedAt = performance.now();
const channel = shellChannel();

function browserStorage() {
  try {
    return window.localStorage;
  } catch {
    return null;
  }
}

const store = createStore({
  saved: shellSave(),
  storage: channel ? null : browserStorage(),
  channel,
  settingDefaults: { reducedMotion: window.matchMedia?.("(prefers-reduced-motion: reduce)").matches ?? false },
});
window.LWStore = store;

const game = createGame({ levels: LEVELS, store, canQuit: Boolean(channel) });
game.events.on("quit", () => channel?.postMessage({ op: "quit" }));

const sound = createSound();
const applySettings = ({ volume, music }) => {
  sound.setVolume(volume);
  sound.setMusic(music);
};
applySettings(store.data.settings);
game.events.on("settings", applySettings);
game.events.on("sound", ({ name, detail }) => sound.play(name, detail));

// A finished level stands behind the menus as a living picture of the game.
const showcase = (() => {
  const level = LEVELS.find((l) => l.name === "Rainbow Road") ?? LEVELS[0];
  const board = createBoard(level);
  arrangeWards(board, level.solution);
  return { level, board, trace: traceBeams(board) };
})();

// WebGL where it works; the flat canvas elsewhere, or when asked for with ?renderer=flat.
function chooseRenderer() {
  const wantsFlat = new URLSearchParams(location.search).get("renderer") === "flat";
  if (!wantsFlat && webglAvailable()) {
    try {
      return createThreeRenderer(document.getElementById("board"));
    } catch (error) {
      console.warn("WebGL renderer failed; drawing flat instead.", error);
      const fresh = document.getElementById("board").cloneNode();
      document.getElementById("board").replaceWith(fresh);
    }
  }
  return createFlatRenderer(document.getElementById("board"));
}

const renderer = chooseRenderer();
const canvas = document.getElementById("board");
document.documentElement.dataset.renderer = renderer.kind;
const screens = createScreens({ game, store, levels: LEVELS, platform: shellPlatform(), version: shellVersion() });

let fit = null;
let frameRequested = false;
let running = true;

function currentView() {
  const { state } = game;
  const play = state.screen === "play" ? state.play : null;
  const scene = play ?? showcase;
  fit = fitBoard(scene.level, boardArea(state.screen, window.innerWidth, window.innerHeight));
  const active = play && !play.paused && !play.result;
  const preview =
    active && play.selected && play.board.inventory[play.selected] > 0 && canBuild(play.board, play.cursor.x, play.cursor.y)
      ? { ...play.cursor, type: play.selected }
      : null;
  return {
    level: scene.level,
    board: scene.board,
    trace: scene.trace,
    fit,
    cursor: active ? play.cursor : null,
    hint: active ? play.hint : null,
    preview,
    time: performance.now() / 1000,
    motion: !store.data.settings.reducedMotion,
  };
}

let firstFrameAt = null;
let loadAt = null;

function frame() {
  frameRequested = false;
  const view = currentView();
  renderer.draw(view);
  if (firstFrameAt === null) {
    firstFrameAt = performance.now();
    reportTiming();
  }
  const paused = game.state.screen === "play" && game.state.play?.paused;
  if (running && view.motion && !paused) requestFrame();
}

function requestFrame() {
  if (frameRequested || !running) return;
  frameRequested = true;
  requestAnimationFrame(frame);
}

function resize() {
  renderer.resize(window.innerWidth, window.innerHeight, Math.min(window.devicePixelRatio || 1, 2));
  requestFrame();
}

function reportTiming() {
  if (firstFrameAt === null || loadAt === null) return;
  window.LWTiming = {
    scriptStart: startedAt,
    load: loadAt,
    interactive: firstFrameAt,
    afterLoad: Math.max(0, firstFrameAt - loadAt),
  };
  document.documentElement.dataset.interactiveMs = String(Math.round(window.LWTiming.afterLoad));
}

game.events.on("change", () => {
  screens.render();
  requestFrame();
});

window.addEventListener("keydown", (event) => {
  if (event.ctrlKey || event.metaKey || event.altKey) return;
  sound.unlock();
  if (game.handleKey(event.key)) event.preventDefault();
});

// Buttons never take focus, so Space and Enter always reach the game rather than a stale button.
window.addEventListener("mousedown", (event) => {
  sound.unlock();
  if (event.target.closest("button")) event.preventDefault();
});

function boardCellFor(event) {
  if (game.state.screen !== "play" || !fit) return null;
  return cellAtPoint(fit, game.state.play.level, event.clientX, event.clientY);
}

canvas.addEventListener("click", (event) => {
  const cell = boardCellFor(event);
  if (cell) game.actAt(cell.x, cell.y);
});
canvas.addEventListener("contextmenu", (event) => {
  event.preventDefault();
  const cell = boardCellFor(event);
  if (cell) game.liftAt(cell.x, cell.y);
});
canvas.addEventListener("mousemove", (event) => {
  const cell = boardCellFor(event);
  if (cell) game.pointAt(cell.x, cell.y);
});
window.addEventListener("contextmenu", (event) => event.preventDefault());
window.addEventListener("resize", resize);

connectShell(game, {
  onAppPaused() {
    running = false;
    sound.hold();
  },
  onAppResumed() {
    running = true;
    sound.release();
    requestFrame();
  },
});

window.addEventListener("load", () => {
  loadAt = performance.now();
  reportTiming();
});

screens.render();
resize();
