#!/usr/bin/env bash
# A bot's live run saved as a replay file (scrambled and plain) plays back headless to the
# same end line (tick, cause, score and world digest) and the same summary line; its masks
# saved part way play on in a live run to the same world.
#   scripts/replay-roundtrip.sh path/to/magmorra-sim
set -euo pipefail
sim="$(realpath "$1")"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
cd "$dir"
status=0
for args in "--seed 9 --kind normal --bot dig" "--seed 4 --kind hard --bot blaster" \
            "--seed 3 --kind challenge --bot random:3"; do
  for file in run.kvx run.dat; do
    # shellcheck disable=SC2086
    live="$("$sim" run $args --ticks 12000 --every 100000 --save-replay "$file" | grep -E '^(summary|end) ')"
    played="$("$sim" replay "$file" --summary | grep -E '^(summary|end) ')"
    if [ "$live" != "$played" ]; then
      echo "MISMATCH $args $file: live '$live' replay '$played'"
      status=1
    fi
  done
done
# The miner's trace (and the cave creature's) over a stretch of ticks, live and played back.
"$sim" run --seed 9 --kind normal --bot dig --ticks 3000 --every 100000 --save-replay trace.dat \
  --trace 2000:2040 | grep -E '^(trace|   creature) ' > live.trace
"$sim" replay trace.dat --trace 2000:2040 | grep -E '^(trace|   creature) ' > played.trace
if [ ! -s live.trace ] || ! cmp -s live.trace played.trace; then
  echo "MISMATCH trace lines of seed 9 live and played back"
  status=1
fi
# A run taken up part way: the masks a replay played up to a tick, fed to a live run, give
# the same world at that tick (how a demo is continued by hand).
"$sim" replay trace.dat --ticks 2500 --save-masks part.masks | grep '^end ' > part.played
"$sim" run --seed 9 --kind normal --masks part.masks --ticks 2500 --every 100000 | grep '^end ' > part.live
if [ ! -s part.played ] || ! cmp -s part.played part.live; then
  echo "MISMATCH seed 9 taken up at tick 2500 from its saved masks: $(cat part.live) against $(cat part.played)"
  status=1
fi
# A relay hands over on the tick it names: the dig bot's first 2500 ticks, then the masks the
# same run played after them, end as that run did.
"$sim" replay trace.dat --ticks 3000 --save-masks all.masks | grep '^end ' > all.played
awk -v skip=2500 '{ if (skip >= $1) { skip -= $1; next } print $1 - skip, $2; skip = 0 }' all.masks > rest.masks
"$sim" run --seed 9 --kind normal --bot "dig>2500>masks:rest.masks" --ticks 3000 --every 100000 \
  | grep '^end ' > all.relayed
if [ ! -s all.played ] || ! cmp -s all.played all.relayed; then
  echo "MISMATCH seed 9 relayed from the dig bot to its own masks at tick 2500: $(cat all.relayed) against $(cat all.played)"
  status=1
fi
# The text map shows the miner where the run has him.
read -r _ _ _ _ mx my _ < <("$sim" replay trace.dat --ticks 2500 --map 0:0 | grep '^map tick')
row="$("$sim" replay trace.dat --ticks 2500 --map "$my:$my" | grep -E "^ *$my ")"
if [ "${row:5+mx:1}" != "@" ]; then
  echo "MISMATCH the map row $my does not show the miner in column $mx: '$row'"
  status=1
fi
[ "$status" = 0 ] && echo "replay round trips agree"
exit "$status"
