#!/usr/bin/env bash
# The window's own tests (screenshots of the menu, the car selection, a mission,
# the drift garage and a drift race, checked for what they show), on a virtual X display drawn by Mesa's
# software renderer. Installs Xvfb and Mesa when they are missing; builds the
# preset (default: "default") first.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
./scripts/setup.sh "$preset"
packages=(xvfb xauth libgl1-mesa-dri libglx-mesa0)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
# Software rendering on every core the machine has; one screen big enough for
# any window the tests open.
LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1920x1080x24" \
  ctest --preset "$preset" -L window -j 1
