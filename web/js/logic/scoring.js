import { WARD_TYPES } from "./wards.js";

const turnsBetween = (type, from, to) => {
  const turns = WARD_TYPES[type].turns;
  return (to - from + turns) % turns;
};

// Fewest actions that reach the known answer: a placement plus any turns, or turns alone for fixed wards.
export function parMoves(level) {
  return level.solution.reduce((sum, ward) => {
    const fixed = level.fixedWards.find((f) => f.x === ward.x && f.y === ward.y);
    if (fixed) return sum + turnsBetween(ward.type, fixed.turn, ward.turn);
    return sum + 1 + turnsBetween(ward.type, 0, ward.turn);
  }, 0);
}

export function starsFor(moves, par) {
  if (moves <= par) return 3;
  if (moves <= par + 2) return 2;
  return 1;
}
