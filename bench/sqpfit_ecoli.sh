#!/usr/bin/env bash
# The whole sqpfit process on the published E. coli model from its start
# point, read where it lies (skipped when it is absent): in the folder that
# the environment variable FLUX_ECOLI_DIR names, or else in
# ../shared/data/ecoli beside the checkout that holds this script.
#
#   bench/sqpfit_ecoli.sh [BUILD_DIR [RUNS]]        default: build 5
#   bench/sqpfit_ecoli.sh --profile [BUILD_DIR]     one run under perf record
#
# Each run works in a fresh scratch folder: sqpfit ecoli_start.ftbl -oflx
# ecoli_start.flx, its trace on standard output written to a file there (the
# trace is part of the cost). Prints the wall time of every run and their
# median, and from the trace of the last run: the solver's status line (steps,
# objective and gradient evaluations, final residual), the size of the trace,
# and whether the objective ever met a point outside the flux inequalities
# (its penalty branch, which a fit must never reach). With --profile, perf's
# flat profile of one run (perf must be installed).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
model=${FLUX_ECOLI_DIR:-$root/../shared/data/ecoli}/ecoli_start.ftbl
profile=0
if [ "${1:-}" = --profile ]; then
  profile=1
  shift
fi
builddir=${1:-build}
runs=${2:-5}

if [ ! -f "$model" ]; then
  echo "sqpfit_ecoli: skipped: no $model (FLUX_ECOLI_DIR names the folder of the model)"
  exit 0
fi
bin=$(realpath "$builddir/sqpfit/sqpfit" 2>/dev/null || true)
if [ -z "$bin" ] || [ ! -x "$bin" ]; then
  echo "sqpfit_ecoli: no sqpfit in $builddir (build it first: cmake --build $builddir --target sqpfit)"
  exit 1
fi

scratch=$(mktemp -d "${TMPDIR:-/tmp}/sqpfit-bench.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

if [ "$profile" = 1 ]; then
  (cd "$scratch" && perf record -q -o perf.data "$bin" "$model" -oflx ecoli_start.flx \
    > sqpfit.out 2> sqpfit.err)
  (cd "$scratch" && perf report -i perf.data --stdio --percent-limit 1 --sort dso,symbol \
    2>/dev/null | grep '%' | grep -v '^#' | sed 's/ *-  *- *$//; s/  *$//' | head -40)
  exit 0
fi

times=()
for ((r = 1; r <= runs; ++r)); do
  dir="$scratch/run$r"
  mkdir "$dir"
  start=$(date +%s%N)
  status=0
  (cd "$dir" && "$bin" "$model" -oflx ecoli_start.flx > sqpfit.out 2> sqpfit.err) || status=$?
  end=$(date +%s%N)
  if [ "$status" != 0 ]; then
    echo "sqpfit_ecoli: run $r ended with exit status $status:"
    cat "$dir/sqpfit.err"
    exit 1
  fi
  t=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", (b - a) / 1e9 }')
  times+=("$t")
  echo "run $r: $t s wall"
done
median=$(printf '%s\n' "${times[@]}" | sort -g | awk '{ v[NR] = $1 } END {
  if (NR % 2) print v[(NR + 1) / 2]; else printf "%.3f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }')
echo "median of $runs runs: $median s wall"

last="$scratch/run$runs"
echo "trace of the last run: $(wc -c < "$last/sqpfit.out") bytes, $(grep -c '^EF: ' "$last/sqpfit.out") EF lines"
grep '^SQP status: ' "$last/sqpfit.out" || echo "no status line"
if grep -q 'testFluxConstrains failed' "$last/sqpfit.out"; then
  echo "the objective met points outside the flux inequalities:" \
    "$(grep -c 'testFluxConstrains failed' "$last/sqpfit.out")"
else
  echo "the objective met no point outside the flux inequalities"
fi
if [ -s "$last/sqpfit.err" ]; then
  echo "standard error:"
  cat "$last/sqpfit.err"
fi
