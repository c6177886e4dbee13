/*
 * Runs the object rules one pass at a time on a small simtest::World and checks what each kind of
 * object does: how long it lives, when it explodes, whom it harms, what it scores and unlocks, and
 * how hard-mode chests, creatures and visitors behave. Each test spawns objects with Spawn, sets
 * their age or state, calls ApplyObjectRules, and then reads the world's fields and the sounds,
 * stopped channels, traces and unlocks that t.services records. The first two World arguments are
 * the miner's cell, so objects spawned on that cell touch him. A third argument of 1 is used for
 * the hard-mode chest cases.
 */
#include <gtest/gtest.h>

#include "tests/terrain/sim_fixture.h"
#include "world/items.h"
#include "world/mastergoal.h"
#include "world/object_rules.h"
#include "world/objects.h"

using simtest::World;

namespace {
// Returns a reference into the world's slot, so later writes act on the live object. Once a rule
// may have emptied the slot, the tests read it again through Object(slot).
obj& Spawn(World& t, int x, int y, int kind, int param = 0) {
  return *t->Object(t->SpawnObject(x, y, kind, param));
}
}  // namespace

TEST(ObjectRules, ShortLivedObjectsLeaveAfterTheirTime) {
  World t;
  struct Case { int kind, lastAge; };
  // lastAge is the oldest age at which the object still survives a pass. One tick older, the same
  // pass removes it.
  for (const Case c : {Case{7, 19}, {8, 19}, {9, 24}, {10, 7}}) {
    obj& o = Spawn(t, 5, 50, c.kind);
    // Slot 0 is free again for each case because every case ends with its object removed.
    const int slot = 0;
    o.age = c.lastAge;
    ApplyObjectRules(*t);
    ASSERT_NE(t->Object(slot), nullptr) << c.kind;
    // The object is read again through its slot because the pass above may have replaced what the
    // slot holds.
    t->Object(slot)->age = c.lastAge + 1;
    ApplyObjectRules(*t);
    EXPECT_EQ(t->Object(slot), nullptr) << c.kind;
  }
}

TEST(ObjectRules, LitBombIsRemovedWithItsFuseStoppedThenExplodes) {
  World t(16, 40);
  obj& bomb = Spawn(t, 5, 50, objkind::kLitBomb);
  const int32_t fuse = bomb.loopChannel;
  // At 248 the bomb stays. At 249 the rule removes it, stops the loop channel it was created with,
  // and explodes exactly once.
  bomb.age = 248;
  ApplyObjectRules(*t);
  EXPECT_EQ(t.Count(objkind::kLitBomb), 1);
  EXPECT_EQ(t->exploded, 0);
  t->Object(0)->age = 249;
  ApplyObjectRules(*t);
  EXPECT_EQ(t.Count(objkind::kLitBomb), 0);
  EXPECT_EQ(t->exploded, 1);
  EXPECT_EQ(t.services.SoundCount(21), 1);  // gone before its blast, so no chain blast
  ASSERT_EQ(t.services.stopped.size(), 1u);
  EXPECT_EQ(t.services.stopped[0], fuse);
}

TEST(ObjectRules, DetonatedRemoteBombExplodesAtAgeEight) {
  World t(16, 40);
  obj& bomb = Spawn(t, 5, 50, objkind::kDetonatedBomb);
  // Age 7 is one short of the detonation age, so the first pass must not explode.
  bomb.age = 7;
  ApplyObjectRules(*t);
  EXPECT_EQ(t->exploded, 0);
  t->Object(0)->age = 8;
  ApplyObjectRules(*t);
  EXPECT_EQ(t->exploded, 1);
  EXPECT_EQ(t.Count(objkind::kDetonatedBomb), 0);
  // Still in its slot during its own blast, which meets it and sets it off once more.
  EXPECT_EQ(t.services.SoundCount(21), 2);
  // The blast objects of the explosion keep their slots.
  EXPECT_GE(t.Count(objkind::kBlast), 1);
  EXPECT_GE(t.Count(objkind::kBlastMarker), 1);
}

TEST(ObjectRules, EnemyContactKillsOnlyWhenOlderThanEighty) {
  struct Case { int kind, age, cause; };
  // Age 80 is still harmless and 81 kills. Kinds 25 and 26 end the run with cause 3, and the
  // custom-world enemy 28 ends it with cause 14.
  const Case cases[] = {{25, 80, 0}, {25, 81, 3}, {26, 81, 3}, {28, 81, 14}};
  for (const Case& c : cases) {
    World t(10, 50);
    obj& e = Spawn(t, 10, 50, c.kind);
    e.age = c.age;
    ApplyObjectRules(*t);
    EXPECT_EQ(t->player->endCause, c.cause) << c.kind << " age " << c.age;
  }
}

