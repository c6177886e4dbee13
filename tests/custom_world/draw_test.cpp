// Drawing the fluids: water as a bar as high as its trail, gas as a square tinted by its
// trail, additive, only near the miner and only inside the grid.
#include <gtest/gtest.h>

#include "custom_world/custom_fixture.h"
#include "platform/gfx.h"
#include "platform/gfx_internal.h"
#include "world/draw/world_draw.h"

namespace {

using namespace customtest;

uint32_t Back(int x, int y) { return plat::BackBuffer()[y * plat::kScreenWidth + x] & 0xFFFFFFu; }

TEST(FluidsDraw, WaterBarsAndGasSquares) {
  plat::ResetDrawState();
  plat::ClearToBlack();
  auto w = Room(10, 20, 12, 21);
  w->player->cellY = 20;
  fluidstate& f = F(*w);
  const auto at = [](int sx, int sy) { return geo::SubIndex(sx, sy); };
  f.water[at(41, 82)] = 1, f.waterTrail[at(41, 82)] = 8;
  f.water[at(42, 82)] = 1, f.waterTrail[at(42, 82)] = 3;  // a short bar at the sub-cell's foot
  f.water[at(43, 82)] = 1;                                  // not handled yet: no trail, not shown
  f.waterTrail[at(45, 81)] = 5, f.water[at(45, 82)] = 1, f.waterTrail[at(45, 82)] = 0;  // trail over water
  f.gasTrail[at(47, 83)] = 64;
  const int camX = 0, camY = 8 * 80;
  DrawFluids(*w, camX, camY);
  // Sub-row 82 starts at y 16 on screen.
  EXPECT_EQ(Back(330, 16), 0x004080u);
  EXPECT_EQ(Back(330, 23), 0x004080u);
  EXPECT_EQ(Back(338, 20), 0u);
  EXPECT_EQ(Back(338, 21), 0x004080u);
  EXPECT_EQ(Back(346, 20), 0u);
  EXPECT_EQ(Back(362, 10), 0u);        // sub-row 81: 8 - 5 = 3 pixels down its top is still empty
  EXPECT_EQ(Back(362, 13), 0x004080u);
  EXPECT_EQ(Back(378, 28), 0x008000u);  // gas: green 2 x 64
  const plat::gfx::DrawState& s = plat::gfx::State();
  EXPECT_EQ(s.blend, 1);
  EXPECT_EQ(s.scaleX, 1);
  EXPECT_EQ(s.scaleY, 1);
}

TEST(FluidsDraw, OnlyTheRowsNearTheMinerInsideTheGrid) {
  plat::ResetDrawState();
  plat::ClearToBlack();
  auto w = Room(10, 20, 12, 21);
  fluidstate& f = F(*w);
  f.gasTrail[geo::SubIndex(40, 4 * 11)] = 64;  // row 11: nine rows above the miner at 20
  w->player->cellY = 20;
  DrawFluids(*w, 0, 8 * 40);
  EXPECT_EQ(Back(322, 34), 0u);
  // At the bottom of the grid the window would reach past the last sub-row: the last
  // sub-cell is drawn, and nothing is read beyond it.
  f.gasTrail[geo::kSubCount - 1] = 64;
  w->player->cellY = 743;
  DrawFluids(*w, 8 * 127 - 600, 8 * 2975 - 400);
  EXPECT_EQ(Back(604, 404), 0x008000u);
}

}  // namespace
