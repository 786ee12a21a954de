#!/usr/bin/env bash
# The cost of the whole linstat process on long chains of reactions:
#
#   bench/linstat_chain.sh [BUILD_DIR [N ...]]     (default: build 249 499 999 1999)
#
# For each N, the chain of N reactions that bench/chainmodel.sh writes is run
# as `linstat chainN.ftbl -s 0` in a fresh scratch folder under $TMPDIR (the
# model build, the statistics, every printed matrix: the trace on standard
# output goes to a file there, as the result files do). GNU time gives the CPU
# time of the process (user and system) and its peak resident memory. One line
# per N: reactions, CPU seconds (user + system), of which user, wall seconds,
# peak memory in MB, the exit status and the bytes the run wrote. To compare
# two builds, run it with each build folder; wall times depend on the load of
# the machine, CPU times less so.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
builddir=${1:-build}
shift || true
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(249 499 999 1999)

bin=$(realpath "$builddir/linstat/linstat" 2>/dev/null || true)
if [ -z "$bin" ] || [ ! -x "$bin" ]; then
  echo "linstat_chain: no linstat in $builddir (build it first: cmake --build $builddir --target linstat)"
  exit 1
fi
if [ ! -x /usr/bin/time ]; then
  echo "linstat_chain: GNU time (/usr/bin/time) is needed"
  exit 1
fi

scratch=$(mktemp -d "${TMPDIR:-/tmp}/linstat-bench.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

printf '%9s %9s %9s %9s %9s %6s %12s\n' reactions "cpu s" "user s" "wall s" "peak MB" status bytes
for n in "${sizes[@]}"; do
  dir="$scratch/chain$n"
  mkdir "$dir"
  "$root/bench/chainmodel.sh" "$n" > "$dir/chain$n.ftbl"
  status=0
  (cd "$dir" && /usr/bin/time -f '%U %S %e %M' -o time.txt "$bin" "chain$n.ftbl" -s 0 \
    > linstat.out 2> linstat.err) || status=$?
  read -r user sys wall kb < <(tail -n 1 "$dir/time.txt")
  bytes=$(find "$dir" -type f ! -name time.txt ! -name "chain$n.ftbl" -printf '%s\n' |
    awk '{ s += $1 } END { print s }')
  awk -v n="$n" -v u="$user" -v s="$sys" -v w="$wall" -v kb="$kb" -v st="$status" -v b="$bytes" \
    'BEGIN { printf "%9d %9.2f %9.2f %9.2f %9.0f %6d %12d\n", n, u + s, u, w, kb / 1024, st, b }'
  if [ -s "$dir/linstat.err" ]; then
    echo "standard error of the run on $n reactions:"
    cat "$dir/linstat.err"
  fi
  rm -rf "$dir"
done