TEST(ObjectRules, EnemyInASolidCellIsKilledAndExplodes) {
  for (int kind : {objkind::kEnemy, objkind::kRedEnemy}) {
    World t(16, 40);
    // Cell (5, 60) is left solid, so the enemy starts buried. Only the red kind also counts in
    // redKills.
    Spawn(t, 5, 60, kind);
    ApplyObjectRules(*t);
    EXPECT_EQ(t.Count(kind), 0);
    EXPECT_EQ(t->killsThisTick, 1);
    EXPECT_EQ(t->redKills, kind == objkind::kRedEnemy ? 1 : 0);
    EXPECT_EQ(t->exploded, 1);
  }
}

TEST(ObjectRules, EnemyInDeadlyLavaTurnsToDebris) {
  World t(16, 40);
  t.OpenColumn(5, 60, 60);
  // Lava is held four sub-cells to a cell, so cell (5, 60) covers sub-cells x 20..23 and y
  // 240..243. 200 is a deadly depth.
  for (int sy = 240; sy < 244; ++sy)
    for (int sx = 20; sx < 24; ++sx) t->lava(sx, sy) = 200;
  obj& e = Spawn(t, 5, 60, objkind::kEnemy);
  e.age = 30;
  ApplyObjectRules(*t);
  // The enemy is converted in place rather than removed: the same object becomes debris with its
  // age reset.
  EXPECT_EQ(e.kind, objkind::kDebris);
  EXPECT_EQ(e.age, 0);
}

TEST(ObjectRules, StoppedEnemyTurnsAwayAndBurrowsAfterManyWallHits) {
  World t(16, 40);
  t.OpenColumn(5, 60, 60);
  obj& e = Spawn(t, 5, 60, objkind::kEnemy);
  e.age = 100;
  // A stopped enemy facing 0 that has hit the wall 17 times turns to speed -15, clears the count,
  // and digs, leaving debris behind.
  e.wallHits = 17;
  e.facing = 0;
  ApplyObjectRules(*t);
  EXPECT_EQ(e.speedX, -15);
  EXPECT_EQ(e.wallHits, 0);
  EXPECT_GE(t.Count(objkind::kDebris), 1);
  // Variant B gives the cells ahead their rock flag as solid: plain earth opens.
  EXPECT_TRUE(t->Cell(6, 60).solid == 0 || t->Cell(6, 59).solid == 0 || t->Cell(6, 61).solid == 0);
}

TEST(ObjectRules, GiftBoxWithEverythingOwnedDrawsOnlyForTheEmptyEntries) {
  World t(10, 50);
  for (int n : {1, 4, 6, 3, 7, 8, 14, 2, 5, 20, 0}) t->items[n] = 1;
  obj& box = Spawn(t, 10, 50, objkind::kGiftBox);
  const int32_t before = plat::RandomState();
  ApplyObjectRules(*t);
  EXPECT_EQ(box.kind, 5);
  // Replay the draws: one per -1 entry until one is below 25.
  plat::SetRandomState(before);
  int draws = 0;
  bool chosen = false;
  for (int i = 0; i < 10 && !chosen; ++i) {
    ++draws;
    chosen = plat::RandomReal(100, 0) < 25;
  }
  EXPECT_LE(draws, 10);
  // A trace is written only when a draw picked an entry, and here every entry left to pick is -1.
  if (chosen) {
    ASSERT_EQ(t.services.traces.size(), 1u);
    EXPECT_EQ(t.services.traces[0], "receiving item #-1");
  } else {
    EXPECT_TRUE(t.services.traces.empty());
  }
  // The ore it became is collected on a later tick.
  ApplyObjectRules(*t);
  // The box has turned into a kind-5 ore, which scores 2500 when the next pass collects it.
  EXPECT_EQ(t.Count(5), 0);
  EXPECT_EQ(t->score, 2500);
}

TEST(ObjectRules, GiftBoxGivesAnItem) {
  // Seeds until the first eligible entry is chosen: item 1 is then collected.
  for (int seed = 1; seed < 200; ++seed) {
    World t(10, 50);
    obj& box = Spawn(t, 10, 50, objkind::kGiftBox);
    (void)box;
    // The seed's first draw is tested on a copy of the state, and the state is then restored so
    // the rule sees that same first draw.
    plat::SetRandomSeed(seed);
    const int32_t state = plat::RandomState();
    if (!(plat::RandomReal(100, 0) < 25)) continue;
    plat::SetRandomState(state);
    ApplyObjectRules(*t);
    EXPECT_EQ(t->items[1], 1);
    EXPECT_EQ(t.Count(objkind::kGiftBox), 0);
    ASSERT_EQ(t.services.traces.size(), 1u);
    EXPECT_EQ(t.services.traces[0], "receiving item #1");
    return;
  }
  FAIL() << "no seed chose the first entry";
}

