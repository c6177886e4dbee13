#include <gtest/gtest.h>

#include <vector>

#include "tests/grains/grain_world.h"
#include "world/challenges.h"
#include "world/tables.h"

using graintest::World;

namespace {

// A challenge world at goal `index` of the table, with its clock full.
World AtGoal(int index, int playerRow = 10) {
  World t(gamekind::kChallenge, 0, playerRow);
  t->goalIndex = index;
  t->currentGoal = mastergoal::Start(*tables::challenges[static_cast<size_t>(index)]);
  t->levelBanner = -200;
  return t;
}

}  // namespace

TEST(Challenges, CompletionPointsWrapLikeThirtyTwoBitArithmetic) {
  struct Case { int32_t timeLeft, level, score, points; };
  const Case cases[] = {
      {1800, 1, 12000, 560},              // 100 + 12000 x 230 div 6000
      {0, 1, 0, 100},
      {-1000, 2, 6000, 150},              // a clock run below 0 takes points off
      {5400, 1, 100000000, -188157},      // 5.9e10 wraps to -1129542144 before the division
      {9, 3, 5999, 349},
  };
  for (const Case& c : cases) {
    mastergoal g;
    g.timeLeft = c.timeLeft;
    EXPECT_EQ(g.Complete(c.level, c.score), c.points) << c.timeLeft << " " << c.score;
  }
}

TEST(Challenges, FirstDepthGoalHasNoClockAndLevelsUp) {
  World t = AtGoal(0);
  t->score = 600;
  EXPECT_EQ(t->currentGoal->timeLeft, 0);
  for (int row = 10; row < 32; ++row) {
    t->player->cellY = row;
    TickChallenge(*t);
    ReportGoalEvent(*t, 7, 1, 0);
    EXPECT_EQ(t->currentGoal->progress, row);
    EXPECT_EQ(t->currentGoal->timeLeft, 0);  // never runs down, never times out
  }
  t->player->cellY = 20;  // climbing lowers the progress again
  ReportGoalEvent(*t, 7, 1, 0);
  EXPECT_EQ(t->currentGoal->progress, 20);
  t->player->cellY = 32;
  ReportGoalEvent(*t, 7, 1, 0);
  TickChallenge(*t);
  EXPECT_EQ(t->goalIndex, 1);
  EXPECT_EQ(t->levelCount, 1);
  EXPECT_EQ(t->levelBanner, 480);
  EXPECT_EQ(t->bannerTimer, 0);  // a level-up shows no "completed" banner
  EXPECT_EQ(t.services.sounds, std::vector<int>{50});
  EXPECT_EQ(t->challengeTotal, 100 + 600 * 50 / 6000);
  EXPECT_EQ(*t->currentGoal, mastergoal::Start(*tables::challenges[1]));
}

TEST(Challenges, CompletedGoalShowsABannerThatStopsTheClock) {
  World t = AtGoal(5);  // Collect Iron x2, in a row without jumping, 90 s
  t->score = 12000;
  for (int i = 0; i < 3600; ++i) TickChallenge(*t);
  ASSERT_EQ(t->currentGoal->timeLeft, 1800);
  ReportGoalEvent(*t, 0, 1, 0);
  ReportGoalEvent(*t, 1, 1, 0);  // another kind: ignored
  ReportGoalEvent(*t, 0, 1, 0);
  t->currentGoal->timeLeft += 1;  // the completing tick counts one down first
  TickChallenge(*t);
  EXPECT_EQ(t->challengeTotal, 560);
  EXPECT_EQ(t->goalIndex, 6);
  EXPECT_EQ(t->bannerTimer, 180);
  EXPECT_EQ(t.services.sounds, std::vector<int>{52});

  // During the success banner events are lost and the new goal's clock stands still.
  ReportGoalEvent(*t, 2, 1, 1);
  ResetGoalProgress(*t, 2);
  EXPECT_EQ(t->currentGoal->progress, 0);
  for (int i = 0; i < 180; ++i) TickChallenge(*t);
  EXPECT_EQ(t->bannerTimer, 0);
  EXPECT_EQ(t->currentGoal->timeLeft, 90 * 60);
  TickChallenge(*t);
  EXPECT_EQ(t->currentGoal->timeLeft, 90 * 60 - 1);
}

TEST(Challenges, TimeOutMovesOnOrStartsTheIceruptionAtGoalsNineAndNineteen) {
  struct Case { int index; bool iceruption; int nextIndex; };
  const Case cases[] = {{5, false, 6}, {9, true, 9}, {19, true, 19}, {12, false, 13}};
  for (const Case& c : cases) {
    World t = AtGoal(c.index, 100);
    const int32_t ticks = t->currentGoal->timeLeft;
    for (int i = 0; i < ticks - 1; ++i) TickChallenge(*t);
    EXPECT_EQ(t->bannerTimer, 0) << c.index;
    TickChallenge(*t);
    EXPECT_EQ(t->bannerTimer, -180) << c.index;
    EXPECT_EQ(t.services.sounds, (std::vector<int>{53, 54})) << c.index;
    EXPECT_EQ(t->goalIndex, c.nextIndex) << c.index;
    EXPECT_EQ(t->erupting, c.iceruption ? 1 : 0) << c.index;
    if (c.iceruption) {
      EXPECT_EQ(t->currentGoal->kind, 9);
      EXPECT_EQ(t->Cell(5, 133).ice, 65535);
      // Escape never completes nor times out; its clock runs on below 0.
      for (int i = 0; i < 400; ++i) TickChallenge(*t);
      EXPECT_EQ(t->currentGoal->kind, 9);
      EXPECT_EQ(t->currentGoal->timeLeft, -220);
      EXPECT_EQ(t->goalIndex, c.index);
      EXPECT_EQ(t.services.sounds.size(), 2u);
    } else {
      EXPECT_EQ(*t->currentGoal, mastergoal::Start(*tables::challenges[static_cast<size_t>(c.nextIndex)]));
      // Events during the failure banner count toward the next goal.
      ReportGoalEvent(*t, t->currentGoal->kind, 1, 1);
      EXPECT_EQ(t->currentGoal->progress, 1);
    }
  }
}

