// The menus driven through the real frame loop with the game's own art: a pointer clicks its
// way from the title into a game, pauses it, abandons it and plays a demo.
#include <gtest/gtest.h>

#include "app/program.h"
#include "files/settings_file.h"
#include "platform/input.h"
#include "platform/system.h"
#include "screens/ui_state.h"
#include "world/current.h"
#include "support/headless_program.h"

namespace {

void Frames(int n) {
  for (int i = 0; i < n; ++i) RunFramePass();
}

// One frame with a click at (x, y).
void Click(int x, int y) {
  plat::InputMouseMove(x, y);
  plat::InputMouseButton(1, true);
  RunFramePass();
  plat::InputMouseButton(1, false);
}

TEST(MenuFlow, FromTheTitleIntoAGameAndBackThenADemo) {
  testsupport::StartHeadlessProgram(testsupport::Clock::Scripted);
  hardModeUnlocked = 2;

  Frames(30);  // the title slides in
  Click(60, 240);  // START GAME
  Frames(70);
  ASSERT_EQ(uiState, page::StartGame);
  Click(60, 275);  // MAGMORRA ZUDE
  Frames(70);
  ASSERT_EQ(uiState, page::BeforeGame);
  Click(450, 450);  // BEGIN: the game starts while the page slides out
  ASSERT_EQ(world->playbackMode, 0);
  EXPECT_EQ(world->hardMode, 0);
  Frames(70);
  EXPECT_EQ(uiState, command::LeaveMenu);

  plat::InputKeyEvent(plat::vk::Escape, true, false);
  Frames(1);
  plat::InputKeyEvent(plat::vk::Escape, false, false);
  ASSERT_EQ(uiState, page::Pause);
  Frames(30);
  Click(60, 450);  // MAIN MENU
  Frames(2);
  EXPECT_EQ(world->player->endCause, 6);  // abandoned
  Frames(300);
  Click(300, 300);  // leave the ended run: an abandoned run is never offered for saving
  EXPECT_EQ(uiState, page::Title);
  EXPECT_EQ(world->playbackMode, 1);

  Frames(30);
  Click(60, 310);  // PLAY DEMO
  Frames(70);
  ASSERT_EQ(uiState, page::Demos);
  itemsEverFound[1] = 1;  // the first demo needs item 1 found once
  Click(140, 70);
  EXPECT_EQ(world->playbackMode, 2);
  Frames(70);
  EXPECT_EQ(uiState, command::LeaveMenu);
}

}  // namespace
