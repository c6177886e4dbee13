#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds the game and starts it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DMZ_BUILD_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)"
exec build/magmorra "$@"