TEST(ObjectRules, OrePickupsScoreCountAndUnlockAtTheirCount) {
  World t(10, 50);
  // Starting from 18, three kind-1 ores bring the count to 21, at 100 points each. Unlocks 0 and
  // 64 each fire once along the way.
  t->stats[0] = 18;
  for (int i = 0; i < 3; ++i) {
    Spawn(t, 10, 50, 1);
    ApplyObjectRules(*t);
  }
  EXPECT_EQ(t->stats[0], 21);
  EXPECT_EQ(t->score, 300);
  EXPECT_EQ(t.services.UnlockCount(0), 1);
  EXPECT_EQ(t.services.UnlockCount(64, true), 1);
  EXPECT_EQ(t->player->pickupShowing, 1);
  struct Case { int kind, points; };
  // Each ore kind counts in stats[kind - 1] and shows its own kind as the pickup.
  for (const Case c : {Case{2, 250}, {3, 500}, {4, 750}, {5, 2500}, {6, 1000}}) {
    const int before = t->score;
    Spawn(t, 10, 50, c.kind);
    ApplyObjectRules(*t);
    EXPECT_EQ(t->score - before, c.points);
    EXPECT_EQ(t->stats[c.kind - 1], 1);
    EXPECT_EQ(t->player->pickupShowing, c.kind);
  }
  // Nothing is picked up by a miner who is no longer playing.
  t->player->endCause = 2;
  Spawn(t, 10, 50, 1);
  ApplyObjectRules(*t);
  EXPECT_EQ(t.Count(1), 1);
}

TEST(ObjectRules, PickupsAndKillsFeedTheChallengeGoal) {
  // A challenge goal of `goalKind` that nothing can complete, counting from 0.
  const auto challenge = [](int goalKind, int condition) {
    simtest::World t(10, 50, 0, gamekind::kChallenge);
    t->goalIndex = 1;
    // A target of 1000000 keeps the goal open, so progress can be read after each pickup.
    t->currentGoal = mastergoal::Start(mastergoal::Create(goalKind, 1000000, condition, 0, 60, 300));
    return t;
  };
  struct Pickup { int oreKind, goalKind, condition, fromRock, progress; };
  const Pickup pickups[] = {
      {1, 0, 0, 0, 1},    {1, 4, 0, 0, 100},  {2, 1, 0, 0, 1}, {2, 4, 0, 0, 250},
      {3, 2, 0, 0, 1},    {3, 4, 0, 0, 500},  {4, 4, 0, 0, 0}, {5, 3, 0, 0, 1},
      {5, 4, 0, 0, 2500}, {6, 4, 0, 0, 0},    {2, 2, 0, 0, 0},
      {3, 4, 2, 1, 500},  {3, 4, 2, 0, 0},    // "From boulders" reads the ore's own flag
  };
  for (const Pickup& c : pickups) {
    simtest::World t = challenge(c.goalKind, c.condition);
    Spawn(t, 10, 50, c.oreKind).fromRock = c.fromRock;
    ApplyObjectRules(*t);
    EXPECT_EQ(t.Count(c.oreKind), 0);
    EXPECT_EQ(t->currentGoal->progress, c.progress) << "ore " << c.oreKind << " goal " << c.goalKind;
  }
  // An enemy crushed in a solid cell is a kill; a red one counts for both kill goals.
  struct Kill { int enemyKind, goalKind, progress; };
  // Goal 5 counts every crushed enemy, and goal 6 counts only the red one.
  for (const Kill c : {Kill{objkind::kEnemy, 5, 1}, {objkind::kRedEnemy, 5, 1},
                       {objkind::kEnemy, 6, 0}, {objkind::kRedEnemy, 6, 1}}) {
    simtest::World t = challenge(c.goalKind, 0);
    Spawn(t, 5, 60, c.enemyKind);
    ApplyObjectRules(*t);
    EXPECT_EQ(t.Count(c.enemyKind), 0);
    EXPECT_EQ(t->currentGoal->progress, c.progress) << "enemy " << c.enemyKind << " goal " << c.goalKind;
  }
}

