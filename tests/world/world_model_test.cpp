/*
 * Pins the basic behaviour of the world model: how a new dirt cell draws from the shared generator
 * and sets its fields, ice and light arithmetic, clearing and turning cells to rock, and a freshly
 * built world's state. It also covers accessors that read rock and drop writes outside the grids,
 * the playback hint, rounded squares and the crater cone. Random checks save the generator state,
 * run the code, and count unit draws with UnitDrawsBetween. WorldDigest taken before and after
 * shows that nothing in a world changed.
 */
#include <gtest/gtest.h>

#include <iterator>

#include "tests/world/world_helpers.h"
#include "world/digest.h"
#include "world/explosions.h"

using worldtest::UnitDrawsBetween;

// The expected look comes from drawing one unit and rewinding the state. New must therefore make
// exactly that one draw and pick look 1 only when the unit is below 0.5.
TEST(Dirt, NewCellMakesOneDrawAndStartsSolid) {
  plat::SetRandomSeed(12345);
  const int32_t before = plat::RandomState();
  const long double u = plat::RandomUnit();
  plat::SetRandomState(before);

  const dirt d = dirt::New();
  EXPECT_EQ(UnitDrawsBetween(before, plat::RandomState()), 1);
  EXPECT_EQ(d.look, u < 0.5L ? 1 : 0);
  EXPECT_EQ(d.solid, 1);
  EXPECT_EQ(d.rock, 0);
  EXPECT_EQ(d.item, -1);
  EXPECT_EQ(d.stability, 1000);
}

// Light becomes the larger of the old light and the unclamped sum divided by 256 (65535 + 512 =
// 66047, giving 257). Ice is capped at 65535, and the result is 1 only when the sum went past that
// cap.
TEST(Dirt, AddIceClampsAfterLightingFromTheUnclampedSum) {
  struct Case { int ice, light, add, result, iceAfter, lightAfter; };
  const Case cases[] = {
      {65535, 0, 0, 0, 65535, 255},
      {65535, 0, 1, 1, 65535, 256},
      {65535, 0, 512, 1, 65535, 257},  // 66047 div 256
      {100, 300, 100, 0, 200, 300},    // light never drops
      {0, 0, 256, 0, 256, 1},
  };
  for (const Case& c : cases) {
    dirt d;
    d.ice = c.ice;
    d.light = c.light;
    EXPECT_EQ(d.AddIce(c.add), c.result) << c.ice << "+" << c.add;
    EXPECT_EQ(d.ice, c.iceAfter) << c.ice << "+" << c.add;
    EXPECT_EQ(d.light, c.lightAfter) << c.ice << "+" << c.add;
  }
}

// MakeEmpty clears solid, rock, item and unstable, and resets stability to 1000, while blasted,
// ice, light, seen and itemParam survive. MakeRock keeps blasted and clears unstable. Freeze sets
// ice to its 65535 cap.
TEST(Dirt, MakeEmptyAndMakeRockKeepMarksAndLight) {
  dirt d;
  d.blasted = 1;
  d.ice = 77;
  d.light = 99;
  d.seen = 1;
  d.itemParam = 5;
  d.item = 3;
  d.unstable = 1;
  d.stability = 12;
  d.rock = 1;
  d.MakeEmpty();
  EXPECT_EQ(d.solid, 0);
  EXPECT_EQ(d.rock, 0);
  EXPECT_EQ(d.item, -1);
  EXPECT_EQ(d.unstable, 0);
  EXPECT_EQ(d.stability, 1000);
  EXPECT_EQ(d.blasted, 1);
  EXPECT_EQ(d.ice, 77);
  EXPECT_EQ(d.light, 99);
  EXPECT_EQ(d.seen, 1);
  EXPECT_EQ(d.itemParam, 5);

  d.unstable = 1;
  d.MakeRock();
  EXPECT_EQ(d.solid, 1);
  EXPECT_EQ(d.rock, 1);
  EXPECT_EQ(d.unstable, 0);
  EXPECT_EQ(d.blasted, 1);
  d.Freeze();
  EXPECT_EQ(d.ice, 65535);
}

