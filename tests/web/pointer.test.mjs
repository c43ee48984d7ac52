import { test } from "node:test";
import assert from "node:assert/strict";

globalThis.document = { body: { dataset: {} } };
const { pointerMoved, restPointer } = await import("../../web/js/view/pointer.js");

test("only a mouse that really moves takes the highlight back", () => {
  const at = (x, y) => ({ screenX: x, screenY: y });
  const relayout = at(10, 10);
  const cases = [
    [at(10, 10), false, "the first event has nothing to compare with"],
    [at(10, 10), false, "an event where the mouse rests, as after a relayout"],
    [relayout, false, "the same"],
    [relayout, false, "the same event again, seen by a second listener"],
    [at(11, 10), true, "a move"],
  ];
  restPointer();
  for (const [event, moved, what] of cases) {
    assert.equal(pointerMoved(event), moved, what);
    assert.equal(document.body.dataset.pointer, moved ? undefined : "resting", what);
  }
  restPointer();
  assert.equal(document.body.dataset.pointer, "resting", "keys, commands and new screens rest the pointer");
});
