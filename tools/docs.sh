#!/usr/bin/env bash
# Writes docs/components.md again from the type registry, after a component or its fields change.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target tovek-play
build/release/apps/tovek-play --components > docs/components.md
echo "docs/components.md written"