// Construction leaves the generator state untouched, so seeding before it fixes what Generate
// later draws. airSteadyTicks is the one counter here that starts non-zero.
TEST(Volcano, NewWorldDrawsNothingAndStartsEmpty) {
  plat::SetRandomSeed(7);
  const int32_t before = plat::RandomState();
  volcano w(0, 0, -1);
  EXPECT_EQ(plat::RandomState(), before);
  EXPECT_EQ(w.airSteadyTicks, 120);
  // Every other counter and flag starts at 0; generation relies on it for those it skips.
  const int32_t counters[] = {
      w.objectCount, w.score, w.exitOpen, w.pendingLava, w.terrainRowToggle, w.grainDirection,
      w.pendingGrains, w.erupting, w.bombCooldown, w.chestX, w.chestY, w.chestState,
      w.creatureCaveX, w.creatureCaveY, w.creatureSlot, w.creatureAlive, w.timeStopped,
      w.timeStopTicks, w.timeStopRecharge, w.redKills, w.fallingOreCount, w.playbackMode,
      w.strength, w.overallClass, w.depthGiftGiven, w.frozenSecret, w.frozenTicks, w.ticks,
      w.killsThisTick, w.redKillsThisTick, w.killTotal, w.maxDepth, w.challengeTotal,
      w.goalIndex, w.bannerTimer, w.levelCount, w.levelBanner, w.lavaBath, w.heartX, w.heartY,
      w.bombsDropped, w.exploded, w.idleTicks, w.iconUntouched, w.crushAccum, w.crushFlag,
      w.chosenStartItem, w.minimapDepth, w.treasureTaken, w.countdownActive, w.countdownTicks,
      w.treasureFlag, w.grainsMelted, w.lastAir, w.recordRun, w.objectSlotsUsed};
  // A failure reports the position in counters, not the field's name.
  for (size_t i = 0; i < std::size(counters); ++i) EXPECT_EQ(counters[i], 0) << "counter " << i;
  for (uint8_t v : w.items) EXPECT_EQ(v, 0);
  for (int32_t v : w.stats) EXPECT_EQ(v, 0);
  for (int32_t v : w.grades) EXPECT_EQ(v, 0);
  // An OR over a whole grid is zero only when every entry is zero, so one call checks each grid.
  EXPECT_EQ(w.caveMap.OrOfBlock(0, 0, geo::kCellsX, geo::kCellsY), 0);
  EXPECT_EQ(w.lava.OrOfBlock(0, 0, geo::kSubX, geo::kSubY), 0);
  EXPECT_EQ(w.grains.OrOfRuns(0, geo::kSubCount), 0);
  EXPECT_EQ(w.grainOccupancy.OrOfRuns(0, geo::kSubCount), 0);
  EXPECT_TRUE(w.remoteBombs.empty());
  // Each slot exists in objects but holds no object.
  for (int slot = 0; slot < geo::kObjectSlots; ++slot) ASSERT_EQ(w.Object(slot), nullptr) << slot;
  EXPECT_FALSE(w.player);
  EXPECT_FALSE(w.seismograph);
  EXPECT_FALSE(w.special);
  EXPECT_FALSE(w.info);
  EXPECT_FALSE(w.currentGoal);
  EXPECT_TRUE(w.minimapImage.Empty());
  EXPECT_EQ(w.objects.size(), static_cast<size_t>(geo::kObjectSlots));
  // Until it is generated the grid reads as rock, never as a missing cell.
  EXPECT_EQ(w.Cell(16, 4).solid, 1);
  EXPECT_EQ(w.Cell(16, 4).rock, 1);
}

