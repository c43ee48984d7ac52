import { parseLevel } from "../../web/js/logic/level-format.js";

// Builds a level from a grid with a throwaway answer, for tests that only need the board.
export function makeLevel(grid, extra = {}) {
  return parseLevel({ name: "test", grid, solution: [], ...extra }, 1);
}

export function memoryStorage(initial = {}) {
  const items = new Map(Object.entries(initial));
  return {
    getItem: (key) => (items.has(key) ? items.get(key) : null),
    setItem: (key, value) => items.set(key, String(value)),
    items,
  };
}

export function recordingChannel() {
  const messages = [];
  return { postMessage: (message) => messages.push(message), messages };
}
