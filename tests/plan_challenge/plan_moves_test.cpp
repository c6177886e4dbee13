#include <gtest/gtest.h>

#include "plan_challenge/earth_fixture.h"
#include "support/sim_world.h"
#include "tools/sim/bots.h"
#include "tools/sim/plan_moves.h"
#include "world/advisor.h"
#include "world/input.h"
#include "world/items.h"
#include "world/orbiter.h"
#include "world/tick.h"

namespace {

// The moves played in plain earth.
struct MoveFixture : EarthFixture {
  // Plays a move to its end (or `limit` ticks).
  void Play(const Move& m, int limit) {
    MoveRunner run(m, *w);
    uint32_t keys = 0;
    for (int ticks = 0; run.Next(*w, keys) && ticks < limit; ++ticks) Tick(keys);
  }
  bool Offers(const Move& m) {
    for (const Move& c : CandidateMoves(*w, kNoOreCrushing))
      if (c.kind == m.kind && c.dir == m.dir) return true;
    return false;
  }
};

// The miner in an open tunnel (6..10, 50), a gift ore beside him at (11, 50) under plain earth.
struct CrushFixture : MoveFixture {
  CrushFixture() {
    Open(6, 50, 10, 50);
    PlaceMiner(10, 50);
    Cell(11, 50).item = cellitem::kGiftOre;
  }
  // Plays the crushing of the ore at dir to its end, then the fuse out.
  void Crush(int dir) {
    Play({MoveKind::kCrushOre, dir}, 400);
    lastX = p().cellX;
    for (int t = 0; t < 300; ++t) Tick(0);
  }
  int lastX = 0;  // where the move left the miner
};

TEST(PlanMoves, CrushingTheGiftOreDropsTheEarthAboveOnItBeforeItsOreIsLetOut) {
  CrushFixture f;
  ASSERT_TRUE(CanCrushOre(*f, 1));
  f.Crush(1);
  EXPECT_LE(f.lastX, 8);  // out of the blast along the tunnel
  EXPECT_EQ(f.p().endCause, 0);
  EXPECT_EQ(f->fallingOreCount, 1);
  EXPECT_EQ(f.Count(objkind::kOreFirst + cellitem::kGiftOre), 0);  // crushed, not let out
}

TEST(PlanMoves, CrushingDigsItsWayOutWhereThereIsNoOther) {
  CrushFixture f;
  f.Ground(6, 50, 9, 50);  // the miner walled in beside the ore
  ASSERT_TRUE(CanCrushOre(*f, 1));
  f.Crush(1);
  EXPECT_EQ(f.lastX, 8);
  EXPECT_EQ(f.p().endCause, 0);
  EXPECT_EQ(f->fallingOreCount, 1);
}

// With the Fork of Flames the blast reaches two cells: both ways out keep beyond that.
TEST(PlanMoves, CrushingWithTheForkRetreatsOutOfTheWiderBlast) {
  for (bool walledIn : {false, true}) {
    CrushFixture f;
    f->items[17] = 1;
    if (walledIn) f.Ground(6, 50, 9, 50);
    ASSERT_TRUE(CanCrushOre(*f, 1));
    f.Crush(1);
    EXPECT_LE(f.lastX, 7) << "walled in " << walledIn;
    EXPECT_EQ(f.p().endCause, 0) << "walled in " << walledIn;
  }
}

TEST(PlanMoves, OreCrushingWantsFirmEarthRoundTheOreAndABomb) {
  struct Case {
    const char* name;
    void (*lay)(CrushFixture&);
    bool can;
  };
  const Case cases[] = {
      {"as laid", [](CrushFixture&) {}, true},
      {"no charge", [](CrushFixture& f) { f->items[1] = 0; }, false},
      {"bomb cooling down", [](CrushFixture& f) { f->bombCooldown = 5; }, false},
      {"remote charge", [](CrushFixture& f) { f->items[4] = 1; }, false},
      {"other ore", [](CrushFixture& f) { f.Cell(11, 50).item = 2; }, false},
      {"ore cell cracked", [](CrushFixture& f) { f.Cell(11, 50).unstable = 1; }, false},
      {"rock above", [](CrushFixture& f) { f.Cell(11, 49).rock = 1; }, false},
      {"open above", [](CrushFixture& f) { f.Open(11, 49); }, false},
      {"cracked above", [](CrushFixture& f) { f.Cell(11, 49).unstable = 1; }, false},
      {"nothing under the ore", [](CrushFixture& f) { f.Open(11, 51); }, false},
      {"a way out to dig", [](CrushFixture& f) { f.Ground(6, 50, 8, 50); }, true},
      {"no way out of the blast",
       [](CrushFixture& f) {
         f.Ground(6, 50, 8, 50);
         f.Cell(8, 50).rock = 1;
       },
       false},
  };
  for (const Case& c : cases) {
    CrushFixture f;
    c.lay(f);
    EXPECT_EQ(CanCrushOre(*f, 1), c.can) << c.name;
    EXPECT_FALSE(CanCrushOre(*f, -1)) << c.name;
  }
}

TEST(PlanMoves, OreCrushingIsOfferedOnlyFromTheRowAskedAndWhileTheGiftIsToCome) {
  auto crushes = [](const volcano& w, int fromRow) {
    int n = 0;
    for (const Move& m : CandidateMoves(w, fromRow)) n += m.kind == MoveKind::kCrushOre;
    return n;
  };
  CrushFixture f;
  EXPECT_EQ(crushes(*f, kNoOreCrushing), 0);
  EXPECT_EQ(crushes(*f, 51), 0);  // the miner stands in row 50
  EXPECT_EQ(crushes(*f, 50), 1);
  f->fallingOreCount = 2;
  EXPECT_EQ(crushes(*f, 0), 0);
  f->fallingOreCount = 1;
  f->items[0] = 1;
  EXPECT_EQ(crushes(*f, 0), 0);
}

TEST(PlanMoves, CrushSpotIsTheNearestStandBesideAGiftOreInTheRowsAsked) {
  CrushFixture f;
  f.Cell(14, 52).item = cellitem::kGiftOre;  // farther off
  CellPos spot;
  ASSERT_TRUE(FindCrushSpot(*f, 0, 200, spot));
  EXPECT_EQ(spot, (CellPos{10, 50}));
  ASSERT_TRUE(FindCrushSpot(*f, 51, 200, spot));  // rows below the near one only
  EXPECT_EQ(spot, (CellPos{13, 52}));
  EXPECT_FALSE(FindCrushSpot(*f, 53, 200, spot));
  // Lava beside the earth above the ore: the cave-in would let it in.
  f.Open(12, 49);
  f->lava(4 * 12, 4 * 49) = 200;
  EXPECT_FALSE(FindCrushSpot(*f, 0, 51, spot));
}

// The top of the volcano: the floor row of the exit open from column 13 to 19 on earth, the
// vent's rock under the exit column and its shaft open above it; the cells above the floor
// row beside the shaft open too, the row above those solid.
struct ExitFixture : MoveFixture {
  ExitFixture() {
    Open(13, 4, 19, 4);
    Open(15, 3, 17, 3);
    OpenColumn(16, 0, 2);
    Cell(16, 5).rock = 1;
    w->score = 100;  // the exit opens once there is a score
  }
};

// A walk over to the exit's column slides a cell past it; from beside the shaft the jump
// across its column is the way out.
TEST(PlanMoves, BesideTheExitTheJumpAcrossItsColumnLeaves) {
  for (int dir : {-1, 1}) {
    ExitFixture f;
    f.PlaceMiner(16 - dir, 4);
    EXPECT_TRUE(f.Offers({MoveKind::kJump, dir})) << dir;
    EXPECT_FALSE(f.Offers({MoveKind::kJump, -dir})) << dir;
    f.Play({MoveKind::kJump, dir}, 90);
    EXPECT_EQ(f.p().endCause, endcause::kEscaped) << dir;
  }
  ExitFixture f;  // with the shaft filled in, there is nothing to jump to
  f.Ground(16, 3, 16, 3);
  f.PlaceMiner(15, 4);
  EXPECT_FALSE(f.Offers({MoveKind::kJump, 1}));
}

}  // namespace
