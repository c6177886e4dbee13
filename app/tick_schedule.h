// The fixed-step schedule of world ticks: one tick per displayed frame plus catch-up ticks
// while the clock is ahead, at most 10 per frame, after which the schedule restarts from now.
#pragma once
#include <functional>

constexpr double kNormalTickPeriod = 16.0;
constexpr int kMaxCatchUpSteps = 10;

struct TickSchedule {
  double nextTickTime = 0;             // when the next tick is due, on the millisecond clock
  double tickPeriod = kNormalTickPeriod;
  int catchUpSteps = 0;                // extra tick slots run in the current frame
};

// One frame's tick slots. When the world runs, `frameTick` runs the frame's own tick (and its
// drawing) and `catchUpTick` each further tick. When a page holds the world, no tick runs but the
// schedule and the count of slots advance the same way, so leaving the page causes no burst.
void RunTickSlots(TickSchedule& schedule, bool worldRuns, const std::function<void()>& frameTick,
                  const std::function<void()>& catchUpTick);
