#!/usr/bin/env bash
# Installing the demo mirror's Java runtime through the command line (`java install`: index,
# manifest, every file through the download engine, the lzma variant unpacked, each file checked
# by SHA-1, bits, the link and the version marker), against the peer: `curl --parallel` fetching
# the same files from the same loopback mirror. Rounds alternate between the two; the medians'
# ratio is what the install adds on top of the transfers.
#
#   bench/install_runtime.sh [ROUNDS]      (default 15)
#   ORV_BUILD_DIR=build-x bench/install_runtime.sh
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${ORV_BUILD_DIR:-build}
case $build in /*) ;; *) build=$root/$build ;; esac
rounds=${1:-15}

ORV_BUILD_DIR=$build scripts/build --target orvlauncher-cli orv-demo-mirror >/dev/null
cli=$build/src/cli/orvlauncher-cli
mirror_bin=$build/tools/demo-mirror/orv-demo-mirror
component=orv-demo-runtime

work=$(mktemp -d "${TMPDIR:-/tmp}/orv-bench-runtime.XXXXXX")
template=$work/template
mirror_pid=
cleanup() {
  if [ -n "$mirror_pid" ]; then kill "$mirror_pid" 2>/dev/null || true; wait "$mirror_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# The log names every request, so the peer fetches exactly what a real install fetched.
"$mirror_bin" --port 0 --status-port 0 --prepare-run-folder "$template" --empty-run-folder --log \
  >"$work/mirror.out" 2>"$work/mirror.log" &
mirror_pid=$!
for _ in $(seq 1 200); do
  grep -q '^ready ' "$work/mirror.out" && break
  sleep 0.05
done
base=$(sed -n 's/^ready //p' "$work/mirror.out")
[ -n "$base" ] || { cat "$work/mirror.out" "$work/mirror.log" >&2; exit 1; }

cp -r "$template" "$work/first"
before=$(wc -l <"$work/mirror.log")
"$cli" --dir "$work/first" java install "$component" >/dev/null 2>&1 ||
  { echo "bench: the install failed" >&2; exit 1; }
sleep 0.2  # the mirror's log lines of the last answers
tail -n +"$((before + 1))" "$work/mirror.log" |
  awk '$1 == "GET" && ($4 == 200 || $4 == 206) { print $2 }' | sort -u >"$work/paths"
[ -s "$work/paths" ] || { echo "bench: no requests were logged" >&2; exit 1; }

python3 - "$rounds" "$cli" "$template" "$component" "$work" "$base" <<'PY'
import os, shutil, statistics, subprocess, sys, time
rounds, cli, template, component, work, base = int(sys.argv[1]), *sys.argv[2:]
paths = open(os.path.join(work, "paths")).read().split()

def install(i):
    folder = os.path.join(work, f"run{i}")
    shutil.copytree(template, folder)
    start = time.perf_counter()
    r = subprocess.run([cli, "--dir", folder, "java", "install", component],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    took = time.perf_counter() - start
    shutil.rmtree(folder)
    if r.returncode != 0:
        sys.exit(f"bench: install round {i} ended with status {r.returncode}")
    return took

def curl(i):
    folder = os.path.join(work, f"curl{i}")
    os.makedirs(folder)
    argv = ["curl", "--silent", "--fail", "--parallel", "--parallel-immediate",
            "--parallel-max", "10"]
    for n, p in enumerate(paths):
        argv += ["-o", os.path.join(folder, str(n)), base + p]
    start = time.perf_counter()
    r = subprocess.run(argv, stderr=subprocess.DEVNULL)
    took = time.perf_counter() - start
    shutil.rmtree(folder)
    if r.returncode != 0:
        sys.exit(f"bench: curl round {i} ended with status {r.returncode}")
    return took

install(0), curl(0)  # warm-up
ours, peer = [], []
for i in range(1, rounds + 1):  # alternating, so a slow moment of the machine hits both
    ours.append(install(i))
    peer.append(curl(i))
ours, peer = statistics.median(ours), statistics.median(peer)
print(f"demo Java runtime install, {len(paths)} requests, median of {rounds} alternating rounds")
print(f"orvlauncher-cli java install {component}   {ours*1000:7.1f} ms")
print(f"peer: curl --parallel, the same files          {peer*1000:7.1f} ms")
print(f"install / curl: {ours/peer:.2f}x (target: within 1.20x)")
PY
