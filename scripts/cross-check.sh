#!/usr/bin/env bash
# Generates worlds of every kind and plays bot runs with a g++ -O0 build and a clang -O2 build
# and fails if any summary or digest differs: the simulation must not depend on compiler or
# optimisation.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="$(nproc)"
common=(-DMZ_BUILD_TESTS=OFF -DMZ_BUILD_BENCH=OFF)

CC=gcc CXX=g++ cmake -S . -B build-gcc-O0 -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-O0 -g" -DCMAKE_C_FLAGS_DEBUG="-O0 -g" "${common[@]}" >/dev/null
cmake --build build-gcc-O0 -j"$jobs" --target magmorra-sim >/dev/null
CC=clang CXX=clang++ cmake -S . -B build-clang-O2 -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" "${common[@]}" >/dev/null
cmake --build build-clang-O2 -j"$jobs" --target magmorra-sim >/dev/null

runs=()
for seed in 1 2 777 12345 987654321 2147483646; do
  runs+=("--seed $seed --kind normal" "--seed $seed --kind challenge" "--seed $seed --kind hard")
done
for item in 1 6 7 8 9 19; do
  runs+=("--seed 4242 --kind hard --start-item $item")
done

failed=0
for run in "${runs[@]}"; do
  # shellcheck disable=SC2086
  a="$(build-gcc-O0/magmorra-sim generate $run)"
  # shellcheck disable=SC2086
  b="$(build-clang-O2/magmorra-sim generate $run)"
  if [ "$a" != "$b" ]; then
    echo "MISMATCH generate $run"
    echo "  g++ -O0:   ${a//$'\n'/ | }"
    echo "  clang -O2: ${b//$'\n'/ | }"
    failed=1
  else
    echo "same: generate $run: ${a##*digest }"
  fi
done

# Live runs of the bots: every checkpoint digest, the summary and the end must agree (the
# timing line is the only one allowed to differ).
sims=()
for seed in 3 4242 987654321; do
  sims+=("--seed $seed --kind normal --bot dig" "--seed $seed --kind hard --bot random:$seed"
         "--seed $seed --kind challenge --bot dig")
done
sims+=("--seed 99 --kind hard --start-item 8 --bot dig" "--seed 5 --kind normal --bot random:7 --key-layout 1")
for sim in "${sims[@]}"; do
  # shellcheck disable=SC2086
  a="$(build-gcc-O0/magmorra-sim run $sim --ticks 8000 --every 500 | grep -v '^ticks_per_second')"
  # shellcheck disable=SC2086
  b="$(build-clang-O2/magmorra-sim run $sim --ticks 8000 --every 500 | grep -v '^ticks_per_second')"
  if [ "$a" != "$b" ]; then
    echo "MISMATCH run $sim"
    diff <(echo "$a") <(echo "$b") | head -6
    failed=1
  else
    echo "same: run $sim: ${a##*digest }"
  fi
done
if [ "$failed" != 0 ]; then
  echo "cross-check: builds disagree"
  exit 1
fi
echo "cross-check: ${#runs[@]} worlds and ${#sims[@]} runs identical in g++ -O0 and clang -O2"
