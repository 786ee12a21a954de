#!/usr/bin/env bash
# Runs the most complete program built so far on the example network
# examples/example.ftbl and prints the command it runs. While no program is
# built, or the example does not exist, it says so and runs nothing.
set -euo pipefail
builddir=${1:-build}
example=examples/example.ftbl
for prog in sqpfit esfit linstat labelsim tabtrans tabscan; do
  bin=$(find "$builddir" -type f -name "$prog" -perm -u+x 2>/dev/null | head -n 1)
  if [ -n "$bin" ]; then
    if [ ! -f "$example" ]; then
      echo "demo: $prog is built, but $example does not exist yet; nothing to run."
      exit 0
    fi
    if [ "$prog" = tabscan ]; then
      # tabscan takes its file after -f; its result files go to a scratch
      # directory, and the block-information file is shown.
      out=$(mktemp -d)
      trap 'rm -rf "$out"' EXIT
      echo "demo: running $bin -f $example (results in a scratch directory)"
      "$bin" -f "$example" -e "$out/example.ftbl.error" \
        -w "$out/example.ftbl.warning" -b "$out/example.ftbl.blk"
      for f in "$out"/*; do echo "== ${f##*/}"; cat "$f"; done
      exit 0
    fi
    echo "demo: running $bin $example"
    exec "$bin" "$example"
  fi
done
echo "demo: no program is built yet (sqpfit, esfit, linstat, labelsim, tabtrans, tabscan);"
echo "demo: the libraries are built, nothing is run."
