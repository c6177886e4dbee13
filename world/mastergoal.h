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

  // The challenge points for completing this working copy: level x 100 + score x (timeLeft
  // div 10 + 50) div 6000, each step wrapped to 32 bits as the game has always counted it.
  constexpr int32_t Complete(int32_t level, int32_t score) const {
    const int64_t factor = static_cast<int64_t>(timeLeft / 10) + 50;
    const int32_t product = Wrap32(static_cast<int64_t>(score) * Wrap32(factor));
    const int32_t base = Wrap32(static_cast<int64_t>(level) * 100);
    return Wrap32(static_cast<int64_t>(base) + product / 6000);
  }

  // Two's-complement wrap of a 64-bit value to 32 bits, without relying on the compiler.
  static constexpr int32_t Wrap32(int64_t v) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
  }

  friend constexpr bool operator==(const mastergoal&, const mastergoal&) = default;
};
