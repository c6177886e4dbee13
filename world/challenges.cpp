// The goal logic of challenge games: events feed the current goal, and each tick counts its
// time down and moves on when it is completed or has run out.
#include "world/challenges.h"

#include "world/iceruption.h"
#include "world/tables.h"
#include "world/volcano.h"

namespace {

bool Counting(const volcano& w) { return w.gameKind == gamekind::kChallenge && w.currentGoal.has_value(); }

int PlayerRow(const volcano& w) { return w.player ? w.player->cellY : 0; }

// The working copy of table entry `index`. Past the last goal of the table the run goes on
// with the escape goal, which neither completes nor times out.
mastergoal GoalAt(int index) {
  if (index >= 0 && index < tables::kChallengeSlots) {
    const auto& entry = tables::challenges[static_cast<size_t>(index)];
    if (entry.has_value()) return mastergoal::Start(*entry);
  }
  return mastergoal::Start(tables::escapeGoal);
}

void NextGoal(volcano& w) {
  // Once the table is through, the index stays one past its last goal.
  if (w.goalIndex < tables::kChallengeCount) w.goalIndex += 1;
  w.currentGoal = GoalAt(w.goalIndex);
}

}  // namespace

int ReportGoalEvent(volcano& w, int kind, int amount, int fromRock) {
  if (!Counting(w) || w.currentGoal->kind != kind || w.bannerTimer > 0) return 0;
  mastergoal& g = *w.currentGoal;
  const int row = PlayerRow(w);
  if ((g.condition == 1 || g.condition == 3) && row < g.depth) {
    if (g.condition == 3) g.progress = 0;
  } else if ((g.condition == 2 || g.condition == 4) && fromRock == 0) {
    if (g.condition == 4) g.progress = 0;
  } else if (g.kind == 7) {
    g.progress = row;
  } else {
    g.progress = mastergoal::Wrap32(static_cast<int64_t>(g.progress) + amount);
  }
  return 0;
}

int ResetGoalProgress(volcano& w, int condition) {
  if (!Counting(w) || w.currentGoal->condition != condition || w.bannerTimer > 0) return 0;
  w.currentGoal->progress = 0;
  return 0;
}

int TickChallenge(volcano& w) {
  if (!Counting(w) || !w.player || w.player->endCause != 0) return 0;
  if (w.bannerTimer != 0) {
    w.bannerTimer += w.bannerTimer < 0 ? 1 : -1;
    return 0;
  }
  mastergoal& g = *w.currentGoal;
  // The first goal has no time limit; the escape goal's clock keeps running below 0.
  if (w.goalIndex > 0) g.timeLeft = mastergoal::Wrap32(static_cast<int64_t>(g.timeLeft) - 1);

  if (g.progress >= g.amount && g.kind != 9) {
    if (w.goalIndex == 0 || w.goalIndex % 10 == 9) {
      w.levelCount += 1;
      w.services->PlaySound(w.levelCount == 3 || w.levelCount == 6 ? 51 : 50);
      w.levelBanner = 480;
    } else {
      w.services->PlaySound(52);
      w.bannerTimer = 180;
    }
    const int32_t points = g.Complete(w.goalIndex / 10 + 1, w.score);
    w.challengeTotal = mastergoal::Wrap32(static_cast<int64_t>(w.challengeTotal) + points);
    NextGoal(w);
  } else if (g.timeLeft <= 0 && g.kind != 9 && w.goalIndex > 0) {
    w.bannerTimer = -180;
    w.services->PlaySound(53);
    w.services->PlaySound(54);
    if (w.goalIndex % 10 == 9) {
      StartIceruption(w);
      w.currentGoal = mastergoal::Start(tables::escapeGoal);
    } else {
      NextGoal(w);
    }
  }
  return 0;
}
