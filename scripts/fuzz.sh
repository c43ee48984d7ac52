#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz preset, clang) and runs each for a
# bounded time. Usage: scripts/fuzz.sh [seconds per target, default 60] [target...]
# New corpus entries go to build/fuzz/corpus/<target>; fuzz/corpus/<target>
# holds the committed seeds and is only read. Findings land in build/fuzz/findings.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
targets=("$@")
((${#targets[@]})) || targets=(fuzz_request_path fuzz_json_check fuzz_page_message)

scripts/install-deps.sh
fuzz_packages=(clang libclang-rt-14-dev nlohmann-json3-dev)
absent=$(for p in "${fuzz_packages[@]}"; do dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || echo "$p"; done)
if [ -n "$absent" ]; then
  as_root=$([ "$(id -u)" -eq 0 ] || echo sudo)
  $as_root apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $as_root apt-get install -y -qq --no-install-recommends $absent
fi

cmake --preset fuzz >/dev/null
cmake --build build/fuzz -j 2 --target "${targets[@]}"

findings_dir="build/fuzz/findings"
mkdir -p "$findings_dir"
summary=()
status=0
for target in "${targets[@]}"; do
  work_corpus="build/fuzz/corpus/$target"
  mkdir -p "$work_corpus" "fuzz/corpus/$target"
  log="build/fuzz/$target.log"
  echo "== $target: ${seconds}s"
  set +e
  # The outer timeout only guards against a hang that libFuzzer's own clock misses.
  timeout --kill-after=10 $((seconds + 60)) "build/fuzz/bin/$target" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$findings_dir/$target-" "$work_corpus" "fuzz/corpus/$target" >"$log" 2>&1
  rc=$?
  set -e
  executions=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | awk '{print $2}' | tail -1 || true)
  found=$(grep -o "$findings_dir/$target-[^ ]*" "$log" | sort -u | tr '\n' ' ' || true) 
  if [ "$rc" -eq 0 ]; then
    summary+=("$target: ${executions:-?} executions, no finding")
  else
    status=1
    summary+=("$target: ${executions:-?} executions, FINDING (exit $rc): ${found:-see $log}")
    grep -E 'ERROR|SUMMARY|runtime error' "$log" | head -5 || true
  fi
done
echo
printf '%s\n' "${summary[@]}"
exit "$status"
