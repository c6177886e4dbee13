#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "tests/grains/grain_world.h"
#include "world/custom_world.h"
#include "world/draw/world_draw.h"
#include "world/grains.h"
#include "world/iceruption.h"

using graintest::World;

TEST(Ice, SharesOfOpenSolidAndCustomCells) {
  struct Case { int ice; bool blocked, item16; int share; };
  const Case cases[] = {
      {47, false, false, 0},      {48, false, false, 1},      {65535, false, false, 1365},
      {65535, true, false, 455},  {65535, true, true, 227},   {65535, false, true, 1365},
      {143, true, false, 0},      {144, true, false, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IceShare(c.ice, c.blocked, c.item16), c.share) << c.ice << " " << c.blocked << " " << c.item16;
  EXPECT_EQ(CustomIceShare(65535, 192), 341);
  EXPECT_EQ(CustomIceShare(65535, 0), 0);  // a file's divisor of 0 gives nothing
  EXPECT_EQ(CustomIceShare(65535, -5), 0);
}

TEST(Ice, StartFreezesTheBandBelowTheMinerEveryCall) {
  World t(gamekind::kNormal, 0, 100);
  StartIceruption(*t);
  EXPECT_EQ(t->erupting, 1);
  for (int y = 130; y <= 145; ++y)
    for (int x = 0; x < geo::kCellsX; ++x) {
      const bool band = y >= 133 && y <= 142 && x >= 1 && x <= 30;
      EXPECT_EQ(t->Cell(x, y).ice, band ? 65535 : 0) << x << "," << y;
    }
  t->player->cellY = 300;
  StartIceruption(*t);  // no test of `erupting`: a second band
  EXPECT_EQ(t->Cell(15, 335).ice, 65535);

  // Near the bottom only the rows that exist freeze.
  World low(gamekind::kNormal, 0, 705);
  StartIceruption(*low);
  EXPECT_EQ(low->Cell(1, 737).ice, 0);
  EXPECT_EQ(low->Cell(1, 738).ice, 65535);
  EXPECT_EQ(low->Cell(30, geo::kCellsY - 1).ice, 65535);
  World lower(gamekind::kNormal, 0, geo::kCellsY - 1);
  StartIceruption(*lower);
  EXPECT_EQ(lower->erupting, 1);
}

TEST(Ice, SpreadCopiesOutwardInScanOrder) {
  World t(gamekind::kNormal, 0, 100);
  t.Open(1, 1, 30, 20);
  t->Cell(5, 5).ice = 65535;
  SpreadIce(*t);
  // The grid changes in place: cells worked after the source pass on what they just got.
  struct Case { int x, y, ice; };
  const Case cases[] = {
      {5, 5, 65535},                // the source keeps its ice
      {4, 5, 1365}, {5, 4, 1365},   // worked before the source: they only receive
      {6, 5, 1366}, {5, 6, 1366},   // 1365, then 1 back from (6, 6)
      {7, 5, 28},   {6, 4, 28},     // 1365 div 48 from (6, 5)
      {4, 6, 28},   {5, 7, 28},     // from (5, 6)
      {6, 6, 56},                   // from (6, 5) and (5, 6)
      {7, 6, 1},    {6, 7, 1},      // 56 div 48 from (6, 6)
      {3, 5, 0},    {5, 3, 0},    {7, 7, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(t->Cell(c.x, c.y).ice, c.ice) << c.x << "," << c.y;
  EXPECT_EQ(t->Cell(6, 6).light, 0);
  EXPECT_EQ(t->Cell(4, 5).light, 1365 / 256);  // frozen cells glow
}

TEST(Ice, SolidAndGrainFilledCellsGiveLess) {
  struct Case { bool solid, grainFilled, item16; int given; };
  const Case cases[] = {
      {false, false, false, 1365}, {true, false, false, 455}, {true, false, true, 227},
      {false, true, false, 455},   {false, true, true, 227},
  };
  for (const Case& c : cases) {
    World t(gamekind::kNormal, 1, 100);
    t.Open(1, 1, 30, 20);
    if (c.solid) t.Ground(10, 10, 10, 10);
    if (c.grainFilled)
      for (int k = 0; k < 13; ++k) t.O(40 + k % 4, 40 + k / 4) = 1;
    if (c.item16) t->items[16] = 1;
    t->Cell(10, 10).ice = 65535;
    SpreadIce(*t);
    EXPECT_EQ(t->Cell(9, 10).ice, c.given) << c.solid << c.grainFilled << c.item16;
  }
}

TEST(Ice, FullCellSettlesOnceAllNeighboursOverflow) {
  World t(gamekind::kNormal, 0, 100);
  t.Open(1, 1, 30, 20);
  for (auto [x, y] : {std::pair{10, 10}, {11, 10}, {9, 10}, {10, 11}, {10, 9}}) t->Cell(x, y).ice = 65535;
  SpreadIce(*t);
  EXPECT_EQ(t->Cell(10, 10).iceSettled, 1);
  EXPECT_EQ(t->Cell(10, 9).iceSettled, 0);  // its other neighbours were not full

  // A settled cell gives nothing any more.
  World s(gamekind::kNormal, 0, 100);
  s.Open(1, 1, 30, 20);
  s->Cell(20, 15).ice = 65535;
  s->Cell(20, 15).iceSettled = 1;
  SpreadIce(*s);
  EXPECT_EQ(s->Cell(21, 15).ice, 0);
}

TEST(Ice, BorderCellsReceiveButNeverGive) {
  World t(gamekind::kNormal, 0, 100);
  t.Open(1, 1, 30, 20);
  t->Cell(0, 10).ice = 65535;
  t->Cell(10, 0).ice = 65535;
  t->Cell(30, 12).ice = 65535;
  SpreadIce(*t);
  EXPECT_EQ(t->Cell(1, 10).ice, 0);
  EXPECT_EQ(t->Cell(10, 1).ice, 0);
  EXPECT_EQ(t->Cell(31, 12).ice, 1365);
  EXPECT_EQ(t->Cell(31, 11).ice, 0);  // (30, 11) was worked before it got ice
}

// A full cell settles only when each neighbour overflowed, which a share of 0 never does: a
// custom divisor too large for any share, or one of 0 or less, which spreads nothing at all.
TEST(Ice, ShareOfZeroNeverSettlesAFullCell) {
  for (int divisor : {48, 70000, 0, -4}) {
    World t(gamekind::kCustom, 0, 100);
    t->custom = std::make_unique<customworld>();
    t->custom->iceDivisorOpen = divisor;
    t.Open(1, 1, 30, 20);
    for (auto [x, y] : {std::pair{10, 10}, {11, 10}, {9, 10}, {10, 11}, {10, 9}}) t->Cell(x, y).ice = 65535;
    t->Cell(20, 15).ice = 65535;
    SpreadIce(*t);
    const bool gives = divisor == 48;
    EXPECT_EQ(t->Cell(10, 10).iceSettled, gives ? 1 : 0) << divisor;
    EXPECT_EQ(t->Cell(19, 15).ice, gives ? 65535 / 48 : 0) << divisor;  // worked before the source
  }
}

TEST(Ice, MinimapMarksCellsAboveHalfFrozenOnceErupting) {
  World t(gamekind::kNormal, 0, 100);
  t->minimapImage.Create();
  for (auto [x, ice] : {std::pair{5, 32768}, {6, 32769}, {7, 65535}, {0, 65535}}) t->Cell(x, 50).ice = ice;
  PaintIceOnMap(*t);
  for (int x : {5, 6, 7, 0}) EXPECT_EQ(t->minimapImage.GetPixel(x, 50), 0u) << x;
  t->erupting = 1;
  PaintIceOnMap(*t);
  constexpr uint32_t kCyan = 0xFF33FFFFu;
  EXPECT_EQ(t->minimapImage.GetPixel(5, 50), 0u);
  EXPECT_EQ(t->minimapImage.GetPixel(6, 50), kCyan);
  EXPECT_EQ(t->minimapImage.GetPixel(7, 50), kCyan);
  EXPECT_EQ(t->minimapImage.GetPixel(0, 50), 0u);  // the walls are not painted
}
