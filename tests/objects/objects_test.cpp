/*
 * Tests the world's object table and object physics: spawning into the lowest free slot, removal
 * by slot and by serial, start state by kind, motion in Update, the ground check, collision with
 * cells, and enemy aiming. Most tests build a World fixture and spawn into it; the motion tests
 * build bare obj values. PhysicsStep drives objects in the tick's order. Random use is counted by
 * comparing the generator's state before and after a call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "tests/terrain/sim_fixture.h"
#include "world/objects.h"

using simtest::World;

namespace {
// Unit draws made by f, counted from the generator's state.
template <class F>
int DrawsMadeBy(F&& f) {
  // The lambda must be the only thing that draws between this snapshot and DrawsSince, or the
  // count includes other draws.
  const int32_t before = plat::RandomState();
  f();
  return simworld::DrawsSince(before);
}

// One physics step as the game tick runs it.
void PhysicsStep(volcano& w, obj& o) {
  // The ground check runs before Update, so a floor that has just gone turns gravity on in the
  // same step. Collision runs last and pulls the moved object back to rest.
  CheckObjectGround(w, o);
  o.Update();
  CollideObject(w, o);
}
}  // namespace

TEST(ObjectTable, SpawnTakesTheLowestFreeSlotAndNeverLowersTheCount) {
  World t;
  EXPECT_EQ(t->SpawnObject(3, 50, 9, 0), 0);
  EXPECT_EQ(t->SpawnObject(3, 50, 9, 0), 1);
  EXPECT_EQ(t->SpawnObject(3, 50, 9, 0), 2);
  // Removal leaves a hole and does not lower objectCount. The count rises with each successful
  // spawn: 3 after three spawns, still 3 after removing slot 1, and 4 after the spawn that refills
  // slot 1.
  RemoveObject(*t, 1);
  EXPECT_EQ(t->objectCount, 3);
  // Spawning on a blasted cell sets fromRock on the new object; the last argument becomes its
  // param.
  t->Cell(4, 50).blasted = 1;
  EXPECT_EQ(t->SpawnObject(4, 50, objkind::kTreasure, 5), 1);
  EXPECT_EQ(t->Object(1)->param, 5);
  EXPECT_EQ(t->Object(1)->fromRock, 1);
  EXPECT_EQ(t->objectCount, 4);
}

TEST(ObjectTable, FullTableCreatesNothingButTheGiftBoxStillDraws) {
  World t;
  for (int i = 0; i < geo::kObjectSlots; ++i) ASSERT_EQ(t->SpawnObject(5, 50, 20, 0), i);
  // When the table is full, SpawnObject returns kObjectSlots, one past the last index, and the
  // count stays put.
  EXPECT_EQ(t->SpawnObject(5, 50, 20, 0), geo::kObjectSlots);
  EXPECT_EQ(t->objectCount, geo::kObjectSlots);
  // A gift box makes one draw even when no slot is free, while kind 3 makes none.
  EXPECT_EQ(DrawsMadeBy([&] { t->SpawnObject(5, 50, objkind::kGiftBox, 0); }), 1);
  EXPECT_EQ(DrawsMadeBy([&] { t->SpawnObject(5, 50, 3, 0); }), 0);
  // Freeing the highest slot makes it the lowest free one. The gift box spawned there gets a param
  // from 0 to 2.
  RemoveObject(*t, 65535);
  const int slot = t->SpawnObject(5, 50, objkind::kGiftBox, 0);
  EXPECT_EQ(slot, 65535);
  EXPECT_GE(t->Object(slot)->param, 0);
  EXPECT_LE(t->Object(slot)->param, 2);
}

TEST(ObjectTable, RemoveByIdentityLeavesANewOccupantAlone) {
  World t;
  const int slot = t->SpawnObject(5, 50, objkind::kCreature, 0);
  // The serial tells occupants apart. A removal that passes the old serial spares the blast that
  // reused the slot.
  const int32_t serial = t->Object(slot)->serial;
  RemoveObject(*t, slot);
  ASSERT_EQ(t->SpawnObject(5, 50, objkind::kBlast, 0), slot);
  RemoveObjectIfSame(*t, slot, serial);
  ASSERT_NE(t->Object(slot), nullptr);
  EXPECT_EQ(t->Object(slot)->kind, objkind::kBlast);
  RemoveObjectIfSame(*t, slot, t->Object(slot)->serial);
  EXPECT_EQ(t->Object(slot), nullptr);
}

TEST(ObjectInit, StartStateByKind) {
  World t;
  // Kinds 1 to 5 each make one draw for speedX, in the range -20..19, and start with a jump of
  // speedY -40 under gravity.
  for (int kind = 1; kind <= 5; ++kind) {
    int slot = 0;
    EXPECT_EQ(DrawsMadeBy([&] { slot = t->SpawnObject(8, 50, kind, 0); }), 1);
    const obj& o = *t->Object(slot);
    EXPECT_GE(o.speedX, -20);
    EXPECT_LE(o.speedX, 19);
    EXPECT_EQ(o.speedY, -40);
    EXPECT_EQ(o.gravityOn, 1);
  }
  // Kind 6 starts still, with no gravity. Kinds 7 to 9 start one cell above the spawn row at subX
  // -160. Kind 10 starts frozen.
  const obj& ore6 = *t->Object(t->SpawnObject(8, 50, 6, 0));
  EXPECT_EQ(ore6.speedX, 0);
  EXPECT_EQ(ore6.gravityOn, 0);
  for (int kind : {7, 8, 9}) {
    const obj& o = *t->Object(t->SpawnObject(8, 50, kind, 0));
    EXPECT_EQ(o.cellY, 49);
    EXPECT_EQ(o.subX, -160);
  }
  EXPECT_EQ(t->Object(t->SpawnObject(8, 50, 10, 0))->frozen, 1);
  const obj& chest = *t->Object(t->SpawnObject(8, 50, 20, 0));
  EXPECT_EQ(chest.subX, 30);
  const obj& bomb = *t->Object(t->SpawnObject(8, 50, 15, 0));
  EXPECT_NE(bomb.loopChannel, 0);
}

TEST(ObjectMotion, FrictionFacingAndCarry) {
  obj o;
  o.kind = 3;
  o.speedX = -3;
  o.subX = -159;
  o.cellX = 10;
  // Friction moves speedX one unit toward zero, from -3 to -2. Then subX -159 + -2 = -161 wraps by
  // 320 to 159, and cellX drops to 9, so a cell spans sub positions -160..159.
  o.Update();
  EXPECT_EQ(o.speedX, -2);
  EXPECT_EQ(o.facing, 0);  // kinds below 10 always face right
  EXPECT_EQ(o.subX, 159);
  EXPECT_EQ(o.cellX, 9);
  EXPECT_EQ(o.age, 1);

  obj e;
  e.kind = objkind::kEnemy;
  e.speedX = -5;
  e.gravityOn = 1;
  e.speedY = 39;
  e.subY = 150;
  e.cellY = 20;
  // Gravity adds 1 to speedY, from 39 to 40. Then subY 150 + 40 = 190 wraps to -130, one cell
  // lower.
  e.Update();
  EXPECT_EQ(e.facing, 1);
  EXPECT_EQ(e.speedY, 40);
  EXPECT_EQ(e.subY, -130);
  EXPECT_EQ(e.cellY, 21);
  e.Update();
  EXPECT_EQ(e.speedY, 40);  // the fall speed stops at 40

  obj frozen;
  frozen.frozen = 1;
  frozen.speedX = 5;
  // A frozen object only ages.
  frozen.Update();
  EXPECT_EQ(frozen.age, 1);
  EXPECT_EQ(frozen.speedX, 5);
}

TEST(ObjectMotion, FloatingObjectsDrawFourTimesExceptTheRedEnemy) {
  for (auto [kind, draws] : {std::pair{objkind::kEnemy, 4}, {objkind::kRedEnemy, 0}, {3, 4}}) {
    obj o;
    o.kind = kind;
    o.floating = 1;
    o.gravityOn = 1;
    // The fall speed of a floating object stays at 2 or less.
    EXPECT_EQ(DrawsMadeBy([&] { o.Update(); }), draws) << kind;
    EXPECT_LE(o.speedY, 2);
  }
}

TEST(ObjectMotion, SetSpeedAndAccelerate) {
  obj o;
  o.SetSpeed(10);
  EXPECT_EQ(o.speedX, -10);
  o.speedX = 0;
  o.facing = 1;
  o.SetSpeed(10);
  EXPECT_EQ(o.speedX, 10);
  o.speedX = -3;
  // Accelerate grows the magnitude of speedX, keeping its sign, by at most the step until it
  // reaches the target: -3, then -7, then -10. Toward 0 it shrinks: 12 becomes 8.
  o.Accelerate(10, 4);
  EXPECT_EQ(o.speedX, -7);
  o.Accelerate(10, 4);
  EXPECT_EQ(o.speedX, -10);
  o.speedX = 12;
  o.Accelerate(0, 4);
  EXPECT_EQ(o.speedX, 8);
}

TEST(ObjectPhysics, OreOfTheLastKindRestsUntilItsGroundGoesThenFallsToTheNextFloor) {
  World t(16, 40);
  t.OpenColumn(10, 50, 50);
  obj& ore = *t->Object(t.Spawn(10, 50, objkind::kOreLast));
  // With only cell 50 open, the ore never gets gravity and stays centred.
  for (int step = 0; step < 30; ++step) PhysicsStep(*t, ore);
  EXPECT_EQ(ore.cellY, 50);
  EXPECT_EQ(ore.subY, 0);
  EXPECT_EQ(ore.gravityOn, 0);

  // Opening the cell below lets it fall one row and land at subY 0 with no speed.
  t.Open(10, 51);
  PhysicsStep(*t, ore);
  EXPECT_EQ(ore.gravityOn, 1);
  for (int step = 0; step < 60 && ore.gravityOn != 0; ++step) PhysicsStep(*t, ore);
  EXPECT_EQ(ore.cellY, 51);
  EXPECT_EQ(ore.subY, 0);
  EXPECT_EQ(ore.speedY, 0);
  EXPECT_EQ(ore.gravityOn, 0);
}

TEST(ObjectPhysics, HoppingOreSlowsOneUnitPerStepAndLandsOnTheCentreLine) {
  World t(16, 40);
  t.Open(6, 47, 14, 50);
  for (int seed : {3, 7, 11, 19}) {
    // Each seed gives different start draws. The check holds for all of them: the magnitude of
    // speedX falls by exactly one per step until it reaches zero.
    plat::SetRandomSeed(seed);
    obj& ore = *t->Object(t.Spawn(10, 50, 2));
    std::vector<int> speeds{ore.speedX};
    for (int step = 0; step < 200 && (ore.gravityOn != 0 || ore.speedX != 0); ++step) {
      PhysicsStep(*t, ore);
      speeds.push_back(ore.speedX);
      EXPECT_EQ(ore.facing, 0);
    }
    for (size_t i = 1; i < speeds.size(); ++i)
      EXPECT_EQ(std::abs(speeds[i]), std::max(std::abs(speeds[i - 1]) - 1, 0)) << seed << " step " << i;
    EXPECT_EQ(ore.cellY, 50) << seed;
    EXPECT_EQ(ore.subY, 0) << seed;
    EXPECT_EQ(ore.gravityOn, 0) << seed;
  }
}

TEST(ObjectGround, KeepsFootingWhileTheCellOrTheOverhangedSideBlocks) {
  World t(16, 40);
  t.OpenColumn(10, 50, 51);
  t.OpenColumn(11, 51, 51);
  // Column 10's floor is gone, column 9's (left) still blocks, column 11's (right) is gone.
  struct Case { int subX, falls; };
  // At subX -81 the object overhangs solid column 9 and keeps its footing. At -80 it does not
  // overhang, and it falls. At 81 the right column is open below, so it falls.
  const Case cases[] = {{0, 1}, {-81, 0}, {-80, 1}, {81, 1}};
  for (const Case& c : cases) {
    obj o;
    o.kind = 3;
    o.cellX = 10;
    o.cellY = 50;
    o.subX = c.subX;
    CheckObjectGround(*t, o);
    EXPECT_EQ(o.gravityOn, c.falls) << c.subX;
  }
  obj debris;
  debris.kind = objkind::kDebris;
  debris.cellX = 10;
  debris.cellY = 50;
  // Debris keeps its footing even over an open cell.
  CheckObjectGround(*t, debris);
  EXPECT_EQ(debris.gravityOn, 0);
}

TEST(ObjectCollide, WallsFloorAndCeiling) {
  World t(16, 40);
  t.OpenColumn(10, 50, 50);
  obj o;
  o.kind = 3;
  o.cellX = 10;
  o.cellY = 50;
  o.subX = -100;
  o.subY = 30;
  o.speedX = -5;
  o.speedY = 7;
  o.gravityOn = 1;
  CollideObject(*t, o);
  // Moving left at subX -100 stops at -80, clears speedX and counts one wall hit. Falling at subY
  // 30 lands at 0.
  EXPECT_EQ(o.subX, -80);
  EXPECT_EQ(o.speedX, 0);
  EXPECT_EQ(o.wallHits, 1);
  EXPECT_EQ(o.subY, 0);
  EXPECT_EQ(o.speedY, 0);
  EXPECT_EQ(o.gravityOn, 0);
  o.subY = -20;
  o.speedY = -9;
  // Rising into the ceiling from subY -20 snaps the object to 0.
  CollideObject(*t, o);
  EXPECT_EQ(o.subY, 0);
  EXPECT_EQ(o.speedY, 0);
  // Rising objects pass through the floor test.
  o.subY = 20;
  o.speedY = -3;
  o.gravityOn = 1;
  CollideObject(*t, o);
  EXPECT_EQ(o.subY, 20);
  EXPECT_EQ(o.gravityOn, 1);
}

TEST(ObjectCollide, ObjectOnTheBottomRowRestsOnTheOutsideRock) {
  World t(16, 40);
  t.OpenColumn(10, 743, 743);
  obj o;
  o.kind = 3;
  o.cellX = 10;
  o.cellY = 743;
  o.subY = 50;
  o.speedY = 10;
  o.gravityOn = 1;
  // Row 743 is the bottom row, and what lies below it counts as rock.
  CollideObject(*t, o);
  EXPECT_EQ(o.gravityOn, 0);
  EXPECT_EQ(o.subY, 0);
}

TEST(AimEnemy, AimsAlongAnOpenLineAndNeedsRoom) {
  // ticks mod 4 = 1 aims level.
  // A wall at distance 1 or 2 stops the shot even with the miner inside its blast square.
  struct Case { int wall, minerX, fires, targetX; };
  // With no wall, the shot aims at the miner at column 17. A wall at 11 or 12 blocks the shot. A
  // wall at 13, beside the miner there, still lets it fire.
  for (const Case& c : {Case{0, 17, 1, 17}, Case{11, 12, 0, 0}, Case{12, 13, 0, 0}, Case{13, 13, 1, 13}}) {
    const auto [wall, minerX, fires, targetX] = c;
    World t(17, 50);
    t->ticks = 1;
    for (int x = 10; x <= 20; ++x) t->Cell(x, 50).MakeEmpty();
    if (wall != 0) t->Cell(wall, 50).solid = 1;
    t->player->cellX = minerX;
    obj o;
    o.kind = objkind::kCreature;
    o.cellX = 10;
    o.cellY = 50;
    o.speedX = 5;
    AimEnemy(*t, o);
    EXPECT_EQ(o.fire, fires) << wall;
    if (fires != 0) {
      EXPECT_EQ(o.targetX, targetX);
      EXPECT_EQ(o.targetY, 50);
    }
    obj standing = o;
    standing.fire = 0;
    standing.speedX = 0;
    // An enemy that is not moving never fires.
    AimEnemy(*t, standing);
    EXPECT_EQ(standing.fire, 0);
  }
}
