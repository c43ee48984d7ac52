import { WARD_TYPES } from "../logic/wards.js";
import { gameKeyRows, menuKeyRows, tooltip } from "../logic/shortcuts.js";
import { SETTINGS_ITEMS, PAUSE_ITEMS, RESULT_ITEMS, FINALE_ITEMS, FINALE_WAYS_ON, HELP_PAGES, LEVEL_COLUMNS } from "../logic/game.js";
import { levelsShortOfStars, parMoves, progressTotals, starsFor } from "../logic/scoring.js";
import { GUIDE, MOVES_AND_STARS } from "../logic/piece-guide.js";
import { solvedScene } from "../logic/solved-scene.js";
import { createFlatRenderer } from "./board-flat.js";
import { fitBoard } from "./board-geometry.js";
import { wardIcon } from "./ward-icons.js";
import { LIGHTS } from "./colors.js";
import { markSvg } from "./marks.js";
import { pointerMoved, restPointer } from "./pointer.js";

const HOME_LABELS = { play: "Play", levels: "Levels", help: "How to play", settings: "Settings", quit: "Quit" };
const PAUSE_LABELS = { resume: "Resume", restart: "Restart level", levels: "Levels", home: "Home" };
const RESULT_LABELS = { levels: "Levels", replay: "Replay", next: "Next level" };
const FINALE_LABELS = { levels: "Levels", home: "Home" };
const HELP_PAGE_LABELS = { light: "Light", wards: "Wards", stars: "Moves and stars", keys: "Keys" };
const SETTING_LABELS = { volume: "Sound volume", music: "Music", reducedMotion: "Reduced motion", back: "Back" };

