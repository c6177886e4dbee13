// The world of the terrain, object and item tests: plain solid earth (no rock, no items) with
// the miner at (px, py) in an open cell, and kept sounds that get handles.
#pragma once
#include "support/sim_world.h"

namespace simtest {

struct World : simworld::SimWorld {
  explicit World(int px = 16, int py = 40, int hard = 0, int kind = 0, int startItem = -1)
      : SimWorld(99, kind, hard, startItem) {
    w->chosenStartItem = startItem;
    services.nextHandle = 1;
    AllGround();
    PlaceMiner(px, py);
    Open(px, py);
  }
};

}  // namespace simtest
