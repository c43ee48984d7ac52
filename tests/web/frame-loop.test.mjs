import { test } from "node:test";
import assert from "node:assert/strict";
import { createFrameLoop, LIVELY_MS } from "../../web/js/view/frame-loop.js";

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

test("the first frame can be drawn at once, without a second frame chain", () => {
  const engine = fakeEngine();
  engine.loop.changed();
  engine.loop.drawNow();
  assert.equal(engine.drawn.length, 1);
  assert.equal(engine.pending.length, 1);
  engine.run(1000);
  assert.equal(engine.pending.length, 1);
});
