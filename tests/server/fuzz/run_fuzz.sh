#!/usr/bin/env bash
# Runs a libFuzzer target from its seeds for a bounded time (ORV_FUZZ_SECONDS overrides).
# Fails on any finding; the input that caused it is left in the output folder.
#   run_fuzz.sh BINARY SEED_DIR OUT_DIR SECONDS
set -euo pipefail
binary=$1 seeds=$2 out=$3 seconds=${ORV_FUZZ_SECONDS:-$4}
name=$(basename "$binary")
mkdir -p "$out/$name.corpus"
exec "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$out/$name-" "$out/$name.corpus" "$seeds"
