#!/usr/bin/env bash
# Installs the Debian packages the toolkit builds and tests with, only those missing.
set -euo pipefail
packages=(g++ make cmake liblapack-dev libblas-dev libgtest-dev libgmock-dev libbenchmark-dev
          libsuitesparse-dev libnlopt-dev)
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
