#!/usr/bin/env bash
# Plays bot runs of every kind live and then back from their recorded masks, under the address
# and undefined-behaviour sanitizers, and fails at the first checkpoint whose digest differs.
#   scripts/verify-sim.sh [BUILD_DIR]   (default build-asan; configured and built when missing)
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${1:-build-asan}"
jobs="$(nproc)"
if [ ! -x "$dir/magmorra-sim" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Debug -DMZ_SANITIZE=ON \
    -DMZ_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$dir" -j"$jobs" --target magmorra-sim >/dev/null

ticks=20000
# The planning player plays thousands of ticks ahead for every one it plays: a short run of it
# is enough to show its replay plays back, and a long one would take hours under the sanitizers.
plan_ticks=400
runs=()
for seed in 1 2147483646; do
  runs+=("--seed $seed --kind normal --bot dig" "--seed $seed --kind hard --bot dig"
         "--seed $seed --kind challenge --bot dig")
done
runs+=("--seed 31337 --kind normal --bot random:31337" "--seed 31337 --kind hard --bot random:31337")
# The grains bot with the rock burster wears the volcano down until the iceruption, then
# escapes; the challenge run ends in a death.
runs+=("--seed 1 --kind hard --start-item 8 --bot grains" "--seed 2 --kind challenge --bot grains")
runs+=("--seed 8 --kind hard --start-item 8 --bot dig" "--seed 10 --kind hard --start-item 20 --bot dig --key-layout 1")
# Every other registered bot (the groups' own) once, in hard mode.
for bot in $("$dir/magmorra-sim" bots | awk '{print $1}'); do
  case "$bot" in
    dig|random) ;;
    plan) runs+=("--seed 12 --kind normal --bot plan" "--seed 12 --kind challenge --bot plan:challenge") ;;
    # A relay hands over to the mask-file bot, here with no masks: the miner stands from then on.
    masks) runs+=("--seed 12 --kind hard --bot dig>1500>masks:/dev/null") ;;
    script) runs+=("--seed 12 --kind hard --bot dig>1500>script:tools/sim/scripts/sample.script") ;;
    # The search plays ahead on copies of the world: the live run and its playback must agree
    # all the same.
    reach) runs+=("--seed 12 --kind hard --bot dig>1500>reach:1,30,1,30,depth=3,beam=4,look=30") ;;
    *) runs+=("--seed 12 --kind hard --bot $bot") ;;
  esac
done

export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
failed=0
pids=()
logs=()
i=0
for run in "${runs[@]}"; do
  log="$(mktemp)"
  logs+=("$log")
  # shellcheck disable=SC2086
  run_ticks="$ticks" every=2000
  if [[ "$run" == *"--bot plan"* ]]; then run_ticks="$plan_ticks" every=100; fi
  ( "$dir/magmorra-sim" verify $run --ticks "$run_ticks" --every "$every" >"$log" 2>&1 ) &
  pids+=($!)
  i=$((i + 1))
  # at most $jobs at once
  if [ $((i % jobs)) = 0 ]; then wait "${pids[@]}" || true; pids=(); fi
done
wait "${pids[@]}" 2>/dev/null || true
for i in "${!runs[@]}"; do
  log="${logs[$i]}"
  if grep -q '^verify ok' "$log" && ! grep -qE 'ERROR: AddressSanitizer|runtime error' "$log"; then
    echo "ok: verify ${runs[$i]}: $(grep '^end ' "$log")"
  else
    echo "FAILED: verify ${runs[$i]}"
    tail -n 15 "$log"
    failed=1
  fi
  rm -f "$log"
done
# The tool itself: a playback changed after tick 1234 must fail, naming that tick.
if out="$("$dir/magmorra-sim" verify --seed 3 --bot dig --ticks 3000 --break-playback-at 1234 2>&1)"; then
  echo "FAILED: verify missed a changed playback"
  failed=1
elif ! grep -q 'mismatch at tick 1234 ' <<<"$out"; then
  echo "FAILED: verify named the wrong tick: $out"
  failed=1
fi
if [ "$failed" != 0 ]; then
  echo "verify-sim: a playback differs from its live run"
  exit 1
fi
echo "verify-sim: ${#runs[@]} runs of $ticks ticks ($plan_ticks for the planning player) replay exactly"
