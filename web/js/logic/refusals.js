import { cellAt, inside, wardAt } from "./board.js";
import { WARD_TYPES } from "./wards.js";

const BOLTED = "This piece is bolted down: it neither turns nor lifts.";

const NOTHING_STANDS = {
  chasm: "Nothing can stand over the chasm; light crosses it.",
  wall: "Nothing can stand on a wall.",
  emitter: "The emitter's cell is taken.",
  lamp: "A lamp's cell is taken.",
  shade: "A shade's cell is taken.",
};

// Why a click, Space or a lift did nothing at (x, y), in a short line for the player;
// null where the action would have done something.
export function refusal(board, x, y, action, selected) {
  if (!inside(board.level, x, y)) return null;
  const ward = wardAt(board, x, y);
  if (action === "lift") {
    if (!ward) return "Nothing here to lift.";
    if (ward.locked) return BOLTED;
    return ward.fixed ? "This piece stands on a turning base: it turns but never lifts." : null;
  }
  if (ward) {
    if (ward.locked) return BOLTED;
    return WARD_TYPES[ward.type].turns > 1 ? null : `A ${WARD_TYPES[ward.type].name.toLowerCase()} has no turn; lift it to move it.`;
  }
  const { kind } = cellAt(board.level, x, y);
  if (kind !== "floor") return NOTHING_STANDS[kind];
  return selected && board.inventory[selected] > 0 ? null : "No wards left to place: lift one to use it again.";
}
