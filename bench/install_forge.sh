#!/usr/bin/env bash
# Installing the demo Forge build into an empty run folder through the command line (catalogue,
# parent core with its redirect checks, installer, unpacking, libraries, the launch-readiness
# check), against the peer: the same files fetched by `curl --parallel` from the same loopback
# mirror in the same run. The ratio is what the install road adds on top of the transfers.
#
#   bench/install_forge.sh [RUNS]      (default 10)
#   ORV_BUILD_DIR=build-x bench/install_forge.sh
source "$(dirname "$0")/cli_against_curl.sh"
version=demo-1.0-forge1.0.0
cli_against_curl "${1:-10}" blocks "demo Forge install from an empty run folder" \
  "orvlauncher-cli install forge $version" -- install forge "$version" --yes
