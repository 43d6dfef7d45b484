#!/usr/bin/env bash
# Builds the game (only the `zandori` program) and plays it from the loading
# scene, in a window when there is a display. The build's progress goes to
# stderr, so what the game prints on stdout stays its own. Arguments go to
# `zandori play` (`--seconds 120`).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh default zandori >&2
echo "==> zandori play $*" >&2
exec build/default/bin/zandori play "$@"
