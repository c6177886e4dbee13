#include <gtest/gtest.h>

#include "lava/sim_fixture.h"
#include "world/items.h"
#include "world/lava_flow.h"
#include "world/world_helpers.h"

using lavatest::PeekUnit;
using lavatest::SeedWhoseFirstDraw;
using lavatest::World;
using worldtest::UnitDrawsBetween;

namespace {

constexpr int X = 10, Y = 20;  // the worked cell; its sub-cells start at (40, 80)
constexpr int SX = 4 * X, SY = 4 * Y;

int TotalLava(volcano& w) {
  int s = 0;
  for (size_t i = 0; i < w.lava.size(); ++i) s += w.lava.data()[i];
  return s;
}

}  // namespace

TEST(LavaFlow, SmallAmountsCostNoDrawOrOneDraw) {
  struct Case { int v, draws, below; };
  // 1..3 never move and cost nothing; 4..7 may fall (a quarter) but their shares are too
  // small to spread, and each costs one draw.
  const Case cases[] = {{1, 0, 0}, {3, 0, 0}, {4, 1, 1}, {7, 1, 1}};
  for (const Case& c : cases) {
    World t;
    t.Open(X - 1, Y - 1, X + 1, Y + 1);
    t.L(SX + 1, SY + 1) = static_cast<uint8_t>(c.v);
    const int32_t before = plat::RandomState();
    FlowLavaLeftToRight(*t, X, Y);
    EXPECT_EQ(UnitDrawsBetween(before, plat::RandomState()), c.draws) << c.v;
    EXPECT_EQ(t.L(SX + 1, SY + 2), c.below) << c.v;
    EXPECT_EQ(t.L(SX, SY + 1) + t.L(SX + 2, SY + 1), 0) << c.v;
    EXPECT_EQ(TotalLava(*t), c.v) << c.v;
  }
}

TEST(LavaFlow, FallIsAQuarterLimitedByRoomBelow) {
  struct Case { int v, below, belowAfter; };
  const Case cases[] = {{255, 0, 63}, {255, 255, 255}, {255, 200, 227}, {100, 0, 25}};
  for (const Case& c : cases) {
    World t;
    t.Open(X - 1, Y - 1, X + 1, Y + 1);
    // The bottom sub-row: the sub-cell below belongs to the next cell, not worked in this pass.
    t.L(SX + 1, SY + 3) = static_cast<uint8_t>(c.v);
    t.L(SX + 1, SY + 4) = static_cast<uint8_t>(c.below);
    FlowLavaLeftToRight(*t, X, Y);
    EXPECT_EQ(t.L(SX + 1, SY + 4), c.belowAfter) << c.v << " over " << c.below;
    EXPECT_EQ(TotalLava(*t), c.v + c.below);
  }
}

TEST(LavaFlow, SidewaysSharesFollowThePassDirection) {
  // Nothing can fall (the row below is the bottom edge row of a cell standing on solid ground);
  // the right neighbour of the cell is solid, so the last sub-column takes nothing.
  struct Case { bool leftToRight; int v, left, right, left2; };
  const Case cases[] = {
      {true, 200, 25, 25, 0},  // 25 to the left, then 25 to the right: 150 before the rise
      {true, 199, 24, 25, 0},  // odd: the smaller share goes first
      {false, 199, 25, 24, 0},
  };
  for (const Case& c : cases) {
    const int32_t seed = SeedWhoseFirstDraw([](long double u) { return u >= 0.125L; });
    World t(seed);
    t.Open(X, Y, X, Y);  // neighbours all solid
    plat::SetRandomSeed(seed);
    ASSERT_GE(PeekUnit(), 0.125L);
    t.L(SX + 1, SY + 2) = static_cast<uint8_t>(c.v);
    if (c.leftToRight)
      FlowLavaLeftToRight(*t, X, Y);
    else
      FlowLavaRightToLeft(*t, X, Y);
    EXPECT_EQ(t.L(SX, SY + 2), c.left) << c.v;
    EXPECT_EQ(t.L(SX + 2, SY + 2), c.right) << c.v;
    EXPECT_EQ(t.L(SX + 1, SY + 2), c.v - c.left - c.right) << c.v;
    EXPECT_EQ(t.L(SX + 1, SY + 3), 0) << "fell into a bottom edge row over solid ground";
    EXPECT_EQ(t.L(SX + 3, SY + 2), 0) << "entered a right edge column beside solid ground";
    EXPECT_EQ(TotalLava(*t), c.v);
  }
}

