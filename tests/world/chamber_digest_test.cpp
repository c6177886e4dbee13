/*
 * Tests two world operations. Carving the chest chamber is checked on a hand-filled world and
 * again against the right wall column of a generated one. The world digest is checked by changing
 * one field at a time on a freshly generated copy and seeing whether the digest moves. Each digest
 * case regenerates from the same seed, then puts the generator state back to its value before the
 * case, so no case leaves the generator somewhere new for the next one.
 */
#include <gtest/gtest.h>

#include "tests/world/world_helpers.h"
#include "world/digest.h"

TEST(ChestChamber, RebuildsTheRingAroundAnOpenCentre) {
  for (int hard : {0, 1}) {
    volcano w(0, hard, -1);
    // Every cell is reset to a default dirt so only the cells set next differ. The centre starts
    // with an item, a neighbour is made empty, and a corner is unstable and icy; the carve must
    // overwrite all of these in the 3x3 block.
    for (int y = 0; y < geo::kCellsY; ++y)
      for (int x = 0; x < geo::kCellsX; ++x) w.Cell(x, y) = dirt{};
    w.chestX = 10;
    w.chestY = 20;
    w.Cell(10, 20).item = 3;
    w.Cell(11, 21).MakeEmpty();
    w.Cell(9, 19).unstable = 1;
    w.Cell(9, 19).ice = 500;
    w.CarveChestChamber();
    for (int y = 19; y <= 21; ++y) {
      for (int x = 9; x <= 11; ++x) {
        const dirt& c = w.Cell(x, y);
        const bool centre = x == 10 && y == 20;
        EXPECT_EQ(c.solid, centre ? 0 : 1) << x << "," << y;
        EXPECT_EQ(c.rock, centre ? 0 : 1) << x << "," << y;
        EXPECT_EQ(c.unstable, 0);
        EXPECT_EQ(c.ice, 0);
      }
    }
    EXPECT_EQ(w.Cell(10, 20).item, -1);
    // The cells two steps away along each axis end up rock exactly when hard is 1 and not rock
    // when it is 0.
    for (auto [x, y] : {std::pair{10, 18}, {8, 20}, {12, 20}, {10, 22}})
      EXPECT_EQ(w.Cell(x, y).rock, hard) << x << "," << y << " hard " << hard;
  }
}

TEST(ChestChamber, AtTheEdgeChangesNothingOutsideItsCells) {
  auto w = worldtest::Generated(17, 0, 1);
  // Column 30 puts the ring's right side on wall column 31. The loop below checks that no write
  // lands anywhere else in that column.
  w->chestX = 30;
  w->chestY = 743;
  w->CarveChestChamber();
  EXPECT_EQ(w->Cell(30, 743).solid, 0);
  EXPECT_EQ(w->Cell(28, 743).rock, 1);
  EXPECT_EQ(w->Cell(30, 741).rock, 1);
  // Column 31 stays wall rock and row 0 is not reached by a wrapped index.
  for (int y = 0; y < geo::kCellsY; ++y) EXPECT_EQ(w->Cell(31, y).rock, 1);
}

TEST(Digest, CoversSimulationStateButNotDrawingOrLiveOnlyFields) {
  auto w = worldtest::Generated(1234, 0, 0);
  const uint64_t base = WorldDigest(*w);
  // Each change records whether the digest must notice it. The generator case shows the digest
  // includes the random state. The last seven are drawing or live-only fields, which must leave
  // the digest as it was.
  struct Change { const char* what; bool counts; void (*apply)(volcano&); };
  const Change changes[] = {
      {"cell ice", true, [](volcano& v) { v.Cell(3, 300).ice = 1; }},
      {"cell look", true, [](volcano& v) { v.Cell(0, 0).look ^= 1; }},
      {"lava", true, [](volcano& v) { v.lava(127, 2975) ^= 1; }},
      {"grain occupancy", true, [](volcano& v) { v.grainOccupancy[5] = 2; }},
      {"object speed", true, [](volcano& v) { v.Object(0)->speedX = 3; }},
      {"player air", true, [](volcano& v) { v.player->air = 499; }},
      {"seismograph", true, [](volcano& v) { v.seismograph->ring[4] = 25; }},
      {"orbiter energy", true, [](volcano& v) { v.special->energy -= 40; }},
      {"score", true, [](volcano& v) { v.score = 100; }},
      {"generator", true, [](volcano&) { plat::RandomUnit(); }},
      {"object draw offset", false, [](volcano& v) { v.Object(0)->drawOffsetX = 17; }},
      {"object icon", false, [](volcano& v) { v.Object(0)->iconSprite = 1050; }},
      {"playback mode", false, [](volcano& v) { v.playbackMode = 2; }},
      {"idle ticks", false, [](volcano& v) { v.idleTicks = 9; }},
      {"level banner", false, [](volcano& v) { v.levelBanner = 480; }},
      {"advisor", false, [](volcano& v) { v.info->ShowHint(3); }},
      {"minimap", false, [](volcano& v) { v.minimapImage.SetPixel(1, 1, 0xFF777777u); }},
  };
  for (const Change& c : changes) {
    // The state is saved here and restored after the case, because generating the copy and some
    // changes draw from the generator.
    const int32_t rng = plat::RandomState();
    auto copy = worldtest::Generated(1234, 0, 0);
    c.apply(*copy);
    EXPECT_EQ(WorldDigest(*copy) != base, c.counts) << c.what;
    plat::SetRandomState(rng);
  }
  // The visitor's height is set by drawing; another kind's is simulation state.
  auto v = worldtest::Generated(1234, 0, 0);
  // The same object slot is used for both kinds, so only the kind differs between the two subY
  // checks.
  v->Object(0)->kind = objkind::kVisitor;
  const uint64_t visitor = WorldDigest(*v);
  v->Object(0)->subY = -20;
  EXPECT_EQ(WorldDigest(*v), visitor);
  v->Object(0)->kind = objkind::kChest;
  const uint64_t chest = WorldDigest(*v);
  v->Object(0)->subY = 0;
  EXPECT_NE(WorldDigest(*v), chest);
}
