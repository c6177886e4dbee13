#include <gtest/gtest.h>

#include "lava/sim_fixture.h"
#include "world/explosions.h"
#include "world/items.h"
#include "world/objects.h"
#include "world/remote_bombs.h"

using lavatest::World;

namespace {

constexpr int X = 10, Y = 20;

}  // namespace

TEST(Explode, ChangesEachKindOfCellOnce) {
  World t;
  t.Ground(X - 1, Y - 1, X + 1, Y + 1);
  dirt& rock = t->Cell(X - 1, Y - 1);
  rock.rock = 1;
  dirt& fragile = t->Cell(X, Y - 1);
  fragile.rock = 1;
  fragile.fragile = 1;
  dirt& loose = t->Cell(X + 1, Y - 1);
  loose.unstable = 1;
  loose.stability = 500;
  t->Cell(X, Y).solid = 0;  // an open cell cracks too
  t->strength = 100;

  Explode(*t, X, Y, 0);

  EXPECT_EQ(t->exploded, 1);
  EXPECT_EQ(t->strength, 88);
  // Rock stays solid, marked blasted; fragile rock opens and is left blasted.
  EXPECT_EQ(rock.solid, 1);
  EXPECT_EQ(rock.rock, 0);
  EXPECT_EQ(rock.blasted, 1);
  EXPECT_EQ(fragile.solid, 0);
  EXPECT_EQ(fragile.rock, 0);
  EXPECT_EQ(fragile.blasted, 1);
  EXPECT_EQ(fragile.unstable, 0);
  EXPECT_EQ(loose.solid, 0);
  EXPECT_EQ(loose.unstable, 0);
  for (int x = X - 1; x <= X + 1; ++x) {
    const dirt& c = t->Cell(x, Y + 1);
    EXPECT_EQ(c.solid, 1);
    EXPECT_EQ(c.unstable, 1);
    EXPECT_EQ(c.stability, 0);
  }
  // Outside the 3 x 3 square nothing changes.
  EXPECT_EQ(t->Cell(X + 2, Y).unstable, 0);
  EXPECT_EQ(t->Cell(X, Y + 2).rock, 1);
  // The visible blast sits one row up (its start state); the marker at the centre.
  EXPECT_EQ(t.Count(objkind::kBlast), 1);
  EXPECT_EQ(t.Count(objkind::kBlastMarker), 1);
  EXPECT_EQ(t.services.sounds, std::vector<int>{21});
  EXPECT_EQ(t->player->shakeAmplitude, 16);
}

TEST(Explode, RadiusShakeAndSoundFollowForkAndExtra) {
  struct Case { bool fork; int extra, radius, shake, sound; };
  const Case cases[] = {
      {false, 0, 1, 16, 21}, {true, 0, 2, 30, 21}, {false, 1, 2, 30, 34}, {false, 10, 11, 30, 34},
  };
  for (const Case& c : cases) {
    World t;
    t.Ground(1, 1, 30, 60);
    if (c.fork) t->items[item::kFork] = 1;
    Explode(*t, 16, 30, c.extra);
    EXPECT_EQ(t->Cell(16 + c.radius, 30).unstable, 1) << c.radius;
    EXPECT_EQ(t->Cell(16 + c.radius + 1, 30).unstable, 0) << c.radius;
    EXPECT_EQ(t->Cell(16, 30 - c.radius).unstable, 1) << c.radius;
    EXPECT_EQ(t->Cell(16, 30 - c.radius - 1).unstable, 0) << c.radius;
    EXPECT_EQ(t->player->shakeAmplitude, c.shake) << c.radius;
    EXPECT_EQ(t.services.sounds.front(), c.sound) << c.radius;
    // The visible blast moves up and left with the fork (it is drawn at double size).
    const obj* blast = t->Object(0);
    ASSERT_TRUE(blast);
    EXPECT_EQ(blast->cellX, 16 - (c.fork ? 1 : 0));
  }
}

TEST(Explode, TwentyFiveCracksUnlockTheAchievement) {
  struct Case { bool fork; int extra; bool rockInside; bool unlocks; };
  const Case cases[] = {
      {true, 0, false, true}, {false, 1, false, true}, {true, 0, true, false},
      {false, 0, false, false},  // nine cracks
  };
  for (const Case& c : cases) {
    World t;
    t.Ground(5, 10, 25, 30);
    if (c.fork) t->items[item::kFork] = 1;
    if (c.rockInside) t->Cell(X + 2, Y - 2).rock = 1;
    Explode(*t, X, Y, c.extra);
    EXPECT_EQ(t.services.Unlocked(41, false), c.unlocks) << c.fork << c.extra << c.rockInside;
  }
}

