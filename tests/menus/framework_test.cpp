// The widgets, the page slide and the menu commands.
#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "files/achievements.h"
#include "menus_fixture.h"
#include "screens/menu_pages.h"
#include "support/scratch_folder.h"

namespace menutest {
namespace {

using FrameworkTest = MenuTest;

TEST_F(FrameworkTest, TextButtonBoxIsOpenOnAllSides) {
  const int x = 100, y = 200;
  int w = 0, h = 0;
  BigText("BACK", w, h);
  struct Case { int mx, my; bool hits; };
  const Case cases[] = {
      {x, y + h / 2, false},         {x + 1, y + h / 2, true},     {x + w, y + h / 2, false},
      {x + w - 1, y + h / 2, true},  {x + 5, y + 3, false},        {x + 5, y + 4, true},
      {x + 5, y + h - 3, false},     {x + 5, y + h - 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mx << "," << c.my);
    for (int catchUp : {0, 1}) {
      uiNextState = 0;
      ClickAt(c.mx, c.my);
      DrawMenuButton(x, y, "BACK", page::Options, catchUp);
      EXPECT_EQ(uiNextState, c.hits ? page::Options : 0);
      uiNextState = 0;
      SetMouseSnapshot(c.mx, c.my, 1, 1);
      EXPECT_EQ(DrawActionButton(x, y, "BACK", catchUp) == 1, c.hits) << catchUp;
    }
  }
}

TEST_F(FrameworkTest, IconAndSlotBoxesAreOpenOnAllSides) {
  struct Case { int mx, my; bool hits; };
  // Item icon at (50, 60), 32 x 32.
  for (const Case& c : {Case{50, 70, false}, Case{51, 70, true}, Case{82, 70, false}, Case{81, 91, true},
                        Case{60, 60, false}, Case{60, 92, false}}) {
    SetMouseSnapshot(c.mx, c.my, 0, 0);
    hoveredItem = -1;
    DrawItemIcon(6, 50, 60, 1);
    EXPECT_EQ(hoveredItem, c.hits ? 6 : -1) << c.mx << "," << c.my;
  }
  // A slot button's 200 x 100 top part reacts; the bottom 20 pixels of its frame never do.
  auto slot = replayslot::CreateEmpty(0, 0);
  for (const Case& c : {Case{40, 70, false}, Case{41, 70, true}, Case{240, 70, false}, Case{239, 70, true},
                        Case{100, 20, false}, Case{100, 21, true}, Case{100, 119, true}, Case{100, 120, false},
                        Case{100, 135, false}}) {
    ClickAt(c.mx, c.my);
    EXPECT_EQ(DrawReplaySlotEntry(*slot, 40, 20, 1), c.hits ? 1 : 0) << c.mx << "," << c.my;
  }
}

TEST_F(FrameworkTest, PendingChangeBlocksEveryWidget) {
  uiNextState = page::Demos;
  ClickButton("BACK", 100, 200);
  DrawMenuButton(100, 200, "BACK", page::Options, 0);
  EXPECT_EQ(uiNextState, page::Demos);
  EXPECT_EQ(DrawActionButton(100, 200, "BACK", 0), 0);
  int trackX = 0, h = 0;
  BigText("SOUND:     ", trackX, h);
  SetMouseSnapshot(100 + trackX + 80, 200 + h / 2, 1, 1);
  EXPECT_EQ(DrawMenuSlider(100, 200, "MUSIC: ", 0.25f, 0), 0.25f);
  listScroll = 0.5f;
  SetMouseSnapshot(590, 40, 1, 1);  // upper arrow, held
  DrawScrollBar(580, 20, 380, 0);
  EXPECT_EQ(listScroll, 0.5f);

  // Of two clicks in successive frames only the first sets the target.
  uiNextState = 0;
  ClickButton("BACK", 100, 200);
  DrawMenuButton(100, 200, "BACK", page::Options, 0);
  ClickButton("EXIT", 100, 300);
  DrawMenuButton(100, 300, "EXIT", command::SaveAndExit, 0);
  EXPECT_EQ(uiNextState, page::Options);
}

TEST_F(FrameworkTest, SlideStepsOutSwitchesAndStepsIn) {
  struct Case { int from; int calls; };
  // From fully in: 33 calls to pass 800 (825); from 300 (a page still sliding in): 21.
  for (const Case& c : {Case{0, 33}, Case{300, 21}}) {
    uiState = page::Options;
    uiNextState = page::Demos;
    uiSlide = c.from;
    int calls = 0;
    while (uiNextState != 0 && calls < 100) {
      StepMenuSlide();
      ++calls;
      if (uiNextState != 0) {
        EXPECT_EQ(uiState, page::Options);
      }
    }
    EXPECT_EQ(calls, c.calls) << c.from;
    EXPECT_EQ(uiState, page::Demos);
  }
  // In again: 825 back to 0 in 33 calls; a page opened at 640 is in within 26; never below 0.
  for (const Case& c : {Case{825, 33}, Case{640, 26}, Case{10, 1}}) {
    uiSlide = c.from;
    for (int i = 0; i < c.calls; ++i) StepMenuSlide();
    EXPECT_EQ(uiSlide, 0) << c.from;
  }
}

TEST_F(FrameworkTest, SliderClampsAndFollowsOnlyADrag) {
  const int x = 40, y = 300;
  int trackX = 0, h = 0;
  BigText("SOUND:     ", trackX, h);
  trackX += x;
  const int my = y + h / 2;
  struct Case { int mx, my, down; float expected; };
  const Case cases[] = {
      {x + 5, my, 1, 0.0f},              // over the label
      {trackX + 40, my, 1, 0.25f},       // on the track
      {trackX + 160, my, 1, 1.0f},       // past the track's end
      {trackX + 179, my, 1, 1.0f},       // the 20 pixels beyond still take the drag
      {trackX + 180, my, 1, 0.5f},       // outside the box
      {trackX + 40, y + 3, 1, 0.5f},     // above the box
      {trackX + 40, my, 0, 0.5f},        // released: unchanged
  };
  for (const Case& c : cases) {
    for (int catchUp : {0, 1}) {
      SetMouseSnapshot(c.mx, c.my, 0, c.down);
      EXPECT_FLOAT_EQ(DrawMenuSlider(x, y, "MUSIC: ", 0.5f, catchUp), c.expected) << c.mx << " " << catchUp;
    }
  }
}

TEST_F(FrameworkTest, ScrollBarStepsAndClamps) {
  struct Case { int slots; float from; int mx, my; float expected; };
  const Case cases[] = {
      {16, 0.5f, 590, 40, 0.5f - 0.013f},     // upper arrow: 0.13 / (16 - 6)
      {32, 0.5f, 590, 400, 0.5f + 0.005f},    // lower arrow: 0.13 / (32 - 6)
      {16, 0.005f, 590, 40, 0.0f},            // never below 0
      {16, 0.995f, 590, 400, 1.0f},           // never above 1
      {16, 0.5f, 590, 88, 0.0f},              // bar: (mouseY - 88) / 268
      {16, 0.5f, 590, 222, 0.5f},
      {16, 0.5f, 590, 366, 1.0f},
      {16, 0.5f, 581, 200, 0.5f},             // bar box starts past x 581
  };
  for (const Case& c : cases) {
    replaySlotCount = c.slots;
    listScroll = c.from;
    SetMouseSnapshot(c.mx, c.my, 0, 1);
    DrawScrollBar(580, 20, 380, 1);  // a catch-up call neither draws nor scrolls
    EXPECT_EQ(listScroll, c.from);
    DrawScrollBar(580, 20, 380, 0);
    EXPECT_NEAR(listScroll, c.expected, 1e-6) << c.mx << "," << c.my;
  }
}

TEST_F(FrameworkTest, ClipViewportIsCutToTheSavedOneAndRestored) {
  struct Case { int x, y, w, h; int ex, ey, ew, eh; };
  const Case cases[] = {
      {120, 120, 50, 50, 120, 120, 50, 50},   // inside
      {90, 80, 50, 50, 100, 100, 40, 30},     // over the top left corner
      {250, 180, 100, 100, 250, 180, 50, 20}, // over the bottom right corner
      {400, 400, 10, 10, 400, 400, -100, -200}, // wholly outside: nothing left
  };
  for (const Case& c : cases) {
    plat::SetClipRect(100, 100, 200, 100);
    PushClipViewport(c.x, c.y, c.w, c.h);
    int x = 0, y = 0, w = 0, h = 0;
    plat::GetClipRect(x, y, w, h);
    EXPECT_EQ(x, c.ex);
    EXPECT_EQ(y, c.ey);
    EXPECT_EQ(w, c.ew);
    EXPECT_EQ(h, c.eh);
    PopClipViewport();
    plat::GetClipRect(x, y, w, h);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(w, 200);
  }
  plat::SetClipRect(0, 0, plat::kScreenWidth, plat::kScreenHeight);
}

TEST_F(FrameworkTest, LeaveMenuOverTheTitleStartsALiveGame) {
  hardModeSetting = 1;
  chosenStartItem = 7;
  replayLength = 99;
  uiState = page::BeforeGame;
  uiNextState = command::LeaveMenu;
  const volcano* title = world.get();
  UpdateScreens(1);
  ASSERT_NE(world.get(), title);
  EXPECT_EQ(world->playbackMode, 0);
  EXPECT_EQ(world->gameKind, 0);
  EXPECT_EQ(world->hardMode, 1);
  EXPECT_EQ(world->startItem, 7);
  EXPECT_TRUE(world->player);
  EXPECT_EQ(replayLength, 0);
  EXPECT_EQ(gameSeed, plat::MillisecondClock());
  EXPECT_NE(world->services, &NoWorldServices());  // given the program's services
  EXPECT_EQ(uiNextState, command::LeaveMenu);      // the page goes on sliding out

  // Over a live world it starts nothing, however long it is pending.
  const volcano* live = world.get();
  for (int i = 0; i < 40; ++i) UpdateScreens(i > 0);
  EXPECT_EQ(world.get(), live);
  EXPECT_EQ(uiState, command::LeaveMenu);
  EXPECT_EQ(uiNextState, 0);
}

TEST_F(FrameworkTest, MainMenuEndsALiveRunOrLeavesAPlayback) {
  world = BareWorld(0);
  uiState = page::Pause;
  uiNextState = command::BackToTitle;
  uiSlide = 100;
  UpdateScreens(0);
  EXPECT_EQ(world->player->endCause, 6);  // abandoned
  EXPECT_EQ(uiNextState, command::BackToTitle);
  EXPECT_EQ(uiSlide, 125);  // slides out over the ended run

  world = BareWorld(2);
  uiState = page::Pause;
  uiNextState = command::BackToTitle;
  uiSlide = 100;
  UpdateScreens(1);
  EXPECT_EQ(uiState, page::Title);  // at once, no slide-out
  EXPECT_EQ(uiNextState, 0);
  EXPECT_EQ(uiSlide, 640);
}

TEST_F(FrameworkTest, NormalGameCommandGoesOnToThePageBeforeAGame) {
  uiState = page::StartGame;
  uiNextState = command::NormalGamePage;
  UpdateScreens(0);
  EXPECT_EQ(uiNextState, page::BeforeGame);
  for (int i = 0; i < 40; ++i) UpdateScreens(1);
  EXPECT_EQ(uiState, page::BeforeGame);
}

TEST_F(FrameworkTest, FullScreenAlternatesDepthAndSlidesTheSamePageBack) {
  struct Case { int playbackMode; int page; };
  for (const Case& c : {Case{1, page::TitleRequested}, Case{0, page::Pause}}) {
    world = BareWorld(c.playbackMode);
    const int before = plat::DisplayDepth();
    uiState = c.playbackMode == 1 ? page::Title : page::Pause;
    uiNextState = command::ToggleFullScreen;
    uiSlide = 500;
    UpdateScreens(0);
    EXPECT_EQ(plat::DisplayDepth(), 32 - before);
    EXPECT_EQ(uiState, c.page);
    EXPECT_EQ(uiNextState, c.page);
    EXPECT_EQ(uiSlide, 0);
  }
  EXPECT_EQ(plat::DisplayDepth(), 0);  // two toggles: back to a window
}

TEST_F(FrameworkTest, ExitWritesTheSettingsAndEndsWithCodeZero) {
  // A fresh folder: a file left by an earlier run must not pass for this one's.
  const testsupport::ScratchFolder scratch("mz-menus-exit");
  const std::filesystem::path dir = scratch.Path();
  std::filesystem::create_directories(dir / "data");
  EXPECT_EXIT(
      {
        std::filesystem::current_path(dir);
        for (int n = 0; n < kAchievementCount; ++n) achievements[n] = std::make_shared<achievement>();
        uiState = page::Title;
        uiNextState = command::SaveAndExit;
        UpdateScreens(1);
        std::abort();
      },
      testing::ExitedWithCode(0), "");
  EXPECT_TRUE(std::filesystem::exists(dir / "data" / "sfd.dat"));
}

}  // namespace
}  // namespace menutest
