#!/usr/bin/env bash
# Installs what the game needs, builds it in ./build and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh
cmake -S . -B build
cmake --build build -j2 --target orbitraid
exec ./build/orbitraid
