#!/usr/bin/env bash
# Installs the Debian packages the toolkit builds and tests with, only those missing.
# With --fuzz also clang and its libFuzzer runtime, for `make fuzz` only.
set -euo pipefail
packages=(g++ make cmake liblapack-dev libblas-dev libgtest-dev libgmock-dev libbenchmark-dev
          libsuitesparse-dev libnlopt-dev)
if [ "${1:-}" = "--fuzz" ]; then packages+=(clang libclang-rt-dev); fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO=sudo
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
