#!/usr/bin/env bash
# A bot's live run saved as a replay file (scrambled and plain) plays back headless to the
# same end line (tick, cause, score and world digest) and the same summary line.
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
[ "$status" = 0 ] && echo "replay round trips agree"
exit "$status"
