import { cellIndex, wardAt } from "./board.js";
import { WARD_TYPES } from "./wards.js";

// Steers towards the level's known answer: first undo what stands in its way,
// then add what is missing, then fix angles.
export function nextHint(board) {
  const { level } = board;
  const wanted = new Map(level.solution.map((ward) => [cellIndex(level, ward.x, ward.y), ward]));
  const at = (index) => ({ x: index % level.width, y: Math.floor(index / level.width) });

  for (const [index, ward] of board.wards) {
    const goal = wanted.get(index);
    if (!ward.fixed && (!goal || goal.type !== ward.type)) {
      return { ...at(index), text: `This ${WARD_TYPES[ward.type].name.toLowerCase()} is in the way: lift it.` };
    }
  }
  for (const goal of level.solution) {
    if (!wardAt(board, goal.x, goal.y)) {
      return { x: goal.x, y: goal.y, place: goal.type, turn: goal.turn, text: `A ${WARD_TYPES[goal.type].name.toLowerCase()} belongs here.` };
    }
  }
  for (const goal of level.solution) {
    if (wardAt(board, goal.x, goal.y).turn !== goal.turn) {
      return { x: goal.x, y: goal.y, text: `Turn this ${WARD_TYPES[goal.type].name.toLowerCase()}.` };
    }
  }
  return null;
}
