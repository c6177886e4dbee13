#include "tools/sim/plan_challenge.h"

#include <algorithm>
#include <cstdlib>

#include "world/dirt.h"
#include "world/items.h"
#include "world/mastergoal.h"
#include "world/objects.h"
#include "world/volcano.h"

namespace {

constexpr int64_t kEscapedValue = planvalue::kEscaped;
constexpr int64_t kDeadValue = planvalue::kDead;
constexpr int64_t kMilli = planvalue::kMilli;

// Goal kinds and the ore codes they count.
constexpr int kKindScore = 4, kKindKill = 5, kKindKillRed = 6, kKindDepth = 7, kKindEscape = 9;
constexpr int kOreOfKind[4] = {0, 1, 2, 4};  // iron, silver, gold, diamond
constexpr int kCondBeneath = 1, kCondBeneathInRow = 3, kCondFromRock = 2, kCondFromRockInRow = 4;

// How far the targets are looked for, in rows from the miner.
constexpr int kRowsUp = 40, kRowsDown = 60;
// A goal with nothing in sight sends the miner this many rows further down to look.
constexpr int kSearchRows = 8;
constexpr int kLookFurther = 3000;  // ticks reckoned on top for the looking

bool IsCreature(int kind, bool redOnly) {
  return kind == objkind::kRedEnemy || (!redOnly && kind == objkind::kEnemy);
}

bool IsNest(int item, bool redOnly) {
  return item == cellitem::kFirstNest || (!redOnly && item == cellitem::kNest);
}

// A straight-line guess of the ticks from (x0, y0) to (x, y): climbing costs more than falling.
int Guess(int x0, int y0, int x, int y) {
  const int dy = y - y0;
  return 20 * std::abs(x - x0) + (dy >= 0 ? 42 * dy : 60 * -dy);
}

// The timed goals leave no time for wide berths: a wall holding lava back is worth opening
// when the look-ahead sees the miner live through it.
RouteCosts BoldCosts() {
  RouteCosts costs;
  costs.lavaWall = 200;
  return costs;
}

// Ticks of danger from lava at the miner: in his cell, or pooled beside or above it, where
// it runs in after the look-ahead has stopped looking.
int LavaThreat(const volcano& w, int weight) {
  constexpr int kPool = 48;
  const int x = w.player->cellX, y = w.player->cellY;
  int threat = route::LavaIn(w, x, y) > 0 ? 2 * weight : 0;
  for (int dy = -1; dy <= 0; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if ((dx != 0 || dy != 0) && !route::Blocking(w, x + dx, y + dy) && route::LavaAround(w, x + dx, y + dy) > kPool)
        threat += weight;
  return threat;
}

}  // namespace

namespace challenge {

bool OreCounts(const mastergoal& goal, int code, int row, bool fromRock) {
  bool wanted = false;
  if (goal.kind >= 0 && goal.kind < kKindScore) wanted = code == kOreOfKind[goal.kind];
  if (goal.kind == kKindScore) wanted = code == 0 || code == 1 || code == 2 || code == 4;
  if (!wanted) return false;
  if ((goal.condition == kCondBeneath || goal.condition == kCondBeneathInRow) && row < goal.depth) return false;
  if ((goal.condition == kCondFromRock || goal.condition == kCondFromRockInRow) && !fromRock) return false;
  return true;
}

std::vector<CellPos> Targets(const volcano& w, const mastergoal& goal, int limit) {
  const bool ores = goal.kind >= 0 && goal.kind <= kKindScore;
  const bool kills = goal.kind == kKindKill || goal.kind == kKindKillRed;
  if ((!ores && !kills) || !w.player) return {};
  const bool redOnly = goal.kind == kKindKillRed;
  const int px = w.player->cellX, py = w.player->cellY;

  struct Found {
    int guess;
    CellPos at;
  };
  std::vector<Found> found;
  bool creatureOut = false;
  for (int slot = 0, end = ObjectScanEnd(w); slot < end; ++slot) {
    const obj* o = w.Object(slot);
    if (!o) continue;
    bool counts = false;
    if (ores && o->kind >= objkind::kOreFirst && o->kind <= objkind::kOreLast)
      counts = OreCounts(goal, o->kind - objkind::kOreFirst, o->cellY, o->fromRock != 0);
    if (kills && IsCreature(o->kind, redOnly)) counts = creatureOut = true;
    if (counts) found.push_back({Guess(px, py, o->cellX, o->cellY), {o->cellX, o->cellY}});
  }
  // Nests only while no creature is out: one at a time is enough to deal with.
  if (ores || !creatureOut) {
    const int top = std::max(1, py - kRowsUp), bottom = std::min(geo::kCellsY - 2, py + kRowsDown);
    for (int y = top; y <= bottom; ++y)
      for (int x = 1; x < geo::kCellsX - 1; ++x) {
        const dirt& c = w.Cell(x, y);
        if (c.item < 0) continue;
        const bool counts = ores ? OreCounts(goal, c.item, y, c.rock != 0 || c.blasted != 0)
                                 : IsNest(c.item, redOnly);
        if (counts) found.push_back({Guess(px, py, x, y), {x, y}});
      }
  }
  std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.guess < b.guess; });
  std::vector<CellPos> cells;
  for (size_t i = 0; i < found.size() && static_cast<int>(cells.size()) < limit; ++i) cells.push_back(found[i].at);
  return cells;
}

}  // namespace challenge

