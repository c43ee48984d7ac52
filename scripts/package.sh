#!/usr/bin/env bash
# Makes the Debian package lumo-wards_<version>_<arch>.deb from a release build
# and prints its path. Usage: scripts/package.sh [BUILD_DIR] (build/package by default)
set -euo pipefail
cd "$(dirname "$0")/.."
build="$(realpath -m "${1:-build/package}")"
scripts/install-deps.sh >&2
cmake --preset package -B "$build" >&2
cmake --build "$build" >&2
(cd "$build" && cpack -G DEB) >&2
ls "$build"/lumo-wards_*.deb
