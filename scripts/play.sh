#!/usr/bin/env bash
# Builds the game on first use and plays it headless from the loading scene.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh default >/dev/null
exec build/default/bin/zandori play "$@"
