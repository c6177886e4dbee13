#include <gtest/gtest.h>

#include <memory>

#include "tests/terrain/sim_fixture.h"
#include "world/fluids.h"
#include "world/objects.h"
#include "world/terrain.h"

using simtest::World;

namespace {
constexpr int kLanding = 20;
constexpr int kGiftSound = 23;
}  // namespace

TEST(CaveIn, UnstableCellOnGroundSettlesInPlace) {
  World t(16, 40);
  dirt& c = t->Cell(10, 42);
  c.unstable = 1;
  c.stability = 0;
  const int strength = t->strength;
  TickTerrain(*t);
  EXPECT_EQ(t.Count(objkind::kDebris), 1);
  EXPECT_EQ(t.Count(objkind::kDust), 1);
  EXPECT_EQ(t.services.SoundCount(kLanding), 1);
  EXPECT_EQ(t->strength, strength - 5);
  EXPECT_EQ(t->Cell(10, 42).solid, 1);
  EXPECT_EQ(t->Cell(10, 42).stability, 2);  // 1 from the landing, +1 for the support
  EXPECT_EQ(t->Cell(10, 42).unstable, 1);
}

TEST(CaveIn, TimeStopFreezesCaveInsButNotSeenLightConeOrRelease) {
  World t(16, 40);
  t.OpenColumn(10, 43, 44);
  t->Cell(10, 42).unstable = 1;
  t->Cell(10, 42).stability = 7;
  t->Cell(12, 41).MakeEmpty();
  t->Cell(12, 41).item = 2;
  t->Cell(16, 0).solid = 1;  // the vent, knocked shut
  t->timeStopped = 1;
  TickTerrain(*t);
  EXPECT_EQ(t->Cell(10, 42).stability, 7);
  EXPECT_EQ(t->Cell(12, 41).item, -1);
  EXPECT_EQ(t.Count(3), 1);
  // The camera looks at rows 32..; the top rows and the vent are out of view here.
  EXPECT_EQ(t->Cell(16, 0).solid, 1);

  t->timeStopped = 0;
  TickTerrain(*t);
  EXPECT_EQ(t->Cell(10, 42).stability, 6);
}

// Near the top, with time stopped: the cone is mended, the top rows are seen and lit, and a
// cell's light still fades, while an unsupported unstable cell waits.
TEST(CaveIn, TimeStopStillMendsTheConeAndLightsTheTopRows) {
  World t(16, 4);
  t->timeStopped = 1;
  t->Cell(16, 0).solid = 1;
  t->Cell(15, 1).MakeEmpty();
  t->Cell(10, 9).seen = 0;
  t->Cell(10, 9).light = 50;
  t.OpenColumn(20, 11, 12);
  t->Cell(20, 10).unstable = 1;
  t->Cell(20, 10).stability = 3;
  TickTerrain(*t);
  EXPECT_EQ(t->Cell(16, 0).solid, 0);
  EXPECT_EQ(t->Cell(15, 1).solid, 1);
  EXPECT_EQ(t->Cell(15, 1).rock, 1);
  EXPECT_EQ(t->Cell(10, 7).seen, 1);
  EXPECT_GE(t->Cell(10, 7).light, 179);
  EXPECT_EQ(t->Cell(10, 9).light, 49);
  EXPECT_EQ(t->Cell(20, 10).stability, 3);
}

TEST(CaveIn, BlockFallsSeveralRowsCarryingItsItemObjectsAndTheMiner) {
  World t(5, 22);
  t.OpenColumn(5, 21, 23);
  dirt& block = t->Cell(5, 20);
  block.item = 2;
  block.blasted = 1;
  block.fragile = 1;
  const int slot = t->SpawnObject(5, 22, objkind::kTreasure, 0);
  CollapseCell(*t, 5, 20);
  for (int y = 20; y <= 22; ++y) {
    EXPECT_EQ(t->Cell(5, y).solid, 0) << y;
    EXPECT_EQ(t->Cell(5, y).item, -1) << y;
  }
  const dirt& landed = t->Cell(5, 23);
  EXPECT_EQ(landed.solid, 1);
  EXPECT_EQ(landed.unstable, 1);
  EXPECT_EQ(landed.stability, 1);
  EXPECT_EQ(landed.item, 2);
  EXPECT_EQ(landed.blasted, 1);
  EXPECT_EQ(landed.fragile, 1);
  EXPECT_EQ(t->Object(slot)->cellY, 23);
  EXPECT_EQ(t->Object(slot)->subY, 0);
  EXPECT_EQ(t->player->cellY, 23);
  EXPECT_EQ(t.services.SoundCount(kLanding), 1);
}

