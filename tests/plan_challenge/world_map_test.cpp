#include <gtest/gtest.h>

#include "plan_challenge/earth_fixture.h"
#include "tools/sim/world_map.h"
#include "world/dirt.h"

namespace {

// A nest or an ore in rock reads as rock: it cannot be dug until a blast breaks the rock.
TEST(WorldMap, RockHidesWhatItHoldsAndEarthShowsIt) {
  EarthFixture f;
  f.Cell(5, 50).item = cellitem::kNest;
  f.Cell(6, 50).item = cellitem::kNest;
  f.Cell(6, 50).rock = 1;
  f.Cell(7, 50).item = 4;
  f.Cell(8, 50).item = 4;
  f.Cell(8, 50).rock = 1;
  f.Cell(9, 50).rock = 1;
  EXPECT_EQ(WorldMapCell(*f.w, 5, 50), 'n');
  EXPECT_EQ(WorldMapCell(*f.w, 6, 50), '#');
  EXPECT_EQ(WorldMapCell(*f.w, 7, 50), '4');
  EXPECT_EQ(WorldMapCell(*f.w, 8, 50), '#');
  EXPECT_EQ(WorldMapCell(*f.w, 9, 50), '#');
  EXPECT_EQ(WorldMapCell(*f.w, 10, 50), '%');
}

}  // namespace
