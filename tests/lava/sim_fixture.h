// The world of the lava and explosion tests: solid rock everywhere (as a new world reads), the
// miner out of the way unless a test moves it, and an orbiter.
#pragma once
#include "support/sim_world.h"

namespace lavatest {

struct World : simworld::SimWorld {
  explicit World(int32_t seed = 1, int hardMode = 0) : SimWorld(seed, 0, hardMode) {
    PlaceMiner(1, 700);
    w->special = std::make_unique<special>();
    w->special->Reset();
  }
  uint8_t& L(int sx, int sy) { return w->lava(sx, sy); }
};

// The next unit draw of the generator, without taking it.
inline long double PeekUnit() {
  const int32_t s = plat::RandomState();
  const long double u = plat::RandomUnit();
  plat::SetRandomState(s);
  return u;
}

// The first seed from `from` on whose first unit draw satisfies pred.
template <class Pred>
int32_t SeedWhoseFirstDraw(Pred pred, int32_t from = 1) {
  for (int32_t seed = from;; ++seed) {
    plat::SetRandomSeed(seed);
    if (pred(plat::RandomUnit())) return seed;
  }
}

}  // namespace lavatest
