#!/usr/bin/env bash
# Runs the most complete program built so far on the example network
# examples/example.ftbl and prints the command it runs. The program works on a
# copy of the example in a fresh scratch folder (the programs write their
# result files beside their input and into the working directory), so the
# tree stays clean; the folder is kept and named at the end. While no program
# is built, or the example does not exist, it says so and runs nothing.
set -euo pipefail
builddir=${1:-build}
example=examples/example.ftbl
for prog in sqpfit esfit linstat labelsim tabtrans tabscan; do
  bin=$(find "$builddir" -type f -name "$prog" -perm -u+x 2>/dev/null | head -n 1)
  [ -n "$bin" ] || continue
  if [ ! -f "$example" ]; then
    echo "demo: $prog is built, but $example does not exist yet; nothing to run."
    exit 0
  fi
  bin=$(realpath "$bin")
  out=$(mktemp -d "${TMPDIR:-/tmp}/flux-demo-$prog.XXXXXX")
  cp "$example" "$out/"
  status=0
  if [ "$prog" = tabscan ]; then
    # tabscan takes its file after -f and writes nothing to standard output.
    echo "demo: running $bin -f example.ftbl in $out (a copy of $example)"
    (cd "$out" && "$bin" -f example.ftbl) || status=$?
  else
    # The trace on standard output goes to a file beside the results.
    echo "demo: running $bin example.ftbl > $prog.out in $out (a copy of $example)"
    (cd "$out" && "$bin" example.ftbl > "$prog.out") || status=$?
  fi
  echo "demo: $prog ended with exit status $status; its results are in $out:"
  (cd "$out" && ls -l)
  if [ "$prog" = sqpfit ]; then
    echo "== the fit (from $out/sqpfit.out; improved points in $out/out.fimprove.donlp2.txt):"
    grep '^SQP status: ' "$out/sqpfit.out" || true
    # The last improvement report: the residual and the free fluxes by name.
    awk '/^Residuum:\t/ { b = ""; on = 1 } on && /^cumGroup/ { on = 0 } on { b = b $0 "\n" }
         END { printf "%s", b }' "$out/sqpfit.out"
  elif [ "$prog" = esfit ]; then
    echo "== the residual at the free fluxes of the model file, the best one and its free fluxes (from $out/esfit.out):"
    grep -B1 '^srand seed' "$out/esfit.out" | head -n 1 || true
    grep '^Residuum:' "$out/esfit.out" | tail -n 1 || true
    grep -A3 '^Best model' "$out/esfit.out" || true
  elif [ "$prog" = labelsim ]; then
    echo "== the simulated labelling of alanine, isotopomers then cumomers (from $out/labelsim.out):"
    sed -n '/^IsoFractVect of CumSim/,$p' "$out/labelsim.out" | grep -P '^Ala\t' || true
  elif [ "$prog" = tabtrans ] || [ "$prog" = tabscan ]; then
    echo "== $out/example.ftbl.blk:"
    cat "$out/example.ftbl.blk"
  fi
  exit "$status"
done
echo "demo: no program is built yet (sqpfit, esfit, linstat, labelsim, tabtrans, tabscan);"
echo "demo: the libraries are built, nothing is run."
