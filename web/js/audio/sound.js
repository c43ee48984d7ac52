import { bell, noteHz, tone } from "./voices.js";
import { createMusic } from "./music.js";

const LAMP_NOTES = [0, 2, 4, 7, 9, 12, 14, 16];

const EFFECTS = {
  move: (ctx, out) => tone(ctx, out, { freq: 520, duration: 0.05, gain: 0.04 }),
  ui: (ctx, out) => tone(ctx, out, { freq: 600, duration: 0.06, gain: 0.05, type: "triangle" }),
  select: (ctx, out) => tone(ctx, out, { freq: 740, duration: 0.08, gain: 0.07, type: "triangle" }),
  confirm: (ctx, out) => bell(ctx, out, noteHz(3), ctx.currentTime, 0.1, 0.4),
  place: (ctx, out) => {
    tone(ctx, out, { freq: 180, glideTo: 90, duration: 0.14, gain: 0.22 });
    bell(ctx, out, noteHz(-2), ctx.currentTime, 0.07, 0.3);
  },
  turn: (ctx, out) => tone(ctx, out, { freq: 900, glideTo: 1300, duration: 0.07, gain: 0.08, type: "triangle" }),
  lift: (ctx, out) => tone(ctx, out, { freq: 320, glideTo: 160, duration: 0.12, gain: 0.12, type: "triangle" }),
  deny: (ctx, out) => tone(ctx, out, { freq: 140, duration: 0.16, gain: 0.12, type: "square", attack: 0.01 }),
  lamp: (ctx, out, count) => bell(ctx, out, noteHz(LAMP_NOTES[Math.min(count, LAMP_NOTES.length) - 1] + 3), ctx.currentTime, 0.16, 1.4),
  hint: (ctx, out) => {
    bell(ctx, out, noteHz(10), ctx.currentTime, 0.07, 0.5);
    bell(ctx, out, noteHz(15), ctx.currentTime + 0.09, 0.07, 0.6);
  },
  start: (ctx, out) => bell(ctx, out, noteHz(-5), ctx.currentTime, 0.1, 0.8),
  pause: (ctx, out) => tone(ctx, out, { freq: 440, glideTo: 330, duration: 0.18, gain: 0.08, type: "triangle" }),
  resume: (ctx, out) => tone(ctx, out, { freq: 330, glideTo: 440, duration: 0.18, gain: 0.08, type: "triangle" }),
  solve: (ctx, out) => {
    [0, 4, 7, 12, 16].forEach((note, i) => bell(ctx, out, noteHz(note + 3), ctx.currentTime + i * 0.11, 0.14, 1.6));
  },
};

// Long enough for the longest effect to ring out.
const SILENCE_MS = 3000;

// The audio context starts when unlock() is first called: browsers refuse to play before a key
// or click. Without music it sleeps once the effects have rung out: a running context costs CPU
// even in silence.
export function createSound({ onMusicStarted } = {}) {
  let ctx = null;
  let master = null;
  let effects = null;
  let music = null;
  let volume = 0.7;
  let musicOn = true;
  let held = false;
  let sleepTimer = null;

  function wake() {
    clearTimeout(sleepTimer);
    if (!held && ctx.state === "suspended") ctx.resume();
    if (!musicOn) sleepTimer = setTimeout(() => ctx.suspend(), SILENCE_MS);
  }

  function syncMusic() {
    if (!music) return;
    if (musicOn && !held) music.start();
    else music.stop();
    if (!held) wake();
  }

  function unlock() {
    if (!ctx) {
      const AudioContextClass = window.AudioContext ?? window.webkitAudioContext;
      if (!AudioContextClass) return;
      ctx = new AudioContextClass();
      master = ctx.createGain();
      master.gain.value = volume;
      master.connect(ctx.destination);
      effects = ctx.createGain();
      effects.connect(master);
      const musicBus = ctx.createGain();
      musicBus.gain.value = 0.8;
      musicBus.connect(master);
      music = createMusic(ctx, musicBus, { onStarted: onMusicStarted });
      // Made while the app is in the background: it stays silent until the focus comes back.
      if (held) ctx.suspend();
    }
    syncMusic();
  }

  return {
    unlock,
    // Once the first screen is up: the music, when it is on, need not wait for a key or click
    // where the engine lets media play; the effects' context waits for one.
    begin() {
      if (musicOn) unlock();
    },
    play(name, detail) {
      if (!ctx || held || volume === 0 || !(name in EFFECTS)) return;
      wake();
      EFFECTS[name](ctx, effects, detail);
    },
    setVolume(value) {
      volume = value;
      if (master) master.gain.setTargetAtTime(value, ctx.currentTime, 0.05);
    },
    setMusic(on) {
      musicOn = on;
      syncMusic();
    },
    hold() {
      held = true;
      clearTimeout(sleepTimer);
      syncMusic();
      ctx?.suspend();
    },
    release() {
      held = false;
      syncMusic();
    },
  };
}
