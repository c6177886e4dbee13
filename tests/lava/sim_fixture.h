// A small hand-built world for the lava and explosion tests: solid rock everywhere (as a new
// world reads), a miner, an orbiter, and services that record what the world asks for.
#pragma once
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/random.h"
#include "world/volcano.h"

namespace simtest {

struct RecordingServices : WorldServices {
  std::vector<std::pair<int, bool>> unlocks;
  std::vector<int> sounds;
  std::vector<int32_t> stopped;
  void PlaySound(int effect) override { sounds.push_back(effect); }
  void StopKeptSound(int32_t handle) override { stopped.push_back(handle); }
  void Unlock(const volcano&, int n, bool hardSet) override { unlocks.emplace_back(n, hardSet); }
  bool Unlocked(int n, bool hardSet) const {
    for (const auto& u : unlocks)
      if (u.first == n && u.second == hardSet) return true;
    return false;
  }
};

struct World {
  RecordingServices services;
  std::unique_ptr<volcano> w;

  explicit World(int32_t seed = 1, int hardMode = 0) {
    plat::SetRandomSeed(seed);
    w = std::make_unique<volcano>(0, hardMode, -1);
    w->services = &services;
    w->player = std::make_unique<player>();
    w->player->cellX = 1;  // out of the way unless a test moves it
    w->player->cellY = 700;
    w->special = std::make_unique<special>();
    w->special->Reset();
  }
  volcano& operator*() { return *w; }
  volcano* operator->() { return w.get(); }

  // Cells [x0, x1] x [y0, y1] become open ground (or ordinary solid ground).
  void Open(int x0, int y0, int x1, int y1) { Set(x0, y0, x1, y1, 0); }
  void Ground(int x0, int y0, int x1, int y1) { Set(x0, y0, x1, y1, 1); }
  uint8_t& L(int sx, int sy) { return w->lava(sx, sy); }

  int Spawn(int x, int y, int kind) { return w->SpawnObject(x, y, kind, 0); }
  int Count(int kind) const {
    int n = 0;
    for (int s = 0; s < geo::kObjectSlots; ++s)
      if (const obj* o = w->Object(s); o && o->kind == kind) ++n;
    return n;
  }

 private:
  void Set(int x0, int y0, int x1, int y1, uint8_t solid) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        dirt& c = w->Cell(x, y);
        c = dirt{};
        c.solid = solid;
      }
  }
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

}  // namespace simtest