// Outside coordinates read as rock, and a write through the returned cell must not stick, so the
// next read still shows solid rock with no item. The points include just past column 31, just past
// row 743, and far corners. Lava, grain and occupancy writes outside are dropped the same way.
TEST(Volcano, AccessorsReadRockOutsideAndDropWrites) {
  auto w = worldtest::Generated(99, 0, 0);
  const uint64_t before = WorldDigest(*w);
  const std::pair<int, int> outside[] = {{-1, 0}, {32, 5}, {5, -1}, {5, 744}, {-7, 900}};
  for (auto [x, y] : outside) {
    dirt& c = w->Cell(x, y);
    c.solid = 0;
    c.rock = 0;
    c.item = 4;
    const dirt& again = w->Cell(x, y);
    EXPECT_EQ(again.solid, 1) << x << "," << y;
    EXPECT_EQ(again.rock, 1) << x << "," << y;
    EXPECT_EQ(again.item, -1) << x << "," << y;
    w->caveMap(x, y) = 1;
    EXPECT_EQ(w->caveMap(x, y), 0);
  }
  const std::pair<int, int> subOutside[] = {{-1, 0}, {128, 0}, {0, -1}, {0, 2976}};
  for (auto [sx, sy] : subOutside) {
    w->lava(sx, sy) = 200;
    EXPECT_EQ(w->lava(sx, sy), 0);
  }
  for (int i : {-1, -128, geo::kSubCount, geo::kSubCount + 128}) {
    w->grains[i] = 1;
    w->grainOccupancy[i] = 2;
    EXPECT_EQ(w->grains[i], 0);
    EXPECT_EQ(w->grainOccupancy[i], 0);
  }
  // Neither the grids nor anything else changed, and no edge cell was hit by a wrapped index.
  EXPECT_EQ(WorldDigest(*w), before);
}

// The stored mode is the argument plus one. Only argument 1 raises hint 22 + gameKind with a
// 300-tick timer, and argument 0 leaves that hint unshown.
TEST(Volcano, SetPlaybackModeShowsTheReplayHintOnlyForPlayback) {
  for (int kind : {0, 1}) {
    auto w = worldtest::Generated(5, kind, 0);
    w->SetPlaybackMode(0);
    EXPECT_EQ(w->playbackMode, 1);
    EXPECT_EQ(w->info->hintIndex, 0);
    EXPECT_EQ(w->info->shown[22 + kind], 0);
    w->SetPlaybackMode(1);
    EXPECT_EQ(w->playbackMode, 2);
    EXPECT_EQ(w->info->hintIndex, 22 + kind);
    EXPECT_EQ(w->info->hintTimer, 300);
  }
}

// Results for 3 to 5 are slightly off the exact squares, and exact equality pins those rounded
// doubles. Negative arguments must give the same values.
TEST(SquareOf, KeepsTheRoundedValuesWorldsDependOn) {
  EXPECT_EQ(SquareOf(0), 0.0);
  EXPECT_EQ(SquareOf(1), 1.0);
  EXPECT_EQ(SquareOf(2), 4.0);
  EXPECT_EQ(SquareOf(3), 9.000000000000002);
  EXPECT_EQ(SquareOf(4), 15.999999999999998);
  EXPECT_EQ(SquareOf(5), 24.999999999999996);
  for (int a = 1; a <= 5; ++a) EXPECT_EQ(SquareOf(-a), SquareOf(a));
}

// BelowCone gives the first row under the cone in each column. InCraterCone must therefore hold on
// the row above it and fail on that row.
TEST(Geometry, CraterConeRowsPerColumn) {
  // Rows 0..n-1 of each column are cone: 10 at the left wall, 2 around the vent, 9 at the right.
  const int rows[geo::kCellsX] = {10, 9, 9, 8, 8, 7, 7, 6, 6, 5, 5, 4, 4, 3, 3, 2,
                                  2,  2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9};
  for (int x = 0; x < geo::kCellsX; ++x) {
    EXPECT_EQ(geo::BelowCone(x), rows[x]) << x;
    EXPECT_TRUE(geo::InCraterCone(x, rows[x] - 1)) << x;
    EXPECT_FALSE(geo::InCraterCone(x, rows[x])) << x;
  }
}
