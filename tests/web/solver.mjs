// Independent exhaustive search: wards only matter where light already falls, so each
// step tries the cells the current beams touch (every solution can be built in such an order).
import { STEP } from "../../web/js/logic/directions.js";
import { WARD_ORDER, WARD_TYPES } from "../../web/js/logic/wards.js";
import { ArrangementSet } from "./arrangement-set.mjs";
import { CompactLight, NO_WARD, SHAPES, shapeOf } from "./compact-light.mjs";

const TYPES = WARD_ORDER.map((type) => ({
  turns: WARD_TYPES[type].turns,
  firstShape: shapeOf(type, 0),
  // A ward that only swallows light can never light a lamp, only darken a shade, and less
  // light never lights more: such wards are placed last, once every lamp is lit.
  swallows: WARD_TYPES[type].split(0, 0, "w").length === 0,
}));

const SHAPE_TYPES = SHAPES.map(({ type, turn }) => ({ type: WARD_ORDER.indexOf(type), turn }));

const turnCost = (type, from, to) => (to - from + WARD_TYPES[type].turns) % WARD_TYPES[type].turns;

const STOPS = new Set(["wall", "emitter", "lamp", "shade"]);

// What a lamp can see: the cells along its row and column up to the first thing that stops
// light (light crosses a chasm, but nothing stands there), and the floor among them.
function sightOf(level, index) {
  const ray = [];
  const floor = [];
  for (const [dx, dy] of STEP) {
    for (let x = (index % level.width) + dx, y = Math.floor(index / level.width) + dy; x >= 0 && y >= 0 && x < level.width && y < level.height; x += dx, y += dy) {
      const { kind } = level.cells[y * level.width + x];
      if (STOPS.has(kind)) break;
      ray.push(y * level.width + x);
      if (kind === "floor") floor.push(y * level.width + x);
    }
  }
  return { ray, floor };
}

// Arrangements and their light, as typed arrays kept in step as wards are placed and lifted.
// An arrangement's key lists its placed wards as codes (cell, shape) in cell order; the fixed
// wards stay out of it, as one setting of them is searched at a time.
class Search {
  constructor(level) {
    this.level = level;
    this.light = new CompactLight(level);
    const { size } = this.light;
    this.wards = new Int8Array(size).fill(NO_WARD);
    this.fixed = level.fixedWards.map((ward) => ({ ...ward, cell: ward.y * level.width + ward.x }));
    for (const ward of this.fixed) this.wards[ward.cell] = shapeOf(ward.type, ward.turn);
    this.inventory = Int32Array.from(WARD_ORDER, (type) => level.inventory[type]);
    this.swallowersPlaced = 0;

    const depths = this.inventory.reduce((sum, count) => sum + count, 0) + 1;
    this.width = depths - 1;
    this.placedCells = new Int32Array(depths);
    const largestBatch = size * SHAPES.length;
    this.children = Array.from({ length: depths }, () => ({
      cells: new Int32Array(largestBatch),
      shapes: new Int8Array(largestBatch),
      codes: new Uint32Array(largestBatch * Math.max(1, this.width)),
      fresh: new Uint8Array(largestBatch),
    }));
    this.arrangements = new ArrangementSet({ width: this.width, codeLimit: size * SHAPES.length + 1, largestBatch });

    // What unlit lamps ask of the placements still to come (see demands); sights do not change.
    this.lamps = level.cells.flatMap((cell, index) => (cell.kind === "lamp" ? [{ index, ...sightOf(level, index) }] : []));
    this.words = Math.ceil(size / 32);
    this.lamps.forEach((lamp, slot) => {
      lamp.slot = slot;
      lamp.bits = new Uint32Array(this.words);
      for (const cell of lamp.floor) lamp.bits[cell >> 5] |= 1 << (cell & 31);
    });
    for (const lamp of this.lamps) lamp.meets = Uint8Array.from(this.lamps, (other) => (overlaps(lamp.bits, other.bits) ? 1 : 0));
    this.apart = new Int32Array(this.lamps.length);
    this.lastAt = new Uint32Array(depths * this.words);
    this.hasLastAt = new Uint8Array(depths);
    this.found = [];
  }

  // Every arrangement that costs at most `limit` moves, one setting of the turnable fixed wards
  // at a time (arrangements under different settings differ, so their counts add up). The
  // set and buffers serve every search of a level, so a search after a smaller one does not
  // grow them again.
  within(limit, { everything = false } = {}) {
    this.everything = everything;
    this.found = [];
    this.count = 0;
    for (const turnMoves of this.turnSettings(this.fixed.filter((ward) => !ward.locked))) {
      this.arrangements.clear();
      if (turnMoves <= limit && this.arrangements.add(this.children[0].codes, 0, 0)) {
        this.spend();
        if (!(this.everything && limit === turnMoves)) this.collect(0, limit - turnMoves, this.children[0].codes, 0);
      }
      this.count += this.arrangements.size;
    }
  }

