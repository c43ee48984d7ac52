// Independent bounded search: wards only matter where light already falls, so each
// step tries the cells the current beams touch (every solution can be built in such an order).
import { createBoard, canBuild, placeWard, liftWard, wardAt } from "../../web/js/logic/board.js";
import { traceBeams } from "../../web/js/logic/beams.js";
import { WARD_ORDER, WARD_TYPES } from "../../web/js/logic/wards.js";

function configKey(board) {
  return [...board.wards]
    .map(([index, ward]) => `${index}:${ward.type}:${ward.turn}`)
    .sort()
    .join("|");
}

function* turnCombos(wards) {
  if (wards.length === 0) {
    yield;
    return;
  }
  const [first, ...rest] = wards;
  for (let turn = 0; turn < WARD_TYPES[first.type].turns; turn += 1) {
    first.turn = turn;
    yield* turnCombos(rest);
  }
}

function search(board, placementsLeft, visited, budget) {
  if (traceBeams(board).solved) return true;
  if (placementsLeft === 0 || budget.nodes <= 0) return false;
  const key = configKey(board);
  if (visited.has(key)) return false;
  visited.add(key);
  budget.nodes -= 1;

  const { level } = board;
  const touched = [...traceBeams(board).touched].sort((a, b) => a - b);
  for (const index of touched) {
    const x = index % level.width;
    const y = Math.floor(index / level.width);
    if (!canBuild(board, x, y)) continue;
    for (const type of WARD_ORDER) {
      if (!(board.inventory[type] > 0)) continue;
      placeWard(board, x, y, type);
      for (let turn = 0; turn < WARD_TYPES[type].turns; turn += 1) {
        wardAt(board, x, y).turn = turn;
        if (search(board, placementsLeft - 1, visited, budget)) return true;
      }
      liftWard(board, x, y);
    }
  }
  return false;
}

// Returns the wards of a solved board ({type, x, y, turn}, fixed ones included) or null.
export function solve(level, { nodeBudget = 200000 } = {}) {
  const board = createBoard(level);
  const turnable = [...board.wards.values()].filter((ward) => !ward.locked);
  const totalWards = Object.values(board.inventory).reduce((sum, count) => sum + count, 0);
  const budget = { nodes: nodeBudget };
  for (let limit = 0; limit <= totalWards; limit += 1) {
    for (const _ of turnCombos(turnable)) {
      if (search(board, limit, new Set(), budget)) return describe(board);
    }
  }
  return null;
}

function describe(board) {
  const { level } = board;
  return [...board.wards].map(([index, ward]) => ({
    type: ward.type,
    x: index % level.width,
    y: Math.floor(index / level.width),
    turn: ward.turn,
    fixed: ward.fixed,
  }));
}

