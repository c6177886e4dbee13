#!/usr/bin/env bash
# Records the built-in demos and the title replay from bot runs of our own simulation, and
# pins how each one ends. Run it again whenever a change to the simulation changes them:
#   scripts/record-demos.sh build/magmorra-sim            every replay of the table
#   scripts/record-demos.sh build/magmorra-sim demo_02    only these (the others keep their pins)
#   scripts/record-demos.sh --check build/magmorra-sim demo_01
#       records them again and fails unless each comes out byte for byte as the file in
#       tools/assetgen/data, ending as pinned; writes nothing (CI checks the table still
#       makes what is embedded)
# (tests/replays check that every built-in replay still ends as pinned here). The planning
# bot takes minutes per replay (up to a quarter of an hour for the longest); the replays are
# recorded side by side.
set -euo pipefail
cd "$(dirname "$0")/.."
check=0
if [ "${1:-}" = "--check" ]; then
  check=1
  shift
fi
sim="$(realpath "$1")"
shift
data=tools/assetgen/data
ends="$data/replay_ends.txt"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# name  kind  seed  ticks  bot[:options]   (demo_05 plays the challenge: its name alone
# selects the kind; a run that ends sooner stops being recorded at its end). A bot may be a
# relay, FIRST>TICKS>NEXT: e.g. plan:challenge>11400>masks:FILE ends a planner's run in the
# scripted masks of FILE (a path from the repository's top, e.g. tools/assetgen/data/...).
# In a longer chain each TICKS counts from where its own stage took over: in demo_01's,
# the fetch script plays 5,100 ticks from tick 5,600, handing over at tick 10,700.
records=(
  "REPLMAIN.dat normal 13 30000 plan:hurry=800"
  "demo_00.dat normal 8 20000 plan:hurry=800"
  "demo_01.dat normal 6178 40000 plan:goal-row=94,hurry=800>5600>script:tools/sim/scripts/fetch-6178.script>5100>plan:items=9,goal-row=100>4176>script:tools/sim/scripts/chest-6178.script>1314>plan:goal-row=100"
  "demo_02.dat normal 8 30000 plan:items=1+18,hurry=800"
  "demo_03.dat normal 118 30000 plan:hurry=800,items=1+7"
  "demo_04.dat normal 14 30000 plan:items=1+18+0,hurry=800,crush=1500000,crush-row=126,crush-to=134"
  "demo_05.dat challenge 44 40000 plan:challenge>12700>masks:tools/assetgen/data/demo_05_leap.masks>90>plan:challenge,drain=5000,lava-weight=4000,depth=3>1910>plan:challenge"
)
# demo_01: the creature's fork and the chest's staff are fetched by hand (the scripts' headers
# say how); the planner goes down to the lake, climbs back up by way of item 9 to the chest's
# level, and goes out through the exit.
# demo_05: at tick 12,700, on the first level's goal 7, the challenge planner stands walled in
# by lava at (18, 66), where its moves find no way on (left there, it would stand for two and a
# half minutes while goals 7 and 8 run out). Two scripted jumps (demo_05_leap.masks: up-right,
# right, up-left, left) take him to (18, 64); blasting to wear the volcano down (drain) opens a
# way on down, and from tick 14,700 the planner plays the goals again until the volcano gives
# out and the ice freezes him.

wanted() {  # true when no names were given, or this one was
  [ "$#" -eq 1 ] && return 0
  local name="$1" n
  shift
  for n in "$@"; do [ "$n" = "$name" ] || [ "$n.dat" = "$name" ] && return 0; done
  return 1
}

touch "$ends"
# The runs take minutes each: all of them at once, each on a core of its own.
pids=()
names=()
for r in "${records[@]}"; do
  read -r name kind seed ticks bot <<<"$r"
  wanted "$name" "$@" || continue
  # From the repository's top, so that a mask file named in the table is found there.
  ("$sim" run --seed "$seed" --kind "$kind" --bot "$bot" --ticks "$ticks" --every 100000000 \
     --save-replay "$tmp/$name" --short-plain 2>/dev/null | grep '^end ' > "$tmp/$name.end") &
  pids+=("$!")
  names+=("$name")
done
if [ "${#names[@]}" -eq 0 ]; then
  echo "record-demos: no replay of the table is called $*" >&2
  exit 1
fi
for i in "${!pids[@]}"; do
  wait "${pids[$i]}" || { echo "recording ${names[$i]} failed" >&2; exit 1; }
done
if [ "$check" = 1 ]; then
  status=0
  for name in "${names[@]}"; do
    pinned="$(grep "^$name " "$ends" || true)"
    made="$name $(cat "$tmp/$name.end")"
    if ! cmp -s "$tmp/$name" "$data/$name" || [ "$made" != "$pinned" ]; then
      echo "$name recorded again differs from the embedded one ('$made', pinned '$pinned')"
      status=1
    else
      echo "$name recorded again: the same bytes, $made"
    fi
  done
  exit "$status"
fi
for name in "${names[@]}"; do
  end="$(cat "$tmp/$name.end")"
  cp "$tmp/$name" "$data/$name"
  # The pinned ends keep the order of the table.
  {
    for o in "${records[@]}"; do
      read -r other _ <<<"$o"
      if [ "$other" = "$name" ]; then echo "$name $end"; else grep "^$other " "$ends" || true; fi
    done
  } > "$tmp/ends"
  cp "$tmp/ends" "$ends"
  echo "$name $end"
done
