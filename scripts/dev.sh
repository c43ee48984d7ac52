#!/usr/bin/env bash
# For the game's makers: builds the development shell (web inspector, Develop
# menu) and starts it on the source tree's web/, served live. Arguments go on
# to the shell.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset debug >/dev/null
cmake --build --preset debug --target lumo-wards
node tools/stage-web.mjs --live build/debug/live-web
exec build/debug/bin/lumo-wards --web-root build/debug/live-web "$@"