TEST(CaveIn, BlockLandingOnAnArtifactLosesItsItem) {
  World t;
  t.OpenColumn(5, 21, 21);
  t->Cell(5, 20).item = 3;
  t->PlaceArtifact(5, 21, 9);
  CollapseCell(*t, 5, 20);
  EXPECT_EQ(t->Cell(5, 21).solid, 1);
  EXPECT_EQ(t->Cell(5, 21).item, cellitem::kArtifact);
  EXPECT_EQ(t->Cell(5, 21).itemParam, 9);
  EXPECT_EQ(t->Cell(5, 20).item, -1);
  EXPECT_EQ(t->Cell(5, 22).item, -1);
}

TEST(CaveIn, SecondCrushedDiamondCellGivesTheGiftAboveTheMiner) {
  World t(20, 50);
  for (int n = 1; n <= 3; ++n) {
    const int x = 2 * n;
    t.OpenColumn(x, 31, 31);
    t->Cell(x, 31).item = 4;
    CollapseCell(*t, x, 30);
    EXPECT_EQ(t->fallingOreCount, n);
    EXPECT_EQ(t->Cell(20, 49).item, n == 2 ? cellitem::kArtifact : -1) << n;
    if (n == 2) {
      EXPECT_EQ(t->Cell(20, 49).itemParam, 0);
    }
    t->Cell(20, 49).item = -1;
  }
  EXPECT_EQ(t.services.SoundCount(kGiftSound), 1);
}

TEST(CaveIn, GiftForAMinerOnTheTopRowIsDropped) {
  World t(20, 0);
  for (int x : {2, 4}) {
    t.OpenColumn(x, 31, 31);
    t->Cell(x, 31).item = 4;
    CollapseCell(*t, x, 30);
  }
  EXPECT_EQ(t->fallingOreCount, 2);
  EXPECT_EQ(t->Cell(20, -1).item, -1);
  EXPECT_EQ(t->Cell(20, -1).solid, 1);
}

TEST(CaveIn, CarryingTheMinerFromHighUpToDeepUnlocksOnce) {
  for (auto [from, unlocks] : {std::pair{10, true}, {20, false}}) {
    World t(7, from);
    t.OpenColumn(7, from - 1, 120);
    t->Cell(7, from - 2).solid = 1;
    CollapseCell(*t, 7, from - 1);
    EXPECT_EQ(t->player->cellY, 120) << from;
    EXPECT_EQ(t->Cell(7, 120).solid, 1);
    // Every level of the fall that carried the miner from above row 16 asks; unlocking is
    // idempotent.
    EXPECT_EQ(t.services.UnlockCount(29) > 0, unlocks) << from;
  }
}

TEST(CaveIn, LavaSummedWhileCarriedSetsTheCrushFlag) {
  World t(7, 30);
  t.OpenColumn(7, 29, 40);
  for (int sy = 4 * 30; sy < 4 * 41; ++sy)
    for (int sx = 28; sx < 32; ++sx) t->lava(sx, sy) = 255;
  CollapseCell(*t, 7, 29);
  EXPECT_GT(t->crushAccum, 20000);
  EXPECT_EQ(t->crushFlag, 1);
}

TEST(CaveIn, TheLastRowIsAFloor) {
  World t(16, 700);
  t.OpenColumn(3, 741, 743);
  t->Cell(3, 740).item = 1;
  CollapseCell(*t, 3, 740);
  EXPECT_EQ(t->Cell(3, 743).solid, 1);
  EXPECT_EQ(t->Cell(3, 743).item, 1);
  // Outside cells still read as bare rock.
  EXPECT_EQ(t->Cell(3, 744).item, -1);
  EXPECT_EQ(t->Cell(3, 744).rock, 1);
}

TEST(TerrainStep, MinerOnTheLastRowStaysInsideTheGrid) {
  World t(16, 743);
  t->Cell(12, 743).MakeEmpty();
  t->Cell(12, 743).item = 0;
  t->Cell(12, 743).rock = 1;
  t->Cell(12, 743).solid = 0;
  TickTerrain(*t);
  EXPECT_EQ(t->Cell(12, 743).rock, 1);  // a loose rock on the bottom row stays put
  EXPECT_EQ(t.Count(1), 1);
  EXPECT_EQ(t->Cell(12, 744).rock, 1);
}

TEST(TerrainStep, LooseRockSettlesAboveTheFirstSolidCell) {
  World t(16, 40);
  t.OpenColumn(9, 38, 44);
  t->Cell(9, 38).rock = 1;
  TickTerrain(*t);
  EXPECT_EQ(t->Cell(9, 38).rock, 0);
  EXPECT_EQ(t->Cell(9, 44).rock, 1);
}

