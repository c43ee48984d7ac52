#!/usr/bin/env node
// CPU share of one core taken by the release shell's whole process tree (the
// shell, its web and network processes, their sandboxes) while the game stands
// still: the home screen and an untouched level 1, with the music on and off. The floor is a bare
// WebKitGTK program showing a still page at the same window size. Run on a
// display (bench.sh gives it one). Prints figures and ratios; asserts nothing.
// Usage: node bench/idle_cpu.mjs BUILD_DIR BARE_VIEWER STILL_PAGE SCRATCH [SECONDS]
import { spawn, execFileSync } from "node:child_process";
import { cpSync, mkdirSync, readFileSync, readdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { setTimeout as sleep } from "node:timers/promises";

const [build, bareViewer, stillPage, scratch, secondsArg] = process.argv.slice(2);
if (!scratch) {
  console.error("usage: node bench/idle_cpu.mjs BUILD_DIR BARE_VIEWER STILL_PAGE SCRATCH [SECONDS]");
  process.exit(2);
}
const seconds = Number(secondsArg ?? 10);
// The shell's first window size, so that both draw the same number of pixels.
const WINDOW = [1180, 860];
// Start-up (three.js included, under software GL) can take long on a busy machine: each state
// is given at least SETTLE_MS, then until two seconds pass near the floor, at most SETTLE_CAP_MS.
const SETTLE_MS = 10_000;
const SETTLE_CAP_MS = 60_000;
const AIM_PERCENT = 3;
const ticksPerSecond = Number(execFileSync("getconf", ["CLK_TCK"], { encoding: "utf8" }));

const readOr = (file, fallback) => {
  try {
    return readFileSync(file, "utf8");
  } catch {
    return fallback;
  }
};

function processTable() {
  const table = new Map();
  for (const name of readdirSync("/proc")) {
    if (!/^\d+$/.test(name)) continue;
    const stat = readOr(`/proc/${name}/stat`, null);
    if (!stat) continue;
    // Fields after the parenthesised command name, which may hold spaces.
    const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
    table.set(Number(name), { parent: Number(fields[1]), ticks: Number(fields[11]) + Number(fields[12]) });
  }
  return table;
}

function treeOf(root, table) {
  const tree = new Set([root]);
  for (let grew = true; grew; ) {
    grew = false;
    for (const [pid, { parent }] of table) {
      if (tree.has(parent) && !tree.has(pid)) {
        tree.add(pid);
        grew = true;
      }
    }
  }
  return tree;
}

const pssMiB = (tree) =>
  [...tree].reduce((sum, pid) => sum + Number(/^Pss:\s+(\d+)/m.exec(readOr(`/proc/${pid}/smaps_rollup`, ""))?.[1] ?? 0), 0) / 1024;

// Processes that end during the window count up to their last sight; new ones count whole.
async function measure(root, windowSeconds = seconds) {
  const before = processTable();
  const started = process.hrtime.bigint();
  await sleep(windowSeconds * 1000);
  const after = processTable();
  const elapsed = Number(process.hrtime.bigint() - started) / 1e9;
  const tree = treeOf(root, after);
  let ticks = 0;
  for (const pid of tree) ticks += after.get(pid).ticks - (before.get(pid)?.ticks ?? 0);
  return { percent: (100 * ticks) / ticksPerSecond / elapsed, pss: pssMiB(tree), processes: tree.size };
}

async function settle(root) {
  const cap = Date.now() + SETTLE_CAP_MS;
  await sleep(SETTLE_MS);
  while (Date.now() < cap && (await measure(root, 2)).percent > AIM_PERCENT / 2);
}

function environmentFor(home) {
  const env = { ...process.env, HOME: home };
  for (const [name, sub] of [["XDG_DATA_HOME", "data"], ["XDG_STATE_HOME", "state"], ["XDG_CONFIG_HOME", "config"], ["XDG_CACHE_HOME", "cache"]]) {
    env[name] = join(home, sub);
  }
  return env;
}

const xdotool = (...args) => execFileSync("xdotool", args, { encoding: "utf8", timeout: 30000 }).trim();

// Polled rather than --sync: a search fails outright when a window it walks goes away meanwhile.
async function windowOf(pid) {
  for (const deadline = Date.now() + 120_000; Date.now() < deadline; ) {
    try {
      const found = xdotool("search", "--onlyvisible", "--pid", String(pid));
      if (found) return found.split("\n")[0];
    } catch {
      // none yet, or one went away during the search
    }
    await sleep(100);
  }
  throw new Error(`no window for process ${pid}`);
}

async function stop(child) {
  const ended = new Promise((resolve) => child.once("exit", resolve));
  child.kill("SIGTERM");
  await Promise.race([ended, sleep(10000).then(() => child.kill("SIGKILL"))]);
}

async function measureShell(music) {
  const tree = join(scratch, music ? "shell-music" : "shell-quiet");
  mkdirSync(join(tree, "bin"), { recursive: true });
  cpSync(join(build, "bin/lumo-wards"), join(tree, "bin/lumo-wards"));
  cpSync(join(build, "share/lumo-wards"), join(tree, "share/lumo-wards"), { recursive: true });
  const env = environmentFor(join(tree, "home"));
  // A fresh game but for the music setting.
  mkdirSync(join(env.XDG_DATA_HOME, "Lumo Wards"), { recursive: true });
  const save = { version: 1, solved: [], best: {}, settings: { volume: 0.7, music, reducedMotion: false } };
  writeFileSync(join(env.XDG_DATA_HOME, "Lumo Wards", "save.json"), JSON.stringify(save));
  const shell = spawn(join(tree, "bin/lumo-wards"), [], { env, stdio: "ignore" });
  const window = await windowOf(shell.pid);
  // The pointer rests on the window's corner, away from every button and the board.
  xdotool("mousemove", "--window", window, "2", "2");
  await settle(shell.pid);
  const home = await measure(shell.pid);
  // A fresh save: Play on the home screen starts level 1.
  xdotool("key", "--clearmodifiers", "Return");
  await settle(shell.pid);
  const level = await measure(shell.pid);
  await stop(shell);
  return { home, level };
}

async function measureFloor() {
  const root = join(scratch, "still");
  mkdirSync(root, { recursive: true });
  cpSync(stillPage, join(root, "index.html"));
  const viewer = spawn(bareViewer, [root, ...WINDOW.map(String)], { env: environmentFor(join(scratch, "still-home")), stdio: "ignore" });
  await windowOf(viewer.pid);
  await settle(viewer.pid);
  const still = await measure(viewer.pid);
  await stop(viewer);
  return still;
}

const floor = await measureFloor();
const withMusic = await measureShell(true);
const withoutMusic = await measureShell(false);
const line = (name, figures) =>
  `${name.padEnd(34)} ${figures.percent.toFixed(1).padStart(6)} % of a core  ${(figures.percent / floor.percent).toFixed(2).padStart(6)}x floor` +
  `  PSS ${figures.pss.toFixed(0).padStart(4)} MiB over ${figures.processes} processes`;
console.log(`CPU over ${seconds} s, whole process tree`);
console.log(line("bare WebKitGTK, still page (floor)", floor));
for (const [name, figures] of [
  ["home screen, music on", withMusic.home],
  ["level 1, untouched, music on", withMusic.level],
  ["home screen, music off", withoutMusic.home],
  ["level 1, untouched, music off", withoutMusic.level],
]) {
  console.log(`${line(name, figures)}  aim <= ${AIM_PERCENT} %: ${figures.percent <= AIM_PERCENT ? "met" : "MISSED"}`);
}
