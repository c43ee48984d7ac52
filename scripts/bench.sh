#!/usr/bin/env bash
# Builds the bench preset (Release) and runs every benchmark, each against a
# floor measured in the same run; prints figures and ratios, asserts nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset bench >/dev/null
cmake --build build/bench -j 2

scratch=$(mktemp -d "${TMPDIR:-/tmp}/lumo-bench.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

echo "== Save and JSON check"
build/bench/bin/bench_save "$scratch/save"

repeats="${LUMO_BENCH_REPEATS:-5}"
# Every engine benchmark gets its own display and private D-Bus session; the
# session's own chatter (portals, accessibility bus) is dropped from the output.
on_display() {
  timeout 900 xvfb-run -a -s "-screen 0 1280x1024x24" dbus-run-session -- "$@" 2>&1 |
    grep -v -e dbus-daemon -e SpiRegistry -e portal -e pw.conf -e PipeWire -e 'max threads' -e '^$'
}

echo
echo "== Serving: the same files four ways, medians of $repeats runs"
on_display build/bench/bin/bench_serving "$scratch/serving" bench/pages bench/loopback_server.py "$repeats"
rm -rf "$scratch/serving"

echo
echo "== Start-up of the release shell, medians of $repeats runs"
on_display build/bench/bin/bench_startup "$scratch/startup" build/bench/bin/lumo-wards \
  build/bench/bin/bare_page_loader bench/shell_pages "$repeats"

echo
echo "== The game's first screen: exec to the home screen drawn, medians of $repeats runs"
on_display build/bench/bin/bench_first_screen "$scratch/first-screen" build/bench/bin/lumo-wards \
  build/bench/bin/bare_page_viewer "$repeats"

echo
echo "== Quit of the release shell, medians of $repeats runs"
on_display build/bench/bin/bench_quit "$scratch/quit" build/bench/bin/lumo-wards bench/shell_pages "$repeats"

echo
echo "== The game's start-up in the release shell, $repeats runs"
cmake --preset release >/dev/null
cmake --build build/release -j 2 >/dev/null
on_display bench/game_interactive.sh build/release "$scratch/game" "$repeats"

echo
echo "== The game at rest in the release shell: CPU share against a bare engine's still page"
on_display node bench/idle_cpu.mjs build/release build/bench/bin/bare_page_viewer bench/shell_pages/still.html "$scratch/idle"

echo
echo "== A maker's loop in the development shell: from an edit to the change on screen, $repeats runs"
cmake --preset debug >/dev/null
cmake --build build/debug -j 2 >/dev/null
on_display bench/live_reload.sh build/debug "$scratch/live" "$repeats"
