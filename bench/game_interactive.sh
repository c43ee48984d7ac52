#!/usr/bin/env bash
# How long after its load event the real game takes keys and shows its first
# frame, in the release shell. Run on a display (bench.sh gives it one).
# Usage: bench/game_interactive.sh BUILD_DIR SCRATCH [REPEATS]
set -euo pipefail
build="$1"
scratch="$2"
repeats="${3:-5}"
gaps=()
for run in $(seq "$repeats"); do
  tree="$scratch/game-$run"
  mkdir -p "$tree/bin" "$tree/share"
  cp "$build/bin/lumo-wards" "$tree/bin/"
  cp -r "$build/share/lumo-wards" "$tree/share/"
  # The page's own timings (window.LWTiming), handed over through a save.
  cat > "$tree/share/lumo-wards/web/timing-probe.js" <<'JS'
window.addEventListener("load", () => setTimeout(() => {
  window.webkit.messageHandlers.lumo.postMessage({ op: "save", data: JSON.stringify(window.LWTiming) });
}, 2500));
JS
  sed -i 's#<head>#<head><script src="timing-probe.js"></script>#' "$tree/share/lumo-wards/web/index.html"
  save="$tree/data/Lumo Wards/save.json"
  HOME="$tree/home" XDG_DATA_HOME="$tree/data" XDG_STATE_HOME="$tree/state" "$tree/bin/lumo-wards" >/dev/null 2>&1 &
  shell=$!
  for _ in $(seq 300); do [ -s "$save" ] && break; sleep 0.1; done
  # Read before the quit, whose last save replaces the probe's.
  timing=$(cat "$save")
  kill -TERM "$shell"; wait "$shell" || true
  gap=$(node -e 'const t = JSON.parse(process.argv[1]);
                 console.log(Math.max(0, t.interactive - t.load).toFixed(1), t.load.toFixed(1), t.interactive.toFixed(1))' "$timing")
  read -r after load interactive <<<"$gap"
  echo "run $run: load event at $load ms, first frame and keys at $interactive ms after navigation"
  gaps+=("$after")
done
median=$(printf '%s\n' "${gaps[@]}" | sort -n | sed -n "$(( (repeats + 1) / 2 ))p")
echo "game interactive after its load event: median ${median} ms  aim <= 300 ms: $(awk -v m="$median" 'BEGIN { print (m <= 300) ? "met" : "MISSED" }')"
