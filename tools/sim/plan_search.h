// The planning player's search: a beam search over sequences of moves, each one played ahead
// on a copy of the world restored from a snapshot, then a short wait to see what follows
// (a bomb's blast, a cave-in, the ice), and the outcome scored. Survival comes first, then
// the time to the run's goal as the route estimates see it, then ore, items and score.
// Everything is integer arithmetic in a fixed order: the same world gives the same choice on
// every build.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/sim/plan_challenge.h"
#include "tools/sim/plan_moves.h"
#include "tools/sim/plan_route.h"

class volcano;

// What the run is for.
enum class PlanGoal {
  kEscape,  // down to the goal row (129 starts the iceruption), then up and out through the exit
  kChallenge,  // the challenge's goals one after another (tools/sim/plan_challenge.h)
};

struct PlanSettings {
  PlanGoal goal = PlanGoal::kEscape;
  int beam = 6;        // sequences kept at every depth
  int depth = 2;       // moves per sequence
  int tail = 24;       // ticks waited after every sequence
  int maxTail = 280;   // longest wait, for a lit bomb's fuse
  int lavaTail = 72;   // ticks waited with lava near the miner (on the way to the exit)
  // Ticks reckoned for each row of shaft left on the way down deeper than a jump (a ledge to
  // dig on the way back up): higher keeps the staircase whole for the race with the ice.
  int climbShaft = RouteCosts{}.climbShaft;
  int goalRow = 129;   // the row that starts the iceruption; the way up begins there (or with the ice)
  // Items to fetch first, in this order, each as soon as its artifact lies where it is known
  // (in a cell or out of it); one whose artifact is nowhere yet waits its turn.
  std::vector<int> items;
  // A tick spent counts this many thousandths of a tick of the way left: below 1000, so that
  // progress the route estimates reckon a little too cheap still beats standing still.
  int hurry = 500;
  int scoreWeight = 100;    // value of one point, in thousandths of a tick
  int itemWeight = 600000;  // value of one item, in thousandths of a tick
  int waitCost = 24;        // ticks a sequence that starts by waiting must gain to be chosen
  int enemyWeight = 60;     // ticks reckoned per step an awake creature's way to the miner is under 6
  int unbanToSurvive = 0;   // 1: banned moves come back when every other move kills the miner
  // Value of one gift-ore cell crushed towards the falling-block gift (the watch), in
  // thousandths of a tick; 0 leaves the ore crushing untried. The ores sought lie in rows
  // crushRow..crushTo (0: the row above the goal row).
  int crushWeight = 0;
  int crushRow = 0;
  int crushTo = 0;
  ChallengeWeights challenge;  // for kChallenge
  bool traceLeaves = false;  // every sequence tried and its value, on stderr
};

struct PlanStats {
  long long decisions = 0;
  long long ticks = 0;     // ticks simulated ahead
  long long restores = 0;  // snapshots restored
  double seconds = 0;      // time spent planning
};

class Planner {
 public:
  explicit Planner(const PlanSettings& settings);
  ~Planner();

  // The move to play next in the live world (with the globals as they stand now: the shared
  // generator and the replay buffer). Leaves the world and the globals as it found them.
  // Moves in `banned` are not tried first (unless nothing else is left).
  Move Choose(const volcano& live, const std::vector<Move>& banned = {});

  // A cell to make for first, before the run's goal (a way round ground the goal's route
  // estimates keep the miner circling in); none after ClearDetour.
  void SetDetour(int x, int y) { detour_ = {x, y}; hasDetour_ = true; }
  void ClearDetour() { hasDetour_ = false; }
  bool HasDetour() const { return hasDetour_; }
  CellPos Detour() const { return detour_; }

  const PlanStats& Stats() const { return stats_; }
  // The value of the last choice, for the trace.
  int64_t LastValue() const { return lastValue_; }

 private:
  struct Impl;
  Impl* impl_;
  PlanSettings settings_;
  PlanStats stats_;
  int64_t lastValue_ = 0;
  CellPos detour_;
  bool hasDetour_ = false;
};
