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

// The star rule as the help tells it: for each star count but the last, the most
// moves over par that still earn it, read off starsFor itself.
export function starBands(par = 10) {
  const bands = [];
  for (let over = 0, stars = starsFor(par, par); over <= par; over += 1) {
    const next = starsFor(par + over + 1, par);
    if (next === stars) continue;
    bands.push({ stars, over });
    stars = next;
  }
  return bands;
}

const starsOn = (level, store) => {
  const best = store.isSolved(level.number) ? store.bestMoves(level.number) : null;
  return best === null ? 0 : starsFor(best, parMoves(level));
};

// The levels a player can still better, in order: whether each is lit, and the stars it
// holds now (none while unsolved or without a best on record, as the totals count them).
export function levelsShortOfStars(levels, store) {
  return levels
    .map((level) => ({ number: level.number, name: level.name, lit: store.isSolved(level.number), stars: starsOn(level, store) }))
    .filter(({ stars }) => stars < 3);
}

// The whole game at a glance: stars won, and moves against par over the levels with a best.
export function progressTotals(levels, store) {
  const totals = { lit: 0, levels: levels.length, stars: 0, maxStars: levels.length * 3, moves: 0, par: 0 };
  for (const level of levels) {
    if (!store.isSolved(level.number)) continue;
    totals.lit += 1;
    const best = store.bestMoves(level.number);
    if (best === null) continue;
    totals.stars += starsOn(level, store);
    totals.moves += best;
    totals.par += parMoves(level);
  }
  totals.allLit = totals.lit === totals.levels;
  totals.allStars = totals.stars === totals.maxStars;
  return totals;
}
