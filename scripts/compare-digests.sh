#!/usr/bin/env bash
# Plays the same spread of bot runs with two builds of magmorra-sim, a digest after every tick,
# and fails at the first run whose digests, summary or end differ. For changes that must leave
# the simulation bit-exact (speed work, clean-ups): build the reference from the base commit in
# a directory of its own, e.g.
#   git archive main | tar -x -C /tmp/ref && cmake -S /tmp/ref -B /tmp/ref/build \
#     -DCMAKE_BUILD_TYPE=Release && cmake --build /tmp/ref/build -j4 --target magmorra-sim
#   scripts/compare-digests.sh /tmp/ref/build/magmorra-sim build/magmorra-sim
# Options (environment): TICKS (default 20000), JOBS (default 4), QUICK=1 for a small spread.
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: $0 REFERENCE_SIM CANDIDATE_SIM" >&2
  exit 2
fi
ref="$1"
new="$2"
ticks="${TICKS:-20000}"
jobs="${JOBS:-4}"

runs=()
if [ "${QUICK:-0}" = 1 ]; then
  seeds=(1 2)
else
  seeds=(1 2 3 8 144 2147483646)
fi
for seed in "${seeds[@]}"; do
  for kind in normal hard challenge; do
    runs+=("--seed $seed --kind $kind --bot dig" "--seed $seed --kind $kind --bot random:$seed")
  done
  runs+=("--seed $seed --kind hard --bot grains" "--seed $seed --kind hard --bot blaster"
         "--seed $seed --kind normal --bot blaster:lava" "--seed $seed --kind challenge --bot grains")
done
# Runs that reach the iceruption, flood the view with lava or pile up grains, with start items
# that change the rules (burster, hard hat, jetpack, boots).
runs+=("--seed 1 --kind hard --start-item 8 --bot grains" "--seed 8 --kind hard --start-item 8 --bot dig"
       "--seed 10 --kind hard --start-item 20 --bot dig --key-layout 1"
       "--seed 4242 --kind hard --start-item 7 --bot grains" "--seed 4242 --kind hard --start-item 19 --bot grains"
       "--seed 77 --kind hard --start-item 8 --bot grains:stay" "--seed 5 --kind hard --start-item 1 --bot grains" "--seed 31337 --kind hard --bot random:31337"
       "--seed 9 --kind normal --bot blaster:lava" "--seed 12 --kind hard --bot blaster:lava")

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# Digests, summary and end of one run; the speed line differs from run to run.
play() { "$1" run $2 --ticks "$ticks" --every 1 | grep -v '^ticks_per_second'; }

compare() {
  local i="$1" run="$2"
  play "$ref" "$run" >"$work/$i.ref"
  play "$new" "$run" >"$work/$i.new"
  if ! cmp -s "$work/$i.ref" "$work/$i.new"; then
    echo "DIFFERS: $run"
    diff "$work/$i.ref" "$work/$i.new" | head -4
    return 1
  fi
  echo "same: $run ($(tail -1 "$work/$i.new"))"
  rm -f "$work/$i.ref" "$work/$i.new"
}

failed=0
i=0
for run in "${runs[@]}"; do
  i=$((i + 1))
  compare "$i" "$run" >"$work/$i.log" 2>&1 &
  if [ $((i % jobs)) -eq 0 ]; then wait || true; fi
done
wait || true
for j in $(seq 1 "$i"); do
  cat "$work/$j.log"
  grep -q '^DIFFERS' "$work/$j.log" && failed=1
done
if [ "$failed" -ne 0 ]; then
  echo "compare-digests: the two builds differ" >&2
  exit 1
fi
echo "compare-digests: ${#runs[@]} runs of $ticks ticks, every digest the same"
