#!/usr/bin/env bash
# Time from "orvlauncher-cli launch" to the demo game's line, with every file already present
# (file check, natives extraction, launcher_profiles.json, command line, start, monitor), against
# the peer: the same Java command started directly by sh (as --dry-run prints it). The ratio is
# what the launcher adds on top of Java itself.
#
#   bench/launch_to_game.sh [RUNS]      (default 10)
#   ORV_BUILD_DIR=build-x bench/launch_to_game.sh
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${ORV_BUILD_DIR:-build}
case $build in /*) ;; *) build=$root/$build ;; esac
runs=${1:-10}

ORV_BUILD_DIR=$build scripts/build --target orvlauncher-cli orv-demo-mirror >/dev/null
cli=$build/src/cli/orvlauncher-cli
mirror_bin=$build/tools/demo-mirror/orv-demo-mirror
version=demo-1.0-forge

run=$(mktemp -d "${TMPDIR:-/tmp}/orv-bench.XXXXXX")
mirror_out=$run.mirror
mirror_pid=
cleanup() {
  if [ -n "$mirror_pid" ]; then kill "$mirror_pid" 2>/dev/null || true; wait "$mirror_pid" 2>/dev/null || true; fi
  rm -rf "$run" "$mirror_out"
}
trap cleanup EXIT

"$mirror_bin" --port 0 --status-port 0 --write-endpoints "$run" --prepare-run-folder "$run" \
  >"$mirror_out" 2>&1 &
mirror_pid=$!
for _ in $(seq 1 200); do
  grep -q '^ready ' "$mirror_out" && break
  sleep 0.05
done
grep -q '^ready ' "$mirror_out" || { cat "$mirror_out" >&2; exit 1; }

# The first launch fetches the files; every measured one finds them present.
"$cli" --dir "$run" launch "$version" --yes >/dev/null 2>&1
peer=$run/direct.sh
"$cli" --dir "$run" launch "$version" --dry-run >"$peer"
sh "$peer" | grep -q '^DemoGame:' || { echo "bench: the direct command does not run" >&2; exit 1; }

# Time to the game's line and to the command's end, for the launcher and for the peer.
python3 - "$runs" "$cli" "$run" "$version" "$peer" <<'EOF'
import subprocess, sys, time, statistics
runs, cli, run, version, peer = int(sys.argv[1]), *sys.argv[2:]

def once(argv):
    start = time.perf_counter()
    p = subprocess.Popen(argv, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    line_at = None
    for line in p.stdout:
        if line_at is None and line.startswith("DemoGame:"):
            line_at = time.perf_counter() - start
    p.wait()
    if line_at is None or p.returncode != 0:
        sys.exit(f"bench: {argv[0]} did not reach the game's line (status {p.returncode})")
    return line_at, time.perf_counter() - start

def measure(argv):
    once(argv)  # warm-up
    samples = [once(argv) for _ in range(runs)]
    return (statistics.median(s[0] for s in samples), statistics.median(s[1] for s in samples))

launcher = measure([cli, "--dir", run, "launch", version, "--yes"])
direct = measure(["sh", peer])
print(f"files present, median of {runs} runs      to the game's line   to the end")
print(f"orvlauncher-cli launch                  {launcher[0]*1000:7.0f} ms        {launcher[1]*1000:5.0f} ms")
print(f"peer: the same Java command by sh       {direct[0]*1000:7.0f} ms        {direct[1]*1000:5.0f} ms")
print(f"launcher / peer, to the line: {launcher[0]/direct[0]:.2f}x "
      f"(launcher's own share {1000*(launcher[0]-direct[0]):.0f} ms)")
EOF