TEST(TerrainStep, TopRowsAreSeenAndLitAndTheConeKeepsItsShape) {
  World t(16, 2);
  t->Cell(16, 0).solid = 1;
  t->Cell(16, 0).rock = 1;
  t->Cell(15, 1).MakeEmpty();
  t->Cell(17, 1).MakeEmpty();
  TickTerrain(*t);
  // The camera's window here is columns 6..26, rows 0..15.
  for (int y = 0; y < 8; ++y)
    for (int x = 6; x <= 26; ++x) {
      EXPECT_EQ(t->Cell(x, y).seen, 1) << x << "," << y;
      if (y > 0 && !geo::InCraterCone(x, y)) {
        EXPECT_GE(t->Cell(x, y).light, 179);
      }
    }
  EXPECT_EQ(t->Cell(5, 7).seen, 0);
  EXPECT_EQ(t->Cell(16, 0).solid, 0);
  EXPECT_EQ(t->Cell(16, 0).rock, 0);
  for (int x : {15, 17}) {
    EXPECT_EQ(t->Cell(x, 1).solid, 1);
    EXPECT_EQ(t->Cell(x, 1).rock, 1);
  }
  // k = x + 2y - 12 in 3..6 marks the slope's rock: (11, 2) has k = 3; (7, 3) has k = 1.
  EXPECT_EQ(t->Cell(11, 2).rock, 1);
  EXPECT_EQ(t->Cell(7, 3).rock, 0);
}

TEST(TerrainStep, ReleasesItemsOfOpenCellsAsObjects) {
  World t(16, 40);
  struct Case { int item, kind; };
  const Case cases[] = {{0, 1}, {5, 6}, {24, 25}, {25, 26}, {26, 27}, {29, 30}, {49, 50}};
  int x = 6;
  for (const Case& c : cases) {
    t->Cell(x, 44).MakeEmpty();
    t->Cell(x, 44).item = c.item;
    t->Cell(x, 44).itemParam = 7;
    t->Cell(x, 44).blasted = 1;
    x += 2;
  }
  t->Cell(x, 44).item = 3;  // still in solid earth
  TickTerrain(*t);
  x = 6;
  for (const Case& c : cases) {
    EXPECT_EQ(t.Count(c.kind), 1) << c.item;
    EXPECT_EQ(t->Cell(x, 44).item, -1);
    EXPECT_EQ(t->Cell(x, 44).itemParam, 0);
    EXPECT_EQ(t->Cell(x, 44).blasted, 0);
    x += 2;
  }
  EXPECT_EQ(t->Cell(x, 44).item, 3);
  for (int s = 0; s < geo::kObjectSlots; ++s)
    if (const obj* o = t->Object(s); o && o->kind == objkind::kArtifact) {
      EXPECT_EQ(o->param, 7);
      EXPECT_EQ(o->fromRock, 1);
    }
}

TEST(TerrainStep, ItemWaitsUntilTheGrainsFillingItsCellAreGone) {
  World t(16, 40, 1);
  t.Open(12, 41);
  t->Cell(12, 41).item = 2;
  auto fill = [&](uint8_t v) {
    for (int sy = 4 * 41; sy < 4 * 42; ++sy)
      for (int sx = 4 * 12; sx < 4 * 13; ++sx) {
        t->grains[geo::SubIndex(sx, sy)] = v;
        t->grainOccupancy[geo::SubIndex(sx, sy)] = static_cast<uint8_t>(2 * v);
      }
  };
  fill(1);
  TickTerrain(*t);
  EXPECT_EQ(t->Cell(12, 41).item, 2);
  EXPECT_EQ(t.Count(3), 0);
  fill(0);
  TickTerrain(*t);
  EXPECT_EQ(t->Cell(12, 41).item, -1);
  EXPECT_EQ(t.Count(3), 1);
}

TEST(TerrainStep, ItemLeavesItsCellEvenWhenTheObjectTableIsFull) {
  World t(16, 40);
  for (auto& slot : t->objects) slot = std::make_unique<obj>();  // every slot taken
  t.Open(12, 41);
  t->Cell(12, 41).item = 2;
  TickTerrain(*t);
  EXPECT_EQ(t->Cell(12, 41).item, -1);
  EXPECT_EQ(t.Count(3), 0);
}

TEST(TerrainStep, CellsOutsideTheViewStandStill) {
  World t(16, 40);
  t->Cell(10, 100).unstable = 1;
  t->Cell(10, 100).stability = 0;
  t.OpenColumn(10, 101, 101);
  TickTerrain(*t);
  EXPECT_EQ(t->Cell(10, 100).solid, 1);
  EXPECT_EQ(t->Cell(10, 100).stability, 0);
}

