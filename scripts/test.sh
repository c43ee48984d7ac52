#!/usr/bin/env bash
# Builds with the sanitizers and runs every test: unit, engine (real WebKitGTK
# under Xvfb, each test binary with its own display and D-Bus session) and the
# game's own tests.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --workflow --preset test
