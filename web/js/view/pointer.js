// The engine sends a mousemove after every relayout even when the mouse rests. Only a move
// away from where the mouse was seen last counts as the player pointing; until then nothing
// under a resting mouse is highlighted, so keys, commands and new screens keep the highlight
// where the game puts it.
let last = null;
let lastEvent = null;
let moved = false;

export function pointerMoved(event) {
  if (event !== lastEvent) {
    const seen = last;
    last = { x: event.screenX, y: event.screenY };
    lastEvent = event;
    moved = seen !== null && (seen.x !== last.x || seen.y !== last.y);
    if (moved) delete document.body.dataset.pointer;
  }
  return moved;
}

export function restPointer() {
  document.body.dataset.pointer = "resting";
}
