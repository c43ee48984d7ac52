#!/usr/bin/env bash
# Smoke run of the application bundle on a Mac with a window server (the
# macOS workflow runs it). First a copy of the bundle serves tests/macos/smoke
# as its web root, once per road to the end in the table below: each run waits
# for the page's first save, ends the game by its road, and checks how the
# process ended and what the save file holds. Then the real bundle plays the
# real game: it waits for the save the game writes once its home screen is
# drawn, takes a picture of the window, checks that its middle shows more than
# a flat or bare background, and quits with Command-Q.
# Usage: scripts/macos-smoke.sh "path/to/Lumo Wards.app" path/to/screenshot.png
set -euo pipefail
cd "$(dirname "$0")/.."

bundle="$1"
screenshot="$2"
mkdir -p "$(dirname "$screenshot")"
executable_of() { echo "$1/Contents/MacOS/$(plutil -extract CFBundleExecutable raw "$1/Contents/Info.plist")"; }
app_id="$(plutil -extract CFBundleIdentifier raw "$bundle/Contents/Info.plist")"
save_file="$HOME/Library/Application Support/Lumo Wards/save.json"
work="$(mktemp -d)"
pid=""

# Whoever runs this on their own Mac keeps their save: it waits here meanwhile.
kept="$work/kept-save.json"
if [ -f "$save_file" ]; then cp -p "$save_file" "$kept"; fi

finish() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
    kill -KILL "$pid"
    wait "$pid" 2>/dev/null || true
  fi
  if [ -f "$kept" ]; then cp -p "$kept" "$save_file"; else rm -f "$save_file"; fi
  rm -rf "$work"
}
trap finish EXIT

fail() {
  echo "smoke: $*" >&2
  if [ -f "$save_file" ]; then echo "save file: $(cat "$save_file")" >&2; fi
  exit 1
}

# $1: seconds; $2: a JavaScript test of `save`.
wait_for_save() { node tests/macos/wait-for-save.mjs "$save_file" "$1" "$2"; }

# Apple events go to System Events only: hosted runners grant those, while one
# sent to the game itself raises a consent prompt that nobody answers. A road
# that did not work shows as a process that does not end.
system_events() { osascript -e 'tell application "System Events"' "$@" -e 'end tell' || true; }

bring_to_front() {
  system_events -e "set frontmost of (first process whose bundle identifier is \"$app_id\") to true" -e 'delay 0.5'
}

# The Quit item's shortcut, so the menu's own terminate road.
quit_by_command_q() {
  bring_to_front
  system_events -e 'keystroke "q" using command down'
}

close_the_window() {
  system_events -e "  tell (first process whose bundle identifier is \"$app_id\")" \
    -e '    click (first button whose subrole is "AXCloseButton") of window 1' \
    -e '  end tell'
}

terminate_by_signal() { kill -TERM "$pid"; }

press_a_key_first() {
  bring_to_front
  system_events -e 'keystroke "k"'
  wait_for_save 30 'save.keys.includes("k")' || fail "key: the page did not get the key press"
  quit_by_command_q
}

milliseconds_now() { node -p 'Date.now()'; }

# Waits up to 30 s for the process to end; fails unless it ended with status
# 0. Says how long it took from $2, a time in milliseconds.
wait_for_exit() {
  local road="$1" asked="$2" status=0 tries=0
  while kill -0 "$pid" 2>/dev/null; do
    [ "$tries" -lt 300 ] || fail "$road: the application did not end within 30 s"
    sleep 0.1
    tries=$((tries + 1))
  done
  local took=$(($(milliseconds_now) - asked))
  wait "$pid" || status=$?
  pid=""
  [ "$status" = 0 ] || fail "$road: exit status $status"
  echo "smoke: $road ended $((took / 1000)).$(((took % 1000) / 100)) s after it was asked to"
}

copy="$work/Lumo Wards.app"
ditto "$bundle" "$copy"
rm -rf "$copy/Contents/Resources/web"
ditto tests/macos/smoke "$copy/Contents/Resources/web"
codesign --force --deep --sign - "$copy"

# Every road to the end: its name (the page reads it from the save it is
# given), what ends the game from here ("" when the page ends it itself), and
# what the save file must hold afterwards. A stuck page never answers the
# quit-time read: the fallback ends the process and the earlier save stays.
roads=(
  "command-q|quit_by_command_q|save.quitTimeSave === true"
  "message||save.quitTimeSave === true"
  "close|close_the_window|save.quitTimeSave === true"
  "signal|terminate_by_signal|save.quitTimeSave === true"
  "key|press_a_key_first|save.quitTimeSave === true && save.clicks === 0 && save.keys.includes(\"k\")"
  "stuck|terminate_by_signal|save.loaded === true && save.quitTimeSave === undefined"
)
for row in "${roads[@]}"; do
  IFS='|' read -r road end after <<<"$row"
  echo "smoke: $road"
  mkdir -p "$(dirname "$save_file")"
  printf '{"road":"%s"}' "$road" >"$save_file"
  "$(executable_of "$copy")" &
  pid=$!
  wait_for_save 60 'save.loaded && save.road === "'"$road"'" && save.platform === "mac"' ||
    fail "$road: the page's first save did not come"
  asked="$(milliseconds_now)"
  if [ -n "$end" ]; then "$end"; fi
  wait_for_exit "$road" "$asked"
  wait_for_save 5 'save.road === "'"$road"'" && '"$after" || fail "$road: the save file is not as it should be"
done

# The real game from the real bundle, with no save yet: once its home screen
# is drawn it writes the store it plays with.
echo "smoke: the real game"
rm -f "$save_file"
"$(executable_of "$bundle")" &
pid=$!
game_saved='save.version === 1 && Array.isArray(save.solved) && typeof save.settings === "object"'
wait_for_save 90 "$game_saved" || fail "game: the home screen's save did not come"
# Room for three.js to take over from the flat first frame.
sleep 3
window="$(swift tests/macos/window-id.swift "$pid")" || fail "game: no window on screen"
screencapture -x -o -l "$window" "$screenshot" || fail "game: screencapture failed"
colours="$(node tests/macos/png-pixels.mjs "$screenshot")" || fail "game: the picture cannot be read"
echo "smoke: the middle of the game's window shows $colours colours"
# The home screen's title, buttons and lit board give thousands; a page that
# drew nothing is one flat colour, its bare background a handful.
[ "$colours" -gt 100 ] || fail "game: the middle of the window shows no home screen, only $colours colours"
asked="$(milliseconds_now)"
quit_by_command_q
wait_for_exit game "$asked"
wait_for_save 5 "$game_saved" || fail "game: the save was not kept"
echo "smoke: every road ended with status 0 and the save it should have; the real game came up and quit"
