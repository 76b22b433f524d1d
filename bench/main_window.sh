#!/usr/bin/env bash
# The windowed launcher beside a bare Qt window started the same way, in the same run:
#  1. process start until the main window has painted (the ORVLAUNCHER_REPORT_SHOWN=exit hook
#     prints a line then), with the ratio launcher / bare window;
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
python3 - "$run/vrnconfig.ini" <<'PY'
import sys
path = sys.argv[1]
text = open(path, "rb").read()
head = b"[dedevodived]\r\n"
line = "后置参数=--stay-seconds 8\r\n".encode("gbk")
text = text.replace(head, head + line, 1) if head in text else text + head + line
open(path, "wb").write(text)
PY

export ORVLAUNCHER_DIR=$run
echo
echo "== process start to main window shown =="
# Interleaved rounds, so a change in the machine's load hits both programs alike; the time runs
# from the start of the process to the hook's line on its stdout (its end is not counted).
ORVLAUNCHER_REPORT_SHOWN=exit python3 - "$launcher" "$bare" <<'PY'
import statistics, subprocess, sys, time
programs = {"orvlauncher": sys.argv[1], "bare window": sys.argv[2]}
times = {name: [] for name in programs}
for round in range(33):
    for name, path in programs.items():
        start = time.perf_counter()
        p = subprocess.Popen([path], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        line = p.stdout.readline()
        shown = time.perf_counter()
        p.wait()
        if b"window shown" not in line:
            sys.exit(f"{name} did not report its window")
        if round >= 3:  # warm-up rounds
            times[name].append((shown - start) * 1000)
for name, t in times.items():
    print(f"{name:12} median {statistics.median(t):6.1f} ms   mean {statistics.mean(t):6.1f}   min {min(t):6.1f}")
l, b = (statistics.median(times[n]) for n in programs)
print(f"ratio        {l / b:6.2f} x   (median; target: under 300 ms and within 1.5x)")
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
