#!/usr/bin/env bash
# Every built-in replay still plays to the end pinned when it was recorded. When a change to
# the simulation moves one, record them again with scripts/record-demos.sh.
#   scripts/check-demos.sh path/to/magmorra-sim
set -euo pipefail
sim="$1"
ends="$(dirname "$0")/../tools/assetgen/data/replay_ends.txt"
status=0
while read -r name pinned; do
  # To the pinned tick: a recording cut short of the run's end stops there, as it was recorded
  # (played on, its masks would start over from the first).
  read -r _ _ tick _ <<<"$pinned"
  played="$("$sim" replay "incbin::$name" --ticks "$tick" | grep '^end ')"
  if [ "$played" != "$pinned" ]; then
    echo "$name plays to '$played', pinned '$pinned': run scripts/record-demos.sh"
    status=1
  fi
done < "$ends"
[ "$status" = 0 ] && echo "built-in replays end as recorded"
exit "$status"
