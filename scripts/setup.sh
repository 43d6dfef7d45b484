#!/usr/bin/env bash
# Installs the Debian packages the build needs (once) and configures and builds
# the given preset (default: "default").
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
packages=(cmake g++ make libglm-dev libbullet-dev libsqlite3-dev nlohmann-json3-dev
          libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
jobs=$(nproc)
[ ! -f "build/$preset/CMakeCache.txt" ] && cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$jobs"
