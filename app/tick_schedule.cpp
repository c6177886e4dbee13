/*
 * Advances the tick schedule by one frame and runs that frame's tick slots.
 */
#include "app/tick_schedule.h"

#include "platform/system.h"

void RunTickSlots(TickSchedule& s, bool worldRuns, const std::function<void()>& frameTick,
                  const std::function<void()>& catchUpTick) {
  if (worldRuns) frameTick();
  s.nextTickTime += s.tickPeriod;
  s.catchUpSteps = 0;
  // Example: period 16, next due 1000 and clock 1040. The frame tick moves it to 1016, then three
  // catch-ups bring it to 1064.
  while (static_cast<double>(plat::MillisecondClock()) > s.nextTickTime - s.tickPeriod &&
         s.catchUpSteps < kMaxCatchUpSteps) {
    if (worldRuns) catchUpTick();
    ++s.catchUpSteps;
    s.nextTickTime += s.tickPeriod;
  }
  if (s.catchUpSteps == kMaxCatchUpSteps)
    s.nextTickTime = plat::MillisecondClock() + s.tickPeriod;
}
