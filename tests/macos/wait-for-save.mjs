// Waits, in one process, until a save file holds JSON that passes a test
// written in JavaScript over `save`: node wait-for-save.mjs FILE SECONDS TEST.
// Ends with status 0 once it passes, 1 when the time is up.
import { readFileSync } from "node:fs";
import { setTimeout as sleep } from "node:timers/promises";

const [file, seconds, testSource] = process.argv.slice(2);
const passes = new Function("save", `return (${testSource});`);
const deadline = Date.now() + Number(seconds) * 1000;

function check() {
  try {
    return Boolean(passes(JSON.parse(readFileSync(file, "utf8"))));
  } catch {
    return false; // not there yet, half written, or not the shape the test reads
  }
}

for (;;) {
  if (check()) process.exit(0);
  if (Date.now() >= deadline) process.exit(1);
  await sleep(100);
}