TEST(LavaFlow, CanLavaEnterJudgesTheEdgesByTheNeighbours) {
  World t;
  t.Open(X, Y, X, Y);
  struct Case { bool rightSolid, belowSolid; int sx, sy, can; };
  const Case cases[] = {
      {true, true, SX, SY, 1},
      {true, false, SX + 3, SY, 0},          // right edge column beside solid
      {false, true, SX + 3, SY, 1},
      {false, true, SX + 1, SY + 3, 0},      // bottom edge row over solid
      {true, false, SX + 1, SY + 3, 1},
      {false, true, SX + 3, SY + 3, 1},      // the corner goes by the right neighbour only
      {true, false, SX + 3, SY + 3, 0},
      {false, false, SX - 1, SY, 0},         // a solid cell
  };
  for (const Case& c : cases) {
    t->Cell(X + 1, Y).solid = c.rightSolid;
    t->Cell(X, Y + 1).solid = c.belowSolid;
    EXPECT_EQ(CanLavaEnter(*t, c.sx, c.sy), c.can) << c.sx << "," << c.sy;
  }
  // Outside the grid is solid rock.
  EXPECT_EQ(CanLavaEnter(*t, -1, 10), 0);
  EXPECT_EQ(CanLavaEnter(*t, 10, geo::kSubY), 0);
}

TEST(LavaFlow, RiseLiftsIntoASolidCellAbove) {
  const int32_t seed = SeedWhoseFirstDraw([](long double u) { return u < 0.125L; });
  World t(seed);
  t.Open(X, Y, X, Y + 1);
  plat::SetRandomSeed(seed);
  // The first worked sub-cell: its left is solid, its right and below are full (no room), so
  // only the rise can move it, and the first draw is below 0.125.
  t.L(SX, SY) = 200;
  t.L(SX + 1, SY) = 255;
  t.L(SX, SY + 1) = 255;
  FlowLavaLeftToRight(*t, X, Y);
  EXPECT_EQ(t.L(SX, SY - 1), 127);  // room of an empty sub-cell
  EXPECT_EQ(t->Cell(X, Y - 1).solid, 1);
}

TEST(LavaFlow, BorderCellsNeverFlowNorDraw) {
  World t;
  const int cells[][2] = {{0, 20}, {31, 20}, {10, 0}, {10, 743}, {-1, 20}, {10, 744}};
  for (const auto& c : cells) {
    t->Cell(c[0], c[1]).solid = 0;
    const int sx = 4 * c[0] + 1, sy = 4 * c[1] + 1;
    if (geo::SubInside(sx, sy)) t.L(sx, sy) = 200;
    const int32_t before = plat::RandomState();
    FlowLavaLeftToRight(*t, c[0], c[1]);
    FlowLavaRightToLeft(*t, c[0], c[1]);
    EXPECT_EQ(plat::RandomState(), before) << c[0] << "," << c[1];
    if (geo::SubInside(sx, sy)) {
      EXPECT_EQ(t.L(sx, sy), 200) << c[0] << "," << c[1];
    }
  }
}

TEST(LavaFlow, AFullPoolKeepsItsLavaOverManyPasses) {
  // Flow moves lava, never makes or loses it, and never overflows a byte.
  World t(7);
  t.Open(5, 30, 26, 40);
  for (int y = 30; y <= 33; ++y)
    for (int x = 5; x <= 26; ++x) t->FillLava(x, y, 100);
  const int total = TotalLava(*t);
  for (int pass = 0; pass < 200; ++pass)
    for (int y = 30; y <= 40; ++y)
      for (int x = 0; x < 32; ++x) {
        if (pass % 2) {
          FlowLavaLeftToRight(*t, x, y);
        } else {
          FlowLavaRightToLeft(*t, 31 - x, y);
        }
      }
  EXPECT_EQ(TotalLava(*t), total);
  int bottom = 0;
  for (int x = 5; x <= 26; ++x) bottom += SumCellLava(*t, x, 40, 1);
  EXPECT_GT(bottom, 0) << "the pool never reached the floor";
}

