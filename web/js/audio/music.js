import { bell, noteHz, pad } from "./voices.js";

// A slow, warm loop: four chords, with a gentle arpeggio over them, chosen once per game.
const CHORDS = [
  [-7, -3, 0, 4], // D F# A C#
  [-10, -7, -3, 0], // B D F# A
  [-14, -10, -7, -3], // G B D F#
  [-12, -8, -5, -3], // A C# E F#
];
export const BAR_SECONDS = 4.8;
export const LOOP_SECONDS = BAR_SECONDS * CHORDS.length;
const STEPS = 8;
// The pads' release and the longest bell ring past their bar; a loop's last bar rings into the next.
export const TAIL_SECONDS = 2;

// Per bar, the bell notes of its steps (null for a rest).
export function chooseArpeggio(random = Math.random) {
  return CHORDS.map((chord) =>
    Array.from({ length: STEPS }, () =>
      random() < 0.45 ? chord[Math.floor(random() * chord.length)] + (random() < 0.5 ? 12 : 0) : null,
    ),
  );
}

// The voices of bar `bar` (counted from any loop's start), starting at `at`.
export function scheduleBar(ctx, destination, arpeggio, bar, at) {
  const index = bar % CHORDS.length;
  pad(ctx, destination, CHORDS[index].map((n) => noteHz(n - 12)), at, BAR_SECONDS, 0.035);
  arpeggio[index].forEach((note, step) => {
    if (note !== null) bell(ctx, destination, noteHz(note), at + (step * BAR_SECONDS) / STEPS, 0.035, 1.6);
  });
}

// One loop rendered offline, with the last bar's tail laid over its start, as it
// sounds when the loop follows itself. Resolves to the loop's samples (mono).
export async function renderLoop(makeOfflineContext, sampleRate, arpeggio) {
  const loopLength = Math.round(LOOP_SECONDS * sampleRate);
  const ctx = makeOfflineContext(1, loopLength + Math.round(TAIL_SECONDS * sampleRate), sampleRate);
  CHORDS.forEach((_, bar) => scheduleBar(ctx, ctx.destination, arpeggio, bar, bar * BAR_SECONDS));
  const rendered = (await ctx.startRendering()).getChannelData(0);
  const loop = rendered.slice(0, loopLength);
  for (let i = loopLength; i < rendered.length; i += 1) loop[i - loopLength] += rendered[i];
  return loop;
}

// The music costs a rendering once, then only the playing of one buffer.
export function createMusic(ctx, destination, { onStarted = () => {} } = {}) {
  let buffer = null;
  let rendering = null;
  let source = null;
  let wanted = false;

  // Heard, not only scheduled: a context that waits for a key or click plays nothing yet.
  function whenRunning(callback) {
    if (ctx.state === "running") return callback();
    ctx.addEventListener?.("statechange", function check() {
      if (ctx.state !== "running") return;
      ctx.removeEventListener("statechange", check);
      callback();
    });
  }

  function play() {
    if (!wanted || source || !buffer) return;
    source = ctx.createBufferSource();
    source.buffer = buffer;
    source.loop = true;
    source.connect(destination);
    source.start(ctx.currentTime + 0.05);
    const started = source;
    whenRunning(() => started === source && onStarted());
  }

  function render() {
    const OfflineContext = window.OfflineAudioContext ?? window.webkitOfflineAudioContext;
    if (!OfflineContext) return Promise.resolve();
    const make = (channels, length, rate) => new OfflineContext(channels, length, rate);
    return renderLoop(make, ctx.sampleRate, chooseArpeggio()).then((samples) => {
      buffer = ctx.createBuffer(1, samples.length, ctx.sampleRate);
      buffer.getChannelData(0).set(samples);
    });
  }

  return {
    start() {
      wanted = true;
      rendering ??= render().catch(() => {});
      rendering.then(play);
    },
    stop() {
      wanted = false;
      source?.stop();
      source?.disconnect();
      source = null;
    },
  };
}
