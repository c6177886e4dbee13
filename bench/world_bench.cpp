// Generating one world from a seed (target: under 20 ms).
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/random.h"
#include "world/volcano.h"

namespace {

// Seeds 1, 2, 3 and so on, one per iteration, so the time averages over many different worlds; the
// seed is set before the world is made, so its construction and Generate both follow it.
void GenerateWorld(benchmark::State& state, int gameKind, int hardMode) {
  int32_t seed = 1;
  for (auto _ : state) {
    plat::SetRandomSeed(seed++);
    auto world = std::make_unique<volcano>(gameKind, hardMode, -1);
    world->Generate();
    // Passing strength to DoNotOptimize keeps the generated world from being optimised away.
    benchmark::DoNotOptimize(world->strength);
  }
}

void BM_GenerateNormal(benchmark::State& state) { GenerateWorld(state, 0, 0); }
void BM_GenerateHard(benchmark::State& state) { GenerateWorld(state, 0, 1); }
void BM_GenerateChallenge(benchmark::State& state) { GenerateWorld(state, 1, 0); }

BENCHMARK(BM_GenerateNormal)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenerateHard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenerateChallenge)->Unit(benchmark::kMillisecond);

}  // namespace
