#!/usr/bin/env bash
# Smoke run of the application bundle on a Mac with a window server (the
# macOS workflow runs it): a copy of the bundle serves tests/macos/smoke as
# its web root; each run waits for the page's first save, ends the game by one
# road, and checks that the process ended with status 0 after the quit-time
# save landed. One run presses a key before any click and checks that the page
# got it. Usage: scripts/macos-smoke.sh "path/to/Lumo Wards.app"
set -euo pipefail
cd "$(dirname "$0")/.."

app_id=example.vornex.LumoWards
save_file="$HOME/Library/Application Support/Lumo Wards/save.json"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

copy="$work/Lumo Wards.app"
ditto "$1" "$copy"
rm -rf "$copy/Contents/Resources/web"
ditto tests/macos/smoke "$copy/Contents/Resources/web"
codesign --force --deep --sign - "$copy"
executable="$copy/Contents/MacOS/$(plutil -extract CFBundleExecutable raw "$copy/Contents/Info.plist")"

fail() {
  echo "smoke: $*" >&2
  [ -f "$save_file" ] && echo "save file: $(cat "$save_file")" >&2
  exit 1
}

# Waits up to 60 s for the save file to pass a JavaScript test of `save`.
wait_for_save() {
  for _ in $(seq 600); do
    if [ -f "$save_file" ] && node -e 'const fs = require("fs");
        const save = JSON.parse(fs.readFileSync(process.argv[1], "utf8"));
        process.exit(('"$1"') ? 0 : 1);' "$save_file" 2>/dev/null; then
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# The Apple events may fail when the application ends before it answers them;
# a road that did not work shows as a process that does not end.
quit_by_apple_event() { osascript -e "tell application id \"$app_id\" to quit" || true; }

close_the_window() {
  osascript -e 'tell application "System Events"' \
    -e "  tell (first process whose bundle identifier is \"$app_id\")" \
    -e '    click (first button whose subrole is "AXCloseButton") of window 1' \
    -e '  end tell' \
    -e 'end tell' || true
}

terminate_by_signal() { kill -TERM "$pid"; }

press_a_key_first() {
  osascript -e "tell application id \"$app_id\" to activate" -e 'delay 0.5' \
    -e 'tell application "System Events" to keystroke "k"'
  wait_for_save 'save.keys.includes("k")' || fail "key: the page did not get the key press"
  quit_by_apple_event
}

# One run: $1 names the road (the page reads it from the save it is given),
# $2 is what ends the game from here ("" when the page ends it itself).
run() {
  local road="$1" end="$2"
  echo "smoke: $road"
  mkdir -p "$(dirname "$save_file")"
  printf '{"road":"%s"}' "$road" >"$save_file"
  "$executable" &
  pid=$!
  wait_for_save 'save.loaded && save.road === "'"$road"'" && save.platform === "mac"' ||
    fail "$road: the page's first save did not come"
  if [ -n "$end" ]; then "$end"; fi
  for _ in $(seq 300); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    kill -KILL "$pid"
    fail "$road: the application did not end within 30 s"
  fi
  local status=0
  wait "$pid" || status=$?
  [ "$status" = 0 ] || fail "$road: exit status $status"
  wait_for_save 'save.quitTimeSave === true && save.road === "'"$road"'"' || fail "$road: no quit-time save"
}

run osascript quit_by_apple_event
run message ""
run close close_the_window
run signal terminate_by_signal
run key press_a_key_first
wait_for_save 'save.clicks === 0 && save.keys.includes("k")' || fail "key: the key press needed a click"
echo "smoke: every road ended with status 0 after the quit-time save"
