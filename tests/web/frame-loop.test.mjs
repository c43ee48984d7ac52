import { test } from "node:test";
import assert from "node:assert/strict";
import { createFrameLoop, LIVELY_MS } from "../../web/js/view/frame-loop.js";
import { finaleLength, finaleMoment } from "../../web/js/view/finale-scene.js";

const FRAME_MS = 1000 / 60;

// A fake engine: a clock the test moves by hand, and the frame callbacks asked for.
function fakeEngine({ moves = (liveliness) => liveliness > 0 } = {}) {
  const engine = { clock: 0, pending: [], drawn: [] };
  engine.loop = createFrameLoop({
    draw(time, liveliness) {
      engine.drawn.push({ time, liveliness });
      return moves(liveliness);
    },
    requestFrame: (callback) => engine.pending.push(callback),
    now: () => engine.clock,
  });
  // Runs the engine's frame clock for a while; returns how many frames were drawn.
  engine.run = (ms) => {
    const before = engine.drawn.length;
    for (const end = engine.clock + ms; engine.clock < end; ) {
      engine.clock += FRAME_MS;
      for (const callback of engine.pending.splice(0)) callback();
    }
    return engine.drawn.length - before;
  };
  return engine;
}

test("after a change the loop draws while the light plays, then one still frame, then asks for nothing", () => {
  const engine = fakeEngine();
  engine.loop.changed();
  const lively = engine.run(LIVELY_MS + 500);
  assert.ok(lively > 200 && lively < 400, `frames while lively: ${lively}`);
  assert.equal(engine.drawn.at(-1).liveliness, 0);
  assert.ok(engine.drawn.at(-2).liveliness > 0, "the motion fades out over the last frames");
  assert.equal(engine.pending.length, 0);
  assert.equal(engine.run(60_000), 0);
});

const ONE_FRAME_CASES = [
  ["with reduced motion, a change draws one frame", (engine) => engine.loop.changed(), { moves: () => false }],
  ["a new size at rest draws one still frame", (engine) => engine.loop.redraw(), {}],
  ["many changes before the frame is drawn still draw one frame", (engine) => {
    for (let i = 0; i < 5; i += 1) engine.loop.changed();
  }, { moves: () => false }],
];

for (const [name, act, options] of ONE_FRAME_CASES) {
  test(name, () => {
    const engine = fakeEngine(options);
    act(engine);
    assert.equal(engine.pending.length, 1);
    assert.equal(engine.run(10_000), 1);
    assert.equal(engine.pending.length, 0);
  });
}

test("an unfocused window asks for no frames, however much changes; focus back plays again", () => {
  const engine = fakeEngine();
  engine.loop.changed();
  engine.run(100);
  engine.loop.setRunning(false);
  engine.run(FRAME_MS);
  engine.loop.changed();
  engine.loop.redraw();
  assert.equal(engine.run(10_000), 0);
  engine.loop.setRunning(true);
  assert.ok(engine.run(1000) > 50);
});

// The finale's scene drives the loop as the page does: it draws while the scene or the light
// still moves, and a change on the way (a button focused) must not cut the scene short.
test("the finale's scene shows every board, lit, once; then the loop rests", () => {
  for (const count of [1, 24, 32, 60]) {
    const seen = new Set();
    const engine = fakeEngine();
    const start = engine.clock;
    engine.loop = createFrameLoop({
      draw(time, liveliness) {
        const moment = finaleMoment(time - start, count);
        engine.drawn.push({ time, liveliness, moment });
        seen.add(`${moment.index}${moment.lit ? " lit" : ""}`);
        return liveliness > 0 || moment.playing;
      },
      requestFrame: (callback) => engine.pending.push(callback),
      now: () => engine.clock,
    });
    engine.loop.changed(finaleLength(count));
    engine.run(1000);
    engine.loop.changed();
    engine.run(finaleLength(count) + LIVELY_MS + 1000);
    const boards = Array.from({ length: count }, (_, i) => i);
    assert.deepEqual(boards.filter((i) => !seen.has(`${i} lit`)), [], `${count} levels: boards never lit`);
    assert.ok(engine.drawn.filter(({ liveliness }) => liveliness === 1).at(-1).time > finaleLength(count) - 1500, `${count} levels: lively through the scene`);
    const last = engine.drawn.at(-1);
    assert.deepEqual([last.moment, last.liveliness], [{ index: count - 1, lit: true, celebration: null, playing: false }, 0], `${count} levels`);
    assert.equal(engine.pending.length, 0, `${count} levels`);
    assert.equal(engine.run(60_000), 0, `${count} levels`);
  }
});
