#!/usr/bin/env bash
# Builds the preset (default: "default") on first use and runs the whole test suite.
# "tsan" builds the game's tests with ThreadSanitizer and runs them: that is
# where the ad network's own thread meets the game.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
./scripts/setup.sh "$preset"
if [ "$preset" = tsan ]; then
  TSAN_OPTIONS="halt_on_error=1" build/tsan/bin/test_game
else
  ctest --preset "$preset" -j "$(nproc)"
fi
