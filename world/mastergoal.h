// The goal record of challenge games. The goal table itself (`tables::challenges`,
// `tables::escapeGoal`) is declared in world/tables.h and defined in mastergoal.cpp.
#pragma once
#include <cstdint>

struct mastergoal {
  int32_t kind = 0;       // what is counted: 0..9 (9 is the escape goal, which never completes)
  int32_t amount = 0;     // target count, points or row
  int32_t condition = 0;  // restriction on counting: 0..8
  int32_t depth = 0;      // row used by the depth conditions
  int32_t seconds = 0;    // time allowed in seconds of 60 ticks; 0 for no limit
  int32_t timeLeft = 0;   // ticks left; working copies only
  int32_t progress = 0;   // counted so far; working copies only

  // A goal of the table. The sixth number is part of every call in the table and has no effect.
  static constexpr mastergoal Create(int32_t kind, int32_t amount, int32_t condition,
                                     int32_t depth, int32_t seconds, int32_t extra) {
    (void)extra;
    mastergoal goal;
    goal.kind = kind;
    goal.amount = amount;
    goal.condition = condition;
    goal.depth = depth;
    goal.seconds = seconds;
    return goal;
  }

  // A working copy of goal for a run: the same five values, the full time, nothing counted.
  static constexpr mastergoal Start(const mastergoal& goal) {
    mastergoal copy = Create(goal.kind, goal.amount, goal.condition, goal.depth, goal.seconds, 300);
    copy.timeLeft = goal.seconds * 60;
    return copy;
  }

  friend constexpr bool operator==(const mastergoal&, const mastergoal&) = default;
};
