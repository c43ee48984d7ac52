// The solver's own light: a level as typed arrays and a tracer that allocates nothing, so the
// search can afford one trace per arrangement. It follows the game's rules for where light goes
// (the game's traceBeams stays the judge of the answers), and reads what each ward does to a
// beam from the game's ward table once, up front.
import { STEP } from "../../web/js/logic/directions.js";
import { WARD_ORDER, WARD_TYPES } from "../../web/js/logic/wards.js";

const FLOOR = 0;
const CHASM = 1;
const SOLID = 2;
const LAMP = 3;
const SHADE = 4;
const KIND_CODE = { floor: FLOOR, chasm: CHASM, wall: SOLID, emitter: SOLID, lamp: LAMP, shade: SHADE };

const COLORS = ["w", "r", "g", "b"];
const WHITE = 0;

// A shape is a ward type at one of its turns; a cell holds one shape or NO_WARD.
export const NO_WARD = -1;
export const SHAPES = WARD_ORDER.flatMap((type) => Array.from({ length: WARD_TYPES[type].turns }, (_, turn) => ({ type, turn })));
export const shapeOf = (type, turn) => SHAPES.findIndex((shape) => shape.type === type && shape.turn === turn);

// A beam state is (cell, direction, colour) packed as one integer.
const beamState = (cell, dir, color) => (cell * 4 + dir) * 4 + color;

// The beams leaving a ward, per shape, arriving direction and colour, as packed (direction, colour).
const MAX_OUT = 3;
const outCount = new Uint8Array(SHAPES.length * 16);
const outBeams = new Uint8Array(SHAPES.length * 16 * MAX_OUT);
SHAPES.forEach(({ type, turn }, shape) => {
  for (let dir = 0; dir < 4; dir += 1) {
    for (let color = 0; color < COLORS.length; color += 1) {
      const slot = (shape * 4 + dir) * 4 + color;
      const beams = WARD_TYPES[type].split(turn, dir, COLORS[color]);
      if (beams.length > MAX_OUT) throw new Error(`${type} sends out more than ${MAX_OUT} beams`);
      outCount[slot] = beams.length;
      beams.forEach(([outDir, outColor], i) => {
        outBeams[slot * MAX_OUT + i] = outDir * 4 + COLORS.indexOf(outColor);
      });
    }
  }
});

export class CompactLight {
  constructor(level) {
    const size = level.width * level.height;
    this.size = size;
    this.kinds = Uint8Array.from(level.cells, (cell) => KIND_CODE[cell.kind]);
    // Colours a lamp takes, as a bit mask: a gold lamp takes any light.
    this.takes = Uint8Array.from(level.cells, (cell) => (cell.kind !== "lamp" ? 0 : cell.color === "w" ? 0b1111 : 1 << COLORS.indexOf(cell.color)));
    this.lampCount = level.cells.filter((cell) => cell.kind === "lamp").length;
    this.neighbour = new Int32Array(size * 4);
    for (let cell = 0; cell < size; cell += 1) {
      const x = cell % level.width;
      const y = Math.floor(cell / level.width);
      STEP.forEach(([dx, dy], dir) => {
        const inside = x + dx >= 0 && y + dy >= 0 && x + dx < level.width && y + dy < level.height;
        this.neighbour[cell * 4 + dir] = inside ? cell + dy * level.width + dx : -1;
      });
    }
    this.emitterBeams = Int32Array.from(level.cells.flatMap((cell, index) => (cell.kind === "emitter" ? [beamState(index, cell.dir, WHITE)] : [])));

    // Results of the last trace. Marks hold the trace's stamp, so nothing is cleared between traces.
    this.stamp = 0;
    this.beamSeen = new Uint32Array(size * 16);
    this.touchedMark = new Uint32Array(size);
    this.litMark = new Uint32Array(size);
    this.touchedFloor = new Int32Array(size);
    this.touchedFloorCount = 0;
    this.litLamps = 0;
    this.shadeLit = false;
    this.solved = false;
    this.queue = new Int32Array(size * 16);
  }

  touched(cell) {
    return this.touchedMark[cell] === this.stamp;
  }

  lit(cell) {
    return this.litMark[cell] === this.stamp;
  }

  // Beams run first in, first out, as in the game, so the touched floor comes out in the game's order.
  trace(wards) {
    this.nextStamp();
    const { kinds, takes, neighbour, beamSeen, touchedMark, litMark, touchedFloor, queue, stamp } = this;
    let head = 0;
    let tail = 0;
    let touchedFloorCount = 0;
    let litLamps = 0;
    let shadeLit = false;
    for (const state of this.emitterBeams) {
      if (beamSeen[state] === stamp) continue;
      beamSeen[state] = stamp;
      queue[tail++] = state;
    }
    while (head < tail) {
      const state = queue[head++];
      const dir = (state >> 2) & 3;
      const color = state & 3;
      for (let at = neighbour[state >> 2]; at >= 0; at = neighbour[at * 4 + dir]) {
        const kind = kinds[at];
        if (kind === SOLID) break;
        if (kind === LAMP) {
          if (takes[at] & (1 << color) && litMark[at] !== stamp) {
            litMark[at] = stamp;
            litLamps += 1;
          }
          break;
        }
        if (kind === SHADE) {
          shadeLit = true;
          break;
        }
        if (touchedMark[at] !== stamp) {
          touchedMark[at] = stamp;
          if (kind === FLOOR) touchedFloor[touchedFloorCount++] = at;
        }
        const shape = wards[at];
        if (shape === NO_WARD) continue;
        const slot = (shape * 4 + dir) * 4 + color;
        for (let i = 0; i < outCount[slot]; i += 1) {
          const out = at * 16 + outBeams[slot * MAX_OUT + i];
          if (beamSeen[out] === stamp) continue;
          beamSeen[out] = stamp;
          queue[tail++] = out;
        }
        break;
      }
    }
    this.touchedFloorCount = touchedFloorCount;
    this.litLamps = litLamps;
    this.shadeLit = shadeLit;
    this.solved = litLamps === this.lampCount && !shadeLit;
  }

  nextStamp() {
    this.stamp = (this.stamp + 1) >>> 0;
    if (this.stamp !== 0) return;
    for (const marks of [this.beamSeen, this.touchedMark, this.litMark]) marks.fill(0);
    this.stamp = 1;
  }
}
