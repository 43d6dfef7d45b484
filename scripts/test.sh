#!/usr/bin/env bash
# Builds the preset (default: "default") on first use and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
./scripts/setup.sh "$preset"
ctest --preset "$preset" -j "$(nproc)"
