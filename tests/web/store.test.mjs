import { test } from "node:test";
import assert from "node:assert/strict";
import { createStore, freshStore, readStore, STORAGE_KEY } from "../../web/js/logic/store.js";
import { memoryStorage, recordingChannel } from "./helpers.mjs";

test("without a channel the store round-trips through storage", () => {
  const storage = memoryStorage();
  const first = createStore({ storage });
  first.recordSolve(2, 7);
  first.changeSettings({ volume: 0.3, music: false });

  const second = createStore({ storage });
  assert.deepEqual(second.data.solved, [2]);
  assert.equal(second.bestMoves(2), 7);
  assert.equal(second.data.settings.volume, 0.3);
  assert.equal(second.data.settings.music, false);
});

test("with a channel every change is posted as a JSON object string and storage is left alone", () => {
  const storage = memoryStorage();
  const channel = recordingChannel();
  const store = createStore({ saved: null, storage, channel });
  store.recordSolve(1, 3);
  store.changeSettings({ reducedMotion: true });

  assert.equal(channel.messages.length, 2);
  for (const message of channel.messages) {
    assert.equal(message.op, "save");
    assert.equal(typeof message.data, "string");
  }
  const last = JSON.parse(channel.messages.at(-1).data);
  assert.deepEqual(last, store.data);
  assert.deepEqual(last.solved, [1]);
  assert.equal(last.settings.reducedMotion, true);
  assert.equal(storage.items.size, 0);
});

test("with a channel the injected save wins over storage", () => {
  const storage = memoryStorage({ [STORAGE_KEY]: JSON.stringify({ solved: [9] }) });
  const store = createStore({ saved: { solved: [1, 2, 3], best: { 1: 4 } }, storage, channel: recordingChannel() });
  assert.deepEqual(store.data.solved, [1, 2, 3]);
  assert.equal(store.bestMoves(1), 4);
});

test("a better solve lowers the best; a worse one keeps it", () => {
  const store = createStore({ storage: memoryStorage() });
  for (const [moves, best] of [[9, 9], [5, 5], [8, 5]]) {
    store.recordSolve(4, moves);
    assert.equal(store.bestMoves(4), best);
  }
  assert.deepEqual(store.data.solved, [4]);
});

const MALFORMED = [
  ["null", null],
  ["broken JSON text", "{solved: [1"],
  ["an array", [1, 2, 3]],
  ["a number", 42],
  ["JSON text of an array", "[1,2]"],
  ["a boolean", true],
];

for (const [name, saved] of MALFORMED) {
  test(`a save that is ${name} gives a fresh store`, () => {
    assert.deepEqual(readStore(saved), freshStore());
    const channelStore = createStore({ saved, channel: recordingChannel() });
    assert.deepEqual(channelStore.data, freshStore());
    const storageStore = createStore({ storage: memoryStorage({ [STORAGE_KEY]: JSON.stringify(saved) }) });
    assert.deepEqual(storageStore.data, freshStore());
  });
}

test("unusable fields fall back one by one", () => {
  const store = readStore({
    solved: [3, "x", -1, 3, 1.5, 1],
    best: { 1: 4, 2: "many", x: 3, 3: 0 },
    settings: { volume: 7, music: "yes", reducedMotion: true },
  });
  assert.deepEqual(store.solved, [1, 3]);
  assert.deepEqual(store.best, { 1: 4 });
  assert.deepEqual(store.settings, { ...freshStore().settings, volume: 1, reducedMotion: true });
});

test("storage that throws does not stop the game", () => {
  const storage = {
    getItem() {
      throw new Error("denied");
    },
    setItem() {
      throw new Error("full");
    },
  };
  const store = createStore({ storage });
  assert.deepEqual(store.data, freshStore());
  assert.doesNotThrow(() => store.recordSolve(1, 1));
  assert.deepEqual(store.data.solved, [1]);
});

test("at start the store is written back only when it differs from what was read", () => {
  const current = { version: 1, solved: [1, 2], best: { 2: 5 }, settings: { volume: 0.4, music: false, reducedMotion: true } };
  const cases = [
    { name: "no save yet", saved: null, written: freshStore() },
    { name: "a save of this version", saved: current, written: null },
    { name: "a save without settings", saved: { version: 1, solved: [3], best: {} }, written: { ...freshStore(), solved: [3] } },
    { name: "a damaged save", saved: [1, 2], written: freshStore() },
    { name: "a save with foreign fields", saved: { ...current, extra: true }, written: current },
  ];
  for (const { name, saved, written } of cases) {
    const channel = recordingChannel();
    createStore({ saved, channel }).saveIfReadDiffers();
    assert.deepEqual(channel.messages.map((m) => JSON.parse(m.data)), written ? [written] : [], name);
  }
  const storage = memoryStorage();
  let writes = 0;
  const setItem = storage.setItem;
  storage.setItem = (key, value) => {
    writes += 1;
    setItem(key, value);
  };
  createStore({ storage }).saveIfReadDiffers();
  assert.deepEqual(JSON.parse(storage.items.get(STORAGE_KEY)), freshStore(), "a first visit in a browser tab");
  createStore({ storage }).saveIfReadDiffers();
  assert.equal(writes, 1, "the second visit writes nothing");
});
