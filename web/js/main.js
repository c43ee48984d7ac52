import { LEVELS } from "./logic/levels.js";
import { createStore } from "./logic/store.js";
import { createGame, placementPreview } from "./logic/game.js";
import { solvedScene, startScene } from "./logic/solved-scene.js";
import { createScreens } from "./view/screens.js";
import { createFlatRenderer } from "./view/board-flat.js";
import { createFrameLoop } from "./view/frame-loop.js";
import { finaleLength, finaleMoment } from "./view/finale-scene.js";
import { webglAvailable } from "./view/webgl-probe.js";
import { pointerMoved, restPointer } from "./view/pointer.js";
import { boardArea, fitBoard, cellAtPoint, titleStrip } from "./view/board-geometry.js";
import { createSound } from "./audio/sound.js";
import { connectShell, shellChannel, shellPlatform, shellSave, shellVersion } from "./shell-bridge.js";
import { connectSaveNotice } from "./view/save-notice.js";

// Times in ms since navigation, kept on window.LWTiming and as performance marks ("lumo:…")
// for checking start-up speed.
const timing = { scriptStart: null, interactive: null, load: null, homeScreenFrame: null, webglReady: null };
window.LWTiming = timing;
function mark(key, name) {
  timing[key] = performance.now();
  performance.mark?.(`lumo:${name}`);
}
mark("scriptStart", "script-start");
const channel = shellChannel();
const strip = titleStrip(shellPlatform());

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

const sound = createSound({
  onMusicStarted: () => performance.getEntriesByName?.("lumo:music-started").length || performance.mark?.("lumo:music-started"),
});
const applySettings = ({ volume, music }) => {
  sound.setVolume(volume);
  sound.setMusic(music);
};
applySettings(store.data.settings);
game.events.on("settings", applySettings);
game.events.on("sound", ({ name, detail }) => sound.play(name, detail));

// A finished level stands behind the menus as a living picture of the game; once
// the whole game is lit, the last one takes its place.
const showcase = solvedScene(LEVELS.find((l) => l.name === "Crosswise") ?? LEVELS[0]);
const closingScene = solvedScene(LEVELS[LEVELS.length - 1]);

// The finale's scene plays every board once, from when the finale opens.
const finaleScenes = new Map();
let finaleStart = null;

function finaleView(nowMs) {
  const elapsed = store.data.settings.reducedMotion ? Infinity : nowMs - finaleStart;
  const moment = finaleMoment(elapsed, LEVELS.length);
  const key = `${moment.index}${moment.lit ? "lit" : ""}`;
  if (!finaleScenes.has(key)) finaleScenes.set(key, (moment.lit ? solvedScene : startScene)(LEVELS[moment.index]));
  return { scene: finaleScenes.get(key), moment };
}

// The flat canvas draws the first frame at once; three.js takes over once it has loaded,
// unless WebGL is missing or ?renderer=flat asks for the flat look.
let renderer = createFlatRenderer(document.getElementById("board"));
document.documentElement.dataset.renderer = renderer.kind;
const pixelRatio = () => Math.min(window.devicePixelRatio || 1, 2);

async function upgradeToWebGL() {
  if (new URLSearchParams(location.search).get("renderer") === "flat" || !webglAvailable()) return;
  try {
    const { createThreeRenderer } = await import("./view/board-three.js");
    const canvas = document.createElement("canvas");
    canvas.id = "board";
    canvas.setAttribute("aria-hidden", "true");
    const next = createThreeRenderer(canvas);
    next.resize(window.innerWidth, window.innerHeight, pixelRatio());
    await next.prepare(currentView());
    document.getElementById("board").replaceWith(canvas);
    renderer = next;
    document.documentElement.dataset.renderer = renderer.kind;
    mark("webglReady", "renderer-upgraded");
    loop.redraw();
  } catch (error) {
    console.warn("WebGL renderer unavailable; staying with the flat canvas.", error);
  }
}

const screens = createScreens({ game, store, levels: LEVELS, platform: shellPlatform(), version: shellVersion() });

let fit = null;

function currentView(nowMs = performance.now(), liveliness = 0) {
  const { state } = game;
  const play = state.screen === "play" ? state.play : null;
  const finale = state.screen === "finale" && finaleStart !== null ? finaleView(nowMs) : null;
  const scene = play ?? finale?.scene ?? (game.finished() ? closingScene : showcase);
  fit = fitBoard(scene.level, boardArea(state.screen, window.innerWidth, window.innerHeight, strip));
  const active = play && !play.paused && !play.result;
  const celebrating = play?.result && !play.result.revealed;
  return {
    level: scene.level,
    board: scene.board,
    trace: scene.trace,
    fit,
    cursor: active ? play.cursor : null,
    hint: active ? play.hint : null,
    preview: placementPreview(play),
    // From 0 to 1 while the solved board celebrates; null otherwise.
    celebration: celebrating ? Math.min(1, (nowMs - (celebrations.get(play.result) ?? nowMs)) / CELEBRATION_MS) : (finale?.moment.celebration ?? null),
    sceneMoving: Boolean(finale?.moment.playing),
    time: nowMs / 1000,
    // How much the light moves: nothing with reduced motion or once the board has settled.
    liveliness: store.data.settings.reducedMotion ? 0 : liveliness,
  };
}

