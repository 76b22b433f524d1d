#!/usr/bin/env bash
# Installing the demo Forge build into an empty run folder through the command line (catalogue,
# parent core with its redirect checks, installer, unpacking, libraries, the launch-readiness
# check), against the peer: the same files fetched by `curl --parallel` from the same loopback
# mirror in the same run. The ratio is what the install road adds on top of the transfers.
#
#   bench/install_forge.sh [RUNS]      (default 10)
#   ORV_BUILD_DIR=build-x bench/install_forge.sh
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${ORV_BUILD_DIR:-build}
case $build in /*) ;; *) build=$root/$build ;; esac
runs=${1:-10}

ORV_BUILD_DIR=$build scripts/build --target orvlauncher-cli orv-demo-mirror >/dev/null
cli=$build/src/cli/orvlauncher-cli
mirror_bin=$build/tools/demo-mirror/orv-demo-mirror
version=demo-1.0-forge1.0.0

work=$(mktemp -d "${TMPDIR:-/tmp}/orv-bench-install.XXXXXX")
template=$work/template
mirror_pid=
cleanup() {
  if [ -n "$mirror_pid" ]; then kill "$mirror_pid" 2>/dev/null || true; wait "$mirror_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# The template run folder holds endpoints.ini and the settings only; the log names every
# request, so the peer fetches exactly what a real install fetched.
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
"$cli" --dir "$work/first" install forge "$version" --yes >/dev/null 2>&1 ||
  { echo "bench: the install failed" >&2; exit 1; }
sleep 0.2  # the mirror's log lines of the last answers
tail -n +"$((before + 1))" "$work/mirror.log" |
  awk '$1 == "GET" && ($4 == 200 || $4 == 206) { print $2 }' | sort -u >"$work/paths"
[ -s "$work/paths" ] || { echo "bench: no requests were logged" >&2; exit 1; }

python3 - "$runs" "$cli" "$template" "$version" "$work" "$base" <<'PY'
import os, shutil, statistics, subprocess, sys, time
runs, cli, template, version, work, base = int(sys.argv[1]), *sys.argv[2:]
paths = open(os.path.join(work, "paths")).read().split()

def install(i):
    folder = os.path.join(work, f"run{i}")
    shutil.copytree(template, folder)
    start = time.perf_counter()
    r = subprocess.run([cli, "--dir", folder, "install", "forge", version, "--yes"],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    took = time.perf_counter() - start
    shutil.rmtree(folder)
    if r.returncode != 0:
        sys.exit(f"bench: install run {i} ended with status {r.returncode}")
    return took

def curl(i):
    folder = os.path.join(work, f"curl{i}")
    os.makedirs(folder)
    # Connections opened at once rather than waiting to share one (loopback has no TLS to save).
    argv = ["curl", "--silent", "--fail", "--parallel", "--parallel-immediate",
            "--parallel-max", "10"]
    for n, p in enumerate(paths):
        argv += ["-o", os.path.join(folder, str(n)), base + p]
    start = time.perf_counter()
    r = subprocess.run(argv, stderr=subprocess.DEVNULL)
    took = time.perf_counter() - start
    shutil.rmtree(folder)
    if r.returncode != 0:
        sys.exit(f"bench: curl run {i} ended with status {r.returncode}")
    return took

install(0), curl(0)  # warm-up
ours = statistics.median(install(i) for i in range(1, runs + 1))
peer = statistics.median(curl(i) for i in range(1, runs + 1))
print(f"demo Forge install from an empty run folder, {len(paths)} files, median of {runs} runs")
print(f"orvlauncher-cli install forge {version}   {ours*1000:7.0f} ms")
print(f"peer: curl --parallel, the same files      {peer*1000:7.0f} ms")
print(f"install / curl: {ours/peer:.2f}x (the install road's own share {1000*(ours-peer):.0f} ms)")
PY
