#!/usr/bin/env bash
# The layer check passes on the tree and fails on a planted upward and a planted sideways include
# and on a POSIX header outside platform/.
set -euo pipefail
check=$1
src=$2
"$check" "$src"
planted=$(mktemp -d)
trap 'rm -rf "$planted"' EXIT
for case in "download:launch" "auth:download" "platform:support" "launch:installer" "server:installer" \
  "accounts:launch" "auth:accounts"; do
  from=${case%%:*} to=${case##*:}
  rm -rf "${planted:?}"/*
  mkdir -p "$planted/$from"
  printf '#include "%s/x.h"\n' "$to" >"$planted/$from/planted.cpp"
  if "$check" "$planted" >/dev/null; then
    echo "not caught: $from including $to"
    exit 1
  fi
done
rm -rf "${planted:?}"/*
mkdir -p "$planted/launch"
printf '#include <sys/wait.h>\n' >"$planted/launch/planted.cpp"
if "$check" "$planted" >/dev/null; then
  echo "not caught: a POSIX header outside platform/"
  exit 1
fi
echo "layers hold; planted includes caught"
