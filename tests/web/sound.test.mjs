import { test } from "node:test";
import assert from "node:assert/strict";
import { OfflineSynth } from "./offline-synth.mjs";

// A live context that only records: what was made, started and suspended.
class RecordingContext {
  static made = [];
  constructor() {
    this.sampleRate = 2000;
    this.currentTime = 0;
    this.state = "running";
    this.destination = {};
    this.sources = [];
    this.listeners = [];
    RecordingContext.made.push(this);
  }
  suspend() {
    return this.become("suspended");
  }
  resume() {
    return this.become("running");
  }
  become(state) {
    this.state = state;
    for (const listener of [...this.listeners]) listener();
    return Promise.resolve();
  }
  addEventListener(type, listener) {
    if (type === "statechange") this.listeners.push(listener);
  }
  removeEventListener(type, listener) {
    this.listeners = this.listeners.filter((l) => l !== listener);
  }
  createGain() {
    return { gain: { value: 1, setTargetAtTime() {} }, connect: (to) => to };
  }
  createBuffer(channels, length) {
    const data = new Float32Array(length);
    return { length, getChannelData: () => data };
  }
  createBufferSource() {
    const source = { started: false, stopped: false, connect: (to) => to, disconnect() {} };
    source.start = () => (source.started = true);
    source.stop = () => (source.stopped = true);
    this.sources.push(source);
    return source;
  }
}

globalThis.window = { AudioContext: RecordingContext, OfflineAudioContext: OfflineSynth };
const { createSound } = await import("../../web/js/audio/sound.js");

// Turns the event loop until the condition holds (the offline rendering and what follows it), or gives up.
async function until(condition) {
  for (let i = 0; i < 50 && !condition(); i += 1) await new Promise((resolve) => setImmediate(resolve));
}

async function started({ music, heldFirst = false }) {
  RecordingContext.made = [];
  let marks = 0;
  const sound = createSound({ onMusicStarted: () => (marks += 1) });
  sound.setMusic(music);
  if (heldFirst) sound.hold();
  sound.begin();
  const ctx = RecordingContext.made[0] ?? null;
  if (ctx && !heldFirst) await until(() => ctx.sources.length > 0);
  return { sound, ctx, marks: () => marks };
}

test("after the first screen, the music starts from its rendered loop, and only when it is on", async () => {
  const on = await started({ music: true });
  assert.equal(RecordingContext.made.length, 1);
  assert.equal(on.ctx.state, "running");
  assert.equal(on.ctx.sources.length, 1);
  const [source] = on.ctx.sources;
  assert.ok(source.started && source.loop, "one looping buffer plays");
  assert.ok(source.buffer.length > 0 && source.buffer.getChannelData(0).some((v) => v !== 0), "the loop is not silent");
  assert.equal(on.marks(), 1);

  const off = await started({ music: false });
  assert.equal(off.ctx, null, "without music no audio context is made before a key or click");
  assert.equal(off.marks(), 0);
});

test("where the engine holds audio back until a key or click, the music counts as started only then", async () => {
  const { sound, ctx, marks } = await started({ music: true });
  // As an engine that refuses to play before a gesture: asked to resume, it stays suspended.
  const resume = ctx.resume;
  ctx.resume = () => Promise.resolve();
  await ctx.suspend();
  sound.setMusic(false);
  sound.setMusic(true);
  await until(() => ctx.sources.length > 1);
  assert.equal(marks(), 1, "the first loop was heard; the second waits");
  ctx.resume = resume;
  sound.unlock();
  assert.equal(ctx.state, "running");
  assert.equal(marks(), 2);
});

test("music made while the app is in the background waits silent for the focus", async () => {
  const { sound, ctx, marks } = await started({ music: true, heldFirst: true });
  assert.equal(ctx.state, "suspended");
  assert.equal(ctx.sources.length, 0);
  sound.release();
  await until(() => ctx.sources.length > 0);
  assert.equal(ctx.state, "running");
  assert.equal(ctx.sources.length, 1);
  assert.equal(marks(), 1);
});

test("turning the music off stops the loop, and on again plays the same rendering", async () => {
  const { sound, ctx } = await started({ music: true });
  const [first] = ctx.sources;
  sound.setMusic(false);
  assert.ok(first.stopped);
  sound.setMusic(true);
  await until(() => ctx.sources.length > 1);
  assert.equal(ctx.sources.length, 2);
  assert.equal(ctx.sources[1].buffer, first.buffer, "rendered once");
  assert.ok(ctx.sources[1].started);
});
