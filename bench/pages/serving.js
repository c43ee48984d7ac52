// Fetches the generated files and posts the timings back through the "lumo"
// message channel, the way the game posts its save.
"use strict";

async function timedFetch(name, expectedBytes) {
  const start = performance.now();
  const response = await fetch(name, { cache: "no-store" });
  const body = await response.arrayBuffer();
  const ms = performance.now() - start;
  if (body.byteLength !== expectedBytes) throw new Error(`${name}: ${body.byteLength} bytes, expected ${expectedBytes}`);
  return ms;
}

function percentile(values, fraction) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(fraction * sorted.length))];
}

async function oneByOne(files) {
  const latencies = [];
  for (const file of files) latencies.push(await timedFetch(file.name, file.bytes));
  return latencies;
}

// A browser's usual handful of requests in flight at once.
async function concurrently(files, inFlight) {
  let next = 0;
  const worker = async () => {
    while (next < files.length) {
      const file = files[next++];
      await timedFetch(file.name, file.bytes);
    }
  };
  const start = performance.now();
  await Promise.all(Array.from({ length: inFlight }, worker));
  return performance.now() - start;
}

const sum = (values) => values.reduce((a, b) => a + b, 0);
const mebibytes = (files) => sum(files.map((f) => f.bytes)) / (1 << 20);

async function run() {
  const manifest = await (await fetch("manifest.json", { cache: "no-store" })).json();
  const latencies = await oneByOne(manifest.small);
  const concurrentMs = await concurrently(manifest.small, 6);
  const largeLatencies = await oneByOne(manifest.large);
  return {
    smallMeanMs: sum(latencies) / latencies.length,
    smallMedianMs: percentile(latencies, 0.5),
    smallP95Ms: percentile(latencies, 0.95),
    smallSequentialMiBps: mebibytes(manifest.small) / (sum(latencies) / 1000),
    smallConcurrentRps: manifest.small.length / (concurrentMs / 1000),
    smallConcurrentMiBps: mebibytes(manifest.small) / (concurrentMs / 1000),
    largeMedianMs: percentile(largeLatencies, 0.5),
    largeMiBps: mebibytes(manifest.large) / (sum(largeLatencies) / 1000),
  };
}

window.addEventListener("load", async () => {
  let results;
  try {
    results = await run();
  } catch (error) {
    results = { error: String(error) };
  }
  window.webkit.messageHandlers.lumo.postMessage({ op: "save", data: JSON.stringify(results) });
});