TEST(Explode, KillsTheMinerInTheSquareEvenOnTheWall) {
  struct Case { int px, py, bx, by; int cause; };
  const Case cases[] = {
      {0, Y, 1, Y, endcause::kBlown},        // column 0 is never changed, yet the miner dies
      {X, 0, X, 1, endcause::kBlown},        // the top row likewise
      {X + 2, Y, X, Y, 0},
  };
  for (const Case& c : cases) {
    World t;
    t->player->cellX = c.px;
    t->player->cellY = c.py;
    t.Ground(1, 1, 30, 40);
    const dirt wall = t->Cell(0, Y);
    Explode(*t, c.bx, c.by, 0);
    EXPECT_EQ(t->player->endCause, c.cause) << c.px << "," << c.py;
    EXPECT_EQ(t->Cell(0, Y).solid, wall.solid);
    EXPECT_EQ(t->Cell(0, Y).rock, wall.rock);
    EXPECT_EQ(t->Cell(X, 0).unstable, 0);
  }
}

TEST(Explode, ChainsThroughBombsAndLeavesPickupsAlone) {
  World t;
  t.Open(5, 10, 25, 30);
  t->strength = 1000;
  const int second = t.Spawn(X + 1, Y, objkind::kLitBomb);
  t->Object(second)->loopChannel = 77;
  const int third = t.Spawn(X + 2, Y, objkind::kLitBomb);  // reached only through the second
  const int far = t.Spawn(X + 4, Y, objkind::kLitBomb);    // out of every square
  const int ore = t.Spawn(X, Y, 2);
  const int item = t.Spawn(X, Y, objkind::kArtifact);
  const int debris = t.Spawn(X + 1, Y + 1, objkind::kDebris);

  Explode(*t, X, Y, 0);

  // Emptied slots are taken again by the chain's own blasts.
  EXPECT_NE(t->Object(second)->kind, objkind::kLitBomb);
  EXPECT_NE(t->Object(third)->kind, objkind::kLitBomb);
  EXPECT_EQ(t.Count(objkind::kLitBomb), 1);
  EXPECT_EQ(t->Object(far)->kind, objkind::kLitBomb);
  EXPECT_EQ(t->Object(ore)->kind, 2);
  EXPECT_EQ(t->Object(item)->kind, objkind::kArtifact);
  EXPECT_EQ(t->Object(debris)->kind, objkind::kDebris);
  EXPECT_EQ(t.services.stopped, std::vector<int32_t>{77});
  // Each link spawns its own blast and marker and costs its own strength.
  EXPECT_EQ(t.Count(objkind::kBlast), 3);
  EXPECT_EQ(t.Count(objkind::kBlastMarker), 3);
  EXPECT_EQ(t->strength, 1000 - 36);
  EXPECT_EQ(t.services.sounds.size(), 3u);
  // The third explosion cracked the cell beyond the second bomb's square.
  EXPECT_EQ(t->Cell(X + 3, Y).unstable, 1);
  EXPECT_EQ(t->Cell(X + 4, Y).unstable, 0);
}

TEST(Explode, DestroysChestCreatureAndEnemies) {
  World t;
  t.Open(5, 10, 25, 30);
  t->chestState = 2;
  t->creatureAlive = 1;
  t.Spawn(X, Y, objkind::kChest);
  t.Spawn(X + 1, Y, objkind::kCreature);
  t.Spawn(X - 1, Y + 1, objkind::kEnemy);
  t.Spawn(X - 1, Y - 1, objkind::kRedEnemy);

  Explode(*t, X, Y, 0);

  EXPECT_EQ(t.Count(objkind::kChest) + t.Count(objkind::kCreature), 0);
  EXPECT_EQ(t.Count(objkind::kEnemy) + t.Count(objkind::kRedEnemy), 0);
  EXPECT_EQ(t->chestState, 0);
  EXPECT_EQ(t->creatureAlive, 0);
  EXPECT_EQ(t->Cell(X, Y - 1).item, cellitem::kArtifact);
  EXPECT_EQ(t->Cell(X, Y - 1).itemParam, item::kStasis);
  EXPECT_EQ(t->Cell(X + 1, Y).item, cellitem::kArtifact);
  EXPECT_EQ(t->Cell(X + 1, Y).itemParam, item::kFork);
  EXPECT_EQ(t->killsThisTick, 2);
  EXPECT_EQ(t->redKills, 1);
  EXPECT_TRUE(t.services.Unlocked(80, true));
  EXPECT_TRUE(t.services.Unlocked(81, true));
  EXPECT_EQ(t.Count(objkind::kBlast), 5);
}

