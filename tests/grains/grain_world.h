// The world of the grain, ice and challenge tests: plain solid earth everywhere and the miner
// at a chosen row.
#pragma once
#include <vector>

#include "support/sim_world.h"

namespace graintest {

struct World : simworld::SimWorld {
  explicit World(int gameKind = gamekind::kNormal, int hardMode = 1, int playerRow = 100)
      : SimWorld(1, gameKind, hardMode) {
    PlaceMiner(1, playerRow);
    AllGround();
  }

  uint8_t& G(int sx, int sy) { return w->grains[geo::SubIndex(sx, sy)]; }
  uint8_t& O(int sx, int sy) { return w->grainOccupancy[geo::SubIndex(sx, sy)]; }
  // Sub-columns holding a grain in sub-row sy, left to right.
  std::vector<int> GrainsInRow(int sy) {
    std::vector<int> out;
    for (int sx = 0; sx < geo::kSubX; ++sx)
      if (G(sx, sy) != 0) out.push_back(sx);
    return out;
  }
  int GrainCount() {
    int n = 0;
    for (size_t i = 0; i < w->grains.size(); ++i) n += w->grains.data()[i];
    return n;
  }
};

}  // namespace graintest
