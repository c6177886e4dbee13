// Starting custom volcanoes from the menus: the list page reads the clicked file, the start
// page's quick start replays the volcano loaded last without reading it again.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "custom_volcano/volcano_writer.h"
#include "files/custom_volcano.h"
#include "menus/menus_fixture.h"
#include "platform/random.h"
#include "replay/replay_fixture.h"
#include "screens/menu_pages.h"
#include "support/scratch_folder.h"
#include "world/custom_world.h"

namespace {

namespace fs = std::filesystem;

class CustomMenu : public menutest::MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    scratch_ = std::make_unique<testsupport::ScratchFolder>("mz-custom-menu");
    customVolcanoHeaders.clear();
    customVolcano.reset();
    customVolcanoId = 0;
    gameKind = 0;
  }
  void TearDown() override {
    customVolcanoHeaders.clear();
    customVolcano.reset();
    customVolcanoId = 0;
    scratch_.reset();
    MenuTest::TearDown();
  }
  static void Install(int32_t id, const std::string& name) {
    volcanotest::FileRecipe recipe;
    recipe.v = customvolcano(id);
    recipe.v.title = "Volcano " + std::to_string(id);
    recipe.v.layers.assign(2, customvolcano::Layer{});
    recipe.v.layers[1][6] = 300;
    recipe.v.layers[1][11] = 4;
    recipe.musicFlag = 0;
    replaytest::WriteScrambledPayload(name, volcanotest::Encode(recipe).Bytes());
    auto h = std::make_shared<customvolcanoheader>();
    ASSERT_TRUE(h->Load(name));
    customVolcanoHeaders.push_back(h);
  }
  // Volcanoes 501, 502, ... in that order.
  static void InstallMany(int count) {
    for (int i = 0; i < count; ++i) Install(501 + i, std::to_string(501 + i) + ".lcn");
  }
  // Clicks the n-th entry of the list drawn at (40, 20).
  static void ClickEntry(int n) {
    menutest::ClickAt(40 + 200, 20 + 140 * n + 50);
    DrawCustomVolcanoes(40, 20, 0);
  }
  std::unique_ptr<testsupport::ScratchFolder> scratch_;
};

TEST_F(CustomMenu, ListEntryStartsItsVolcano) {
  Install(501, "a.lcn");
  Install(502, "b.lcn");
  ClickEntry(1);
  ASSERT_TRUE(world);
  EXPECT_EQ(world->gameKind, gamekind::kCustom);
  EXPECT_EQ(world->playbackMode, 0);
  EXPECT_EQ(CustomVolcanoIdOf(*world), 502);
  EXPECT_EQ(customVolcanoId, 502);
  EXPECT_EQ(gameKind, gamekind::kCustom);
  EXPECT_EQ(uiNextState, command::LeaveMenu);
  EXPECT_EQ(replayLength, 0);
  ASSERT_TRUE(customVolcano);
  EXPECT_EQ(customVolcano->id, 502);
}

TEST_F(CustomMenu, UnreadableFileStartsNothing) {
  Install(501, "a.lcn");
  fs::remove("a.lcn");
  const volcano* before = world.get();
  plat::SetRandomSeed(77);
  const int32_t state = plat::RandomState();
  ClickEntry(0);
  EXPECT_EQ(world.get(), before);
  EXPECT_EQ(uiNextState, 0);
  EXPECT_EQ(customVolcanoId, 0);
  EXPECT_EQ(plat::RandomState(), state);
}

TEST_F(CustomMenu, QuickStartPlaysTheLastVolcanoAgain) {
  Install(501, "a.lcn");
  const volcano* before = world.get();
  uiState = page::StartGame;
  menutest::ClickButton("<MOST RECENT>", 0, 360);
  UpdateScreens(0);
  EXPECT_EQ(world.get(), before);  // nothing loaded yet
  EXPECT_EQ(uiNextState, 0);

  ClickEntry(0);
  ASSERT_EQ(customVolcanoId, 501);
  uiNextState = 0;
  world = menutest::BareWorld(1);
  fs::remove("a.lcn");  // not read again
  uiState = page::StartGame;
  menutest::ClickButton("Volcano 501", 0, 360);
  UpdateScreens(0);
  ASSERT_TRUE(world);
  EXPECT_EQ(world->gameKind, gamekind::kCustom);
  EXPECT_EQ(CustomVolcanoIdOf(*world), 501);
  EXPECT_EQ(uiNextState, command::LeaveMenu);
}

// The list page places its rows by the shared scroll position: with fewer than three
// volcanoes the span is negative and scrolling moves the list down, with exactly three it
// stays put.
TEST_F(CustomMenu, ListRowsFollowTheScroll) {
  struct Case { int count; float scroll; int32_t id; };
  const Case cases[] = {
      {2, 0.0f, 502},  // rows at 20 and 160: y 210 is the second row
      {2, 1.0f, 501},  // moved down by 140: y 210 is the first row
      {3, 1.0f, 502},  // a span of 0: the rows stay where they were
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " volcanoes, scroll " << c.scroll);
    customVolcanoHeaders.clear();
    InstallMany(c.count);
    world = menutest::BareWorld(1);
    uiState = page::CustomVolcanoes;
    uiNextState = 0;
    uiSlide = 0;
    listScroll = c.scroll;
    menutest::ClickAt(240, 210);
    UpdateScreens(0);
    EXPECT_EQ(uiNextState, command::LeaveMenu);
    EXPECT_EQ(customVolcanoId, c.id);
  }
}

// A row scrolled partly under the list's edge is drawn clipped there; the part hidden below
// must not take the click meant for the page's "BACK" button.
TEST_F(CustomMenu, RowHiddenBelowTheListTakesNoClick) {
  InstallMany(4);
  listScroll = 0.1f;  // the fourth row starts at y 426, its 100-pixel box over "BACK"
  uiState = page::CustomVolcanoes;
  const volcano* title = world.get();
  menutest::ClickButton("BACK", 260, 430);
  UpdateScreens(0);
  EXPECT_EQ(uiNextState, page::TitleRequested);
  EXPECT_EQ(world.get(), title);
  EXPECT_EQ(customVolcanoId, 0);
}

}  // namespace
