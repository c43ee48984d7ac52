// The whole saved state: progress and settings, kept JSON-plain so the shell can store it verbatim.
export const STORAGE_KEY = "lumo-wards.store";
export const STORE_VERSION = 1;

const BASE_SETTINGS = { volume: 0.7, music: true, reducedMotion: false };

export function freshStore(settingDefaults = {}) {
  return { version: STORE_VERSION, solved: [], best: {}, settings: { ...BASE_SETTINGS, ...settingDefaults } };
}

const isPlainObject = (value) => value !== null && typeof value === "object" && !Array.isArray(value);
const isLevelNumber = (value) => Number.isInteger(value) && value >= 1;

function readSettings(raw, fallback) {
  const settings = { ...fallback };
  if (!isPlainObject(raw)) return settings;
  if (typeof raw.volume === "number" && Number.isFinite(raw.volume)) {
    settings.volume = Math.min(1, Math.max(0, raw.volume));
  }
  if (typeof raw.music === "boolean") settings.music = raw.music;
  if (typeof raw.reducedMotion === "boolean") settings.reducedMotion = raw.reducedMotion;
  return settings;
}

// Anything that is not an object (bad JSON, an array, a number) yields a fresh store;
// inside an object, each unusable field falls back on its own.
export function readStore(raw, settingDefaults = {}) {
  let value = raw;
  if (typeof value === "string") {
    try {
      value = JSON.parse(value);
    } catch {
      value = null;
    }
  }
  const store = freshStore(settingDefaults);
  if (!isPlainObject(value)) return store;
  if (Array.isArray(value.solved)) {
    store.solved = [...new Set(value.solved.filter(isLevelNumber))].sort((a, b) => a - b);
  }
  if (isPlainObject(value.best)) {
    for (const [level, moves] of Object.entries(value.best)) {
      if (isLevelNumber(Number(level)) && isLevelNumber(moves)) store.best[String(Number(level))] = moves;
    }
  }
  store.settings = readSettings(value.settings, store.settings);
  // A level left mid-way; the game checks it against its level before resuming it.
  if (isPlainObject(value.resume)) store.resume = value.resume;
  return store;
}

function readStorage(storage) {
  try {
    return storage?.getItem(STORAGE_KEY) ?? null;
  } catch {
    return null;
  }
}

// Inside the shell the saved value it injected is the truth and saves go over the channel;
// in a plain browser tab localStorage plays both parts.
export function createStore({ saved = null, storage = null, channel = null, settingDefaults = {} } = {}) {
  const source = channel ? saved : readStorage(storage);
  const readText = typeof source === "string" ? source : JSON.stringify(source ?? null);
  const store = {
    data: readStore(source, settingDefaults),

    // Writes the store back when it says something else than what was read: no save
    // yet, a damaged one, or one from another version of the game.
    saveIfReadDiffers() {
      if (JSON.stringify(store.data) !== readText) store.save();
    },

    save() {
      const json = JSON.stringify(store.data);
      if (channel) {
        channel.postMessage({ op: "save", data: json });
        return;
      }
      try {
        storage?.setItem(STORAGE_KEY, json);
      } catch {
        // A full or forbidden storage only costs persistence; play goes on.
      }
    },

    isSolved: (level) => store.data.solved.includes(level),

    bestMoves: (level) => store.data.best[String(level)] ?? null,

    recordSolve(level, moves) {
      if (!store.isSolved(level)) {
        store.data.solved = [...store.data.solved, level].sort((a, b) => a - b);
      }
      const best = store.bestMoves(level);
      if (best === null || moves < best) store.data.best[String(level)] = moves;
      store.save();
    },

    // Kept in memory only: the shell's save at quit carries it, and every save after.
    keepResume(record) {
      if (record) store.data.resume = record;
      else delete store.data.resume;
    },

    changeSettings(patch) {
      store.data.settings = readSettings({ ...store.data.settings, ...patch }, store.data.settings);
      store.save();
    },
  };
  return store;
}
