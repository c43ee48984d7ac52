// Screen coordinates: y grows downwards, so "up" is a negative y step.
export const UP = 0;
export const RIGHT = 1;
export const DOWN = 2;
export const LEFT = 3;

export const STEP = [
  [0, -1],
  [1, 0],
  [0, 1],
  [-1, 0],
];

export const turnLeft = (dir) => (dir + 3) % 4;
export const turnRight = (dir) => (dir + 1) % 4;

export const ARROW_TO_DIR = { "^": UP, ">": RIGHT, v: DOWN, "<": LEFT };
