import { createBoard } from "./board.js";
import { WARD_ORDER, WARD_TYPES } from "./wards.js";

// A level left mid-way, kept in the store so that the game can resume it: the board,
// the moves and as much of the undo history as stays cheap to keep.
export const KEPT_STEPS = 100;

const packBoard = (board) => ({
  wards: [...board.wards].map(([index, ward]) => [index, ward.type, ward.turn]),
  inventory: { ...board.inventory },
});
const packMoment = (moment) => ({ board: packBoard(moment.board), moves: moment.moves });

export function packResume(play) {
  return {
    level: play.level.number,
    moves: play.moves,
    board: packBoard(play.board),
    history: play.history.slice(-KEPT_STEPS).map(packMoment),
    future: play.future.slice(-KEPT_STEPS).map(packMoment),
  };
}

const isCount = (value) => Number.isInteger(value) && value >= 0;

// The board snapshot a packed board stands for, or null unless it is one this level allows:
// its fixed pieces where they belong, placed pieces on free floor, every piece counted once.
function unpackBoard(level, packed) {
  if (packed === null || typeof packed !== "object" || !Array.isArray(packed.wards)) return null;
  const fixed = new Map(createBoard(level).wards);
  const wards = new Map();
  const placed = Object.fromEntries(WARD_ORDER.map((type) => [type, 0]));
  for (const entry of packed.wards) {
    if (!Array.isArray(entry) || entry.length !== 3) return null;
    const [index, type, turn] = entry;
    if (!Number.isInteger(index) || index < 0 || index >= level.cells.length || wards.has(index)) return null;
    if (!Object.hasOwn(WARD_TYPES, type) || !Number.isInteger(turn) || turn < 0 || turn >= WARD_TYPES[type].turns) return null;
    const base = fixed.get(index);
    if (base) {
      if (base.type !== type || (base.locked && base.turn !== turn)) return null;
      wards.set(index, { ...base, turn });
    } else {
      if (level.cells[index].kind !== "floor") return null;
      placed[type] += 1;
      wards.set(index, { type, turn, fixed: false, locked: false });
    }
  }
  if ([...fixed.keys()].some((index) => !wards.has(index))) return null;
  const inventory = {};
  for (const type of WARD_ORDER) {
    const left = packed.inventory?.[type];
    if (!isCount(left) || left + placed[type] !== level.inventory[type]) return null;
    inventory[type] = left;
  }
  return { wards: [...wards], inventory };
}

function unpackMoment(level, packed) {
  const board = packed && unpackBoard(level, packed.board);
  return board && isCount(packed.moves) ? { board, moves: packed.moves } : null;
}

// The level, board, moves and history a kept record holds, or null when the record is
// missing or not one of these levels could have made.
export function unpackResume(levels, record) {
  if (record === null || typeof record !== "object") return null;
  const level = levels[record.level - 1];
  if (!level || level.number !== record.level) return null;
  const now = unpackMoment(level, record);
  if (!now || !Array.isArray(record.history) || !Array.isArray(record.future)) return null;
  const history = record.history.map((moment) => unpackMoment(level, moment));
  const future = record.future.map((moment) => unpackMoment(level, moment));
  if ([...history, ...future].includes(null)) return null;
  return { level, board: now.board, moves: now.moves, history, future };
}