// The window the ground moves in is 20 or 21 columns wide as well: a miner at the left wall
// leaves the right of the shaft standing, one at the right sees it all from column 11.
TEST(TerrainStep, TheWindowFollowsTheMinerSideways) {
  World t(5, 40);
  const ViewWindow left = TerrainWindow(*t);
  EXPECT_EQ(left.x0, 0);
  EXPECT_EQ(left.x1, 20);
  EXPECT_EQ(left.y0, 32);
  EXPECT_EQ(left.y1, 47);
  t->Cell(25, 41).unstable = 1;
  t->Cell(25, 41).stability = 0;
  t.OpenColumn(25, 42, 42);
  TickTerrain(*t);
  EXPECT_EQ(t->Cell(25, 41).solid, 1);
  t->player->cellX = 25;
  const ViewWindow right = TerrainWindow(*t);
  EXPECT_EQ(right.x0, 11);
  EXPECT_EQ(right.x1, 31);
  TickTerrain(*t);
  EXPECT_EQ(t->Cell(25, 41).solid, 0);
  EXPECT_EQ(t->Cell(25, 42).solid, 1);
}

// While time stands, lava in view stands too: a lake over a freshly opened cell stays put
// until time runs again.
TEST(TerrainStep, LavaInViewWaitsWhileTimeStands) {
  World t(16, 40);
  t.OpenColumn(10, 42, 44);
  SetCellLava(*t, 10, 42, 255);
  const int lake = t->SumCellLava(10, 42, 1);
  t->timeStopped = 1;
  for (int i = 0; i < 30; ++i) TickTerrain(*t);
  EXPECT_EQ(t->SumCellLava(10, 42, 1), lake);
  EXPECT_EQ(t->SumCellLava(10, 43, 1), 0);

  t->timeStopped = 0;
  TickTerrain(*t);
  EXPECT_GT(t->SumCellLava(10, 43, 1), 0);
}

TEST(TerrainStep, ForgetsAVanishedCreatureAndCountsTheCelebration) {
  World t;
  t->creatureSlot = 3;
  TickTerrain(*t);
  EXPECT_EQ(t->creatureSlot, -1);
  EXPECT_EQ(t.services.celebrationTicks, 1);
}

TEST(Light, SpreadsThroughSeenOpenSpaceAndFadesOtherwise) {
  World t;
  auto at = [&](int x, int y) -> dirt& { return t->Cell(x, y); };
  struct Case {
    const char* what;
    int own, neighbour, seen, open, source, expect;
  };
  const Case cases[] = {
      {"seen open neighbour", 0, 100, 1, 1, 0, 83},
      {"unseen neighbour", 0, 100, 0, 1, 0, 20},
      {"seen solid neighbour", 0, 100, 1, 0, 0, 20},
      {"own light fades", 50, 0, 1, 1, 0, 49},
      {"light source", 10, 0, 1, 1, 1, 80},
  };
  for (const Case& c : cases) {
    for (int y = 49; y <= 51; ++y)
      for (int x = 9; x <= 11; ++x) at(x, y) = dirt{};
    at(10, 50).light = c.own;
    at(10, 50).lightSource = static_cast<uint8_t>(c.source);
    at(11, 51).light = c.neighbour;
    at(11, 51).seen = static_cast<uint8_t>(c.seen);
    at(11, 51).solid = static_cast<uint8_t>(1 - c.open);
    EXPECT_EQ(UpdateCellLight(*t, 10, 50), c.expect) << c.what;
  }
  // The bottom row reads rock below it.
  at(5, 743).light = 30;
  EXPECT_EQ(UpdateCellLight(*t, 5, 743), 29);
}

TEST(Light, SeenNeighbourNeedsAnOpenSeenCellAndIgnoresTheBorders) {
  World t;
  t->Cell(11, 51).MakeEmpty();
  t->Cell(11, 51).seen = 1;
  EXPECT_EQ(HasSeenOpenNeighbour(*t, 10, 50), 1);
  EXPECT_EQ(HasSeenOpenNeighbour(*t, 12, 52), 1);
  EXPECT_EQ(HasSeenOpenNeighbour(*t, 13, 52), 0);
  t->Cell(11, 51).solid = 1;
  EXPECT_EQ(HasSeenOpenNeighbour(*t, 10, 50), 0);
  t->Cell(1, 5).MakeEmpty();
  t->Cell(1, 5).seen = 1;
  EXPECT_EQ(HasSeenOpenNeighbour(*t, 0, 5), 0);
  t->Cell(30, 1).MakeEmpty();
  t->Cell(30, 1).seen = 1;
  EXPECT_EQ(HasSeenOpenNeighbour(*t, 31, 1), 0);
  EXPECT_EQ(HasSeenOpenNeighbour(*t, 30, 0), 0);
  t->Cell(4, 743).MakeEmpty();
  t->Cell(4, 743).seen = 1;
  EXPECT_EQ(HasSeenOpenNeighbour(*t, 5, 743), 1);
}

