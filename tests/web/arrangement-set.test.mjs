import { test } from "node:test";
import assert from "node:assert/strict";
import { ArrangementSet } from "./arrangement-set.mjs";

// Lists of every length up to the width, as the search builds them: sorted, nonzero codes.
function* sortedLists(count, width, codeLimit) {
  let seed = 7;
  const next = () => (seed = (Math.imul(seed, 1103515245) + 12345) >>> 0);
  for (let i = 0; i < count; i += 1) {
    const codes = new Set();
    const length = next() % (width + 1);
    while (codes.size < length) codes.add(1 + (next() % (codeLimit - 1)));
    yield [...codes].sort((a, b) => a - b);
  }
}

test("the set knows every list it was given, through growth and across packed words", () => {
  for (const [width, codeLimit] of [
    [5, 561],
    [11, 561],
    [3, 8],
    [2, 2 ** 20],
  ]) {
    const set = new ArrangementSet({ width, codeLimit, largestBatch: 4 });
    const known = new Set();
    for (const list of sortedLists(20_000, width, codeLimit)) {
      const codes = Uint32Array.from(list);
      assert.equal(set.add(codes, 0, list.length), !known.has(String(list)), `${width} x ${codeLimit}: ${list}`);
      known.add(String(list));
    }
    assert.equal(set.size, known.size);
    set.clear();
    assert.equal(set.add(new Uint32Array(0), 0, 0), true, "a cleared set takes the empty list again");
  }
});

test("a batch reports which of its lists were new", () => {
  const set = new ArrangementSet({ width: 2, codeLimit: 100, largestBatch: 3 });
  set.add(Uint32Array.of(4, 9), 0, 2);
  const fresh = new Uint8Array(3);
  set.addBatch(Uint32Array.of(1, 9, 4, 9, 4, 8), 0, 2, 2, 3, fresh);
  assert.deepEqual([...fresh], [1, 0, 1]);
  assert.equal(set.size, 3);
});
