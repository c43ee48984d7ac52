// One thread of the survey pool: surveys each level number it is sent.
import { parentPort, workerData } from "node:worker_threads";
import { LEVELS } from "../../web/js/logic/levels.js";
import { survey } from "./solver.mjs";

parentPort.on("message", (number) => {
  try {
    parentPort.postMessage({ result: survey(LEVELS[number - 1], { nodeBudget: workerData.nodeBudget }) });
  } catch (error) {
    parentPort.postMessage({ error: error.message });
  }
});
