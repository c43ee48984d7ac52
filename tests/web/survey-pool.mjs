// Surveys levels on worker threads. Each level's search stands alone and the largest take
// seconds, so the whole table is checked in about the time of the busiest thread's share.
import { Worker } from "node:worker_threads";
import { availableParallelism } from "node:os";

const WORKER = new URL("./survey-worker.mjs", import.meta.url);

// Starts every survey at once and gives back, per level number, a promise of its result.
export function surveyLevels(numbers, nodeBudget) {
  const pending = new Map();
  const results = new Map(numbers.map((number) => [number, new Promise((resolve, reject) => pending.set(number, { resolve, reject }))]));
  // The later levels search the most: start them first so that no thread is left with a
  // large one at the end.
  const queue = [...numbers].sort((a, b) => b - a);
  const threads = Math.max(1, Math.min(availableParallelism(), queue.length));
  for (let t = 0; t < threads; t += 1) {
    const worker = new Worker(WORKER, { workerData: { nodeBudget } });
    let current = null;
    const next = () => {
      current = queue.shift() ?? null;
      if (current === null) worker.terminate();
      else worker.postMessage(current);
    };
    worker.on("message", ({ result, error }) => {
      const { resolve, reject } = pending.get(current);
      if (error) reject(new Error(error));
      else resolve(result);
      next();
    });
    worker.on("error", (error) => {
      if (current !== null) pending.get(current).reject(error);
      for (const number of queue.splice(0)) pending.get(number).reject(error);
    });
    next();
  }
  return results;
}
