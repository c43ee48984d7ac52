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

# Every engine run gets its own display and D-Bus session, as the engine tests do.
on_display() { xvfb-run -a -s "-screen 0 1280x1024x24" dbus-run-session -- "$@" 2> >(grep -v -e dbus-daemon -e SpiRegistry >&2); }

echo
echo "== Serving: the same files four ways (medians of ${LUMO_BENCH_REPEATS:-5} runs)"
timeout 900 bash -c "$(declare -f on_display); on_display build/bench/bin/bench_serving '$scratch/serving' bench/pages bench/loopback_server.py ${LUMO_BENCH_REPEATS:-5}"
rm -rf "$scratch/serving"
