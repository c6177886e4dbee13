// The creatures over whole ticks, object physics included: each scenario pinned tick by tick,
// so a change to the object rules, the physics or their order shows at once.
#include <gtest/gtest.h>

#include <algorithm>

#include "player/miner_fixture.h"
#include "world/fluids.h"
#include "world/items.h"
#include "world/objects.h"
#include "world/tick.h"

namespace {

using minertest::Miner;

// A corridor along row 50 from column 3 to 24 on solid ground, the miner standing in it.
Miner Corridor(int hardMode, int minerX) {
  Miner m(0, hardMode, minerX, 50);
  m.Open(3, 50, 24, 50);
  return m;
}

TEST(CreatureScenario, HardModeCreatureWalksSpotsTheMinerAndFires) {
  Miner m = Corridor(1, 13);
  const int slot = m.w->SpawnObject(6, 50, objkind::kCreature, 0);
  obj& c = *m.w->Object(slot);
  c.facing = 1;  // a creature that stands still sets off away from the way it faces
  TickWorld(*m.w);
  TickWorld(*m.w);
  EXPECT_EQ(c.speedX, 6);  // accelerating towards the miner
  EXPECT_EQ(c.fire, 0);
  // Tick 3 aims level (ticks mod 4 = 3): the open line ends 7 cells ahead, beside the miner.
  TickWorld(*m.w);
  EXPECT_EQ(c.fire, 1);
  EXPECT_EQ(c.targetX, 13);
  EXPECT_EQ(c.targetY, 50);
  // It stands while the shot charges, and the shot goes off at fire 15.
  for (int t = 4; t <= 16; ++t) TickWorld(*m.w);
  EXPECT_EQ(c.fire, 14);
  EXPECT_EQ(c.speedX, 0);
  EXPECT_EQ(c.cellX, 6);
  EXPECT_EQ(c.subX, 18);
  EXPECT_EQ(m.p().endCause, 0);
  TickWorld(*m.w);
  EXPECT_EQ(c.fire, 15);
  EXPECT_EQ(m.p().endCause, endcause::kBlown);
  // At fire 30 it is done, and walks on the next tick (away, as it faces after standing).
  for (int t = 18; t <= 32; ++t) TickWorld(*m.w);
  EXPECT_EQ(c.fire, 0);
  TickWorld(*m.w);
  EXPECT_EQ(c.speedX, -3);
  EXPECT_EQ(c.cellX, 6);
}

TEST(CreatureScenario, RedEnemyChasesTheMinerThroughLitCells) {
  auto run = [](int light) {
    Miner m = Corridor(0, 12);
    for (int x = 3; x <= 24; ++x) m.Cell(x, 50).light = light;
    const int slot = m.w->SpawnObject(6, 50, objkind::kRedEnemy, 0);
    m.w->Object(slot)->age = 81;  // old enough to hunt from the first tick
    std::vector<int> speeds;
    int entered = 0, caught = 0;
    for (int t = 1; t <= 70; ++t) {
      TickWorld(*m.w);
      const obj& e = *m.w->Object(slot);
      if (t <= 11) speeds.push_back(e.speedX);
      if (entered == 0 && e.cellX == 12) entered = t;
      if (caught == 0 && m.p().endCause != 0) caught = t;
    }
    return std::tuple{speeds, entered, caught, m.p().endCause, m.w->Object(slot)->cellX};
  };
  // In the light it gains 4 a tick towards the miner (less the 1 of friction) up to the cap
  // of 30, reaches his cell on tick 66 and kills him on the next.
  const auto [speeds, entered, caught, cause, x] = run(200);
  EXPECT_EQ(speeds, (std::vector<int>{3, 6, 9, 12, 15, 18, 21, 24, 27, 29, 29}));
  EXPECT_EQ(entered, 66);
  EXPECT_EQ(caught, 67);
  EXPECT_EQ(cause, endcause::kCreature);
  EXPECT_EQ(x, 12);
  // In the dark it only patrols, the way it happens to face: away from him.
  const auto [darkSpeeds, darkEntered, darkCaught, darkCause, darkX] = run(0);
  EXPECT_EQ(darkSpeeds.front(), -14);
  EXPECT_EQ(darkEntered, 0);
  EXPECT_EQ(darkCaught, 0);
  EXPECT_EQ(darkCause, 0);
  EXPECT_LT(darkX, 6);
}

// The creature of the cave in normal mode, out of its lake: it wades through lava at 8 and
// walks dry ground at 15 (each less the 1 of friction by the end of the tick), walks over a
// one-cell hole in the floor, and turns at a wall. (A tunnel dug along its row from the lake
// leads it out.)
TEST(CreatureScenario, NormalModeCreatureLeavesTheLavaAlongATunnelAndTurnsAtItsEnd) {
  Miner m = Corridor(0, 24);
  // Deadly lava in cells 3..7 (it does not move: these scenarios tick the game tick alone).
  for (int x = 3; x <= 7; ++x) SetCellLava(*m.w, x, 50, 200);
  m.Open(14, 51);  // a one-cell hole in the floor
  const int slot = m.w->SpawnObject(5, 50, objkind::kCreature, 0);
  obj& c = *m.w->Object(slot);
  c.facing = 1;  // sets off to the right
  int lavaSpeed = 0, drySpeed = 0, lowest = 50, turnedAt = 0, farthest = 0;
  for (int t = 1; t <= 600; ++t) {
    TickWorld(*m.w);
    if (c.cellX <= 6 && c.param == 1) lavaSpeed = c.speedX;
    if (c.cellX >= 10 && c.cellX <= 20 && c.speedX > 0) drySpeed = c.speedX;
    lowest = std::max(lowest, c.cellY);
    farthest = std::max(farthest, c.cellX);
    if (turnedAt == 0 && c.speedX < 0) turnedAt = t;
  }
  EXPECT_EQ(lavaSpeed, 7);
  EXPECT_EQ(drySpeed, 14);
  EXPECT_EQ(lowest, 50);    // never dropped into the hole
  EXPECT_EQ(farthest, 24);  // the end of the corridor: the miner's cell
  EXPECT_EQ(m.p().endCause, 0);  // in normal mode its touch harms nobody
  EXPECT_GT(turnedAt, 0);
  EXPECT_EQ(m.w->Object(slot), &c);  // alive all the while
}

// Where two cells of floor side by side are open it falls in, and lies there.
TEST(CreatureScenario, NormalModeCreatureFallsWhereTwoCellsSideBySideAreOpen) {
  Miner m = Corridor(0, 24);
  m.Open(14, 51, 15, 51);
  const int slot = m.w->SpawnObject(5, 50, objkind::kCreature, 0);
  obj& c = *m.w->Object(slot);
  c.facing = 1;
  for (int t = 1; t <= 300; ++t) TickWorld(*m.w);
  EXPECT_EQ(c.cellY, 51);
  EXPECT_GE(c.cellX, 14);
  EXPECT_LE(c.cellX, 15);
}

}  // namespace