TEST(Explode, BlowsUpTheChestOfEitherMode) {
  for (int state : {1, 2}) {
    World t;
    t.Open(5, 10, 25, 30);
    t->chestState = state;
    t.Spawn(X + 1, Y + 1, objkind::kChest);
    Explode(*t, X, Y, 0);
    EXPECT_EQ(t.Count(objkind::kChest), 0);
    EXPECT_EQ(t->chestState, 0);
    EXPECT_EQ(t->Cell(X + 1, Y).item, cellitem::kArtifact);
    EXPECT_EQ(t->Cell(X + 1, Y).itemParam, item::kStasis);
    // The chain explosion at the chest's cell reaches a row the first one did not.
    EXPECT_EQ(t->Cell(X + 2, Y + 2).unstable, 1);
    EXPECT_EQ(t.Count(objkind::kBlast), 2);
    EXPECT_EQ(t.services.Unlocked(80, true), state == 2);
    EXPECT_TRUE(t.services.Unlocked(81, true));
  }
}

TEST(Explode, CreatureShotAchievements) {
  World t;
  t.Open(5, 10, 25, 30);
  t->player->cellX = X;
  t->player->cellY = Y + 2;
  t->creatureAlive = 1;
  Explode(*t, X, Y, 1);
  EXPECT_TRUE(t.services.Unlocked(79, true));
  EXPECT_FALSE(t.services.Unlocked(83, true));
}

TEST(Explode, BlastsAtTheGridEdgesStayInside) {
  // The countdown's blast (radius 11) at the bottom row and a warning at the top row reach
  // rows outside the grid; those do not exist and are neither read nor written.
  World t;
  t.Ground(1, 700, 30, 743);
  t->player->cellX = 16;
  t->player->cellY = 743;
  Explode(*t, 16, 743, 10);
  EXPECT_EQ(t->player->endCause, endcause::kBlown);
  EXPECT_EQ(t->Cell(16, 743).unstable, 1);
  EXPECT_EQ(t->Cell(16, 732).unstable, 1);
  EXPECT_EQ(t->Cell(16, 744).rock, 1);  // outside reads as rock, untouched

  MarkBlastWarning(*t, 16, 743, 900);
  MarkBlastWarning(*t, 16, 0, 900);
  EXPECT_EQ(t->Cell(16, 743).crackWarning, 900);
  EXPECT_EQ(t->Cell(16, 0).crackWarning, 900);
  EXPECT_EQ(t->Cell(16, 744).crackWarning, 0);
  EXPECT_EQ(t->Cell(16, -1).crackWarning, 0);
}

TEST(MarkBlastWarning, RaisesOnlyLowerWarningsInsideTheInnerColumns) {
  World t;
  t->Cell(2, Y).crackWarning = 990;
  MarkBlastWarning(*t, 1, Y, 800);
  EXPECT_EQ(t->Cell(0, Y).crackWarning, 0);  // the wall column is left alone
  EXPECT_EQ(t->Cell(1, Y - 1).crackWarning, 800);
  EXPECT_EQ(t->Cell(2, Y).crackWarning, 990);
  EXPECT_EQ(t->Cell(3, Y).crackWarning, 0);
  t->items[item::kFork] = 1;
  MarkBlastWarning(*t, 1, Y, 850);
  EXPECT_EQ(t->Cell(3, Y + 2).crackWarning, 850);
}

TEST(IsPlayerInBlast, SquareOfTheBlastWhileTheRunGoesOn) {
  struct Case { int dx, dy, extra; bool fork, ended; int in; };
  const Case cases[] = {
      {1, 1, 0, false, false, 1}, {2, 0, 0, false, false, 0}, {2, 0, 0, true, false, 1},
      {-2, 2, 1, false, false, 1}, {0, 0, 0, false, true, 0}, {-11, 11, 10, false, false, 1},
  };
  for (const Case& c : cases) {
    World t;
    t->player->cellX = X;
    t->player->cellY = Y;
    if (c.fork) t->items[item::kFork] = 1;
    if (c.ended) t->player->endCause = endcause::kCrushed;
    EXPECT_EQ(IsPlayerInBlast(*t, X + c.dx, Y + c.dy, c.extra), c.in) << c.dx << "," << c.dy;
  }
}