ChallengeAim::ChallengeAim(const volcano& root, const ChallengeWeights& weights)
    : weights_(weights),
      rootTotal_(root.challengeTotal),
      rootIndex_(root.goalIndex),
      rootScore_(root.score),
      rootStrength_(root.strength),
      routes_(BoldCosts()),
      straightDown_([] {
        RouteCosts costs = BoldCosts();
        costs.climbBack = 0;
        costs.climbShaft = 0;
        return costs;
      }()) {}

bool ChallengeAim::Leaving(const volcano& w) const {
  return !w.currentGoal || w.currentGoal->kind == kKindEscape || w.goalIndex >= weights_.leaveAt;
}

int ChallengeAim::TicksToAim(const volcano& w) {
  if (Leaving(w)) return routes_.Climb(w);
  const mastergoal& g = *w.currentGoal;
  const player& p = *w.player;
  if (g.kind == kKindDepth) return straightDown_.Descend(w, g.amount, 0);
  constexpr int kTried = 3;
  int best = kNoRoute;
  for (const CellPos& c : challenge::Targets(w, g, kTried)) best = std::min(best, routes_.Reach(w, c.x, c.y));
  if (best >= kNoRoute && g.kind != kKindEscape) {
    // Nothing of the kind in sight, or no way to it: deeper down there is more.
    best = std::min(straightDown_.Descend(w, std::min(p.cellY + kSearchRows, geo::kCellsY - 2), 0) +
                        kLookFurther,
                    kNoRoute);
  }
  return best;
}

int64_t ChallengeAim::Value(const volcano& w, int elapsed, int waited, int hurry, int danger) {
  const int cause = w.player->endCause;
  if (cause == endcause::kEscaped && Leaving(w)) return kEscapedValue - elapsed * kMilli + w.challengeTotal;
  // Out before the goals are done ends the run as surely as dying, if less badly.
  if (cause == endcause::kEscaped) return kDeadValue / 2 + (elapsed + waited) * kMilli;
  if (cause != 0) return kDeadValue + (elapsed + waited) * kMilli;

  // A goal completed adds its points; one that ran out moves on without them.
  const int completed = w.challengeTotal != rootTotal_ ? std::max(1, w.goalIndex - rootIndex_) : 0;
  int64_t value = static_cast<int64_t>(completed) * weights_.goal * kMilli;
  if (w.currentGoal && !Leaving(w)) {
    const mastergoal& g = *w.currentGoal;
    if (g.kind != kKindDepth && g.amount > 0)
      value += static_cast<int64_t>(std::clamp(g.progress, 0, g.amount)) * weights_.progress * kMilli / g.amount;
  }
  // Wearing the volcano down stands in for the aim: the routes would only keep him waiting.
  const int remaining = weights_.drain > 0 ? 0 : std::min(TicksToAim(w), weights_.farthest);
  value -= static_cast<int64_t>(remaining + danger + LavaThreat(w, weights_.lava)) * kMilli;
  value -= static_cast<int64_t>(elapsed) * hurry;
  value += static_cast<int64_t>(w.score - rootScore_) * 100;
  value += (static_cast<int64_t>(rootStrength_) - w.strength) * weights_.drain;
  return value;
}
