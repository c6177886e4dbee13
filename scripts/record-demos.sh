#!/usr/bin/env bash
# Records the built-in demos and the title replay from bot runs of our own simulation, and
# pins how each one ends. Run it again whenever a change to the simulation changes them:
#   scripts/record-demos.sh build/magmorra-sim
# (tests/replays check that every built-in replay still ends as pinned here).
set -euo pipefail
cd "$(dirname "$0")/.."
sim="$(realpath "$1")"
data=tools/assetgen/data
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# name  kind  seed  bot    (demo_05 plays the challenge: its name alone selects the kind)
records=(
  "REPLMAIN.dat normal 12 dig"
  "demo_00.dat normal 6 dig"
  "demo_01.dat normal 2 dig"
  "demo_02.dat normal 3 dig"
  "demo_03.dat normal 5 dig"
  "demo_04.dat normal 11 dig"
  "demo_05.dat challenge 1 dig"
)
: > "$data/replay_ends.txt"
for r in "${records[@]}"; do
  read -r name kind seed bot <<<"$r"
  (cd "$tmp" && "$sim" run --seed "$seed" --kind "$kind" --bot "$bot" --ticks 20000 --every 1000000 \
     --save-replay "$name" --short-plain >/dev/null)
  cp "$tmp/$name" "$data/$name"
  end="$(cd "$tmp" && "$sim" run --seed "$seed" --kind "$kind" --bot "$bot" --ticks 20000 --every 1000000 | grep '^end ')"
  echo "$name $end" >> "$data/replay_ends.txt"
  echo "$name $end"
done
