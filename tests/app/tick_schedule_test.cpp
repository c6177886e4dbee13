/*
 * Tests RunTickSlots on a scripted clock, counting frame ticks and catch-up ticks through its two
 * callbacks. The fixture makes time move only by AdvanceClock during each test and restores the
 * real clock afterwards.
 */
#include <gtest/gtest.h>

#include "app/tick_schedule.h"
#include "platform/system.h"

namespace {

struct Counts {
  int frameTicks = 0;
  int catchUpTicks = 0;
};

// Runs one frame's tick slots and returns how many ticks of each kind it ran.
Counts RunFrame(TickSchedule& s, bool worldRuns = true) {
  Counts c;
  RunTickSlots(s, worldRuns, [&] { ++c.frameTicks; }, [&] { ++c.catchUpTicks; });
  return c;
}

class TickScheduleTest : public ::testing::Test {
 protected:
  void SetUp() override { plat::UseScriptedClock(true); }
  void TearDown() override { plat::UseScriptedClock(false); }
};

TEST_F(TickScheduleTest, FirstPassAfterStartUpRunsExactlyOneTick) {
  TickSchedule s;
  // The next tick is 17 ms away, not yet due, yet the frame still runs exactly one tick.
  s.nextTickTime = plat::MillisecondClock() + 17;
  Counts c = RunFrame(s);
  EXPECT_EQ(c.frameTicks, 1);
  EXPECT_EQ(c.catchUpTicks, 0);
}

TEST_F(TickScheduleTest, SixtyFramesOfPacedTimeRunSixtyTwoOrSixtyThreeTicks) {
  TickSchedule s;
  s.nextTickTime = plat::MillisecondClock() + 17;
  int ticks = 0;
  // Frames 16 or 17 ms apart, as presenting paces them: 1000 ms in 60 frames.
  for (int frame = 0; frame < 60; ++frame) {
    Counts c = RunFrame(s);
    ticks += c.frameTicks + c.catchUpTicks;
    plat::AdvanceClock(frame % 3 == 0 ? 16 : 17);
  }
  // The bounds allow for rounding: 1000 ms at 16 ms a tick is 62.5 ticks.
  EXPECT_GE(ticks, 62);
  EXPECT_LE(ticks, 63);
}

TEST_F(TickScheduleTest, LongStallCatchesUpTenTicksThenRestartsFromNow) {
  TickSchedule s;
  s.nextTickTime = plat::MillisecondClock() + 17;
  RunFrame(s);
  plat::AdvanceClock(1000);
  Counts c = RunFrame(s);
  EXPECT_EQ(c.frameTicks, 1);
  // Catch-up stops at kMaxCatchUpSteps, and the schedule restarts 16 ms from now instead of making
  // up the rest of the 1000 ms.
  EXPECT_EQ(c.catchUpTicks, kMaxCatchUpSteps);
  EXPECT_EQ(s.catchUpSteps, kMaxCatchUpSteps);
  EXPECT_EQ(s.nextTickTime, plat::MillisecondClock() + 16.0);
  // The next frame, 16 ms later, runs a single tick again: no racing after the stall.
  plat::AdvanceClock(16);
  c = RunFrame(s);
  EXPECT_EQ(c.catchUpTicks, 0);
}

TEST_F(TickScheduleTest, ZeroPeriodRunsElevenTicksEveryFrame) {
  TickSchedule s;
  s.nextTickTime = plat::MillisecondClock();  // on schedule
  // With a zero period the frame tick plus the full catch-up cap run every frame: 1 + 10 = 11.
  s.tickPeriod = 0.0;
  for (int frame = 0; frame < 3; ++frame) {
    plat::AdvanceClock(16);
    Counts c = RunFrame(s);
    EXPECT_EQ(c.frameTicks + c.catchUpTicks, 11);
  }
}

TEST_F(TickScheduleTest, HeldWorldAdvancesScheduleAndSlotsWithoutTicking) {
  TickSchedule s;
  s.nextTickTime = plat::MillisecondClock() + 17;
  plat::AdvanceClock(100);
  // A held world runs no callbacks, but the slots are still counted and the schedule still moves
  // forward.
  Counts c = RunFrame(s, /*worldRuns=*/false);
  EXPECT_EQ(c.frameTicks + c.catchUpTicks, 0);
  EXPECT_GT(s.catchUpSteps, 0);
  // Back to running: the schedule is current, so there is no burst of ticks.
  plat::AdvanceClock(16);
  c = RunFrame(s);
  EXPECT_EQ(c.frameTicks, 1);
  EXPECT_LE(c.catchUpTicks, 1);
}

}  // namespace
