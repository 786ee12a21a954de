#!/usr/bin/env bash
# Runs the most complete program built so far on the example network. The
# program works on a copy of examples/example.ftbl in a fresh scratch folder
# (the programs write their result files beside their input and into the
# working directory), so the tree stays clean; the folder is kept and named
# at the end.
set -euo pipefail
builddir=${1:-build}
for prog in sqpfit esfit linstat labelsim tabtrans tabscan; do
  bin=$(find "$builddir" -type f -name "$prog" -perm -u+x 2>/dev/null | head -n 1)
  [ -n "$bin" ] || continue
  bin=$(realpath "$bin")
  out=$(mktemp -d "${TMPDIR:-/tmp}/flux-demo-$prog.XXXXXX")
  cp examples/example.ftbl "$out/"
  echo "running $prog on examples/example.ftbl (a copy in $out)"
  status=0
  if [ "$prog" = tabscan ]; then
    # tabscan takes its file after -f and writes nothing to standard output.
    (cd "$out" && "$bin" -f example.ftbl) || status=$?
  else
    # The trace on standard output goes to a file beside the results.
    (cd "$out" && "$bin" example.ftbl > "$prog.out") || status=$?
  fi
  echo "$prog ended with exit status $status; its results are in $out:"
  (cd "$out" && ls -l)
  if [ "$prog" = labelsim ]; then
    echo "== the simulated labelling state (end of $out/labelsim.out):"
    sed -n '/^IsoFractVect of CumSim/,$p' "$out/labelsim.out" | head -n 25
  elif [ "$prog" = tabtrans ] || [ "$prog" = tabscan ]; then
    echo "== $out/example.ftbl.blk:"
    cat "$out/example.ftbl.blk"
  fi
  exit "$status"
done
echo "Built the libraries; no program exists yet, so there is nothing to run on examples/."
