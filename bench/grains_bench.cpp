// Hard-mode ticks with grains pouring through the miner's window, and ticks of the
// iceruption spreading over the whole map in hard and normal worlds (target: at least 5,000
// ticks per second each).
// items_per_second is ticks per second.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/random.h"
#include "world/grains.h"
#include "world/iceruption.h"
#include "world/tick.h"
#include "world/volcano.h"

namespace {

// A world with the miner standing in the open at `row` or the first row below it that has
// room, wearing the hard hat so that pouring grains do not end the run.
std::unique_ptr<volcano> WorldWithMinerAt(int32_t seed, int hardMode, int row) {
  plat::SetRandomSeed(seed);
  auto w = std::make_unique<volcano>(0, hardMode, -1);
  w->Generate();
  w->items[7] = 1;
  for (int y = row; y < geo::kCellsY - 1; ++y)
    for (int x = 2; x < geo::kCellsX - 2; ++x)
      if (w->Cell(x, y).solid == 0 && w->Cell(x, y + 1).solid != 0) {
        w->player->cellX = x;
        w->player->cellY = y;
        return w;
      }
  return w;
}

std::unique_ptr<volcano> HardWorld(int32_t seed, int row) { return WorldWithMinerAt(seed, 1, row); }

// Fresh grains over every open cell a few rows above the miner, so the window never settles.
void Pour(volcano& w) {
  const int y = w.player->cellY - 6;
  for (int x = 1; x < geo::kCellsX - 1; ++x)
    if (w.Cell(x, y).solid == 0) w.FillGrains(x, y);
}

void BM_HardTickGrainsFalling(benchmark::State& state) {
  int32_t seed = 1;
  std::unique_ptr<volcano> w = HardWorld(seed, 96);
  long long n = 0;
  for (auto _ : state) {
    if (++n % 64 == 0 || w->player->endCause != 0) {
      state.PauseTiming();
      if (w->player->endCause != 0) w = HardWorld(++seed, 96);
      Pour(*w);
      state.ResumeTiming();
    }
    TickWorld(*w);
    TickTerrain(*w);
  }
  state.SetItemsProcessed(state.iterations());
}

// Ice seeded in bands down the whole map, the miner near the top; a new world once the ice
// has reached him.
std::unique_ptr<volcano> EruptingWorld(int32_t seed) {
  std::unique_ptr<volcano> w = HardWorld(seed, 4);
  const int row = w->player->cellY;
  for (int p = row; p < geo::kCellsY; p += 120) {
    w->player->cellY = p;
    StartIceruption(*w);
  }
  w->player->cellY = row;
  return w;
}

void BM_HardTickIceruption(benchmark::State& state) {
  int32_t seed = 1;
  std::unique_ptr<volcano> w = EruptingWorld(seed);
  for (auto _ : state) {
    if (w->player->endCause != 0 || w->ticks > 6000) {
      state.PauseTiming();
      w = EruptingWorld(++seed);
      state.ResumeTiming();
    }
    TickWorld(*w);
    TickTerrain(*w);
  }
  state.SetItemsProcessed(state.iterations());
}

// A normal run's iceruption as the miner sets it off, just below row 128: the ice is seeded
// below him and spreads over the map while he stands; a new world when it has reached him.
void BM_NormalTickIceruption(benchmark::State& state) {
  int32_t seed = 1;
  auto fresh = [&seed] {
    std::unique_ptr<volcano> w = WorldWithMinerAt(seed++, 0, 129);
    StartIceruption(*w);
    return w;
  };
  std::unique_ptr<volcano> w = fresh();
  for (auto _ : state) {
    if (w->player->endCause != 0 || w->ticks > 6000) {
      state.PauseTiming();
      w = fresh();
      state.ResumeTiming();
    }
    TickWorld(*w);
    TickTerrain(*w);
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_StepGrainsOnly(benchmark::State& state) {
  std::unique_ptr<volcano> w = HardWorld(1, 96);
  long long n = 0;
  for (auto _ : state) {
    if (++n % 64 == 0) {
      state.PauseTiming();
      Pour(*w);
      state.ResumeTiming();
    }
    w->ticks += 2;
    StepGrains(*w);
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_SpreadIceOnly(benchmark::State& state) {
  std::unique_ptr<volcano> w = EruptingWorld(1);
  long long n = 0;
  for (auto _ : state) {
    if (++n % 4000 == 0) {
      state.PauseTiming();
      w = EruptingWorld(1);
      state.ResumeTiming();
    }
    SpreadIce(*w);
  }
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_HardTickGrainsFalling)->MinTime(2.0);
BENCHMARK(BM_HardTickIceruption)->MinTime(2.0);
BENCHMARK(BM_NormalTickIceruption)->MinTime(2.0);
BENCHMARK(BM_StepGrainsOnly)->MinTime(1.0);
BENCHMARK(BM_SpreadIceOnly)->MinTime(1.0);

}  // namespace