const loop = createFrameLoop({
  draw(nowMs, liveliness) {
    const view = currentView(nowMs, liveliness);
    renderer.draw(view);
    return view.liveliness > 0 || view.sceneMoving;
  },
  requestFrame: (callback) => requestAnimationFrame(callback),
  now: () => performance.now(),
});

// The help's pictures are drawn for their size, which follows the window's.
function resize() {
  renderer.resize(window.innerWidth, window.innerHeight, pixelRatio());
  screens.render();
  loop.redraw();
}

// The lit board has the stage to itself for a moment before the result panel.
const CELEBRATION_MS = 1600;
const celebrations = new WeakMap();

function celebrate(result) {
  if (!result || result.revealed || celebrations.has(result)) return;
  celebrations.set(result, performance.now());
  setTimeout(() => game.revealResult(result), store.data.settings.reducedMotion ? CELEBRATION_MS / 2 : CELEBRATION_MS);
}

game.events.on("change", () => {
  celebrate(game.state.play?.result);
  screens.render();
  const opening = game.state.screen === "finale" && finaleStart === null;
  finaleStart = game.state.screen === "finale" ? (finaleStart ?? performance.now()) : null;
  loop.changed(opening ? finaleLength(LEVELS.length) : undefined);
});

// Command on a Mac, Ctrl elsewhere, as the shortcut table writes it; Shift counts only beside it,
// since it is part of keys such as "?".
function modifiersOf(event) {
  if (!(event.ctrlKey || event.metaKey)) return [];
  return event.shiftKey ? ["command", "shift"] : ["command"];
}

// WebKitGTK hands Shift+Tab to the page as an "Unidentified" key; its code still names Tab.
const keyOf = (event) => (event.code === "Tab" ? "Tab" : event.key);

window.addEventListener("keydown", (event) => {
  const key = keyOf(event);
  // The game keeps the one focus mark: the engine's own Tab focus never moves, nor leaves the page.
  if (key === "Tab") event.preventDefault();
  if (event.altKey) return;
  restPointer();
  sound.unlock();
  if (game.handleKey(key, modifiersOf(event), { shift: event.shiftKey, repeat: event.repeat })) event.preventDefault();
});

// Buttons never take focus, so Space and Enter always reach the game rather than a stale button.
window.addEventListener("mousedown", (event) => {
  sound.unlock();
  if (event.target.closest("button")) event.preventDefault();
});

function boardCellFor(event) {
  if (event.target.id !== "board" || game.state.screen !== "play" || !fit) return null;
  return cellAtPoint(fit, game.state.play.level, event.clientX, event.clientY);
}

window.addEventListener("click", (event) => {
  const cell = boardCellFor(event);
  if (cell) game.actAt(cell.x, cell.y);
});
window.addEventListener("contextmenu", (event) => {
  event.preventDefault();
  const cell = boardCellFor(event);
  if (cell) game.liftAt(cell.x, cell.y);
});
window.addEventListener("mousemove", (event) => {
  if (!pointerMoved(event)) return;
  const cell = boardCellFor(event);
  if (cell) game.pointAt(cell.x, cell.y);
});
window.addEventListener("resize", resize);

connectShell(game, {
  onCommand: restPointer,
  onAppPaused() {
    loop.setRunning(false);
    sound.hold();
  },
  onAppResumed() {
    loop.setRunning(true);
    sound.release();
  },
});
connectSaveNotice(window.LW);

// The heavy parts (the audio graph, three.js and its shaders) wait until the home screen is on
// screen and the page has loaded, so that neither holds back its first frame.
const whenIdle = (callback) => (window.requestIdleCallback ?? ((later) => setTimeout(later, 50)))(callback);
const loaded = new Promise((resolve) => window.addEventListener("load", resolve, { once: true }));
// A frame callback runs before the engine paints that frame, so the one after next
// knows that the first picture has been painted.
const homeScreenOnScreen = new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
loaded.then(() => mark("load", "load"));
homeScreenOnScreen.then(() => mark("homeScreenFrame", "home-screen-frame"));
Promise.all([loaded, homeScreenOnScreen]).then(() => {
  whenIdle(() => sound.begin());
  whenIdle(upgradeToWebGL);
});

// Once the home screen stands drawn in its own fonts, the save holds the store in the
// form this game reads.
window.addEventListener("load", async () => {
  await document.fonts.ready;
  requestAnimationFrame(() => requestAnimationFrame(() => store.saveIfReadDiffers()));
});

restPointer();
screens.render();
renderer.resize(window.innerWidth, window.innerHeight, pixelRatio());
// The screen is in the page and keys reach the game from here on.
mark("interactive", "interactive");
// The board's light is the heaviest part of a frame: the first picture is the screen alone,
// and the board behind it comes with the next.
homeScreenOnScreen.then(() => loop.changed());
