#!/usr/bin/env bash
# The windowed launcher beside a bare Qt window started the same way, in the same run:
#  1. process start until the main window has painted (hyperfine, the program ends itself
#     through the ORVLAUNCHER_REPORT_SHOWN=exit hook), with the ratio launcher / bare window;
#  2. resident memory of the launcher while the demo game runs (a launch from the start button
#     against the demo mirror, through ORVLAUNCHER_REPORT_SHOWN=launch), after its trims, beside
#     the bare window's.
# Runs on the current display, else under xvfb-run, else on Qt's offscreen platform.
#
#   bench/main_window.sh [BUILD_DIR]      (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
case $build in /*) ;; *) build=$PWD/$build ;; esac

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${ORV_BENCH_NESTED:-}" ]; then
  if command -v xvfb-run >/dev/null 2>&1; then
    ORV_BENCH_NESTED=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$build"
  fi
  export QT_QPA_PLATFORM=offscreen
fi
echo "platform: ${QT_QPA_PLATFORM:-xcb on ${DISPLAY:-wayland}}"

cmake --build "$build" -j 2 --target orvlauncher bench_bare_window orv-demo-mirror >/dev/null
launcher=$build/src/ui/orvlauncher
bare=$build/bench/bench_bare_window
mirror_bin=$build/tools/demo-mirror/orv-demo-mirror

work=$(mktemp -d "${TMPDIR:-/tmp}/orv-bench-window.XXXXXX")
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# A run folder of the demo: settings in place (no first-run window), every service on loopback.
run=$work/run
"$mirror_bin" --port 0 --status-port 0 --prepare-run-folder "$run" >"$work/mirror.out" 2>&1 &
pids+=($!)
for _ in $(seq 1 200); do grep -q '^ready ' "$work/mirror.out" && break; sleep 0.05; done
grep -q '^ready ' "$work/mirror.out" || { cat "$work/mirror.out" >&2; exit 1; }
# The game stays a few seconds, so there is a running game to measure beside.
printf '后置参数=--stay-seconds 8\r\n' | iconv -f UTF-8 -t GBK >>"$run/vrnconfig.ini"

export ORVLAUNCHER_DIR=$run
echo
echo "== process start to main window shown =="
ORVLAUNCHER_REPORT_SHOWN=exit hyperfine -N --warmup 3 --runs 30 --export-json "$work/start.json" \
  -n orvlauncher "$launcher" -n bare-window "$bare" >/dev/null
python3 - "$work/start.json" <<'PY'
import json, sys
r = {x["command"]: x for x in json.load(open(sys.argv[1]))["results"]}
l, b = r["orvlauncher"], r["bare-window"]
print(f"orvlauncher  {l['mean']*1000:7.1f} ms ± {l['stddev']*1000:.1f}")
print(f"bare window  {b['mean']*1000:7.1f} ms ± {b['stddev']*1000:.1f}")
print(f"ratio        {l['mean']/b['mean']:7.2f} x   (target: under 300 ms and within 1.5x)")
PY

rss_kb() { awk '/^VmRSS:/ {print $2}' "/proc/$1/status"; }
wait_line() {  # file, pattern, tries of 50 ms
  for _ in $(seq 1 "$3"); do grep -q "$2" "$1" 2>/dev/null && return 0; sleep 0.05; done
  return 1
}

started=
start_shown() {  # program, hook action, output file: sets $started to its pid once shown
  ORVLAUNCHER_REPORT_SHOWN=$2 "$1" >"$3" 2>&1 &
  started=$!
  pids+=("$started")
  wait_line "$3" "window shown" 200
  sleep 1
}

echo
echo "== resident memory =="
start_shown "$bare" stay "$work/bare.out"
bare_rss=$(rss_kb "$started")
kill "$started"

start_shown "$launcher" launch "$work/launcher.out"
launcher_pid=$started
idle_rss=$(rss_kb "$launcher_pid")
game=
for _ in $(seq 1 1200); do
  game=$(pgrep -P "$launcher_pid" | head -n 1 || true)
  [ -n "$game" ] && break
  sleep 0.05
done
if [ -z "$game" ]; then echo "the demo game did not start" >&2; cat "$work/launcher.out" >&2; exit 1; fi
sleep 2  # past the monitor's trims
game_rss=$(rss_kb "$launcher_pid")
echo "bare window                       $((bare_rss / 1024)) MB"
echo "orvlauncher, main window shown    $((idle_rss / 1024)) MB"
echo "orvlauncher, demo game running    $((game_rss / 1024)) MB   (target: under 60 MB)"
echo "ratio (game running / bare)       $(python3 -c "print(f'{$game_rss/$bare_rss:.2f}')") x"
