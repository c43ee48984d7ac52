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
