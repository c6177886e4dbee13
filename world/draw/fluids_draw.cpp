// Water and gas of custom worlds near the miner, as additive squares.
#include <algorithm>

#include "platform/gfx.h"
#include "world/custom_world.h"
#include "world/draw/world_draw.h"
#include "world/volcano.h"

int DrawFluids(const volcano& w, int camX, int camY) {
  const fluidstate* f = FluidsOf(w);
  if (!f || !w.player) return 0;
  constexpr int kPerRow = 4 * geo::kSubX;  // sub-cells in one cell row
  const int row = w.player->cellY;
  // Near the bottom the window reaches past the last sub-row: only the grid is drawn.
  const int hi = std::min(std::max(kPerRow, kPerRow * (row + 8)), geo::kSubCount - 1);
  const int lo = std::max(kPerRow, kPerRow * (row - 8));
  plat::SetBlendMode(4);
  for (int i = hi; i >= lo; --i) {
    const int sy = i / geo::kSubX, sx = i % geo::kSubX;
    const int trail = f->waterTrail[i];
    if (f->water[i] != 0 || (trail != 0 && f->water[i + geo::kSubX] != 0)) {
      // Water not yet handled by a step has no trail and shows nothing.
      if (trail == 0) continue;
      plat::SetDrawColour(0, 64, 128);
      plat::SetDrawScale(8, static_cast<float>(trail));
      plat::FillRect(static_cast<float>(8 * sx - camX), static_cast<float>(8 * sy - camY + 8 - trail), 1, 1);
    } else if (f->gasTrail[i] != 0) {
      plat::SetDrawColour(0, 2 * f->gasTrail[i], 0);
      plat::SetDrawScale(8, 8);
      plat::FillRect(static_cast<float>(8 * sx - camX), static_cast<float>(8 * sy - camY), 1, 1);
    }
  }
  plat::SetDrawScale(1, 1);
  plat::SetBlendMode(1);
  return 0;
}
