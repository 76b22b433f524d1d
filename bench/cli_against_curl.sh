# Sourced by the install benchmarks: one command of orvlauncher-cli run on fresh copies of an
# empty demo run folder, against the peer `curl --parallel` fetching from the same loopback
# mirror exactly the files a first run of that command fetched (the mirror's log names them).
#
#   cli_against_curl ROUNDS ORDER HEADING LABEL -- CLI-ARGUMENTS...
# ORDER: "blocks" (every install, then every curl) or "alternate" (one of each per round, so a
# slow moment of the machine hits both). CURL_OPTIONS (words) go to the peer's curl as well.
# Prints the medians and their ratio.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${ORV_BUILD_DIR:-build}
case $build in /*) ;; *) build=$root/$build ;; esac

cli_against_curl() {
  local rounds=$1 order=$2 heading=$3 label=$4
  shift 5
  ORV_BUILD_DIR=$build scripts/build --target orvlauncher-cli orv-demo-mirror >/dev/null
  local cli=$build/src/cli/orvlauncher-cli mirror_bin=$build/tools/demo-mirror/orv-demo-mirror
  work=$(mktemp -d "${TMPDIR:-/tmp}/orv-bench.XXXXXX")
  mirror_pid=
  trap 'if [ -n "$mirror_pid" ]; then kill "$mirror_pid" 2>/dev/null || true; wait "$mirror_pid" 2>/dev/null || true; fi; rm -rf "$work"' EXIT
  local template=$work/template
  "$mirror_bin" --port 0 --status-port 0 --prepare-run-folder "$template" --empty-run-folder --log \
    >"$work/mirror.out" 2>"$work/mirror.log" &
  mirror_pid=$!
  for _ in $(seq 1 200); do
    grep -q '^ready ' "$work/mirror.out" && break
    sleep 0.05
  done
  local base
  base=$(sed -n 's/^ready //p' "$work/mirror.out")
  [ -n "$base" ] || { cat "$work/mirror.out" "$work/mirror.log" >&2; exit 1; }

  cp -r "$template" "$work/first"
  local before
  before=$(wc -l <"$work/mirror.log")
  "$cli" --dir "$work/first" "$@" >/dev/null 2>&1 || { echo "bench: $* failed" >&2; exit 1; }
  sleep 0.2  # the mirror's log lines of the last answers
  tail -n +"$((before + 1))" "$work/mirror.log" |
    awk '$1 == "GET" && ($4 == 200 || $4 == 206) { print $2 }' | sort -u >"$work/paths"
  [ -s "$work/paths" ] || { echo "bench: no requests were logged" >&2; exit 1; }
  CURL_OPTIONS=${CURL_OPTIONS:-} python3 "$root/bench/cli_against_curl.py" "$rounds" "$order" \
    "$heading" "$label" "$work" "$base" "$template" "$cli" "$@"
}
