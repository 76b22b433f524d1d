#!/usr/bin/env bash
# scripts/demo for every loader it offers, on the binaries of this build tree (no setup, no
# build): each from a fresh run folder must end with status 0 after the demo game has said who
# plays which version and which JVM arguments it got. With each account kind the log-in goes
# through the mirror's stand-ins and the game plays with that account. A wrong loader name is
# refused with the usage and status 2.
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

# account kind; what the log-in and the game must have said
accounts=(
  "microsoft;输入代码: ;DemoGame: OrvMicrosoft is playing demo-1.0-forge1.0.0 ;access token given, not in the command line | --userType msa"
  "external;已添加并设为当前: ;DemoGame: OrvDemoAlt is playing demo-1.0-forge1.0.0 ;DemoInjectorAgent: API root http://127.0.0.1:;| --userType mojang | authlib-injector agent for http://127.0.0.1:"
)
for entry in "${accounts[@]}"; do
  IFS=';' read -r -a texts <<<"$entry"
  kind=${texts[0]}
  log=$work/account-$kind.log
  demo --account "$kind" "$work/run-account-$kind" >"$log" 2>&1
  status=$?
  [ "$status" = 0 ] || { cat "$log" >&2; fail "$kind account: exit status $status"; }
  for text in "${texts[@]:1}"; do
    grep -qF -- "$text" "$log" || { cat "$log" >&2; fail "$kind account: no \"$text\""; }
  done
  echo "ok: $kind account"
done

demo --loader optifine >"$work/bad.out" 2>"$work/bad.err"
status=$?
[ "$status" = 2 ] || fail "an unknown loader ended with status $status, not 2"
grep -q "^usage: scripts/demo" "$work/bad.err" || fail "no usage on stderr for an unknown loader"
[ ! -s "$work/bad.out" ] || fail "an unknown loader wrote to stdout"
echo "ok: unknown loader refused"

demo --account nobody >"$work/bad-account.out" 2>"$work/bad-account.err"
status=$?
[ "$status" = 2 ] || fail "an unknown account kind ended with status $status, not 2"
grep -q "unknown account kind: nobody" "$work/bad-account.err" || fail "no message for an unknown account kind"
echo "ok: unknown account kind refused"
