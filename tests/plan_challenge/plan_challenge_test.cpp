#include <gtest/gtest.h>

#include <vector>

#include "support/sim_world.h"
#include "tools/sim/plan_challenge.h"
#include "world/mastergoal.h"
#include "world/objects.h"

namespace {

// Solid earth, the miner at (5, 50), ores of every code in the cells of row 50 beside him,
// and a diamond further down.
struct Fixture : simworld::SimWorld {
  Fixture() : SimWorld(1, gamekind::kChallenge, 0) {
    AllGround();
    PlaceMiner(5, 50);
    Open(5, 50);
    for (int code = 0; code < 6; ++code) Cell(6 + code, 50).item = code;  // iron at 6 ... code 5 at 11
  }
  std::vector<CellPos> Targets(int kind, int condition = 0, int depth = 0) {
    return challenge::Targets(*w, mastergoal::Start(mastergoal::Create(kind, 1, condition, depth, 60, 300)), 10);
  }
};

using Cells = std::vector<CellPos>;

TEST(PlanChallenge, OreGoalsTargetTheirOwnKindAndScoreGoalsTheFourCounted) {
  Fixture f;
  EXPECT_EQ(f.Targets(0), (Cells{{6, 50}}));  // iron
  EXPECT_EQ(f.Targets(1), (Cells{{7, 50}}));  // silver
  EXPECT_EQ(f.Targets(2), (Cells{{8, 50}}));  // gold
  EXPECT_EQ(f.Targets(3), (Cells{{10, 50}}));  // diamond is ore code 4, not 3
  // Score counts only iron, silver, gold and diamond, nearest first.
  EXPECT_EQ(f.Targets(4), (Cells{{6, 50}, {7, 50}, {8, 50}, {10, 50}}));
  EXPECT_TRUE(f.Targets(7).empty());  // depth: no cells
  EXPECT_TRUE(f.Targets(9).empty());  // escape
}

TEST(PlanChallenge, ConditionsNarrowTheOres) {
  Fixture f;
  // From boulders: rock, or rock already blasted; an ore out of its cell by its own flag.
  f.Cell(20, 50).item = 2;
  f.Cell(20, 50).rock = 1;
  f.Cell(22, 50).item = 2;
  f.Cell(22, 50).blasted = 1;
  EXPECT_EQ(f.Targets(2, 2), (Cells{{20, 50}, {22, 50}}));
  f.Open(24, 50);
  f->Object(f.Spawn(24, 50, objkind::kOreFirst + 2))->fromRock = 1;
  f.Open(3, 50);
  f.Spawn(3, 50, objkind::kOreFirst + 2);  // near, but not from rock
  EXPECT_EQ(f.Targets(2, 4), (Cells{{20, 50}, {22, 50}, {24, 50}}));
  // Beneath a row: a diamond above it does not count, one at it does.
  f.Cell(5, 60).item = 4;
  EXPECT_EQ(f.Targets(3, 3, 55), (Cells{{5, 60}}));
  EXPECT_EQ(f.Targets(3, 1, 50), (Cells{{10, 50}, {5, 60}}));
}

TEST(PlanChallenge, KillGoalsTargetCreaturesOrElseTheirNests) {
  Fixture f;
  f.Cell(5, 52).item = cellitem::kNest;
  f.Cell(5, 56).item = cellitem::kFirstNest;  // the vein's first nest releases a red one
  EXPECT_EQ(f.Targets(5), (Cells{{5, 52}, {5, 56}}));
  EXPECT_EQ(f.Targets(6), (Cells{{5, 56}}));
  f.Open(12, 49);
  f.Spawn(12, 49, objkind::kEnemy);
  EXPECT_EQ(f.Targets(5), (Cells{{12, 49}}));  // one out: that one, not the nests
  EXPECT_EQ(f.Targets(6), (Cells{{5, 56}}));   // not red
}

// Wearing the volcano down: each point of strength spent is worth `drain`, and the way to the
// goal's ores no longer counts (the planner takes this up when nothing is left in reach).
TEST(PlanChallenge, DrainValuesTheStrengthSpentInPlaceOfTheWayToTheGoal) {
  Fixture f;
  f->goalIndex = 3;
  f->currentGoal = mastergoal::Start(mastergoal::Create(2, 1, 0, 0, 60, 300));  // gold, a few cells away
  ChallengeWeights drain;
  drain.drain = 1000;
  ChallengeAim plainAim(*f, ChallengeWeights{}), drainAim(*f, drain);
  const int64_t plainBefore = plainAim.Value(*f, 0, 0, 0, 0);
  const int64_t drainBefore = drainAim.Value(*f, 0, 0, 0, 0);
  EXPECT_LT(plainBefore, drainBefore);  // the plain aim counts the way to the gold
  f->strength -= 44;  // one blast and its shaking
  EXPECT_EQ(plainAim.Value(*f, 0, 0, 0, 0), plainBefore);
  EXPECT_EQ(drainAim.Value(*f, 0, 0, 0, 0), drainBefore + 44 * 1000);
}

}  // namespace
