#!/usr/bin/env bash
# Plays one bot over a range of seeds, side by side, and prints one line per seed: how the run
# ended and its summary. The way to look for a new built-in replay: a seed whose line shows
# what the demo should (then put it in the table of scripts/record-demos.sh).
#   scripts/sweep-seeds.sh SIM KIND BOT FROM TO [TICKS]
#   e.g. scripts/sweep-seeds.sh build/magmorra-sim normal plan:items=1+18,hurry=800 1 40
#        | grep 'escaped 1'
# JOBS (default: the number of cores) sets how many runs go at once. Lines come out in seed
# order once all are done.
set -euo pipefail
if [ "$#" -lt 5 ]; then
  sed -n '2,9p' "$0" >&2
  exit 2
fi
sim="$(realpath "$1")"
kind="$2" bot="$3" from="$4" to="$5" ticks="${6:-30000}"
jobs="${JOBS:-$(nproc)}"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

one() {  # seed: writes its line to $tmp/SEED
  local out
  out="$("$sim" run --seed "$1" --kind "$kind" --bot "$bot" --ticks "$ticks" --every 100000000 \
    2>/dev/null | grep -E '^(end|summary) ' | tr '\n' ' ' || true)"
  echo "seed $1 ${out:-failed}" > "$tmp/$1"
}
export -f one
export sim kind bot ticks tmp
seq "$from" "$to" | xargs -P "$jobs" -I{} bash -c 'one {}'
for s in $(seq "$from" "$to"); do cat "$tmp/$s"; done
