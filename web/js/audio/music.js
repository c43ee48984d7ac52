import { bell, noteHz, pad } from "./voices.js";

// A slow, warm loop: four chords, with a gentle random arpeggio over them.
const CHORDS = [
  [-7, -3, 0, 4], // D F# A C#
  [-10, -7, -3, 0], // B D F# A
  [-14, -10, -7, -3], // G B D F#
  [-12, -8, -5, -3], // A C# E F#
];
const BAR_SECONDS = 4.8;
const LOOKAHEAD_SECONDS = 1.5;
const TICK_MS = 250;

export function createMusic(ctx, destination) {
  let timer = null;
  let nextBarAt = 0;
  let bar = 0;

  function scheduleBar(at) {
    const chord = CHORDS[bar % CHORDS.length];
    pad(ctx, destination, chord.map((n) => noteHz(n - 12)), at, BAR_SECONDS, 0.035);
    for (let step = 0; step < 8; step += 1) {
      if (Math.random() < 0.45) {
        const note = chord[Math.floor(Math.random() * chord.length)] + (Math.random() < 0.5 ? 12 : 0);
        bell(ctx, destination, noteHz(note), at + (step * BAR_SECONDS) / 8, 0.035, 1.6);
      }
    }
    bar += 1;
  }

  function tick() {
    while (nextBarAt < ctx.currentTime + LOOKAHEAD_SECONDS) {
      scheduleBar(nextBarAt);
      nextBarAt += BAR_SECONDS;
    }
  }

  return {
    start() {
      if (timer) return;
      nextBarAt = ctx.currentTime + 0.1;
      tick();
      timer = setInterval(tick, TICK_MS);
    },
    stop() {
      clearInterval(timer);
      timer = null;
    },
  };
}
