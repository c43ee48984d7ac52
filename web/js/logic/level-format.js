import { ARROW_TO_DIR } from "./directions.js";
import { WARD_ORDER, WARD_TYPES } from "./wards.js";

// One character per cell keeps hand-made levels readable at a glance.
export const TERRAIN = {
  ".": { kind: "floor" },
  "#": { kind: "wall" },
  "~": { kind: "chasm" },
  o: { kind: "lamp", color: "w" },
  r: { kind: "lamp", color: "r" },
  g: { kind: "lamp", color: "g" },
  b: { kind: "lamp", color: "b" },
  x: { kind: "shade" },
};

function parseCell(char, where) {
  if (char in ARROW_TO_DIR) return { kind: "emitter", dir: ARROW_TO_DIR[char] };
  if (char in TERRAIN) return { ...TERRAIN[char] };
  throw new Error(`${where}: unknown cell "${char}"`);
}

function checkWard(ward, width, height, where) {
  const [x, y] = ward.at;
  if (!(ward.type in WARD_TYPES)) throw new Error(`${where}: unknown ward ${ward.type}`);
  if (!(x >= 0 && y >= 0 && x < width && y < height)) throw new Error(`${where}: ward outside`);
  const turn = ward.turn ?? 0;
  if (!(turn >= 0 && turn < WARD_TYPES[ward.type].turns)) throw new Error(`${where}: bad turn`);
  return { type: ward.type, x, y, turn };
}

export function parseLevel(source, number) {
  const where = `level ${number}`;
  const rows = source.grid;
  const height = rows.length;
  const width = rows[0].length;
  if (rows.some((row) => row.length !== width)) throw new Error(`${where}: ragged grid`);
  const cells = rows.flatMap((row, y) => [...row].map((char, x) => parseCell(char, `${where} (${x},${y})`)));

  const fixedWards = (source.wards ?? []).map((ward) => ({
    ...checkWard(ward, width, height, where),
    locked: Boolean(ward.locked),
  }));
  const solution = source.solution.map((ward) => checkWard(ward, width, height, where));
  const inventory = Object.fromEntries(WARD_ORDER.map((type) => [type, source.inventory?.[type] ?? 0]));

  return {
    number,
    name: source.name,
    tip: source.tip ?? "",
    width,
    height,
    cells,
    fixedWards,
    inventory,
    solution,
  };
}