TEST(ViewWindow, FollowsTheCameraWithAnExtraCellWhenUnaligned) {
  const ViewWindow a = ViewWindowAt(64, 96);
  EXPECT_EQ(a.x0, 2);
  EXPECT_EQ(a.x1, 21);
  EXPECT_EQ(a.y0, 3);
  EXPECT_EQ(a.y1, 17);
  const ViewWindow b = ViewWindowAt(65, 97);
  EXPECT_EQ(b.x1, 22);
  EXPECT_EQ(b.y1, 18);
}

TEST(TerrainStep, HardModeWarnsTheOpenCellsBelowOfCaveInsAndBombs) {
  World t(16, 40, 1);
  t.OpenColumn(10, 41, 44);
  t->Cell(10, 40).unstable = 1;
  t->Cell(10, 40).stability = 400;
  t.OpenColumn(20, 45, 47);
  t->Cell(20, 44).crackWarning = 5;  // cleared at the start of the step: nothing passes down
  const int bomb = t->SpawnObject(14, 46, objkind::kLitBomb, 0);
  t->Object(bomb)->age = 10;
  TickTerrain(*t);
  EXPECT_EQ(t->Cell(10, 40).stability, 399);
  for (int y = 41; y <= 44; ++y) EXPECT_EQ(t->Cell(10, y).crackWarning, 601) << y;
  EXPECT_EQ(t->Cell(10, 45).crackWarning, 0);
  EXPECT_EQ(t->Cell(20, 46).crackWarning, 0);
  EXPECT_EQ(t->Cell(14, 46).crackWarning, 761);
  EXPECT_EQ(t->Cell(13, 47).crackWarning, 761);

  World normal(16, 40, 0);
  normal.OpenColumn(10, 41, 44);
  normal->Cell(10, 40).unstable = 1;
  normal->Cell(10, 40).stability = 400;
  TickTerrain(*normal);
  EXPECT_EQ(normal->Cell(10, 42).crackWarning, 0);
}

// The lava rows of the view window alternate their pass direction, row after row, and the
// toggle carries over from one step to the next. A lone 79 in a sub-cell shows the direction:
// the first, smaller share (9) goes against it, the larger (10) with it, and too little stays
// (60) for a rise, so no draw changes the outcome.
TEST(TerrainStep, LavaRowsAlternateTheirDirection) {
  World t(16, 40);
  t->player->subY = -160;  // the camera on a cell edge: 15 rows, so the first row turns round
  const ViewWindow v = ViewWindowAt(t->player->CameraX(), t->player->CameraY());
  ASSERT_EQ(v.y1 - v.y0 + 1, 15);
  // One sealed cell per row over solid ground, in columns the window's cell pass (which flows
  // lava once more) does not reach: the lava rows run the full width.
  const int columns[3] = {2, 28, 4};
  for (int x : columns) ASSERT_TRUE(x < v.x0 || x > v.x1) << x;
  // What the cell's left sub-cell holds after the pass: 9 left to right, 10 right to left.
  auto leftShares = [&] {
    std::vector<int> got;
    for (int i = 0; i < 3; ++i) {
      const int x = columns[i], y = v.y0 + i;
      got.push_back(t->lava(4 * x, 4 * y + 2));
    }
    return got;
  };
  auto pour = [&] {
    for (int i = 0; i < 3; ++i) {
      const int x = columns[i], y = v.y0 + i;
      t.Open(x, y);
      for (int sx = 4 * x; sx < 4 * x + 4; ++sx)
        for (int sy = 4 * y; sy < 4 * y + 4; ++sy) t->lava(sx, sy) = 0;
      t->lava(4 * x + 1, 4 * y + 2) = 79;
    }
  };
  t->terrainRowToggle = 0;
  pour();
  TickTerrain(*t);
  EXPECT_EQ(leftShares(), (std::vector<int>{9, 10, 9}));
  EXPECT_EQ(t->terrainRowToggle, 1);
  pour();
  TickTerrain(*t);
  EXPECT_EQ(leftShares(), (std::vector<int>{10, 9, 10}));
  EXPECT_EQ(t->terrainRowToggle, 0);
}