TEST(Challenges, LevelUpsAtGoalsNineAndNineteen) {
  struct Case { int index, levelBefore, sound; };
  const Case cases[] = {{9, 1, 50}, {9, 2, 51}, {19, 5, 51}, {19, 6, 50}};
  for (const Case& c : cases) {
    World t = AtGoal(c.index, 200);
    t->levelCount = c.levelBefore;
    ReportGoalEvent(*t, 7, 1, 0);  // a depth goal: the row is the progress
    TickChallenge(*t);
    EXPECT_EQ(t->levelCount, c.levelBefore + 1);
    EXPECT_EQ(t.services.sounds, std::vector<int>{c.sound}) << c.index << " " << c.levelBefore;
    EXPECT_EQ(t->bannerTimer, 0);
    EXPECT_EQ(t->goalIndex, c.index + 1);
  }
}

TEST(Challenges, ConditionsDecideWhatCounts) {
  // Goal 4: Collect Diamond, in a row, beneath depth 48.
  World deep = AtGoal(4, 40);
  deep->currentGoal->progress = 3;
  ReportGoalEvent(*deep, 3, 1, 0);
  EXPECT_EQ(deep->currentGoal->progress, 0);
  deep->player->cellY = 48;
  ReportGoalEvent(*deep, 3, 1, 0);
  EXPECT_EQ(deep->currentGoal->progress, 1);

  struct Case { int index, kind, fromRock, before, after; };
  const Case cases[] = {
      {3, 4, 0, 40, 40},    // "From boulders": an event not from rock is ignored
      {3, 4, 1, 40, 140},
      {17, 4, 0, 40, 0},    // "In a row, from boulders": it resets
      {17, 4, 1, 40, 540},
      {7, 5, 0, 1, 2},      // "Only.": everything counts
  };
  for (const Case& c : cases) {
    World t = AtGoal(c.index);
    t->currentGoal->progress = c.before;
    ReportGoalEvent(*t, c.kind, c.kind == 4 ? (c.index == 3 ? 100 : 500) : 1, c.fromRock);
    EXPECT_EQ(t->currentGoal->progress, c.after) << c.index << " " << c.fromRock;
  }
}

TEST(Challenges, BreakingEventsResetOnlyTheirCondition) {
  World t = AtGoal(14);  // Collect Silver, in a row without digging
  t->currentGoal->progress = 2;
  ResetGoalProgress(*t, 8);
  EXPECT_EQ(t->currentGoal->progress, 2);
  ResetGoalProgress(*t, 5);
  EXPECT_EQ(t->currentGoal->progress, 0);
}

TEST(Challenges, NothingHappensOutsideChallengesOrAfterDeath) {
  World normal(gamekind::kNormal, 0, 40);
  normal->currentGoal = mastergoal::Start(*tables::challenges[0]);
  ReportGoalEvent(*normal, 7, 1, 0);
  TickChallenge(*normal);
  EXPECT_EQ(normal->currentGoal->progress, 0);

  World dead = AtGoal(3);
  dead->player->endCause = 1;
  dead->currentGoal->progress = 100;
  TickChallenge(*dead);
  EXPECT_EQ(dead->goalIndex, 3);
  EXPECT_EQ(dead->currentGoal->timeLeft, 60 * 60);

  World none(gamekind::kChallenge, 0, 40);  // no goal started: nothing to count
  ReportGoalEvent(*none, 7, 1, 0);
  ResetGoalProgress(*none, 0);
  TickChallenge(*none);
  EXPECT_FALSE(none->currentGoal.has_value());
}

TEST(Challenges, AfterTheLastGoalTheRunGoesOnWithEscape) {
  for (bool completed : {true, false}) {
    World t = AtGoal(tables::kChallengeCount - 1, 100);
    if (completed) t->currentGoal->progress = t->currentGoal->amount;
    else t->currentGoal->timeLeft = 1;
    TickChallenge(*t);
    EXPECT_EQ(t->goalIndex, tables::kChallengeCount) << completed;
    EXPECT_EQ(*t->currentGoal, mastergoal::Start(tables::escapeGoal)) << completed;
    EXPECT_EQ(t->erupting, 0);
    for (int i = 0; i < 1000; ++i) {
      TickChallenge(*t);
      ReportGoalEvent(*t, 4, 500, 1);
    }
    EXPECT_EQ(t->goalIndex, tables::kChallengeCount);
    EXPECT_EQ(t->currentGoal->kind, 9);
  }
}
