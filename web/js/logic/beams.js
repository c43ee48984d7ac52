import { STEP } from "./directions.js";
import { cellAt, inside, wardAt } from "./board.js";
import { WARD_TYPES } from "./wards.js";

// Beams run in cell units; cell (x, y) has its centre at (x + 0.5, y + 0.5).
// A beam that meets a solid thing stops at the shared edge; one that meets a
// lamp, shade or ward ends at that cell's centre.
const SOLID = new Set(["wall", "emitter"]);

const lampTakes = (lampColor, beamColor) => lampColor === "w" || lampColor === beamColor;

export function traceBeams(board) {
  const { level } = board;
  const segments = [];
  const litLamps = new Set();
  const litShades = new Set();
  const touched = new Set();
  const seen = new Set();
  const queue = [];

  level.cells.forEach((cell, index) => {
    if (cell.kind === "emitter") {
      queue.push({ x: index % level.width, y: Math.floor(index / level.width), dir: cell.dir, color: "w" });
    }
  });

  while (queue.length > 0) {
    const beam = queue.shift();
    const key = `${beam.x},${beam.y},${beam.dir},${beam.color}`;
    if (seen.has(key)) continue;
    seen.add(key);

    const [dx, dy] = STEP[beam.dir];
    let x = beam.x;
    let y = beam.y;
    let end = null;
    while (!end) {
      x += dx;
      y += dy;
      if (!inside(level, x, y)) {
        end = { x: x + 0.5 - dx * 0.5, y: y + 0.5 - dy * 0.5 };
        break;
      }
      const index = y * level.width + x;
      const cell = cellAt(level, x, y);
      const ward = wardAt(board, x, y);
      if (SOLID.has(cell.kind)) {
        end = { x: x + 0.5 - dx * 0.5, y: y + 0.5 - dy * 0.5 };
      } else if (cell.kind === "lamp") {
        if (lampTakes(cell.color, beam.color)) litLamps.add(index);
        end = { x: x + 0.5, y: y + 0.5 };
      } else if (cell.kind === "shade") {
        litShades.add(index);
        end = { x: x + 0.5, y: y + 0.5 };
      } else {
        touched.add(index);
        if (ward) {
          end = { x: x + 0.5, y: y + 0.5 };
          for (const [dir, color] of WARD_TYPES[ward.type].split(ward.turn, beam.dir, beam.color)) {
            queue.push({ x, y, dir, color });
          }
        }
      }
    }
    segments.push({ from: { x: beam.x + 0.5, y: beam.y + 0.5 }, to: end, color: beam.color });
  }

  const lamps = level.cells.flatMap((cell, index) => (cell.kind === "lamp" ? [index] : []));
  const solved = lamps.every((index) => litLamps.has(index)) && litShades.size === 0;
  return { segments, litLamps, litShades, touched, solved };
}
