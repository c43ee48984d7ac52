import { LIGHT } from "./colors.js";
import { markSvg } from "./marks.js";
import { DOWN, STEP } from "../logic/directions.js";
import { WARD_TYPES } from "../logic/wards.js";

// The prism as it is placed, with gold light coming down into it and each colour
// leaving by its own face, on the side the game sends it.
function prismIcon() {
  const beam = (color, [x1, y1], [x2, y2]) => `<line x1="${x1}" y1="${y1}" x2="${x2}" y2="${y2}" stroke="${LIGHT[color]}" stroke-width="3" stroke-linecap="round"/>`;
  const out = WARD_TYPES.prism.split(0, DOWN, "w").map(([dir, color]) => {
    const [dx, dy] = STEP[dir];
    return { color, dx, dy };
  });
  return `${beam("w", [24, 2], [24, 24])}${out.map(({ color, dx, dy }) => beam(color, [24, 24], [24 + dx * 21, 24 + dy * 21])).join("")}
    <polygon points="24,12 35,31 13,31" fill="#f4ead9" fill-opacity="0.9"/>
    <line x1="24" y1="12" x2="35" y2="31" stroke="${LIGHT.r}" stroke-width="3"/>
    <line x1="35" y1="31" x2="13" y2="31" stroke="${LIGHT.g}" stroke-width="3"/>
    <line x1="13" y1="31" x2="24" y2="12" stroke="${LIGHT.b}" stroke-width="3"/>
    ${out.map(({ color, dx, dy }) => markSvg(color, 10, 19 + dx * 18, 19 + dy * 18)).join("")}`;
}

const ICONS = {
  mirror: `<line x1="10" y1="38" x2="38" y2="10" stroke="#e9eef2" stroke-width="6" stroke-linecap="round"/>
    <line x1="10" y1="38" x2="38" y2="10" stroke="#7b8894" stroke-width="2" stroke-linecap="round" transform="translate(2 2)"/>`,
  splitter: `<line x1="10" y1="38" x2="38" y2="10" stroke="#8fdcff" stroke-width="5" stroke-linecap="round" stroke-dasharray="6 5"/>`,
  prism: prismIcon(),
  blocker: `<rect x="11" y="11" width="26" height="26" rx="6" fill="#2a1d15" stroke="#ffa05a" stroke-opacity="0.6" stroke-width="2"/>
    <circle cx="24" cy="24" r="6" fill="none" stroke="#ffa05a" stroke-opacity="0.6" stroke-width="2"/>`,
};

export const wardIcon = (type) => `<svg viewBox="0 0 48 48" aria-hidden="true">${ICONS[type]}</svg>`;
