#!/usr/bin/env bash
# Builds the game and opens it in a window, on the level map.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target prickle
exec ./build/release/app/desktop/prickle "$@"
