import { LIGHTS, MARK_SHAPES } from "./colors.js";

const MARK_INK = "rgba(24,12,4,0.9)";

// Below this radius (CSS pixels) a mark stops reading as its shape, as on the smallest window.
export const MIN_MARK_RADIUS = 6;

// A mark's radius for a board of cells `cell` pixels wide: `share` of a cell, and never too small to read.
export const markRadius = (cell, share) => Math.max(MIN_MARK_RADIUS, cell * share);

// Outlines a mark of radius r at (x, y), its top turned by angle (radians) clockwise.
export function traceMark(ctx, mark, x, y, r, angle = 0) {
  ctx.beginPath();
  const corners = MARK_SHAPES[mark];
  if (!corners) {
    ctx.arc(x, y, r * 0.8, 0, Math.PI * 2);
    return;
  }
  const cos = Math.cos(angle);
  const sin = Math.sin(angle);
  corners.forEach(([cx, cy], i) => {
    const px = x + r * (cx * cos - cy * sin);
    const py = y + r * (cx * sin + cy * cos);
    if (i === 0) ctx.moveTo(px, py);
    else ctx.lineTo(px, py);
  });
  ctx.closePath();
}

// A light's mark filled in its colour with a dark rim, so it reads on bright
// beams and on dark glass alike; on a lit lamp's pale glass, where its colour
// would fade into the glass, it is filled dark and rimmed in its colour.
// Does nothing for a light without a mark.
export function drawMark(ctx, color, x, y, r, angle = 0, { onLight = false } = {}) {
  const { mark, hex } = LIGHTS[color];
  if (!mark) return;
  ctx.save();
  traceMark(ctx, mark, x, y, r, angle);
  ctx.lineJoin = "round";
  ctx.lineWidth = Math.max(1, r * (onLight ? 0.3 : 0.45));
  ctx.strokeStyle = onLight ? hex : MARK_INK;
  ctx.stroke();
  ctx.fillStyle = onLight ? MARK_INK : hex;
  ctx.fill();
  ctx.restore();
}

// The same mark as inline SVG, for the palette, the help and the like; x and y
// place it inside an enclosing SVG.
export function markSvg(color, size = 16, x = 0, y = 0) {
  const { mark, hex } = LIGHTS[color];
  if (!mark) return "";
  const corners = MARK_SHAPES[mark];
  const style = `fill="${hex}" stroke="${MARK_INK}" stroke-width="0.45" stroke-linejoin="round"`;
  const shape = corners
    ? `<polygon points="${corners.map(([x, y]) => `${x},${y}`).join(" ")}" ${style}/>`
    : `<circle r="0.8" ${style}/>`;
  return `<svg class="mark" x="${x}" y="${y}" width="${size}" height="${size}" viewBox="-1.4 -1.4 2.8 2.8" aria-hidden="true">${shape}</svg>`;
}

// Where a beam carries its marks, in cell units: on each cell edge it crosses,
// between the pieces that stand at cell centres.
export function markPositions(segment) {
  const { from, to } = segment;
  const length = Math.hypot(to.x - from.x, to.y - from.y);
  const positions = [];
  for (let d = 0.5; d < length - 0.2; d += 1) {
    const t = d / length;
    positions.push({ x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t });
  }
  return positions;
}

// Cells between the centres of two marks that share an edge.
const MARKS_APART = 0.28;

// Where each beam carries its marks. Beams of different colours can run along the same
// cells (a prism lit from two sides, light sent back the way it came); where their marks
// would meet on an edge they stand side by side across the beams, so that every colour
// there shows. Positions are per segment, in the segments' order.
export function beamMarks(segments) {
  const positions = segments.map(markPositions);
  const byEdge = new Map();
  positions.forEach((marks, s) => {
    if (!LIGHTS[segments[s].color].mark) return;
    marks.forEach((mark, i) => {
      const edge = `${Math.round(mark.x * 2)},${Math.round(mark.y * 2)}`;
      byEdge.set(edge, [...(byEdge.get(edge) ?? []), { s, i }]);
    });
  });
  for (const sharing of byEdge.values()) {
    const colors = Object.keys(LIGHTS).filter((color) => sharing.some(({ s }) => segments[s].color === color));
    if (colors.length < 2) continue;
    for (const { s, i } of sharing) {
      const { from, to, color } = segments[s];
      // The same side for every beam on the edge, whichever way it travels.
      const across = from.y === to.y ? { x: 0, y: 1 } : { x: 1, y: 0 };
      const lane = (colors.indexOf(color) - (colors.length - 1) / 2) * MARKS_APART;
      const mark = positions[s][i];
      positions[s][i] = { x: mark.x + across.x * lane, y: mark.y + across.y * lane };
    }
  }
  return positions;
}