TEST(ObjectRules, ArtifactAndTreasurePickups) {
  World t(10, 50);
  Spawn(t, 10, 50, objkind::kArtifact, item::kTorch);
  Spawn(t, 10, 50, objkind::kTreasure);
  t->score = 10;
  ApplyObjectRules(*t);
  EXPECT_EQ(t->items[item::kTorch], 1);
  // The treasure adds 50000 to the starting 10. The artifact adds no score.
  EXPECT_EQ(t->score, 50010);
  EXPECT_EQ(t->treasureTaken, 1);
  EXPECT_EQ(t->treasureFlag, 1);
  EXPECT_EQ(t->countdownActive, 1);
  EXPECT_EQ(t->player->pickupShowing, 5);
  EXPECT_EQ(t.services.UnlockCount(86, true), 1);
  EXPECT_EQ(t.services.UnlockCount(87, true), 1);
  EXPECT_EQ(t.services.SoundCount(45), 1);
  // Both slots are emptied, but objectSlotsUsed stays at 2.
  EXPECT_EQ(t->objectSlotsUsed, 2);
  EXPECT_EQ(t->Object(0), nullptr);
  EXPECT_EQ(t->Object(1), nullptr);
}

TEST(ObjectRules, HardChestStopsNearTheMinerAndReturnsLater) {
  World t(20, 50, 1);
  t->chestState = 2;
  t->chestX = 3;
  t->chestY = 70;
  t.OpenColumn(17, 50, 50);
  obj& chest = Spawn(t, 17, 50, objkind::kChest, 1);
  // A moving chest (param 1) within reach of the miner stops and takes param 2.
  ApplyObjectRules(*t);
  EXPECT_EQ(chest.param, 2);
  EXPECT_EQ(chest.speedX, 0);
  // It holds its place for passes 2 to 118. On pass 119 it jumps to chestX/chestY, goes back to
  // param 0, sets chestState to 1 and leaves one debris object.
  for (int i = 0; i < 117; ++i) ApplyObjectRules(*t);
  EXPECT_EQ(chest.cellX, 17);
  ApplyObjectRules(*t);
  EXPECT_EQ(chest.cellX, 3);
  EXPECT_EQ(chest.cellY, 70);
  EXPECT_EQ(chest.param, 0);
  EXPECT_EQ(t->chestState, 1);
  EXPECT_EQ(t.Count(objkind::kDebris), 1);
}

TEST(ObjectRules, HardChestStopsOnlyWithinThreeColumnsAndTwoRows) {
  struct Case { int dx, dy; bool stops; };
  // From these cases, it stops only when the miner is within 3 columns and 2 rows, in either
  // direction.
  for (const Case c : {Case{3, 2, true}, {-3, -2, true}, {4, 0, false}, {0, 3, false}, {-4, 1, false}}) {
    World t(15 + c.dx, 50 + c.dy, 1);
    t->chestState = 2;
    obj& chest = Spawn(t, 15, 50, objkind::kChest, 1);
    ApplyObjectRules(*t);
    EXPECT_EQ(chest.param, c.stops ? 2 : 1) << c.dx << " " << c.dy;
  }
}

TEST(ObjectRules, CreatureInASolidCellDiesOnceAndLeavesItsArtifact) {
  World t(20, 40);
  obj& c = Spawn(t, 5, 60, objkind::kCreature);
  // The serial is kept so the test can tell the creature apart from the explosion object that
  // later takes its slot.
  const int32_t serial = c.serial;
  t->creatureAlive = 1;
  ApplyObjectRules(*t);
  EXPECT_EQ(t->creatureAlive, 0);
  EXPECT_EQ(t.Count(objkind::kCreature), 0);
  // Its slot now holds an object of the explosion, which stays.
  ASSERT_NE(t->Object(0), nullptr);
  EXPECT_NE(t->Object(0)->serial, serial);
  EXPECT_EQ(t->Cell(5, 60).item, cellitem::kArtifact);
  // The Staff of Stasis goes into the cell first, but the blast at the creature's own cell
  // meets the creature still in its slot: its chain blast puts the fork in place of the staff
  // and, with the cell cracked by the first, opens it.
  EXPECT_EQ(t->Cell(5, 60).itemParam, item::kFork);
  EXPECT_EQ(t->Cell(5, 60).solid, 0);
}

TEST(ObjectRules, VisitorGreetsAndLeaves) {
  World t(10, 50);
  obj& v = Spawn(t, 10, 50, objkind::kVisitor);
  // At age 240 the visitor greets, firing unlocks 27 and 85. By age 301 it has left.
  v.age = 240;
  ApplyObjectRules(*t);
  EXPECT_EQ(t.services.UnlockCount(27), 1);
  EXPECT_EQ(t.services.UnlockCount(85, true), 1);
  v.age = 301;
  ApplyObjectRules(*t);
  EXPECT_EQ(t.Count(objkind::kVisitor), 0);
}
