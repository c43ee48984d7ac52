import { turnLeft, turnRight } from "./directions.js";

// Index = travel direction on arrival, value = travel direction on leaving.
const SLASH = [1, 0, 3, 2];
const BACKSLASH = [3, 2, 1, 0];

const reflect = (turn, dir) => (turn === 0 ? SLASH : BACKSLASH)[dir];

export const WARD_TYPES = {
  mirror: {
    name: "Mirror",
    turns: 2,
    about: "Bends light by a right angle.",
    split: (turn, dir, color) => [[reflect(turn, dir), color]],
  },
  splitter: {
    name: "Splitter",
    turns: 2,
    about: "Lets light through and bends a copy.",
    split: (turn, dir, color) => [
      [dir, color],
      [reflect(turn, dir), color],
    ],
  },
  prism: {
    name: "Prism",
    turns: 2,
    about: "Fans warm light into red, green and blue.",
    split: (turn, dir, color) => {
      if (color !== "w") return [[dir, color]];
      const redTurn = turn === 0 ? turnLeft : turnRight;
      const blueTurn = turn === 0 ? turnRight : turnLeft;
      return [
        [redTurn(dir), "r"],
        [dir, "g"],
        [blueTurn(dir), "b"],
      ];
    },
  },
  blocker: {
    name: "Blocker",
    turns: 1,
    about: "Swallows any light.",
    split: () => [],
  },
};

export const WARD_ORDER = ["mirror", "splitter", "prism", "blocker"];

export const nextTurn = (type, turn) => (turn + 1) % WARD_TYPES[type].turns;
