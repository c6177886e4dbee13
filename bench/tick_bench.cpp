// Game tick plus terrain step of a headless run with scripted keys (target: at least 5,000
// ticks per second, aim 20,000). items_per_second is ticks per second.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/random.h"
#include "world/input.h"
#include "world/tick.h"
#include "world/volcano.h"

namespace {

// Keys that dig down and sideways, held for spans; no sounds, no drawing.
class BenchKeys : public WorldServices {
 public:
  uint32_t state = 1;
  int span = 0;
  uint32_t keys = 0;
  void Next() {
    if (span-- > 0) return;
    state = state * 1664525u + 1013904223u;
    span = static_cast<int>(state >> 27);
    const uint32_t choices[] = {inputbit::kDown | inputbit::kDig, inputbit::kLeft | inputbit::kDig,
                                inputbit::kRight | inputbit::kDig, inputbit::kRight, inputbit::kLeft,
                                inputbit::kUp, inputbit::kDown | inputbit::kDig, 0};
    keys = choices[(state >> 8) % 8];
  }
  bool KeyHeld(int vk) override {
    switch (vk) {
      case vk::kLeft: return keys & inputbit::kLeft;
      case vk::kRight: return keys & inputbit::kRight;
      case vk::kUp: return keys & inputbit::kUp;
      case vk::kDown: return keys & inputbit::kDown;
      case vk::kSpace: return keys & inputbit::kDig;
      default: return false;
    }
  }
};

void TickRun(benchmark::State& state, int gameKind, int hardMode) {
  BenchKeys keys;
  int32_t seed = 1;
  std::unique_ptr<volcano> w;
  auto fresh = [&] {
    plat::SetRandomSeed(seed++);
    w = std::make_unique<volcano>(gameKind, hardMode, -1);
    w->Generate();
    w->services = &keys;
  };
  fresh();
  int afterEnd = 0;
  for (auto _ : state) {
    if (w->player->endCause == 0) keys.Next();
    TickWorld(*w);
    TickTerrain(*w);
    // A finished run goes on for a while (the world keeps ticking behind the end panel).
    if (w->player->endCause != 0 && ++afterEnd > 600) {
      state.PauseTiming();
      fresh();
      afterEnd = 0;
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_TickNormal(benchmark::State& state) { TickRun(state, 0, 0); }
void BM_TickHard(benchmark::State& state) { TickRun(state, 0, 1); }
void BM_TickChallenge(benchmark::State& state) { TickRun(state, 1, 0); }

BENCHMARK(BM_TickNormal)->MinTime(2.0);
BENCHMARK(BM_TickHard)->MinTime(2.0);
BENCHMARK(BM_TickChallenge)->MinTime(2.0);

}  // namespace
