#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite. The argument picks the configuration:
# release (default), debug, clang (a debug build with clang) or asan (address and undefined-behaviour
# sanitizers).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-release}"
tools/setup.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset" -j "$(nproc)"
