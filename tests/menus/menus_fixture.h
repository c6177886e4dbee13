// Shared set-up of the menu tests: the headless platform, the two fonts from the system's
// Liberation fonts, no game art (missing sprites draw nothing), and a bare world of a chosen
// playback mode.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "files/replay_slots.h"
#include "files/settings_file.h"
#include "platform/gfx.h"
#include "platform/gfx_internal.h"
#include "platform/system.h"
#include "screens/menu_framework.h"
#include "screens/replay_pages.h"
#include "screens/ui_state.h"
#include "world/current.h"
#include "world/draw/shell_assets.h"
#include "world/draw/sprites.h"
#include "world/replay_input.h"

namespace menutest {

inline const std::string kFontDir = "/usr/share/fonts/truetype/liberation2/";

inline std::unique_ptr<volcano> BareWorld(int playbackMode) {
  auto w = std::make_unique<volcano>(0, 0, -1);
  w->player = std::make_unique<player>();
  w->playbackMode = playbackMode;
  return w;
}

inline uint64_t Screen() { return plat::gfx::HashBackBuffer(0, 0, plat::kScreenWidth, plat::kScreenHeight); }

// Width and line height of a text in the big font, as the buttons measure it.
inline void BigText(const std::string& text, int& w, int& h) {
  plat::SetTextFont(bigFont);
  w = plat::MeasureTextWidth(text);
  h = plat::TextLineHeight();
  plat::SetTextFont(nullptr);
}

// A point well inside the box of a button placed at (x, y).
inline void PointAtButton(const std::string& text, int x, int y, int& mx, int& my) {
  int w = 0, h = 0;
  BigText(text, w, h);
  mx = x + w / 2;
  my = y + h / 2;
}

inline void ClickAt(int x, int y) { SetMouseSnapshot(x, y, 1, 1); }
inline void ClickButton(const std::string& text, int x, int y) {
  int mx = 0, my = 0;
  PointAtButton(text, x, y, mx, my);
  ClickAt(mx, my);
}

class MenuTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    plat::InitPlatform(plat::Backend::Headless);
    plat::OpenDisplay(plat::kScreenWidth, plat::kScreenHeight, 0, 60, 0);
    bigFont = plat::LoadTextFont(kFontDir + "LiberationSans-BoldItalic.ttf", 36);
    normalFont = plat::LoadTextFont(kFontDir + "LiberationSans-Regular.ttf", 14);
  }
  void SetUp() override {
    ASSERT_TRUE(bigFont && normalFont);
    plat::ResetDrawState();
    plat::ClearToBlack();
    uiState = page::Title;
    uiNextState = 0;
    uiSlide = 0;
    listScroll = 0.0f;
    hoveredItem = -1;
    SetMouseSnapshot(-100, -100, 0, 0);
    hardModeSetting = 0;
    hardModeUnlocked = 2;
    chosenStartItem = 1;
    keyLayout = 0;
    soundEnabled = 1;
    achievementsShowHard = 0;
    replaySlotChoice = 0;
    replaySlotCount = 16;
    world = BareWorld(1);
  }
  void TearDown() override { world.reset(); }
};

}  // namespace menutest
