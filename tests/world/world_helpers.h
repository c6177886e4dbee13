// Shared helpers of the world tests.
#pragma once
#include <cstdint>
#include <memory>

#include "platform/random.h"
#include "world/volcano.h"

namespace worldtest {

// Number of unit draws (two generator updates each) that lead from state `from` to `to`;
// -1 when none up to the limit does.
inline int UnitDrawsBetween(int32_t from, int32_t to, int limit = 100000) {
  const int32_t saved = plat::RandomState();
  plat::SetRandomState(from);
  int n = -1;
  for (int i = 0; i <= limit; ++i) {
    if (plat::RandomState() == to) {
      n = i;
      break;
    }
    plat::RandomUnit();
  }
  plat::SetRandomState(saved);
  return n;
}

inline std::unique_ptr<volcano> Generated(int32_t seed, int gameKind, int hardMode,
                                          int startItem = -1) {
  plat::SetRandomSeed(seed);
  auto w = std::make_unique<volcano>(gameKind, hardMode, startItem);
  w->Generate();
  return w;
}

inline int CountObjects(const volcano& w, int kind) {
  int n = 0;
  for (int s = 0; s < geo::kObjectSlots; ++s)
    if (const obj* o = w.Object(s); o && o->kind == kind) ++n;
  return n;
}

}  // namespace worldtest
