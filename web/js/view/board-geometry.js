// Must agree with the bar, tip and palette sizes in lumo.css.
const COMPACT = { bar: 52, tip: 28, palette: 74 };
const ROOMY = { bar: 64, tip: 32, palette: 92 };
const MAX_CELL = 104;

export const isCompact = (width, height) => width <= 800 || height <= 680;

// On a Mac the window's transparent title bar lies over the page's top: its
// buttons and the strip that drags the window take the mouse there, so the
// page keeps it free. Must agree with --title-strip in lumo.css.
const MAC_TITLE_STRIP = 28;

// Must agree with #finale in lumo.css, which keeps its card below this share of the page;
// a small window gives the card more of it.
const FINALE_TOP = 0.04;
const FINALE_SCENE = { roomy: 0.54, compact: 0.42 };

export const titleStrip = (platform) => (platform === "mac" ? MAC_TITLE_STRIP : 0);

// `strip`: the height at the top that the page leaves empty.
export function boardArea(screen, width, height, strip = 0) {
  const below = height - strip;
  // The finale's closing scene stands above its card, which takes the lower part.
  if (screen === "finale") {
    const share = isCompact(width, height) ? FINALE_SCENE.compact : FINALE_SCENE.roomy;
    return { x: width * 0.08, y: strip + below * FINALE_TOP, width: width * 0.84, height: below * share };
  }
  if (screen !== "play") {
    return { x: width * 0.08, y: strip + below * 0.08, width: width * 0.84, height: below * 0.84 };
  }
  const sizes = isCompact(width, height) ? COMPACT : ROOMY;
  const top = strip + sizes.bar + sizes.tip + 8;
  const bottom = sizes.palette + 4;
  const side = 20;
  return { x: side, y: top, width: width - side * 2, height: height - top - bottom };
}

export function fitBoard(level, area) {
  // Leave a rim of a third of a cell around the board for its frame.
  const cell = Math.floor(Math.min(area.width / (level.width + 0.7), area.height / (level.height + 0.7), MAX_CELL));
  const width = cell * level.width;
  const height = cell * level.height;
  return {
    cell,
    x: Math.round(area.x + (area.width - width) / 2),
    y: Math.round(area.y + (area.height - height) / 2),
    width,
    height,
  };
}

export function cellAtPoint(fit, level, px, py) {
  const x = Math.floor((px - fit.x) / fit.cell);
  const y = Math.floor((py - fit.y) / fit.cell);
  if (x < 0 || y < 0 || x >= level.width || y >= level.height) return null;
  return { x, y };
}
