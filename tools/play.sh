#!/usr/bin/env bash
# Sets up, builds and runs tovek-play; arguments go to the program (default: the demo, headless).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target tovek-play
exec build/release/apps/tovek-play "$@"
