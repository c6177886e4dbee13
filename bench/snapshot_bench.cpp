// Snapshot and restore of a whole world, what the planning player pays for every look-ahead
// (compare with the cost of a tick in tick_bench).
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/random.h"
#include "world/snapshot.h"
#include "world/tick.h"
#include "world/volcano.h"

namespace {

std::unique_ptr<volcano> RunningWorld() {
  plat::SetRandomSeed(3);
  auto w = std::make_unique<volcano>(0, 0, -1);
  w->Generate();
  for (int t = 0; t < 300; ++t) {
    TickWorld(*w);
    TickTerrain(*w);
  }
  return w;
}

void BM_SnapshotTake(benchmark::State& state) {
  const std::unique_ptr<volcano> w = RunningWorld();
  for (auto _ : state) {
    WorldSnapshot snap(*w);
    benchmark::DoNotOptimize(&snap);
  }
}

void BM_SnapshotRestore(benchmark::State& state) {
  const WorldSnapshot snap(*RunningWorld());
  for (auto _ : state) {
    std::unique_ptr<volcano> w = snap.Restore(NoWorldServices());
    benchmark::DoNotOptimize(w.get());
  }
}

// The planner's way: one scratch world restored again and again.
void BM_SnapshotRestoreInto(benchmark::State& state) {
  const WorldSnapshot snap(*RunningWorld());
  std::unique_ptr<volcano> w = snap.Restore(NoWorldServices());
  for (int t = 0; t < 100; ++t) {
    TickWorld(*w);
    TickTerrain(*w);
  }
  for (auto _ : state) {
    snap.RestoreInto(*w, NoWorldServices());
    benchmark::DoNotOptimize(w.get());
  }
}

BENCHMARK(BM_SnapshotTake);
BENCHMARK(BM_SnapshotRestore);
BENCHMARK(BM_SnapshotRestoreInto);

}  // namespace
