#!/usr/bin/env node
// Builds the shipped web root: our web/ plus the few files the game takes from node_modules.
// With --live, a development web root instead: each entry of web/ is a link
// to the source tree's own, so an edit in web/ is served at once; the
// libraries are copied in beside them.
// Usage: node tools/stage-web.mjs [--live] OUTDIR
import { cpSync, existsSync, mkdirSync, readdirSync, rmSync, symlinkSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

const root = resolve(dirname(fileURLToPath(import.meta.url)), "..");
const modules = join(root, "node_modules");

// three.module.js imports its sibling three.core.js, so both are needed.
const VENDORED = [
  ["three/build/three.module.js", "lib/three.module.js"],
  ["three/build/three.core.js", "lib/three.core.js"],
  ["three/LICENSE", "lib/LICENSE-three.txt"],
  ["@fontsource/fredoka/files/fredoka-latin-400-normal.woff2", "fonts/fredoka-latin-400-normal.woff2"],
  ["@fontsource/fredoka/files/fredoka-latin-600-normal.woff2", "fonts/fredoka-latin-600-normal.woff2"],
  ["@fontsource/fredoka/LICENSE", "fonts/OFL-fredoka.txt"],
];

function main(args) {
  const live = args[0] === "--live";
  const outArg = live ? args[1] : args[0];
  if (!outArg) {
    console.error("usage: node tools/stage-web.mjs [--live] OUTDIR");
    process.exit(2);
  }
  const out = resolve(outArg);
  const missing = VENDORED.filter(([from]) => !existsSync(join(modules, from))).map(([from]) => from);
  if (missing.length > 0) {
    console.error(`stage-web: missing from node_modules (run npm ci): ${missing.join(", ")}`);
    process.exit(1);
  }
  rmSync(out, { recursive: true, force: true });
  mkdirSync(out, { recursive: true });
  if (live) {
    const linked = readdirSync(join(root, "web"));
    // A library copied through a link would land in the source tree.
    const clash = VENDORED.map(([, to]) => to.split("/")[0]).filter((top) => linked.includes(top));
    if (clash.length > 0) {
      console.error(`stage-web: web/ holds ${[...new Set(clash)].join(", ")}, where the libraries go`);
      process.exit(1);
    }
    for (const entry of linked) symlinkSync(join(root, "web", entry), join(out, entry));
  } else {
    cpSync(join(root, "web"), out, { recursive: true });
  }
  for (const [from, to] of VENDORED) {
    mkdirSync(dirname(join(out, to)), { recursive: true });
    cpSync(join(modules, from), join(out, to));
  }
  console.log(`stage-web: ${live ? "live " : ""}web root ready in ${out}`);
}

main(process.argv.slice(2));
