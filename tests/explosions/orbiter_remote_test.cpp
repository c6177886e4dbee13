/*
 * Exercises the orbiting object's position and energy drain, then the remote-bomb list kept in
 * each world. PlaceRemote spawns a lit bomb and then registers its slot with remotebomb::Add, so
 * Add always follows a spawn. Add turns the bomb into a remote bomb and gives param 1 to the
 * oldest one on the list, which is the one DetonateFirst fires next. Bombs leave the list when
 * they are fired or destroyed by a blast, and also when their slot is found to hold another
 * object.
 */
#include <gtest/gtest.h>

#include "lava/sim_fixture.h"
#include "world/explosions.h"
#include "world/items.h"
#include "world/objects.h"
#include "world/remote_bombs.h"

using lavatest::World;

// The horizontal and vertical reaches differ (256 and 320), so the path is an ellipse. At 45
// degrees each reach is scaled by 1/sqrt 2 and the fraction is dropped.
TEST(Orbiter, StandsEightCellsLeftOfTheAnchor) {
  special s;
  s.Reset();
  EXPECT_EQ(s.OffsetX(), -256);
  EXPECT_EQ(s.OffsetY(), 0);
  s.angle = 90.0f;
  EXPECT_EQ(s.OffsetX(), 0);
  EXPECT_EQ(s.OffsetY(), 320);
  s.angle = 45.0f;
  EXPECT_EQ(s.OffsetX(), 181);  // 256 / sqrt 2 = 181.02
  EXPECT_EQ(s.OffsetY(), 226);  // 320 / sqrt 2 = 226.27
}

TEST(Orbiter, DrainFollowsTheDistanceFromItsCell) {
  struct Case { int x, y, r, loss; };
  // Every expected loss equals 40 times the whole part of (32 × (r + 1) − d), counted only while d
  // is below that limit. At the orbiter's own cell (8, 592) with r = 1, that is 64 × 40 = 2560.
  const Case cases[] = {
      {8, 592, 1, 2560}, {8, 592, 0, 1280},
      {9, 592, 0, 0},     // d = 32 is not below 32
      {9, 592, 1, 1280},  // 64 - 32
      {9, 593, 1, 720},   // d = 45.254833 as a float: 18
      {9, 593, 0, 0},
      {7, 591, 1, 720},
      {9, 591, 1, 720},
      {10, 592, 1, 0},    // d = 64
      {8, 594, 0, 0}, {8, 594, 1, 0}, {16, 592, 1, 0}, {8, 10, 1, 0},
  };
  for (const Case& c : cases) {
    special s;
    s.Reset();
    s.Drain(c.x, c.y, c.r);
    EXPECT_EQ(65536 - s.energy, c.loss) << c.x << "," << c.y << " r " << c.r;
  }
}

TEST(Orbiter, ExplosionsDrainItBelowZero) {
  World t;
  t->items[item::kFork] = 1;
  // Each blast here matches the r = 1, d = 0 case and costs 2560. Nothing clamps the energy, so it
  // ends at 65536 − 76800 = −11264.
  for (int i = 0; i < 30; ++i) Explode(*t, 8, 592, 0);
  EXPECT_EQ(t->special->energy, 65536 - 30 * 2560);
  EXPECT_LT(t->special->energy, 0);
}

namespace {

int PlaceRemote(World& t, int x, int y) {
  const int slot = t->SpawnObject(x, y, objkind::kLitBomb, 0);
  remotebomb::Add(*t, slot);
  return slot;
}

}  // namespace

// Firing changes the bomb's kind, resets its age to 0 and passes the param 1 mark to the next
// bomb. An empty list gives nullptr.
TEST(RemoteBombs, FireOldestFirstAndMarkTheNext) {
  World t;
  t.Open(5, 10, 25, 30);
  EXPECT_EQ(remotebomb::DetonateFirst(*t), nullptr);
  const int a = PlaceRemote(t, 6, 20), b = PlaceRemote(t, 12, 20), c = PlaceRemote(t, 18, 20);
  EXPECT_EQ(remotebomb::Count(*t), 3);
  EXPECT_EQ(remotebomb::Placed(*t, 0), t->Object(a));
  EXPECT_EQ(remotebomb::Placed(*t, 2), t->Object(c));
  EXPECT_EQ(remotebomb::Placed(*t, 3), nullptr);
  EXPECT_EQ(t->Object(a)->kind, objkind::kRemoteBomb);
  EXPECT_EQ(t->Object(a)->param, 1);
  EXPECT_EQ(t->Object(b)->param, 0);

  t->Object(a)->age = 40;
  obj* fired = remotebomb::DetonateFirst(*t);
  EXPECT_EQ(fired, t->Object(a));
  EXPECT_EQ(fired->kind, objkind::kDetonatedBomb);
  EXPECT_EQ(fired->age, 0);
  EXPECT_EQ(t->Object(b)->param, 1);
  EXPECT_EQ(remotebomb::Count(*t), 2);

  // A blast that destroys the next bomb takes it off the list and marks the one after.
  Explode(*t, 12, 21, 0);
  EXPECT_EQ(t.Count(objkind::kRemoteBomb), 1);
  EXPECT_EQ(remotebomb::Count(*t), 1);
  EXPECT_EQ(t->Object(c)->param, 1);
  EXPECT_EQ(remotebomb::DetonateFirst(*t), t->Object(c));
  EXPECT_EQ(remotebomb::Count(*t), 0);
}

TEST(RemoteBombs, TheListBelongsToItsWorld) {
  World a;
  a.Open(5, 10, 25, 30);
  for (int i = 0; i < kRemoteBombLimit; ++i) PlaceRemote(a, 6 + i, 20);
  EXPECT_EQ(remotebomb::Count(*a), kRemoteBombLimit);
  World b;  // a new world (a replay of the same run) starts with none placed
  EXPECT_EQ(remotebomb::Count(*b), 0);
  EXPECT_EQ(remotebomb::DetonateFirst(*b), nullptr);
}

// The freed slot is reused for debris. DetonateFirst then drops the stale node and returns nullptr
// without touching the debris, while the bomb behind it stays on the list.
TEST(RemoteBombs, ANodeWhoseSlotWasTakenOverIsNotItsBomb) {
  World t;
  t.Open(5, 10, 25, 30);
  const int slot = PlaceRemote(t, 6, 20);
  PlaceRemote(t, 7, 20);
  RemoveObject(*t, slot);  // gone without an explosion
  const int other = t->SpawnObject(20, 20, objkind::kDebris, 0);
  ASSERT_EQ(other, slot);
  EXPECT_EQ(remotebomb::DetonateFirst(*t), nullptr);
  EXPECT_EQ(t->Object(other)->kind, objkind::kDebris);
  EXPECT_EQ(remotebomb::Count(*t), 1);
  // Adding an empty slot (a spawn into a full table) places nothing.
  remotebomb::Add(*t, geo::kObjectSlots);
  EXPECT_EQ(remotebomb::Count(*t), 1);
}
