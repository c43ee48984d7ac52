// How long the light stays lively after a change, and the last stretch of it
// over which the motion fades to the still picture.
export const LIVELY_MS = 5000;
export const SETTLE_MS = 1000;

// Draws on demand: every change wakes the light for a while, after which one
// still frame is drawn and no more frames are asked for until the next change.
// draw(nowMs, liveliness) gets 1 while lively, falling to 0 as the motion
// settles, and returns whether its picture still moves.
export function createFrameLoop({ draw, requestFrame, now }) {
  let requested = false;
  let running = true;
  let livelyUntil = -Infinity;

  function frame() {
    requested = false;
    const time = now();
    const liveliness = Math.min(1, Math.max(0, (livelyUntil - time) / SETTLE_MS));
    if (draw(time, liveliness)) schedule();
  }

  function schedule() {
    if (requested || !running) return;
    requested = true;
    requestFrame(frame);
  }

  // Something the player can see has changed: draw it, and let the light play for a
  // while, ms if a scene asks for longer; a later change never cuts that short.
  function changed(ms = LIVELY_MS) {
    livelyUntil = Math.max(livelyUntil, now() + ms);
    schedule();
  }

  return {
    changed,
    // The same picture is needed again (a new size, a new renderer).
    redraw: schedule,
    // An unfocused window asks for nothing; coming back draws once and plays again.
    setRunning(value) {
      running = value;
      if (running) changed();
    },
  };
}

// A gentle wave around its resting value, as deep as the light is lively.
export const sway = (rest, depth, phase, liveliness) => rest + depth * liveliness * Math.sin(phase);
