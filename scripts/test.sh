#!/usr/bin/env bash
# Builds the preset (default: "default") and runs the whole test suite, saying
# which stage runs. "tsan" builds the game's tests with ThreadSanitizer and runs
# them: that is where the ad network's own thread meets the game.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
./scripts/setup.sh "$preset"
if [ "$preset" = tsan ]; then
  echo "==> running test_game under ThreadSanitizer" >&2
  TSAN_OPTIONS="halt_on_error=1" build/tsan/bin/test_game
else
  echo "==> running every test ($preset)" >&2
  ctest --preset "$preset" -j "$(nproc)"
fi
