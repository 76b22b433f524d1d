#!/usr/bin/env bash
# scripts/demo for every loader it offers, on the binaries of this build tree (no setup, no
# build): each from a fresh run folder must end with status 0 after the demo game has said who
# plays which version and which JVM arguments it got. A wrong loader name is refused with the
# usage and status 2.
# Usage: demo_script_test.sh SOURCE_DIR BUILD_DIR WORK_DIR
set -uo pipefail
source_dir=$1
build=$2
work=$3
rm -rf "$work"
mkdir -p "$work"

fail() { echo "FAIL: $*" >&2; exit 1; }

demo() {
  ORV_DEMO_SKIP_SETUP=1 ORV_DEMO_SKIP_BUILD=1 ORV_BUILD_DIR=$build TMPDIR=$work \
    timeout 120 "$source_dir/scripts/demo" "$@" </dev/null
}

# loader → the version its install names
loaders=(
  "forge demo-1.0-forge1.0.0"
  "forge-modern demo-1.0-forge-2.0.0"
  "neoforge neoforge-3.0.0"
  "fabric fabric-loader-demo-0.1-demo-1.0"
  "quilt quilt-loader-demo-0.2-demo-1.0"
  "vanilla demo-1.0"
)
for entry in "${loaders[@]}"; do
  read -r loader version <<<"$entry"
  log=$work/$loader.log
  demo --loader "$loader" "$work/run-$loader" >"$log" 2>&1
  status=$?
  [ "$status" = 0 ] || { cat "$log" >&2; fail "$loader: exit status $status"; }
  grep -qF "DemoGame: DemoPlayer is playing $version " "$log" ||
    { cat "$log" >&2; fail "$loader: the demo game did not play $version"; }
  grep -qF "DemoGame: JVM arguments [" "$log" ||
    { cat "$log" >&2; fail "$loader: no JVM arguments line"; }
  echo "ok: $loader → $version"
done

demo --loader optifine >"$work/bad.out" 2>"$work/bad.err"
status=$?
[ "$status" = 2 ] || fail "an unknown loader ended with status $status, not 2"
grep -q "^usage: scripts/demo" "$work/bad.err" || fail "no usage on stderr for an unknown loader"
[ ! -s "$work/bad.out" ] || fail "an unknown loader wrote to stdout"
echo "ok: unknown loader refused"
