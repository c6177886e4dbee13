// The frame loop's pause key and end-of-run rule, driven through whole frames.
#include <gtest/gtest.h>

#include <memory>

#include "app/program.h"
#include "platform/input.h"
#include "platform/random.h"
#include "screens/game_services.h"
#include "screens/ui_state.h"
#include "world/current.h"
#include "world/volcano.h"
#include "support/headless_program.h"

namespace {

class FrameLoopTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    testsupport::StartHeadlessProgram(testsupport::Clock::Scripted);
  }

  static void StartLiveRun() {
    testsupport::StartLiveRun(7);
    RunFramePass();
  }

  // One frame with Esc pressed.
  static void PressEscape() {
    plat::InputKeyEvent(plat::vk::Escape, true, false);
    RunFramePass();
    plat::InputKeyEvent(plat::vk::Escape, false, false);
  }
};

TEST_F(FrameLoopTest, EscapePausesOnlyARunThatGoesOn) {
  uiSlide = 0;
  PressEscape();  // over the title replay
  EXPECT_EQ(uiState, page::Title);

  StartLiveRun();
  world->player->endCause = 1;
  PressEscape();
  EXPECT_EQ(uiState, command::LeaveMenu);

  StartLiveRun();
  PressEscape();
  EXPECT_EQ(uiState, page::Pause);
}

// A click once the end has shown for more than 60 ticks leaves the run: the save page for a
// live run, and the title replay already behind it.
TEST_F(FrameLoopTest, ClickAfterTheEndOffersSavingOverTheTitleReplay) {
  StartLiveRun();
  world->player->endCause = 1;
  world->player->ticksSinceEnd = 61;
  plat::InputMouseMove(320, 240);
  plat::InputMouseButton(1, true);
  RunFramePass();
  plat::InputMouseButton(1, false);
  EXPECT_EQ(uiState, page::SaveReplay);
  EXPECT_EQ(world->playbackMode, 1);
  EXPECT_EQ(world->player->endCause, 0);
}

}  // namespace
