#include "world/mastergoal.h"

#include "world/tables.h"

namespace tables {

namespace {

constexpr std::array<std::optional<mastergoal>, kChallengeSlots> BuildChallenges() {
  struct Row { int32_t kind, amount, condition, depth, seconds; };
  constexpr Row kRows[kChallengeCount] = {
      /*  0 */ {7, 32, 0, 0, 0},       // Reach Depth
      /*  1 */ {4, 500, 0, 0, 60},     // Collect Score
      /*  2 */ {0, 3, 0, 0, 60},       // Collect Iron
      /*  3 */ {4, 100, 2, 0, 60},     // Collect Score
      /*  4 */ {3, 1, 3, 48, 60},      // Collect Diamond
      /*  5 */ {0, 2, 8, 0, 90},       // Collect Iron
      /*  6 */ {2, 1, 2, 0, 90},       // Collect Gold
      /*  7 */ {5, 3, 0, 0, 90},       // Kill Pacmans
      /*  8 */ {6, 1, 0, 0, 75},       // Kill Red Pacmans
      /*  9 */ {7, 64, 0, 0, 60},      // Reach Depth
      /* 10 */ {4, 5000, 0, 0, 60},    // Collect Score
      /* 11 */ {2, 5, 0, 0, 60},       // Collect Gold
      /* 12 */ {3, 1, 2, 0, 60},       // Collect Diamond
      /* 13 */ {0, 6, 0, 0, 80},       // Collect Iron
      /* 14 */ {1, 3, 5, 0, 60},       // Collect Silver
      /* 15 */ {0, 4, 8, 0, 60},       // Collect Iron
      /* 16 */ {5, 5, 7, 0, 120},      // Kill Pacmans
      /* 17 */ {4, 3000, 4, 0, 90},    // Collect Score
      /* 18 */ {1, 6, 3, 96, 75},      // Collect Silver
      /* 19 */ {7, 128, 0, 0, 90},     // Reach Depth
      /* 20 */ {4, 20000, 0, 0, 90},   // Collect Score
      /* 21 */ {4, 20000, 0, 0, 90},   // Collect Score (the same goal again)
  };
  std::array<std::optional<mastergoal>, kChallengeSlots> table{};
  for (int i = 0; i < kChallengeCount; ++i) {
    const Row& r = kRows[i];
    table[i] = mastergoal::Create(r.kind, r.amount, r.condition, r.depth, r.seconds, 300);
  }
  return table;
}

}  // namespace

constexpr std::array<std::optional<mastergoal>, kChallengeSlots> challenges = BuildChallenges();
constexpr mastergoal escapeGoal = mastergoal::Create(9, 0, 0, 0, 0, 300);

}  // namespace tables