TEST(SwapCellLava, ExchangesTwentySubCellsAndLosesNothingAtTheWall) {
  World t;
  for (int j = 0; j < 4; ++j)
    for (int i = -2; i < 4; ++i) {
      t.L(SX + i, SY + j) = static_cast<uint8_t>(10 + 6 * j + i);
      t.L(SX + i, SY + 4 + j) = static_cast<uint8_t>(100 + 6 * j + i);
    }
  SwapCellLava(*t, X, Y, X, Y + 1);
  for (int j = 0; j < 4; ++j) {
    for (int i = -1; i < 4; ++i) {
      EXPECT_EQ(t.L(SX + i, SY + j), 100 + 6 * j + i);
      EXPECT_EQ(t.L(SX + i, SY + 4 + j), 10 + 6 * j + i);
    }
    // The second sub-column to the left is not carried.
    EXPECT_EQ(t.L(SX - 2, SY + j), 10 + 6 * j - 2);
  }

  // Column 0 carries sub-column -1, which does not exist: the rest swaps, nothing is lost.
  World u;
  for (int j = 0; j < 8; ++j)
    for (int i = 0; i < 4; ++i) u.L(i, SY + j) = static_cast<uint8_t>(j < 4 ? 1 : 2);
  SwapCellLava(*u, 0, Y, 0, Y + 1);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(u.L(i, SY), 2);
    EXPECT_EQ(u.L(i, SY + 4), 1);
  }
  EXPECT_EQ(TotalLava(*u), 16 * 3);
}

TEST(SumCellLava, MeasuresTheLeftThreeSubColumnsAndActsOnTheMiner) {
  struct Case { int perSubCell; int sum, heat, deadly, bath; };
  const Case cases[] = {
      {0, 0, 0, 0, 0},   {1, 12, 1, 0, 0},     {4, 48, 1, 0, 0},       {5, 60, 2, 0, 0},
      {16, 192, 2, 0, 0}, {17, 204, 2, 1, 0},  {250, 3000, 2, 1, 1},   {255, 3060, 2, 1, 1},
  };
  for (const Case& c : cases) {
    for (int quiet : {1, 0}) {
      World t;
      t->player->cellX = X;
      t->player->cellY = Y;
      t->player->idleCountdown = 7;
      for (int j = 0; j < 4; ++j) {
        for (int i = 0; i < 3; ++i) t.L(SX + i, SY + j) = static_cast<uint8_t>(c.perSubCell);
        t.L(SX + 3, SY + j) = 255;  // the fourth sub-column never counts
      }
      EXPECT_EQ(SumCellLava(*t, X, Y, quiet), c.sum);
      EXPECT_EQ(IsLavaDeadly(*t, X, Y), c.deadly) << c.sum;
      if (quiet) {
        EXPECT_EQ(t->player->heatLevel, 0);
        EXPECT_EQ(t->player->endCause, 0);
        EXPECT_EQ(t->lavaBath, 0);
      } else {
        EXPECT_EQ(t->player->heatLevel, c.heat) << c.sum;
        EXPECT_EQ(t->player->idleCountdown, c.heat != 0 ? 25 : 7) << c.sum;
        EXPECT_EQ(t->player->endCause, c.deadly ? endcause::kBurnt : 0) << c.sum;
        EXPECT_EQ(t->lavaBath, c.bath) << c.sum;
      }
    }
  }
}

TEST(SumCellLava, DeathInLavaDoesNotOverrideAnEarlierEnd) {
  World t;
  t->player->cellX = X;
  t->player->cellY = Y;
  t->player->endCause = endcause::kCrushed;
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 3; ++i) t.L(SX + i, SY + j) = 255;
  SumCellLava(*t, X, Y, 0);
  EXPECT_EQ(t->player->endCause, endcause::kCrushed);
}
