// Water and gas: the cell block layout of the fills, the blocking rule and the two passes of
// a step, on small hand-carved custom worlds.
#include <gtest/gtest.h>

#include <climits>

#include "custom_world/custom_fixture.h"
#include "world/fluids.h"

namespace {

using namespace customtest;

TEST(Fluids, FillsUseTheCellBlockLayout) {
  auto w = Room(5, 10, 20, 40);
  FillCellWater(*w, 10, 20, 5);
  for (int sx = 40; sx <= 43; ++sx) EXPECT_EQ(WaterAt(*w, sx, 80), 1) << sx;
  EXPECT_EQ(WaterAt(*w, 40, 84), 1);
  for (int sx = 41; sx <= 43; ++sx) EXPECT_EQ(WaterAt(*w, sx, 84), 0) << sx;
  EXPECT_EQ(WaterAt(*w, 40, 81), 0);  // the row step is four sub-rows
  EXPECT_EQ(Total(F(*w).water), 5);

  struct Case {
    int n, expected;
  };
  for (const Case c : {Case{0, 0}, Case{1, 1}, Case{15, 15}, Case{16, 16}, Case{17, 16},
                       Case{-1, 16}, Case{INT_MIN, 16}, Case{INT_MAX, 16}}) {
    auto g = Room(5, 10, 20, 40);
    FillCellGas(*g, 12, 20, c.n);
    EXPECT_EQ(CountCellGas(*g, 12, 20), c.expected) << c.n;
    EXPECT_EQ(Total(F(*g).gas), c.expected) << c.n;
    ClearCellGas(*g, 12, 20);
    EXPECT_EQ(Total(F(*g).gas), 0) << c.n;
  }
}

TEST(Fluids, CellOperationsStayInsideTheGrid) {
  auto w = Room(1, 6, 30, 743);
  // The block of the last row reaches 12 sub-rows below the grid; columns past 31 do not exist.
  FillCellWater(*w, 30, 743, 16);
  EXPECT_EQ(Total(F(*w).water), 4);
  FillCellGas(*w, 32, 100, 16);
  FillCellGas(*w, -1, -3, 16);
  SeedCellGasTop(*w, 40, 5000);
  EXPECT_EQ(Total(F(*w).gas), 0);
  EXPECT_EQ(CountCellGas(*w, 31, 743), 0);
  EXPECT_EQ(ClearCellGas(*w, -100, INT_MAX), 0);
  for (auto [sx, sy] : {std::pair{-1, 0}, std::pair{128, 10}, std::pair{0, 2976}, std::pair{INT_MIN, INT_MIN}}) {
    EXPECT_EQ(WaterAt(*w, sx, sy), 0);
    EXPECT_EQ(GasAt(*w, sx, sy), 0);
  }
  EXPECT_EQ(WaterAtCell(*w, INT_MAX, INT_MAX, 1, 1), 0);
  // Steps over rows past both ends of the grid scan only its sub-rows.
  StepFluids(*w, -50, 5000);
  StepFluids(*w, INT_MIN / 2, INT_MAX / 2);
  EXPECT_EQ(Total(F(*w).water), 4);
}

TEST(Fluids, QueriesAnswerZeroOutsideCustomWorlds) {
  plat::SetRandomSeed(3);
  volcano normal(gamekind::kNormal, 0, -1);
  EXPECT_EQ(WaterAt(normal, 40, 80), 0);
  EXPECT_EQ(GasAtCell(normal, 10, 20, 1, 1), 0);
  EXPECT_EQ(CountCellGas(normal, 10, 20), 0);
  EXPECT_EQ(StepFluids(normal, 1, 30), 0);
  FillCellWater(normal, 10, 20, 16);  // no fluid grids: nothing to fill
  EXPECT_EQ(WaterAt(normal, 40, 80), 0);
}

TEST(Fluids, SetCellLavaLimits) {
  auto w = Room(1, 6, 30, 40);
  SetCellLava(*w, 16, 3, 200);  // above row 5
  SetCellLava(*w, 2, 5, 200);   // in the crater cone (row 5 < |2 - 16| div 2 + 1)
  SetCellLava(*w, 10, 20, 0);
  SetCellLava(*w, 11, 20, INT_MIN);
  int total = 0;
  for (size_t i = 0; i < w->lava.size(); ++i) total += w->lava.data()[i];
  EXPECT_EQ(total, 0);
  SetCellLava(*w, 2, 20, 900);
  for (int sy = 80; sy < 84; ++sy)
    for (int sx = 8; sx < 12; ++sx) EXPECT_EQ(w->lava(sx, sy), 255);
  EXPECT_EQ(w->lava(12, 80), 0);
  EXPECT_EQ(w->lava(8, 84), 0);
}

TEST(Fluids, BlockingRule) {
  auto w = Room(10, 20, 10, 20);  // one open cell at (10, 20); the rest solid dirt
  struct Case {
    int sx, sy, blocked;
    const char* what;
  };
  const Case cases[] = {
      {41, 81, 0, "inside the open cell"},
      {44, 81, 0, "left edge of the solid cell right of it"},
      {45, 81, 1, "inside that solid cell"},
      {39, 81, 0, "right edge of the solid cell left of it"},
      {41, 79, 0, "bottom edge of the solid cell above"},
      {41, 84, 0, "top edge of the solid cell below"},
      {48, 81, 1, "left edge facing a solid cell"},
      {64, 4, 1, "crater cone"},
      {-1, 81, 1, "left of the grid"},
      {41, -1, 1, "above the grid"},
      {128, 81, 1, "right of the grid"},
      {41, 2976, 1, "below the grid"},
  };
  for (const Case& c : cases) EXPECT_EQ(IsFluidBlocked(*w, c.sx, c.sy), c.blocked) << c.what;
}

TEST(Fluids, GasRisesInOneStepAndVanishesNearTheTop) {
  auto w = Room(10, 10, 10, 30);  // a shaft from row 10 down to row 30 under a solid roof
  Gas(*w, 41, 100) = 1;
  StepFluids(*w, 1, 40);
  // Up the whole shaft in one step, to the roof's bottom edge (free: it faces the shaft).
  int atRoof = 0;
  for (int sx = 40; sx <= 43; ++sx) atRoof += Gas(*w, sx, 39);
  EXPECT_EQ(atRoof, 1);
  EXPECT_EQ(Total(F(*w).gas), 1);

  // Rows 0 to 7 let gas escape: gas met there in the first pass vanishes, even gas that has
  // just risen into them.
  auto top = Room(10, 2, 12, 30);
  Gas(*top, 44, 20) = 1;  // cell row 5
  Gas(*top, 44, 60) = 1;  // cell row 15
  StepFluids(*top, 1, 40);
  EXPECT_EQ(Total(F(*top).gas), 0);
}

TEST(Fluids, CountDropsOnceTheBlockGasMoves) {
  auto w = Room(5, 10, 25, 40);
  FillCellGas(*w, 12, 20, 16);
  EXPECT_EQ(CountCellGas(*w, 12, 20), 16);
  StepFluids(*w, 4, 44);
  EXPECT_LT(CountCellGas(*w, 12, 20), 16);
  EXPECT_EQ(Total(F(*w).gas), 16);  // moved, not lost
}

TEST(Fluids, WaterQuenchesLava) {
  struct Case {
    int lava, lavaAfter, solidAfter;
  };
  for (const Case c : {Case{200, 72, 1}, Case{128, 0, 1}, Case{100, 0, 0}, Case{1, 0, 0}}) {
    auto w = Room(10, 20, 10, 21);
    Water(*w, 41, 80) = 1;
    w->lava(41, 81) = static_cast<uint8_t>(c.lava);
    StepFluids(*w, 19, 22);
    EXPECT_EQ(Total(F(*w).water), 0) << c.lava;
    EXPECT_EQ(w->lava(41, 81), c.lavaAfter) << c.lava;
    EXPECT_EQ(w->Cell(10, 20).solid, c.solidAfter) << c.lava;
  }
}

int RowWater(volcano& w, int sy, int* lastX = nullptr) {
  int n = 0;
  for (int sx = 0; sx < geo::kSubX; ++sx)
    if (Water(w, sx, sy)) {
      ++n;
      if (lastX) *lastX = sx;
    }
  return n;
}

TEST(Fluids, WaterFallsAndShutInWaterIsPushedUp) {
  auto w = Room(10, 20, 10, 22);
  Water(*w, 41, 80) = 1;
  StepFluids(*w, 19, 23);
  EXPECT_EQ(Water(*w, 41, 82), 1);  // one sub-row in each pass
  for (int i = 0; i < 10; ++i) StepFluids(*w, 19, 23);
  EXPECT_EQ(RowWater(*w, 92), 1);  // on the floor's top edge, which faces the open cell
  EXPECT_EQ(Total(F(*w).water), 1);

  for (size_t i = 0; i < F(*w).water.size(); ++i) F(*w).water.data()[i] = 0;
  w->Cell(10, 22).solid = 1;  // the cell closes over water inside it
  Water(*w, 41, 89) = 1;
  StepFluids(*w, 19, 23);
  EXPECT_EQ(RowWater(*w, 88), 1);  // pushed up to the closed cell's free top edge
  EXPECT_EQ(Total(F(*w).water), 1);
}

TEST(Fluids, StepsAlternateTheSideTriedFirst) {
  auto w = Room(5, 20, 20, 20);  // a corridor of cells 5..20 on a solid floor
  Water(*w, 50, 84) = 1;         // on the floor's top edge, both sides free
  EXPECT_EQ(F(*w).scanDirection, 1);
  StepFluids(*w, 19, 22);
  EXPECT_EQ(F(*w).scanDirection, -1);
  int x1 = -1, x2 = -1;
  ASSERT_EQ(RowWater(*w, 84, &x1), 1);
  EXPECT_LT(x1, 50);
  StepFluids(*w, 19, 22);
  EXPECT_EQ(F(*w).scanDirection, 1);
  ASSERT_EQ(RowWater(*w, 84, &x2), 1);
  EXPECT_GT(x2, x1);
}

TEST(Fluids, TrailsFadeWhereNoWaterIs) {
  auto w = Room(10, 20, 10, 21);
  Water(*w, 41, 80) = 1;
  Gas(*w, 42, 86) = 1;
  StepFluids(*w, 19, 22);
  // Remove the fluids; their trails stay and fade by one per step.
  for (size_t i = 0; i < F(*w).water.size(); ++i) F(*w).water.data()[i] = F(*w).gas.data()[i] = 0;
  EXPECT_EQ(F(*w).waterTrail[geo::SubIndex(41, 80)], 8);
  int gasTrails = 0;
  for (size_t i = 0; i < F(*w).gasTrail.size(); ++i) gasTrails += F(*w).gasTrail.data()[i] == 64;
  EXPECT_GT(gasTrails, 0);
  for (int step = 1; step <= 64; ++step) {
    StepFluids(*w, 19, 22);
    int water = 0, gas = 0;
    for (size_t i = 0; i < F(*w).gasTrail.size(); ++i) {
      water += F(*w).waterTrail.data()[i];
      gas += F(*w).gasTrail.data()[i] != 0;
    }
    if (step == 7) {
      EXPECT_GT(water, 0);
    } else if (step == 8) {
      EXPECT_EQ(water, 0);
    } else if (step == 63) {
      EXPECT_GT(gas, 0);
    } else if (step == 64) {
      EXPECT_EQ(gas, 0);
    }
  }
}

}  // namespace
