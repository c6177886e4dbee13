// Ticks per second with lava on the move (target: at least 5,000 on one core), and the flow
// passes alone. A hard world without a start item has a lava lake under its treasure chamber;
// lava poured into the chamber above the miner keeps falling, spreading and rising.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/random.h"
#include "world/lava_flow.h"
#include "world/tick.h"
#include "world/volcano.h"

namespace {

constexpr int kMinerX = 8, kMinerY = 186;

std::unique_ptr<volcano> LavaWorld() {
  plat::SetRandomSeed(4242);
  auto w = std::make_unique<volcano>(0, 1, -1);
  w->Generate();
  w->player->cellX = kMinerX;
  w->player->cellY = kMinerY;
  // A curtain of lava over the chamber, in view of the miner.
  for (int y = 176; y <= 178; ++y)
    for (int x = 1; x <= 30; ++x)
      if (!w->Cell(x, y).solid) w->FillLava(x, y, 100);
  return w;
}

// Full ticks (game tick and terrain step). The lava is poured again every 600 ticks, outside
// the timing, so it never settles; the miner may burn, and the world goes on ticking.
void BM_TicksWithActiveLava(benchmark::State& state) {
  auto w = LavaWorld();
  long long ticks = 0;
  for (auto _ : state) {
    TickWorld(*w);
    TickTerrain(*w);
    if (++ticks % 600 == 0) {
      state.PauseTiming();
      w = LavaWorld();
      state.ResumeTiming();
    }
  }
  state.counters["ticks_per_second"] =
      benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TicksWithActiveLava)->Unit(benchmark::kMicrosecond);

// The two lava passes of one terrain step over a full view window, without the rest.
void BM_LavaPassesOfOneTick(benchmark::State& state) {
  auto w = LavaWorld();
  long long ticks = 0;
  for (auto _ : state) {
    for (int y = kMinerY - 8; y <= kMinerY + 7; ++y) {
      if (y % 2 == 0) {
        for (int x = 0; x < 32; ++x) FlowLavaLeftToRight(*w, x, y);
      } else {
        for (int x = 31; x >= 0; --x) FlowLavaRightToLeft(*w, x, y);
      }
    }
    for (int y = kMinerY - 8; y <= kMinerY + 7; ++y)
      for (int x = 0; x <= 20; ++x) FlowLavaLeftToRight(*w, x, y);
    if (++ticks % 600 == 0) {
      state.PauseTiming();
      w = LavaWorld();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_LavaPassesOfOneTick)->Unit(benchmark::kMicrosecond);

}  // namespace
