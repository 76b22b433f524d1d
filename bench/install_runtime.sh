#!/usr/bin/env bash
# Installing the demo mirror's Java runtime through the command line (`java install`: index,
# manifest, every file through the download engine, the lzma variant unpacked, each file checked
# by SHA-1, bits, the link and the version marker), against the peer: `curl --parallel` fetching
# the same files from the same loopback mirror. Rounds alternate between the two; the medians'
# ratio is what the install adds on top of the transfers (target: within 1.20x). The launcher
# reads the index and the manifest asking for a compressed answer, which the mirror then spends
# time making; the peer asks the same (--compressed), so both put the same work on the mirror.
#
#   bench/install_runtime.sh [ROUNDS]      (default 15)
#   ORV_BUILD_DIR=build-x bench/install_runtime.sh
source "$(dirname "$0")/cli_against_curl.sh"
CURL_OPTIONS=--compressed cli_against_curl "${1:-15}" alternate "demo Java runtime install" \
  "orvlauncher-cli java install orv-demo-runtime" -- java install orv-demo-runtime