  // Every setting of the turnable fixed wards, with the moves it takes to reach it.
  *turnSettings(wards, cost = 0) {
    if (wards.length === 0) {
      yield cost;
      return;
    }
    const [first, ...rest] = wards;
    for (let turn = 0; turn < WARD_TYPES[first.type].turns; turn += 1) {
      this.wards[first.cell] = shapeOf(first.type, turn);
      yield* this.turnSettings(rest, cost + turnCost(first.type, first.turn, turn));
    }
    this.wards[first.cell] = shapeOf(first.type, first.turn);
  }

  spend() {
    this.nodesLeft -= 1;
    if (this.nodesLeft < 0) throw new Error(`level ${this.level.number}: search budget spent`);
  }

  // Collects every solved arrangement that costs at most movesLeft more moves, from the one
  // with `depth` placed wards whose key is codes[keyAt, keyAt + depth). Each arrangement is
  // looked at once however many orders of placement reach it (the set holds those met so
  // far). With `everything`, nothing is cut short: every arrangement a player could build in
  // that many moves is counted, whether or not it can still lead anywhere; counting needs no
  // light where nothing more can be built.
  collect(depth, movesLeft, codes, keyAt) {
    const { light, wards, inventory, everything } = this;
    light.trace(wards);
    if (light.solved) {
      if (!everything) this.found.push(this.describe(depth));
      return;
    }
    if (!everything && movesLeft < this.demands(depth)) return;
    const lastAt = !everything && this.hasLastAt[depth] ? depth * this.words : -1;
    const allLit = light.litLamps === light.lampCount;
    const swallowed = this.swallowersPlaced > 0;

    // The next moves, in the order a player's would be tried: they are all added to the set
    // before any is followed (no arrangement below one of them has as few wards as another).
    const children = this.children[depth];
    let count = 0;
    for (let i = 0; i < light.touchedFloorCount; i += 1) {
      const cell = light.touchedFloor[i];
      if (wards[cell] !== NO_WARD) continue;
      const canBeLast = lastAt < 0 || (this.lastAt[lastAt + (cell >> 5)] & (1 << (cell & 31))) !== 0;
      if (movesLeft === 1 && !canBeLast) continue;
      for (let type = 0; type < TYPES.length; type += 1) {
        const { turns, firstShape, swallows } = TYPES[type];
        if (inventory[type] === 0 || (!everything && (swallows ? !allLit : swallowed))) continue;
        for (let turn = 0; turn < turns && 1 + turn <= movesLeft; turn += 1) {
          if (1 + turn === movesLeft && !canBeLast) break;
          this.writeChildKey(codes, keyAt, depth, cell, firstShape + turn, children.codes, count * this.width);
          children.cells[count] = cell;
          children.shapes[count] = firstShape + turn;
          count += 1;
        }
      }
    }
    this.arrangements.addBatch(children.codes, 0, this.width, depth + 1, count, children.fresh);

    for (let child = 0; child < count; child += 1) {
      if (!children.fresh[child]) continue;
      this.spend();
      const cell = children.cells[child];
      const shape = children.shapes[child];
      const { type, turn } = SHAPE_TYPES[shape];
      const left = movesLeft - 1 - turn;
      if (everything && left === 0) continue;
      wards[cell] = shape;
      inventory[type] -= 1;
      if (TYPES[type].swallows) this.swallowersPlaced += 1;
      this.placedCells[depth] = cell;
      this.collect(depth + 1, left, children.codes, child * this.width);
      wards[cell] = NO_WARD;
      inventory[type] += 1;
      if (TYPES[type].swallows) this.swallowersPlaced -= 1;
    }
  }

  // The parent's key with a ward of `shape` on `cell` put in its place in cell order.
  writeChildKey(codes, keyAt, depth, cell, shape, into, intoAt) {
    const code = cell * SHAPES.length + shape + 1;
    let i = 0;
    for (; i < depth && codes[keyAt + i] < code; i += 1) into[intoAt + i] = codes[keyAt + i];
    into[intoAt + i] = code;
    for (; i < depth; i += 1) into[intoAt + i + 1] = codes[keyAt + i];
  }

  // What unlit lamps ask of the placements still to come: the fewest moves still needed, and
  // (in lastAt for this depth) where a last placement must stand. A lamp with no ward in
  // sight can only be lit by a ward placed in its sight, so lamps whose sights do not meet
  // need a placement each; the last placement must stand where every such lamp sees it; and
  // when none of a lamp's sight is lit yet, a first placement must bring light there.
  demands(depth) {
    const { light, wards, words, lastAt } = this;
    const base = depth * words;
    let needed = 1;
    let apart = 0;
    this.hasLastAt[depth] = 0;
    for (const lamp of this.lamps) {
      if (light.lit(lamp.index) || anyOf(lamp.ray, (cell) => wards[cell] !== NO_WARD)) continue;
      if (!anyOf(lamp.floor, (cell) => light.touched(cell))) needed = Math.max(needed, 2);
      if (!anyOf(this.apart, (other) => lamp.meets[other] === 1, apart)) this.apart[apart++] = lamp.slot;
      for (let w = 0; w < words; w += 1) lastAt[base + w] = this.hasLastAt[depth] ? lastAt[base + w] & lamp.bits[w] : lamp.bits[w];
      this.hasLastAt[depth] = 1;
    }
    return Math.max(needed, apart);
  }

