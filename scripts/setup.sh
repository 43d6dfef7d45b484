#!/usr/bin/env bash
# Installs the Debian packages the build needs (once), configures the given
# preset (default: "default") on first use and builds it: every target, or only
# the targets named after the preset. Each stage says what it does on stderr.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
shift || true
targets=("$@")
stage() { echo "==> $*" >&2; }

packages=(cmake g++ make pkg-config libglm-dev libbullet-dev libsqlite3-dev nlohmann-json3-dev
          libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev zlib1g-dev
          libsdl2-dev libepoxy-dev libimgui-dev libstb-dev fonts-dejavu-core)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  stage "installing ${missing[*]}"
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
jobs=$(nproc)
if [ ! -f "build/$preset/CMakeCache.txt" ]; then
  stage "configuring build/$preset"
  cmake --preset "$preset" >/dev/null
fi
if [ ${#targets[@]} -gt 0 ]; then
  stage "building ${targets[*]} ($preset)"
  cmake --build --preset "$preset" -j "$jobs" --target "${targets[@]}"
else
  stage "building everything ($preset)"
  cmake --build --preset "$preset" -j "$jobs"
fi
