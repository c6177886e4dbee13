#!/usr/bin/env bash
# Short libFuzzer runs of every target in tests/fuzz/*.cc: builds them with clang, address
# and undefined-behaviour sanitizers and coverage on the game's own code (build-fuzz), then
# runs each for about FUZZ_SECONDS (default 30), as many at once as there are cores.
# A target NAME.cc may have NAME.seeds beside it: one seed folder per line, relative to the
# repository root (missing folders are skipped). Exits non-zero if any target finds a fault.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
build="$root/build-fuzz"
seconds="${FUZZ_SECONDS:-30}"
ncores="$(nproc)"

shopt -s nullglob
sources=(tests/fuzz/*.cc)
if [ ${#sources[@]} -eq 0 ]; then
  echo "fuzz-smoke: no fuzz targets"
  exit 0
fi

# Coverage instrumentation for every library, not only the target file, so the fuzzer
# sees inside the decoders it drives.
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMZ_FUZZ=ON -DMZ_SANITIZE=ON -DMZ_BUILD_TESTS=OFF -DMZ_BUILD_BENCH=OFF \
  -DCMAKE_C_FLAGS=-fsanitize=fuzzer-no-link -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link \
  >/dev/null
targets=()
for src in "${sources[@]}"; do targets+=("fuzz_$(basename "$src" .cc)"); done
cmake --build "$build" -j"$ncores" --target "${targets[@]}"

mkdir -p "$build/corpus" "$build/artifacts" "$build/logs"
pids=()
names=()
run_one() {
  local name="$1" corpus="$build/corpus/$1" seeds=()
  mkdir -p "$corpus"
  if [ -f "tests/fuzz/$name.seeds" ]; then
    while IFS= read -r line; do
      [ -n "$line" ] && [ -d "$root/$line" ] && seeds+=("$root/$line")
    done < "tests/fuzz/$name.seeds"
  fi
  ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 \
    "$build/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/artifacts/$name-" \
    "$corpus" "${seeds[@]}" >"$build/logs/$name.log" 2>&1
}

status=0
for src in "${sources[@]}"; do
  name="$(basename "$src" .cc)"
  # Keep at most one run per core going.
  while [ "$(jobs -rp | wc -l)" -ge "$ncores" ]; do sleep 1; done
  echo "fuzz-smoke: $name for ${seconds}s"
  run_one "$name" &
  pids+=($!)
  names+=("$name")
done
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    echo "fuzz-smoke: ${names[$i]} ok ($(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' \
      "$build/logs/${names[$i]}.log" | grep -o '[0-9]*$' || echo '?') runs)"
  else
    status=1
    echo "fuzz-smoke: ${names[$i]} FAILED; log follows (artifacts in $build/artifacts)"
    tail -n 60 "$build/logs/${names[$i]}.log"
  fi
done
exit $status
