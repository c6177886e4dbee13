#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds everything and runs every test headless.
#   ./test.sh          what CI runs: unit tests, the sanitizer build, the cross-compiler checks
#   ./test.sh --quick  only the Release build and its unit tests
set -euo pipefail
cd "$(dirname "$0")"
quick=0
[ "${1:-}" = "--quick" ] && quick=1

scripts/setup.sh
jobs="$(nproc)"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy MAGMORRA_HEADLESS=1

# The game folder, as the game chooses it (platform/game_folder.h).
game_folder() {
  if [ -n "${MAGMORRA_HOME:-}" ]; then echo "$MAGMORRA_HOME"
  elif [[ "${XDG_DATA_HOME:-}" == /* ]]; then echo "$XDG_DATA_HOME/magmorra"
  elif [[ "${HOME:-}" == /* ]]; then echo "$HOME/.local/share/magmorra"
  fi
}

# The player's settings and replays live in the game folder (older versions kept them in the
# build folder, where ctest runs): no test may write such a file in either place.
run_tests() {  # build folder
  local stamp written home
  stamp="$(mktemp)"
  home="$(game_folder)"
  ctest --test-dir "$1" --output-on-failure --no-tests=error -j"$jobs"
  written="$(find "$1" "$1/data" ${home:+"$home" "$home/data"} -maxdepth 1 -type f -newer "$stamp" \( -name '*.kvx' -o -name 'sfd.dat' \) 2>/dev/null || true)"
  rm -f "$stamp"
  if [ -n "$written" ]; then
    echo "tests wrote where the game keeps the player's files: $written" >&2
    return 1
  fi
}

echo "== Release build and unit tests"
# Tests on by name: ./run.sh configures the same build folder without them.
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DMZ_BUILD_TESTS=ON >/dev/null
cmake --build build -j"$jobs"
run_tests build

if [ "$quick" = 1 ]; then exit 0; fi

# The two quickest planner recordings, one normal run and the challenge: a change to the
# planning player or the tick that would make other replays than the embedded ones shows here.
echo "== The recording script still makes the built-in replays (demo_01, demo_05)"
scripts/record-demos.sh --check build/magmorra-sim demo_01 demo_05

echo "== Sanitizer build (clang, address + undefined) and unit tests"
CC=clang CXX=clang++ cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DMZ_SANITIZE=ON \
  -DMZ_BUILD_TESTS=ON -DMZ_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1 run_tests build-asan

if [ -x scripts/verify-sim.sh ]; then
  echo "== Simulation determinism (live runs against their playback, sanitizer build)"
  scripts/verify-sim.sh build-asan
fi
if [ -x scripts/cross-check.sh ]; then
  echo "== Cross-compiler determinism check"
  scripts/cross-check.sh
fi
if [ -x scripts/fuzz-smoke.sh ]; then
  echo "== Short fuzz runs"
  scripts/fuzz-smoke.sh
fi
echo "== All checks passed"
