import { createBoard, arrangeWards } from "./board.js";
import { traceBeams } from "./beams.js";

// A level as it first stands, and with its known answer in place: the pictures
// the menus, the help and the finale show.
export function startScene(level) {
  const board = createBoard(level);
  return { level, board, trace: traceBeams(board) };
}

export function solvedScene(level) {
  const board = createBoard(level);
  arrangeWards(board, level.solution);
  return { level, board, trace: traceBeams(board) };
}
