/*
 * Tests the checks that decide unlocks once a run is under way or over. RunChecksSecond covers
 * grade rows, escape outcomes, depth, score, record runs and idling. RunKillChecks adds to the
 * kill total, and RunChecksFirst handles the heart and lava-bath cases. The Escape helper sets the
 * end cause directly rather than calling EndRun, so it writes no replay of its own.
 */
#include <gtest/gtest.h>

#include "tests/terrain/sim_fixture.h"
#include "world/items.h"
#include "world/run_checks.h"

using simtest::World;

namespace {
void Escape(World& t) { t->player->endCause = endcause::kEscaped; }
}  // namespace

TEST(RunChecks, GradeRowsAndEscapeOutcomes) {
  struct Case {
    int s, d, i;
    int outcome;
    std::vector<int> unlocks;
  };
  // Each row gives a grade triple, the escapeOutcome expected after escaping, and the unlock
  // numbers that must each fire exactly once.
  const Case cases[] = {
      {0, 6, 1, 2, {7, 12, 13, 14}},  // the F-X-E escape (14) overrides the lopsided one's (13) outcome
      {5, 5, 5, 1, {6, 10}},
      {6, 6, 6, 2, {7, 11}},
      {3, 4, 3, 0, {5, 8}},
  };
  for (const Case& c : cases) {
    World t;
    Escape(t);
    t->grades = {c.s, c.d, c.i};
    t->creatureAlive = 1;
    RunChecksSecond(*t);
    EXPECT_EQ(t->player->escapeOutcome, c.outcome) << c.s << c.d << c.i;
    for (int n : c.unlocks) EXPECT_EQ(t.services.UnlockCount(n), 1) << n;
  }
}

TEST(RunChecks, DeepWithFewBombsPreemptsTheDepthRow) {
  World t;
  // At depth 170, three dropped bombs give unlock 88 instead of the depth row's 78. With a fourth
  // bomb, 78 comes back.
  t->maxDepth = 170;
  t->bombsDropped = 3;
  RunChecksSecond(*t);
  EXPECT_EQ(t.services.UnlockCount(88, true), 1);
  EXPECT_EQ(t.services.UnlockCount(78, true), 0);
  t->bombsDropped = 4;
  RunChecksSecond(*t);
  EXPECT_EQ(t.services.UnlockCount(78, true), 1);
}

TEST(RunChecks, ScoreRowGivesOnlyTheHighestStep) {
  World t;
  // 350000 sets off only the top step of the score row, so the lower steps 72 and 68 stay unset.
  t->score = 350000;
  RunChecksSecond(*t);
  EXPECT_EQ(t.services.UnlockCount(73, true), 1);
  EXPECT_EQ(t.services.UnlockCount(72, true), 0);
  EXPECT_EQ(t.services.UnlockCount(68, true), 0);
}

// With the icon, EndRun writes no replay. RunChecksSecond then marks the record run and writes its
// replay only once across two calls, even though unlock 45 counts twice. Eleven counted items miss
// all of it.
TEST(RunChecks, RecordRunWithTheIconWritesItsOwnReplayOnce) {
  World t;
  t->items[item::kSacredIcon] = 1;
  t->stats[6] = 10;
  EndRun(*t, endcause::kEscaped);
  EXPECT_TRUE(t.services.tempReplayScores.empty());
  RunChecksSecond(*t);
  RunChecksSecond(*t);
  EXPECT_EQ(t->recordRun, 1);
  EXPECT_EQ(t.services.UnlockCount(45), 2);
  EXPECT_EQ(t.services.tempReplayScores.size(), 1u);

  World eleven;
  eleven->items[item::kSacredIcon] = 1;
  eleven->stats[6] = 11;
  EndRun(*eleven, endcause::kEscaped);
  RunChecksSecond(*eleven);
  EXPECT_EQ(eleven->recordRun, 0);
  EXPECT_EQ(eleven.services.UnlockCount(45), 0);
  EXPECT_TRUE(eleven.services.tempReplayScores.empty());
}

TEST(RunChecks, RecordRunWithoutTheIconKeepsTheReplayOfItsEnd) {
  World t;
  t->score = 300000;
  EndRun(*t, endcause::kEscaped);
  RunChecksSecond(*t);
  EXPECT_EQ(t->recordRun, 1);
  EXPECT_EQ(t.services.tempReplayScores.size(), 1u);
  // Playback sets the flag too but writes nothing.
  World playback;
  playback->playbackMode = 2;
  playback->items[item::kSacredIcon] = 1;
  playback->maxDepth = 200;
  Escape(playback);
  RunChecksSecond(*playback);
  EXPECT_EQ(playback->recordRun, 1);
  EXPECT_TRUE(playback.services.tempReplayScores.empty());
}

// Unlock 39 needs more than 600 idle ticks after an end, and the end must not be abandoned or
// kNone.
TEST(RunChecks, IdleAfterTheEndUnlessAbandoned) {
  struct Case { int cause, idle, unlocks; };
  const Case cases[] = {{endcause::kBurnt, 601, 1}, {endcause::kBurnt, 600, 0},
                        {endcause::kAbandoned, 601, 0}, {endcause::kNone, 601, 0}};
  for (const Case& c : cases) {
    World t;
    t->player->endCause = c.cause;
    t->idleTicks = c.idle;
    RunChecksSecond(*t);
    EXPECT_EQ(t.services.UnlockCount(39), c.unlocks) << c.cause << " " << c.idle;
  }
}

TEST(RunChecks, KillChecksAddToTheTotal) {
  World t;
  // With every counter at zero there are no unlocks.
  RunKillChecks(*t);
  EXPECT_TRUE(t.services.unlocks.empty());
  t->killTotal = 37;
  t->killsThisTick = 5;
  t->redKillsThisTick = 3;
  RunKillChecks(*t);
  // Only killsThisTick is added to the total: 37 + 5 = 42.
  EXPECT_EQ(t->killTotal, 42);
  for (int n : {21, 22, 23, 24, 25}) EXPECT_EQ(t.services.UnlockCount(n), 1) << n;
}

TEST(RunChecks, FirstGroup) {
  World t(10, 100);
  t->frozenSecret = 1;
  t->heartX = 13;
  t->heartY = 105;
  // Moving the heart to column 14 brings no second unlock 35. A lava bath followed by an escape
  // gives unlock 32.
  RunChecksFirst(*t);
  EXPECT_EQ(t.services.UnlockCount(35), 1);
  t->heartX = 14;
  RunChecksFirst(*t);
  EXPECT_EQ(t.services.UnlockCount(35), 1);
  t->lavaBath = 1;
  Escape(t);
  RunChecksFirst(*t);
  EXPECT_EQ(t.services.UnlockCount(32), 1);
}