const byId = (id) => document.getElementById(id);
const escapeHtml = (text) => text.replace(/[&<>"]/g, (ch) => `&#${ch.charCodeAt(0)};`);
const starText = (stars) => [1, 2, 3].map((n) => `<span class="${n <= stars ? "on" : ""}">★</span>`).join("");

const focusOnPointer = (element, onFocus) =>
  element.addEventListener("mousemove", (event) => {
    if (pointerMoved(event)) onFocus();
  });

function buildMenu(container, items, labels, onChoose, onFocus) {
  container.innerHTML = items.map((item) => `<button data-item="${item}">${labels[item]}</button>`).join("");
  [...container.children].forEach((button, index) => {
    button.addEventListener("click", () => onChoose(items[index]));
    focusOnPointer(button, () => onFocus(index));
  });
  return [...container.children];
}

const parVerdict = (over) => (over === 0 ? ": right on par" : over < 0 ? `: ${-over} under par` : "");

const LOCK_ICON = `<svg class="lock" viewBox="0 0 24 24" aria-label="locked"><rect x="5" y="11" width="14" height="10" rx="2"/><path d="M8 11V8a4 4 0 0 1 8 0v3"/></svg>`;

const markFocused = (elements, index) => elements.forEach((element, i) => element.classList.toggle("focused", i === index));

// A line's last two words stay together, so none is left alone on a line of its own.
const keepLastWordsTogether = (text) => text.replace(/ (\S+)$/, "\u00a0$1");

const guideFigure = ({ title, text }, index) =>
  `<figure><canvas data-figure="${index}" aria-hidden="true"></canvas><figcaption><strong>${escapeHtml(title)}</strong> ${escapeHtml(text)}</figcaption></figure>`;

// Draws a figure's board as the game draws it, once for each size it is shown at.
function drawFigure(canvas, scene) {
  const width = canvas.clientWidth;
  const height = canvas.clientHeight;
  const size = `${width}x${height}`;
  if (width === 0 || canvas.dataset.drawn === size) return;
  const renderer = createFlatRenderer(canvas);
  renderer.resize(width, height, Math.min(window.devicePixelRatio || 1, 2));
  const fit = fitBoard(scene.level, { x: 0, y: 0, width, height });
  renderer.draw({ ...scene, fit, cursor: null, hint: null, preview: null, celebration: null, time: 0, liveliness: 0 });
  canvas.dataset.drawn = size;
}

// Keeps the page's screens in step with the game state; every click goes back through the game.
export function createScreens({ game, store, levels, platform, version }) {
  const { state } = game;
  const focus = game.focusItem;

  const homeButtons = buildMenu(byId("home-menu"), game.homeItems, HOME_LABELS, game.chooseHome, (i) => focus("homeIndex", i));
  const pauseButtons = buildMenu(byId("pause-menu"), PAUSE_ITEMS, PAUSE_LABELS, game.choosePause, (i) => focus("pauseIndex", i));
  const resultButtons = buildMenu(byId("solved-menu"), RESULT_ITEMS, RESULT_LABELS, game.chooseResult, (i) => focus("resultIndex", i));
  resultButtons[RESULT_ITEMS.indexOf("next")].classList.add("primary");
  // The ways on and the menu below them are one row for the keys: Levels follows the last way on.
  let wayButtons = [];
  let waysKey = null;
  const finaleMenuButtons = buildMenu(byId("finale-menu"), FINALE_ITEMS, FINALE_LABELS, game.chooseFinale, (i) => focus("finaleIndex", wayButtons.length + i));

  const grid = byId("level-grid");
  grid.innerHTML = levels
    .map((level) => `<button class="level-tile" data-level="${level.number}"><span class="number">${level.number}</span><span class="name">${escapeHtml(level.name)}</span><span class="stars"></span></button>`)
    .join("");
  // The grid narrows as rows are added, so that every level stays on the screen.
  grid.style.setProperty("--columns", String(LEVEL_COLUMNS));
  grid.style.setProperty("--rows", String(Math.ceil(levels.length / LEVEL_COLUMNS)));
  const tiles = [...grid.children];
  tiles.forEach((tile, index) => {
    tile.addEventListener("click", () => game.startLevel(index + 1));
    focusOnPointer(tile, () => focus("levelsIndex", index));
  });

  const settingsList = byId("settings-list");
  settingsList.innerHTML = SETTINGS_ITEMS.map((item) => {
    if (item === "volume") {
      return `<div class="setting" data-item="volume"><span>${SETTING_LABELS.volume}</span><span class="volume"><button data-step="-1" aria-label="Quieter">−</button><span class="meter"><span></span></span><button data-step="1" aria-label="Louder">+</button></span></div>`;
    }
    if (item === "back") return `<button class="setting back" data-item="back">${SETTING_LABELS.back}</button>`;
    return `<button class="setting" data-item="${item}"><span>${SETTING_LABELS[item]}</span><span class="toggle"></span></button>`;
  }).join("");
  const settingRows = [...settingsList.children];
  settingRows.forEach((row, index) => {
    const item = SETTINGS_ITEMS[index];
    focusOnPointer(row, () => focus("settingsIndex", index));
    if (item === "volume") {
      row.querySelectorAll("[data-step]").forEach((button) => button.addEventListener("click", () => game.changeSetting("volume", Number(button.dataset.step))));
    } else if (item === "back") {
      row.addEventListener("click", game.closeSettings);
    } else {
      row.addEventListener("click", () => game.changeSetting(item, 1));
    }
  });

  const marked = Object.entries(LIGHTS).filter(([, light]) => light.mark);
  byId("help-marks").innerHTML = `Each colour has its own mark on its lamps, its beams and the prism: ${marked
    .map(([key, light]) => `<span class="marked">${markSvg(key)}&nbsp;${light.name}</span>`)
    .join(", ")}.`;
  byId("help-stars").innerHTML = MOVES_AND_STARS.map((line) => `<li>${escapeHtml(line)}</li>`).join("");
  const guideScenes = {};
  for (const [page, entries] of Object.entries(GUIDE)) {
    byId(`guide-${page}`).innerHTML = entries.map(guideFigure).join("");
    guideScenes[page] = entries.map((entry) => solvedScene(entry.level));
  }
  const helpTabs = buildMenu(byId("help-tabs"), HELP_PAGES, HELP_PAGE_LABELS, (page) => game.showHelpPage(HELP_PAGES.indexOf(page)), () => {});
  const helpPages = [...document.querySelectorAll(".help-page")];

  function renderHelp() {
    markFocused(helpTabs, state.helpPage);
    helpPages.forEach((page, index) => page.classList.toggle("open", index === state.helpPage));
    const page = HELP_PAGES[state.helpPage];
    if (!state.helpOpen || !guideScenes[page]) return;
    byId(`guide-${page}`).querySelectorAll("canvas").forEach((canvas) => drawFigure(canvas, guideScenes[page][Number(canvas.dataset.figure)]));
  }
  const keyRows = (rows) => rows.map((k) => `<tr><td>${k.action}</td><td><kbd>${k.keys}</kbd></td></tr>`).join("");
  byId("help-game-keys").innerHTML = keyRows(gameKeyRows(platform));
  byId("help-shell-keys").innerHTML = keyRows(menuKeyRows(platform));
  // Drawn by the page rather than the system, whose tooltip the window's edge cut short.
  document.querySelectorAll("[data-shortcut]").forEach((element) => {
    element.dataset.tip = tooltip(platform, element.dataset.shortcut);
    element.setAttribute("aria-label", element.dataset.tip);
  });
  byId("help").addEventListener("click", (event) => {
    if (event.target.id === "help") game.toggleHelp();
  });

  const actions = {
    home: game.goHome,
    levels: game.goLevels,
    pause: game.togglePause,
    undo: game.undo,
    redo: game.redo,
    restart: game.restart,
    hint: game.hint,
    help: game.toggleHelp,
  };
  document.querySelectorAll("[data-action]").forEach((button) => {
    button.addEventListener("click", () => actions[button.dataset.action]());
  });

  let paletteLevel = null;
  function buildPalette(play) {
    const palette = byId("palette");
    const offered = game.offeredWards();
    palette.innerHTML = offered.length
      ? offered.map((type, i) => `<button class="ward-button" data-ward="${type}" title="${WARD_TYPES[type].about}">${wardIcon(type)}<span class="count"></span><span><span>${WARD_TYPES[type].name}</span><br><span class="key">key ${i + 1}</span></span></button>`).join("")
      : `<span class="none">No wards to place: turn what is on the board.</span>`;
    palette.querySelectorAll("[data-ward]").forEach((button) => button.addEventListener("click", () => game.selectWard(button.dataset.ward)));
    paletteLevel = play;
  }

  // A finished game says so on every screen that sums it up.
  function markComplete(totals) {
    document.body.dataset.complete = totals.allStars ? "stars" : totals.allLit ? "lit" : "";
  }

  const completeText = (totals) => (totals.allStars ? "Every lamp lit, every star won" : "Every lamp lit");

  function renderHome() {
    markFocused(homeButtons, state.homeIndex);
    const totals = progressTotals(levels, store);
    markComplete(totals);
    homeButtons[0].textContent = totals.allLit && !game.canResume() ? "Finale" : totals.lit > 0 || game.canResume() ? "Continue" : "Play";
    byId("home-tagline").textContent = totals.allLit ? "Every lamp is lit. The wards hold." : "Guide the light. Wake every lamp.";
    byId("home-mark").textContent = totals.allLit ? `✦ ${completeText(totals)} · ★ ${totals.stars} of ${totals.maxStars}` : "";
    byId("home-footnote").textContent = `${totals.lit} of ${levels.length} levels lit · version ${version}`;
  }

  const wayState = ({ lit, stars }) => (stars > 0 ? starText(stars) : lit ? `<span class="on">✓</span>` : `<span class="unlit">unlit</span>`);

  // The levels short of three stars that the game offers as ways on, each with what it holds now.
  function buildWays(short) {
    const ways = game.finaleChoices().filter((choice) => typeof choice === "number");
    const shown = short.filter(({ number }) => ways.includes(number));
    const key = shown.map(({ number, stars }) => `${number}:${stars}`).join(" ");
    if (key === waysKey) return;
    const labels = Object.fromEntries(shown.map((way) => [way.number, `<span class="number">${way.number}</span> ${escapeHtml(way.name)} <span class="stars">${wayState(way)}</span>`]));
    wayButtons = buildMenu(byId("finale-ways"), ways, labels, game.chooseFinale, (i) => focus("finaleIndex", i));
    waysKey = key;
  }

  function renderFinale() {
    const totals = progressTotals(levels, store);
    const short = levelsShortOfStars(levels, store);
    buildWays(short);
    markFocused([...wayButtons, ...finaleMenuButtons], state.finaleIndex);
    markComplete(totals);
    const unlit = totals.levels - totals.lit;
    byId("finale-eyebrow").textContent = totals.allLit ? completeText(totals) : `${totals.lit} of ${totals.levels} levels lit`;
    byId("finale-title").textContent = "The last ward holds";
    byId("finale-message").textContent = keepLastWordsTogether(
      totals.allLit
        ? `From ${levels[0].name} to ${levels[levels.length - 1].name}, you have guided the light through all ${totals.levels} levels.`
        : `You have reached the end of the road. ${unlit} ${unlit === 1 ? "level still waits" : "levels still wait"} in the dark.`,
    );
    byId("finale-stars").innerHTML = `<span class="on">★</span> ${totals.stars} <span class="of">of ${totals.maxStars}</span>`;
    byId("finale-result").textContent = `${totals.moves} moves against a par of ${totals.par}${parVerdict(totals.moves - totals.par)}`;
    const more = short.length - FINALE_WAYS_ON;
    byId("finale-ways-note").textContent =
      short.length === 0 ? "Every star is yours." : `Short of three stars${more > 0 ? ` (the first ${FINALE_WAYS_ON}; ${more} more in Levels)` : ""}:`;
  }

  const unlockRule = (number) => {
    const [first, second] = game.opensWith(number);
    return `Level ${number} is locked: solve level ${first} or ${second} to open it.`;
  };

  function renderLevels() {
    tiles.forEach((tile, index) => {
      const number = index + 1;
      const solved = store.isSolved(number);
      const best = store.bestMoves(number);
      const locked = !game.isUnlocked(number);
      tile.classList.toggle("solved", solved);
      tile.classList.toggle("locked", locked);
      tile.classList.toggle("focused", index === state.levelsIndex);
      tile.title = locked ? unlockRule(number) : "";
      tile.querySelector(".stars").innerHTML = locked ? LOCK_ICON : solved && best !== null ? starText(starsFor(best, parMoves(levels[index]))) : solved ? "✓" : "";
    });
    const focusedNumber = state.levelsIndex + 1;
    byId("levels-note").textContent = game.isUnlocked(focusedNumber) ? "" : unlockRule(focusedNumber);
    const totals = progressTotals(levels, store);
    markComplete(totals);
    byId("levels-count").textContent = `${totals.allLit ? "✦ All lit" : `${totals.lit} / ${levels.length} lit`} · ★ ${totals.stars}/${totals.maxStars}`;
  }

  function renderSettings() {
    const { settings } = store.data;
    markFocused(settingRows, state.settingsIndex);
    settingsList.querySelector(".meter span").style.width = `${Math.round(settings.volume * 100)}%`;
    settingsList.querySelector('[data-item="music"] .toggle').classList.toggle("on", settings.music);
    settingsList.querySelector('[data-item="reducedMotion"] .toggle').classList.toggle("on", settings.reducedMotion);
  }

  // A refusal's line gives a small shake each time it is new, so a repeated one still shows.
  let shownRefusal = null;
  function showRefusal(tip, refusal) {
    tip.classList.toggle("refused", Boolean(refusal));
    if (!refusal || refusal === shownRefusal) return;
    shownRefusal = refusal;
    tip.getAnimations().forEach((animation) => animation.cancel());
    tip.getAnimations().forEach((animation) => animation.play());
  }

  function renderPlay() {
    const play = state.play;
    if (paletteLevel !== play) buildPalette(play);
    byId("level-number").textContent = `Level ${play.level.number}`;
    byId("level-name").textContent = play.level.name;
    byId("moves").textContent = `Moves ${play.moves} · Par ${play.par}`;
    for (const [action, possible] of Object.entries(game.possibleSteps())) byId("play").querySelector(`[data-action="${action}"]`).disabled = !possible;
    const tip = byId("tip");
    tip.textContent = play.refusal?.text ?? play.hint?.text ?? play.level.tip;
    tip.classList.toggle("hint", Boolean(play.hint) && !play.refusal);
    showRefusal(tip, play.refusal);
    byId("palette").querySelectorAll("[data-ward]").forEach((button) => {
      const type = button.dataset.ward;
      button.querySelector(".count").textContent = play.board.inventory[type];
      button.classList.toggle("selected", play.selected === type);
      button.classList.toggle("empty", play.board.inventory[type] === 0);
    });
    byId("pause-card").classList.toggle("open", play.paused && !play.result);
    markFocused(pauseButtons, state.pauseIndex);
    const celebrating = Boolean(play.result && !play.result.revealed);
    tip.textContent = celebrating ? "All lamps lit!" : tip.textContent;
    tip.classList.toggle("celebrate", celebrating);
    byId("solved-card").classList.toggle("open", Boolean(play.result?.revealed));
    markFocused(resultButtons, state.resultIndex);
    if (play.result) {
      const { result } = play;
      byId("solved-title").textContent = play.level.name;
      byId("solved-stars").innerHTML = starText(result.stars);
      byId("solved-result").textContent = `${result.moves} ${result.moves === 1 ? "move" : "moves"} · par ${play.par}${result.newBest ? " · new best!" : result.best < result.moves ? ` · best ${result.best}` : ""}`;
      resultButtons[RESULT_ITEMS.indexOf("next")].textContent = result.last ? "Finale" : RESULT_LABELS.next;
    }
  }

  const renderers = { home: renderHome, levels: renderLevels, settings: renderSettings, play: renderPlay, finale: renderFinale };

  // No button takes the engine's focus: the game's own mark is the one focus, and Enter or
  // Space act on what it shows rather than on a stale button.
  const keepOutOfTabOrder = () => document.querySelectorAll("button:not([tabindex])").forEach((button) => (button.tabIndex = -1));

  function render() {
    keepOutOfTabOrder();
    if (document.body.dataset.screen !== state.screen) restPointer();
    document.body.dataset.screen = state.screen;
    // Once left, the home screen rises in like the others.
    if (state.screen !== "home") byId("home").classList.remove("at-launch");
    document.body.dataset.motion = store.data.settings.reducedMotion ? "reduced" : "full";
    byId("help").classList.toggle("open", state.helpOpen);
    renderHelp();
    renderers[state.screen]();
  }

  return { render };
}
