#!/usr/bin/env bash
# A maker's loop in a development shell: from saving an edit in the live web
# root to the change on screen, after Ctrl+Shift+R. The floor is the same
# chain without the reload: from a key the page answers itself (F1, the help)
# to its change on screen, measured the same way in the same run.
# Run on a display (bench.sh gives it one) with a development build.
# Usage: bench/live_reload.sh BUILD_DIR SCRATCH [REPEATS]
set -euo pipefail
build="$1"
scratch="$2"
repeats="${3:-5}"

now() { date +%s.%N; }
pixel() { import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null | sed -n 's/.*\(#[0-9A-F]\{6\}\).*/\1/p'; }
region() { import -window root -crop 240x160+470+330 rgb:- 2>/dev/null | md5sum; }
# Polls until `test` holds; prints the seconds since `since`.
until_shown() {
  local since="$1"
  shift
  for _ in $(seq 600); do
    if "$@"; then
      awk -v a="$since" -v b="$(now)" 'BEGIN { printf "%.2f", b - a }'
      return
    fi
  done
  echo "never"
}
still() {
  local before
  before=$(region)
  sleep 1
  [ "$(region)" = "$before" ]
}
marker_is() { [ "$(pixel 20 70)" = "$1" ]; }
region_is_not() { [ "$(region)" != "$1" ]; }

live="$scratch/live-web"
mkdir -p "$scratch"
rm -rf "$live"
cp -r "$build/share/lumo-wards/web" "$live"
css="$live/css/lumo.css"
cp "$css" "$scratch/lumo.css.orig"
HOME="$scratch/home" XDG_DATA_HOME="$scratch/data" XDG_STATE_HOME="$scratch/state" XDG_CACHE_HOME="$scratch/cache" \
  "$build/bin/lumo-wards" --web-root "$live" >"$scratch/shell.log" 2>&1 &
shell=$!
trap 'kill -TERM "$shell" 2>/dev/null; wait "$shell" 2>/dev/null || true' EXIT
xdotool search --sync --onlyvisible --name '^Lumo Wards$' >/dev/null
for _ in $(seq 120); do still && break; done

reloads=()
floors=()
for run in $(seq "$repeats"); do
  for _ in $(seq 60); do still && break; done
  baseline=$(region)
  start=$(now)
  xdotool key F1
  floor=$(until_shown "$start" region_is_not "$baseline")
  xdotool key F1
  for _ in $(seq 60); do still && break; done

  # The edit: a green square at the page's top left corner.
  start=$(now)
  echo 'body::after { content: ""; position: fixed; left: 0; top: 0; width: 60px; height: 60px;
    background: #00ff00; z-index: 99999; }' >>"$css"
  xdotool key ctrl+shift+r
  reload=$(until_shown "$start" marker_is "#00FF00")
  # Undone, unmeasured, for the next run.
  cp "$scratch/lumo.css.orig" "$css"
  xdotool key ctrl+shift+r
  for _ in $(seq 60); do marker_is "#00FF00" || break; sleep 0.2; done
  echo "run $run: edit to screen ${reload} s; floor (F1 to screen) ${floor} s"
  reloads+=("$reload")
  floors+=("$floor")
done
median() { printf '%s\n' "$@" | sort -n | sed -n "$((($# + 1) / 2))p"; }
r=$(median "${reloads[@]}")
f=$(median "${floors[@]}")
echo "edit to screen: median ${r} s; floor: median ${f} s; ratio $(awk -v r="$r" -v f="$f" 'BEGIN { printf "%.1f", r / f }')"
