#include <gtest/gtest.h>

#include <tuple>
#include <utility>

#include "plan_challenge/earth_fixture.h"
#include "tools/sim/world_map.h"
#include "world/dirt.h"

namespace {

// An ore in rock reads as rock: it cannot be dug until a blast breaks the rock. A nest in rock
// is shown, since the blast that breaks the rock leaves its creature next to the way through.
TEST(WorldMap, RockHidesItsOreButNotItsNest) {
  EarthFixture f;
  f.Cell(5, 50).item = cellitem::kNest;
  f.Cell(6, 50).item = cellitem::kNest;
  f.Cell(6, 50).rock = 1;
  f.Cell(7, 50).item = 4;
  f.Cell(8, 50).item = 4;
  f.Cell(8, 50).rock = 1;
  f.Cell(9, 50).rock = 1;
  f.Cell(11, 50).item = cellitem::kFirstNest;
  f.Cell(11, 50).rock = 1;
  EXPECT_EQ(WorldMapCell(*f.w, 5, 50), 'n');
  EXPECT_EQ(WorldMapCell(*f.w, 6, 50), 'm');
  EXPECT_EQ(WorldMapCell(*f.w, 11, 50), 'M');
  EXPECT_EQ(WorldMapCell(*f.w, 7, 50), '4');
  EXPECT_EQ(WorldMapCell(*f.w, 8, 50), '#');
  EXPECT_EQ(WorldMapCell(*f.w, 9, 50), '#');
  EXPECT_EQ(WorldMapCell(*f.w, 10, 50), '%');
}

// Lava that has seeped into the edge of earth is marked, since digging that earth lets it out;
// the amount map tells how much each cell holds, and where it begins to kill.
TEST(WorldMap, EarthHoldingLavaIsMarkedAndLavaAmountsRead) {
  EarthFixture f;
  auto pour = [&](int x, int y, int perSubCell, int subRows) {
    for (int j = 4 - subRows; j < 4; ++j)
      for (int i = 0; i < 4; ++i) f.w->lava(4 * x + i, 4 * y + j) = static_cast<uint8_t>(perSubCell);
  };
  pour(5, 60, 10, 1);                  // earth with 40 in its bottom sub-row
  pour(6, 60, 10, 1);
  f.Cell(6, 60).unstable = 1;          // ... and cracked
  f.Cell(7, 60).solid = 0;
  pour(7, 60, 255, 4);                 // an open cell full of lava: 4080
  f.Cell(8, 60).solid = 0;
  pour(8, 60, 4, 4);                   // a thin film: 64, which does not kill
  f.Cell(9, 60).rock = 1;
  // column, the map's cell, the amount map's cell
  const std::tuple<int, char, char> cells[] = {
      {4, '%', '%'}, {5, 'X', '0'}, {6, 'x', '0'}, {7, '~', 'Z'}, {8, '-', '1'}, {9, '#', '#'}};
  for (auto [x, cell, amount] : cells) {
    EXPECT_EQ(WorldMapCell(*f.w, x, 60), cell) << "column " << x;
    EXPECT_EQ(LavaAmountCell(*f.w, x, 60), amount) << "column " << x;
  }
  f.Cell(10, 60).solid = 0;
  EXPECT_EQ(LavaAmountCell(*f.w, 10, 60), '.');
  pour(10, 60, 12, 4);  // 192: the amount where a cell begins to kill
  EXPECT_EQ(LavaAmountCell(*f.w, 10, 60), '3');
}

// The amount map marks the earth that would let lava in if dug: beside an open cell whose lava
// still runs (left, right, above or below), not beside a film too thin to move, nor corners.
TEST(WorldMap, EarthBesideRunningLavaIsMarked) {
  EarthFixture f;
  auto fill = [&](int x, int y, int perSubCell) {
    f.Cell(x, y).solid = 0;
    for (int j = 0; j < 4; ++j)
      for (int i = 0; i < 4; ++i) f.w->lava(4 * x + i, 4 * y + j) = static_cast<uint8_t>(perSubCell);
  };
  fill(12, 60, 200);  // a pocket
  fill(20, 60, 3);    // a film of 48, which stands still
  f.Cell(13, 60).rock = 1;
  for (auto [x, y] : {std::pair{11, 60}, std::pair{12, 59}, std::pair{12, 61}})
    EXPECT_EQ(LavaAmountCell(*f.w, x, y), '+') << x << "," << y;
  EXPECT_EQ(LavaAmountCell(*f.w, 13, 60), '#');
  EXPECT_EQ(LavaAmountCell(*f.w, 11, 59), '%');
  EXPECT_EQ(LavaAmountCell(*f.w, 19, 60), '%');
  EXPECT_EQ(LavaAmountCell(*f.w, 20, 60), '0');
}

}  // namespace
