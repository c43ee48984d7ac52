import { LIGHT } from "./colors.js";
import { markSvg } from "./marks.js";

const ICONS = {
  mirror: `<line x1="10" y1="38" x2="38" y2="10" stroke="#e9eef2" stroke-width="6" stroke-linecap="round"/>
    <line x1="10" y1="38" x2="38" y2="10" stroke="#7b8894" stroke-width="2" stroke-linecap="round" transform="translate(2 2)"/>`,
  splitter: `<line x1="10" y1="38" x2="38" y2="10" stroke="#8fdcff" stroke-width="5" stroke-linecap="round" stroke-dasharray="6 5"/>`,
  prism: `<polygon points="24,8 40,36 8,36" fill="#f4ead9" fill-opacity="0.9"/>
    <line x1="24" y1="8" x2="40" y2="36" stroke="${LIGHT.r}" stroke-width="3"/>
    <line x1="40" y1="36" x2="8" y2="36" stroke="${LIGHT.g}" stroke-width="3"/>
    <line x1="8" y1="36" x2="24" y2="8" stroke="${LIGHT.b}" stroke-width="3"/>
    ${markSvg("r", 10, 25, 17)}${markSvg("g", 10, 19, 25)}${markSvg("b", 10, 13, 17)}`,
  blocker: `<rect x="11" y="11" width="26" height="26" rx="6" fill="#2a1d15" stroke="#ffa05a" stroke-opacity="0.6" stroke-width="2"/>
    <circle cx="24" cy="24" r="6" fill="none" stroke="#ffa05a" stroke-opacity="0.6" stroke-width="2"/>`,
};

export const wardIcon = (type) => `<svg viewBox="0 0 48 48" aria-hidden="true">${ICONS[type]}</svg>`;
