#!/usr/bin/env bash
# Peak resident memory for a huge object list, all missing: our engine (the download window
# model in list mode, as the asset download uses it) against curl --parallel fetching the same
# list from the same loopback mirror at the same limit. Objects are small so the figure is the
# bookkeeping per object, not the data. Prints both peaks, both times and the ratios.
#
#   bench/asset_memory.sh            COUNT=500000 SIZE=64 LIMIT=10 by default
set -euo pipefail
cd "$(dirname "$0")/.."
build=${ORV_BUILD_DIR:-build}
case $build in /*) ;; *) build=$PWD/$build ;; esac
cmake --build "$build" -j 2 --target bench_mirror bench_download_driver >/dev/null
count=${COUNT:-500000} size=${SIZE:-64} limit=${LIMIT:-10}
work=$(mktemp -d "${TMPDIR:-/tmp}/orv-bench-memory.XXXXXX")
trap 'exec 3>&- 2>/dev/null || true; rm -rf "$work"' EXIT

coproc MIRROR { "$build/bench/bench_mirror" --count "$count" --latency 0 --size "$size" --out "$work"; }
exec 3>&"${MIRROR[1]}"
read -r _ port <&"${MIRROR[0]}"

# Prints "<peak KiB> <seconds>" for a command run in an empty output folder.
peak() {
  rm -rf "$work/out" && mkdir -p "$work/out"
  (cd "$work/out" && /usr/bin/time -f '%M %e' -o "$work/time" "$@" >/dev/null 2>"$work/err") ||
    { echo "bench: failed: $*" >&2; cat "$work/err" >&2; exit 1; }
  local got
  got=$(find "$work/out" -type f ! -name "vrnconfig.ini*" | wc -l)  # the driver's settings
  [ "$got" -eq "$count" ] || echo "bench: warning: $1 left $got of $count files" >&2
  cat "$work/time"
}
read -r ours_kb ours_s < <(peak "$build/bench/bench_download_driver" "$work/urls.txt" "$work/out" "$limit")
read -r curl_kb curl_s < <(peak curl --silent --fail --parallel --parallel-immediate --parallel-max "$limit" -K ../curl.cfg)
echo "$count objects of $size bytes, all missing, $limit at a time (mirror on port $port)"
printf 'ours  peak %8d KiB  %7.1f s\n' "$ours_kb" "$ours_s"
printf 'curl  peak %8d KiB  %7.1f s\n' "$curl_kb" "$curl_s"
printf 'ours/curl memory %.2fx (target <= 1.5), time %.2fx\n' \
  "$(echo "$ours_kb / $curl_kb" | bc -l)" "$(echo "$ours_s / $curl_s" | bc -l)"
exec 3>&-
kill "$MIRROR_PID" 2>/dev/null || true
wait "$MIRROR_PID" 2>/dev/null || true
