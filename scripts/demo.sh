#!/usr/bin/env bash
# Runs the most complete program built so far on the example network.
set -euo pipefail
builddir=${1:-build}
for prog in sqpfit esfit linstat labelsim tabtrans tabscan; do
  bin=$(find "$builddir" -type f -name "$prog" -perm -u+x 2>/dev/null | head -n 1)
  if [ -n "$bin" ]; then
    echo "running $prog on examples/"
    if [ "$prog" = tabscan ]; then
      # tabscan takes its file after -f; its result files go to a scratch
      # directory, and the block-information file is shown.
      out=$(mktemp -d)
      trap 'rm -rf "$out"' EXIT
      "$bin" -f examples/example.ftbl -e "$out/example.ftbl.error" \
        -w "$out/example.ftbl.warning" -b "$out/example.ftbl.blk"
      for f in "$out"/*; do echo "== ${f##*/}"; cat "$f"; done
      exit 0
    fi
    exec "$bin" examples/example.ftbl
  fi
done
echo "Built the libraries; no program exists yet, so there is nothing to run on examples/."
