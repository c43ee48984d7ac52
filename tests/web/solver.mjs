// Independent exhaustive search: wards only matter where light already falls, so each
// step tries the cells the current beams touch (every solution can be built in such an order).
import { createBoard, canBuild, placeWard, liftWard, wardAt, inside, cellAt } from "../../web/js/logic/board.js";
import { STEP } from "../../web/js/logic/directions.js";
import { traceBeams } from "../../web/js/logic/beams.js";
import { WARD_ORDER, WARD_TYPES } from "../../web/js/logic/wards.js";

const turnCost = (type, from, to) => (to - from + WARD_TYPES[type].turns) % WARD_TYPES[type].turns;

// One character per ward, in cell order: cheap to build for the millions of arrangements counted.
const TYPE_CODE = Object.fromEntries(WARD_ORDER.map((type, code) => [type, code]));

function configKey(board) {
  const codes = [];
  for (const [index, ward] of board.wards) codes.push(index * 16 + TYPE_CODE[ward.type] * 4 + ward.turn);
  return String.fromCharCode(...codes.sort((a, b) => a - b));
}

// Every setting of the turnable fixed wards, with the moves it takes to reach it.
function* turnSettings(wards, cost = 0) {
  if (wards.length === 0) {
    yield cost;
    return;
  }
  const [first, ...rest] = wards;
  const start = first.turn;
  for (let turn = 0; turn < WARD_TYPES[first.type].turns; turn += 1) {
    first.turn = turn;
    yield* turnSettings(rest, cost + turnCost(first.type, start, turn));
  }
  first.turn = start;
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

const STOPS = new Set(["wall", "emitter", "lamp", "shade"]);

// The floor cells from a lamp along its row and column up to the first thing that stops
// light (light crosses a chasm, but nothing stands there), and whether a ward stands on one of them (and could send light on to the lamp).
function sightOf(board, index) {
  const { level } = board;
  const cells = new Set();
  let relay = false;
  for (const [dx, dy] of STEP) {
    for (let x = (index % level.width) + dx, y = Math.floor(index / level.width) + dy; inside(level, x, y); x += dx, y += dy) {
      const { kind } = cellAt(level, x, y);
      if (STOPS.has(kind)) break;
      if (wardAt(board, x, y)) {
        relay = true;
        break;
      }
      if (kind === "floor") cells.add(y * level.width + x);
    }
  }
  return { cells, relay };
}

// What unlit lamps ask of the placements still to come. A lamp with no ward in sight can
// only be lit by a ward placed in its sight, so lamps whose sights do not meet need a
// placement each; the last placement must stand where every such lamp sees it; and when
// none of a lamp's sight is lit yet, a first placement must bring light there.
function demands(board, trace) {
  let needed = trace.solved ? 0 : 1;
  let lastAt = null;
  const apart = [];
  board.level.cells.forEach((cell, index) => {
    if (cell.kind !== "lamp" || trace.litLamps.has(index)) return;
    const { cells, relay } = sightOf(board, index);
    if (relay) return;
    if (![...cells].some((at) => trace.touched.has(at))) needed = Math.max(needed, 2);
    if (apart.every((other) => ![...cells].some((at) => other.has(at)))) apart.push(cells);
    lastAt = lastAt ? new Set([...lastAt].filter((at) => cells.has(at))) : cells;
  });
  return { needed: Math.max(needed, apart.length), lastAt };
}

// A ward that only swallows light can never light a lamp, only darken a shade, and less
// light never lights more: such wards are placed last, once every lamp is lit.
const swallows = (type) => WARD_TYPES[type].split(0, 0, "w").length === 0;

// Collects every solved arrangement that costs at most movesLeft more moves; each
// arrangement is looked at once however many orders of placement reach it.
// With search.everything, nothing is cut short: every arrangement a player could build
// in that many moves is counted, whether or not it can still lead anywhere.
function collect(board, movesLeft, search) {
  const key = configKey(board);
  if (search.seen.has(key)) return;
  search.seen.add(key);
  search.nodesLeft -= 1;
  if (search.nodesLeft < 0) throw new Error(`level ${board.level.number}: search budget spent`);
  // Counting needs no light where nothing more can be built.
  if (search.everything && movesLeft === 0) return;
  const trace = traceBeams(board);
  if (trace.solved) {
    search.found.push({ wards: describe(board), trace });
    return;
  }
  const { level } = board;
  const { needed, lastAt } = search.everything ? { needed: 1, lastAt: null } : demands(board, trace);
  if (movesLeft < needed) return;
  const allLit = trace.litLamps.size === search.lamps;
  const swallowed = [...board.wards.values()].some((ward) => !ward.fixed && swallows(ward.type));
  for (const index of trace.touched) {
    const x = index % level.width;
    const y = Math.floor(index / level.width);
    if (!canBuild(board, x, y) || (movesLeft === 1 && lastAt && !lastAt.has(index))) continue;
    for (const type of WARD_ORDER) {
      if (!(board.inventory[type] > 0)) continue;
      if (!search.everything && (swallows(type) ? !allLit : swallowed)) continue;
      placeWard(board, x, y, type);
      for (let turn = 0; turn < WARD_TYPES[type].turns && 1 + turn <= movesLeft; turn += 1) {
        if (1 + turn === movesLeft && lastAt && !lastAt.has(index)) break;
        wardAt(board, x, y).turn = turn;
        collect(board, movesLeft - 1 - turn, search);
      }
      liftWard(board, x, y);
    }
  }
}

// Every arrangement within the limit, one setting of the turnable fixed wards at a time
// (arrangements under different settings differ, so their counts add up).
function searchWithin(board, limit, search) {
  const turnable = [...board.wards.values()].filter((ward) => !ward.locked);
  search.found = [];
  search.arrangements = 0;
  for (const turnMoves of turnSettings(turnable)) {
    search.seen = new Set();
    if (turnMoves <= limit) collect(board, limit - turnMoves, search);
    search.arrangements += search.seen.size;
  }
}

// The fewest moves that light a level, every arrangement that does it in that many,
// how many of the level's wards those arrangements put to use (placed, or fixed and
// reached by light) against how many it has, how much a player must search (the
// distinct arrangements buildable within that many moves, placing only where light
// falls), and how many of the first moves a player could make begin one of the
// answers. Null when nothing lights it.
export function survey(level, { nodeBudget = 2_000_000 } = {}) {
  const board = createBoard(level);
  const turnable = [...board.wards.values()].filter((ward) => !ward.locked);
  const mostMoves =
    WARD_ORDER.reduce((sum, type) => sum + level.inventory[type] * WARD_TYPES[type].turns, 0) +
    turnable.reduce((sum, ward) => sum + WARD_TYPES[ward.type].turns - 1, 0);
  const search = { nodesLeft: nodeBudget, lamps: level.cells.filter((cell) => cell.kind === "lamp").length };
  for (let limit = 0; limit <= mostMoves; limit += 1) {
    searchWithin(board, limit, search);
    if (search.found.length > 0) {
      const solutions = search.found.map((f) => f.wards);
      const used = piecesUsed(level, search.found);
      const everything = { nodesLeft: nodeBudget, lamps: search.lamps, everything: true };
      searchWithin(board, limit, everything);
      return { moves: limit, solutions, ...used, arrangements: everything.arrangements, ...firstMoves(board, solutions) };
    }
  }
  return null;
}

// A first move places a ward where light falls, or turns a fixed ward; it begins an
// answer when some fewest-move arrangement holds that ward there (turned, if fixed).
function firstMoves(board, solutions) {
  const { level } = board;
  const { touched } = traceBeams(board);
  let moves = 0;
  let right = 0;
  for (const [index, ward] of board.wards) {
    if (ward.locked || WARD_TYPES[ward.type].turns === 1) continue;
    moves += 1;
    const at = { x: index % level.width, y: Math.floor(index / level.width) };
    right += solutions.some((wards) => wards.some((w) => w.x === at.x && w.y === at.y && w.turn !== ward.turn)) ? 1 : 0;
  }
  for (const index of touched) {
    const x = index % level.width;
    const y = Math.floor(index / level.width);
    if (!canBuild(board, x, y)) continue;
    for (const type of WARD_ORDER.filter((t) => board.inventory[t] > 0)) {
      moves += 1;
      right += solutions.some((wards) => wards.some((w) => !w.fixed && w.x === x && w.y === y && w.type === type)) ? 1 : 0;
    }
  }
  return { firstMoves: moves, answerFirstMoves: right };
}

function piecesUsed(level, found) {
  const placed = Object.fromEntries(WARD_ORDER.map((type) => [type, 0]));
  const fixedLit = new Set();
  for (const { wards, trace } of found) {
    const counts = Object.fromEntries(WARD_ORDER.map((type) => [type, 0]));
    for (const ward of wards) {
      const index = ward.y * level.width + ward.x;
      if (!ward.fixed) counts[ward.type] += 1;
      else if (trace.touched.has(index)) fixedLit.add(index);
    }
    for (const type of WARD_ORDER) placed[type] = Math.max(placed[type], counts[type]);
  }
  const offered = Object.values(level.inventory).reduce((sum, count) => sum + count, 0);
  return {
    piecesUsed: Object.values(placed).reduce((sum, count) => sum + count, 0) + fixedLit.size,
    pieces: offered + level.fixedWards.length,
  };
}