  describe(depth) {
    const { level, wards } = this;
    const ward = (cell, fixed) => {
      const { type, turn } = SHAPES[wards[cell]];
      return { type, x: cell % level.width, y: Math.floor(cell / level.width), turn, fixed };
    };
    return {
      wards: [...this.fixed.map((fixed) => ward(fixed.cell, true)), ...Array.from(this.placedCells.subarray(0, depth), (cell) => ward(cell, false))],
      fixedLit: this.fixed.filter((fixed) => this.light.touched(fixed.cell)).map((fixed) => fixed.cell),
    };
  }
}

const overlaps = (a, b) => a.some((word, w) => (word & b[w]) !== 0);

// Array.prototype.some over the first `count` items, without the per-call allocations of
// slices and iterators on the search's hottest path.
function anyOf(items, test, count = items.length) {
  for (let i = 0; i < count; i += 1) if (test(items[i])) return true;
  return false;
}

// How many moves over par a plan may take and still count as a near miss.
const NEAR_MISS_MOVES = 2;

// The fewest moves that light a level, every arrangement that does it in that many,
// how many of the level's wards those arrangements put to use (placed, or fixed and
// reached by light) against how many it has, how much a player must search (the
// distinct arrangements buildable within that many moves, placing only where light
// falls), how many of the first moves a player could make begin one of the answers,
// and how many other plans light it in one or two moves more (near misses: a level
// whose only plan is its answer is deduced, not searched). Null when nothing lights it.
export function survey(level, { nodeBudget = 2_000_000 } = {}) {
  const mostMoves =
    WARD_ORDER.reduce((sum, type) => sum + level.inventory[type] * WARD_TYPES[type].turns, 0) +
    level.fixedWards.filter((ward) => !ward.locked).reduce((sum, ward) => sum + WARD_TYPES[ward.type].turns - 1, 0);
  const search = new Search(level);
  search.nodesLeft = nodeBudget;
  for (let limit = 0; limit <= mostMoves; limit += 1) {
    search.within(limit);
    const { found } = search;
    if (found.length > 0) {
      const solutions = found.map((f) => f.wards);
      search.nodesLeft = nodeBudget;
      search.within(limit + NEAR_MISS_MOVES);
      const nearMisses = search.found.length - found.length;
      search.nodesLeft = nodeBudget;
      search.within(limit, { everything: true });
      return { moves: limit, solutions, ...piecesUsed(level, found), arrangements: search.count, ...firstMoves(search, solutions), nearMisses };
    }
  }
  return null;
}

// A first move places a ward where light falls, or turns a fixed ward; it begins an
// answer when some fewest-move arrangement holds that ward there (turned, if fixed).
function firstMoves(start, solutions) {
  const { level, light, wards, inventory } = start;
  light.trace(wards);
  let moves = 0;
  let right = 0;
  for (const ward of start.fixed) {
    if (ward.locked || WARD_TYPES[ward.type].turns === 1) continue;
    moves += 1;
    right += solutions.some((answer) => answer.some((w) => w.x === ward.x && w.y === ward.y && w.turn !== ward.turn)) ? 1 : 0;
  }
  for (const cell of light.touchedFloor.subarray(0, light.touchedFloorCount)) {
    if (wards[cell] !== NO_WARD) continue;
    const x = cell % level.width;
    const y = Math.floor(cell / level.width);
    for (const type of WARD_ORDER.filter((_, t) => inventory[t] > 0)) {
      moves += 1;
      right += solutions.some((answer) => answer.some((w) => !w.fixed && w.x === x && w.y === y && w.type === type)) ? 1 : 0;
    }
  }
  return { firstMoves: moves, answerFirstMoves: right };
}

function piecesUsed(level, found) {
  const placed = Object.fromEntries(WARD_ORDER.map((type) => [type, 0]));
  const fixedLit = new Set();
  for (const { wards, fixedLit: lit } of found) {
    const counts = Object.fromEntries(WARD_ORDER.map((type) => [type, 0]));
    for (const ward of wards) if (!ward.fixed) counts[ward.type] += 1;
    for (const cell of lit) fixedLit.add(cell);
    for (const type of WARD_ORDER) placed[type] = Math.max(placed[type], counts[type]);
  }
  const offered = Object.values(level.inventory).reduce((sum, count) => sum + count, 0);
  return {
    piecesUsed: Object.values(placed).reduce((sum, count) => sum + count, 0) + fixedLit.size,
    pieces: offered + level.fixedWards.length,
  };
}
