// Small custom worlds for the tests: an empty definition (plain dirt, walls, start shaft) and
// helpers to carve rooms and read the fluid grids.
#pragma once
#include <memory>

#include "platform/random.h"
#include "world/custom_world.h"
#include "world/volcano.h"

namespace customtest {

inline customworlddef::Layer Layer() { return customworlddef::Layer{}; }

inline std::unique_ptr<volcano> Build(const customworlddef& def, int seed = 5) {
  plat::SetRandomSeed(seed);
  auto w = std::make_unique<volcano>(gamekind::kCustom, 0, -1);
  BuildCustomWorld(*w, def);
  return w;
}

// A custom world of plain solid dirt with an open room of cells x0..x1, y0..y1.
inline std::unique_ptr<volcano> Room(int x0, int y0, int x1, int y1) {
  auto w = Build(customworlddef{});
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) w->Cell(x, y).solid = 0;
  return w;
}

inline fluidstate& F(volcano& w) { return *FluidsOf(w); }
inline uint8_t& Water(volcano& w, int sx, int sy) { return F(w).water[geo::SubIndex(sx, sy)]; }
inline uint8_t& Gas(volcano& w, int sx, int sy) { return F(w).gas[geo::SubIndex(sx, sy)]; }

inline int Total(const Grid1<uint8_t, geo::kSubCount>& g) {
  int n = 0;
  for (size_t i = 0; i < g.size(); ++i) n += g.data()[i] != 0;
  return n;
}

}  // namespace customtest
