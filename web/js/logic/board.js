import { WARD_TYPES, nextTurn } from "./wards.js";

// A board is the changeable part of a level: which wards stand where, and what is left to place.
export function createBoard(level) {
  const wards = new Map();
  for (const ward of level.fixedWards) {
    wards.set(cellIndex(level, ward.x, ward.y), { type: ward.type, turn: ward.turn, fixed: true, locked: ward.locked });
  }
  return { level, wards, inventory: { ...level.inventory } };
}

export const cellIndex = (level, x, y) => y * level.width + x;

export const inside = (level, x, y) => x >= 0 && y >= 0 && x < level.width && y < level.height;

export const cellAt = (level, x, y) => level.cells[cellIndex(level, x, y)];

export const wardAt = (board, x, y) => board.wards.get(cellIndex(board.level, x, y)) ?? null;

export function canBuild(board, x, y) {
  return inside(board.level, x, y) && cellAt(board.level, x, y).kind === "floor" && !wardAt(board, x, y);
}

export function placeWard(board, x, y, type) {
  if (!canBuild(board, x, y) || !(board.inventory[type] > 0)) return false;
  board.inventory[type] -= 1;
  board.wards.set(cellIndex(board.level, x, y), { type, turn: 0, fixed: false, locked: false });
  return true;
}

export function canTurn(board, x, y) {
  const ward = inside(board.level, x, y) && wardAt(board, x, y);
  return Boolean(ward) && !ward.locked && WARD_TYPES[ward.type].turns > 1;
}

export function turnWard(board, x, y) {
  if (!canTurn(board, x, y)) return false;
  const ward = wardAt(board, x, y);
  ward.turn = nextTurn(ward.type, ward.turn);
  return true;
}

export function canLift(board, x, y) {
  const ward = inside(board.level, x, y) && wardAt(board, x, y);
  return Boolean(ward) && !ward.fixed;
}

export function liftWard(board, x, y) {
  if (!canLift(board, x, y)) return false;
  const ward = wardAt(board, x, y);
  board.wards.delete(cellIndex(board.level, x, y));
  board.inventory[ward.type] += 1;
  return true;
}

export function snapshot(board) {
  return {
    wards: [...board.wards].map(([index, ward]) => [index, { ...ward }]),
    inventory: { ...board.inventory },
  };
}

export function restore(board, saved) {
  board.wards = new Map(saved.wards.map(([index, ward]) => [index, { ...ward }]));
  board.inventory = { ...saved.inventory };
}

// Sets the board to a given arrangement, placing from the inventory where needed.
export function arrangeWards(board, wards) {
  for (const { type, x, y, turn } of wards) {
    const existing = wardAt(board, x, y);
    if (existing && existing.type !== type) return false;
    if (!existing && !placeWard(board, x, y, type)) return false;
    wardAt(board, x, y).turn = turn;
  }
  return true;
}
