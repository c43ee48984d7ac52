import { test } from "node:test";
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { mkdtempSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

const script = new URL("wait-for-save.mjs", import.meta.url).pathname;

function waitForSave(file, seconds, check) {
  return new Promise((resolve) => {
    spawn(process.execPath, [script, file, String(seconds), check], { stdio: "inherit" }).on("exit", resolve);
  });
}

test("it ends 0 once the file passes, whatever came before, and 1 when the time is up", async () => {
  const folder = mkdtempSync(join(tmpdir(), "wait-for-save-"));
  const cases = [
    { name: "already there", writes: ['{"road":"close"}'], check: 'save.road === "close"', status: 0 },
    { name: "missing, then half written, then passing", writes: [null, '{"road":', '{"road":"signal"}'], check: 'save.road === "signal"', status: 0 },
    { name: "never passing", writes: ['{"road":"close"}', "[1]", "null"], check: 'save.road === "signal"', status: 1 },
  ];
  for (const [index, { name, writes, check, status }] of cases.entries()) {
    const file = join(folder, `save-${index}.json`);
    const waiting = waitForSave(file, 2, check);
    for (const text of writes) {
      if (text !== null) writeFileSync(file, text);
      await new Promise((resolve) => setTimeout(resolve, 300));
    }
    assert.equal(await waiting, status, name);
  }
});
