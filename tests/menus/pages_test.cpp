// The pages: what catch-up calls do, the toggles, the hard-mode offer, the lists and the
// achievements grid.
#include <string>
#include <vector>

#include "files/achievements.h"
#include "menus_fixture.h"
#include "screens/menu_pages.h"
#include "world/draw/text_block.h"
#include "world/tables.h"

namespace menutest {
namespace {

using PagesTest = MenuTest;

constexpr int kEveryPage[] = {page::Title, page::HardModeNotice, page::StartGame, page::CustomVolcanoes,
                              page::BeforeGame, page::Pause, page::Demos, page::LoadReplay,
                              page::SaveReplay, page::Achievements, page::Options};

TEST_F(PagesTest, CatchUpCallsDrawNothingButStillAct) {
  for (int hard : {0, 1}) {
    for (int p : kEveryPage) {
      SCOPED_TRACE(testing::Message() << "page " << p << " hard " << hard);
      hardModeSetting = hard;
      uiState = p;
      uiNextState = 0;
      uiSlide = 0;
      listScroll = 0.5f;
      SetMouseSnapshot(300, 200, 0, 1);  // held over the lists and the panels
      plat::ClearToBlack();
      const uint64_t blank = Screen();
      UpdateScreens(1);
      EXPECT_EQ(Screen(), blank);
      uiState = p;
      UpdateScreens(0);
      EXPECT_NE(Screen(), blank);  // the same page does draw on a frame's first call
    }
  }
  // A catch-up call still runs the buttons: "OPTIONS" on the title.
  uiState = page::Title;
  uiNextState = 0;
  ClickButton("OPTIONS", 0, 325);
  UpdateScreens(1);
  EXPECT_EQ(uiNextState, page::Options);
}

TEST_F(PagesTest, ToggleActsOncePerClickWhateverTheSlotsOfTheFrame) {
  struct Case { int page; const char* label; int x, y; int32_t* value; int32_t after; };
  const Case cases[] = {
      {page::Options, "MINING CTRLS+ : QWE/A-D/ZXC", 0, 185, &keyLayout, 1},
      {page::Options, "DIFFICULTY : NORMAL", 0, 220, &hardModeSetting, 1},
      {page::Options, "REPLAY SLOTS: 16", 0, 255, &replaySlotChoice, 1},
      {page::Options, "TOGGLE SOUNDS: ON", 0, 325, &soundEnabled, 0},
      {page::StartGame, "DIFFICULTY : NORMAL", 0, 220, &hardModeSetting, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    SetUp();
    const int32_t before = *c.value;
    uiState = c.page;
    for (int slots : {1, 2, 4}) {
      *c.value = before;
      ClickButton(c.label, c.x, c.y);
      for (int i = 0; i < slots; ++i) UpdateScreens(i > 0);
      EXPECT_EQ(*c.value, c.after) << slots << " slots";
    }
  }
  // The achievements set flips once per click, and back on the next frame's click.
  SetUp();
  uiState = page::Achievements;
  int w = 0, h = 0;
  BigText("BACK", w, h);
  for (int32_t expected : {1, 0}) {
    int lw = 0, lh = 0;
    BigText(achievementsShowHard ? "Achievements : Hard Mode" : "Achievements : Normal Mode", lw, lh);
    ClickAt(260 + w / 2, 395 + lh / 2);
    for (int i = 0; i < 3; ++i) UpdateScreens(i > 0);
    EXPECT_EQ(achievementsShowHard, expected);
  }
}

TEST_F(PagesTest, DifficultyNeedsHardModeUnlocked) {
  hardModeUnlocked = 0;
  // The options page shows it but a click leaves NORMAL.
  uiState = page::Options;
  ClickButton("DIFFICULTY : NORMAL", 0, 220);
  UpdateScreens(0);
  EXPECT_EQ(hardModeSetting, 0);
  // The start page has no such button before hard mode is unlocked.
  uiState = page::StartGame;
  ClickButton("DIFFICULTY : NORMAL", 0, 220);
  UpdateScreens(0);
  EXPECT_EQ(hardModeSetting, 0);
  EXPECT_EQ(uiNextState, 0);
}

TEST_F(PagesTest, SlotCountCyclesThroughTheChoices) {
  uiState = page::Options;
  replaySlotChoice = 3;
  const int expected[] = {256, 16, 32};
  for (int count : expected) {
    ClickButton("REPLAY SLOTS: " + std::to_string(tables::replaySlotChoices[static_cast<size_t>(replaySlotChoice)]), 0, 255);
    UpdateScreens(0);
    EXPECT_EQ(replaySlotCount, count);
  }
}

TEST_F(PagesTest, TitleTurnsAFreshUnlockIntoTheNotice) {
  hardModeUnlocked = 1;
  uiState = page::TitleRequested;
  UpdateScreens(0);
  EXPECT_EQ(uiState, page::HardModeNotice);
  EXPECT_EQ(hardModeUnlocked, 2);
  ClickButton("CONTINUE", 220, 430);
  UpdateScreens(0);
  EXPECT_EQ(uiNextState, page::TitleRequested);
}

TEST_F(PagesTest, HardOfferSetsTheStartItem) {
  hardModeSetting = 1;
  uiState = page::BeforeGame;
  struct Case { int row; int item; };
  for (const Case& c : {Case{0, 1}, Case{1, 6}, Case{4, 9}, Case{5, -1}, Case{2, 7}}) {
    ClickAt(320, 80 + 35 * c.row + 20);  // every label is centred on x 320
    UpdateScreens(0);
    EXPECT_EQ(chosenStartItem, c.item) << c.row;
    EXPECT_EQ(uiNextState, 0);
  }
  ClickButton("BEGIN", 400, 430);
  UpdateScreens(0);
  EXPECT_EQ(world->hardMode, 1);
  EXPECT_EQ(world->startItem, 7);
}

TEST_F(PagesTest, RowHiddenBelowTheListTakesNoClick) {
  // Scrolled so that slot 6's row starts at y 370: most of it lies under the list's edge, where
  // the page's own bottom button is.
  replaySlotCount = 16;
  listScroll = 0.1f;
  for (int x : {150, 380}) {  // slots 6 and 7
    uiState = page::SaveReplay;
    uiNextState = 0;
    ClickAt(x, 445);
    UpdateScreens(0);
    EXPECT_EQ(uiNextState, page::TitleRequested) << x;  // the page's button, not the slot
  }
  // Above the edge the same row does take the click on the save page.
  uiState = page::SaveReplay;
  uiNextState = 0;
  ClickAt(150, 400);
  UpdateScreens(0);
  EXPECT_EQ(uiNextState, page::LoadReplay);
}

TEST_F(PagesTest, ReplayThatDoesNotLoadKeepsThePageAndTheTitle) {
  // Enabled entries whose files are not there: slot 0 and every demo (no game files here).
  auto slot = replayslot::CreateEmpty(0, 100);
  slot->version = 4;
  replaySlots[0] = slot;
  itemsEverFound.fill(1);
  const volcano* title = world.get();
  struct Case { int page; int x, y; };
  for (const Case& c : {Case{page::LoadReplay, 100, 60}, Case{page::Demos, 100, 60}}) {
    uiState = c.page;
    uiNextState = 0;
    ClickAt(c.x, c.y);
    UpdateScreens(0);
    EXPECT_EQ(uiNextState, 0) << c.page;
    EXPECT_EQ(world.get(), title);
  }
  replaySlots[0].reset();
  itemsEverFound.fill(0);
}

TEST_F(PagesTest, EntriesAreEnabledByTheirReplay) {
  auto file = [](int32_t length, int32_t version, int32_t available) {
    auto e = replayslot::CreateEmpty(0, length);
    e->version = version;
    e->volcanoAvailable = available;
    return e;
  };
  struct Case { std::shared_ptr<replayslot> entry; bool loading, saving; };
  const Case cases[] = {
      {file(100, 4, 1), true, true},
      {file(100, 2, 1), true, true},
      {file(0, 4, 1), false, true},    // empty: only a place to save
      {file(100, 3, 1), false, true},  // invalid version
      {file(100, 5, 1), false, true},  // from a newer game
      {file(100, 4, 0), false, true},  // its custom volcano is not installed
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReplaySlotEnabled(*c.entry, 0), c.loading) << c.entry->length << " v" << c.entry->version;
    EXPECT_EQ(ReplaySlotEnabled(*c.entry, 1), c.saving);
  }
  // A demo opens once every item of its list has been found at least once.
  itemsEverFound.fill(0);
  auto demo = replayslot::CreateDemo(1);  // items 9, 15, 17
  EXPECT_FALSE(ReplaySlotEnabled(*demo, 0));
  itemsEverFound[9] = itemsEverFound[15] = 1;
  EXPECT_FALSE(ReplaySlotEnabled(*demo, 0));
  itemsEverFound[17] = 1;
  EXPECT_TRUE(ReplaySlotEnabled(*demo, 0));
  itemsEverFound.fill(0);
}

// What a slot button says, how opaque it is and whether a click counts, by page and pointer.
TEST_F(PagesTest, SlotButtonTextsFollowThePageAndThePointer) {
  auto empty = replayslot::CreateEmpty(0, 0);
  auto oldVersion = replayslot::CreateEmpty(0, 3600);
  oldVersion->version = 3;
  struct Case { std::shared_ptr<replayslot> e; int saving; bool pointerOver; std::vector<std::string> texts; float alpha; int click; };
  const Case cases[] = {
      {empty, 0, true, {"REPLAY SLOT 1", "<EMPTY>"}, 0.3f, 0},
      {empty, 1, true, {"REPLAY SLOT 1", "*SAVE*"}, 1.0f, 1},
      {empty, 1, false, {"REPLAY SLOT 1", "<EMPTY>"}, 1.0f, 0},
      {oldVersion, 0, true, {"REPLAY SLOT 1", "LENGTH - 01:00", "SCORE - 0", "Invalid replay version"}, 1.0f, 0},
      {oldVersion, 1, true, {"REPLAY SLOT 1", "*OVERWRITE*"}, 1.0f, 1},
  };
  for (const Case& c : cases) {
    std::vector<std::string> texts;
    std::vector<float> alphas;
    plat::gfx::SetTextDrawHook([&](const std::string& text, float, float) {
      if (texts.empty() || texts.back() != text) {  // each line is drawn twice, to thicken it
        texts.push_back(text);
        alphas.push_back(plat::GetDrawAlpha());
      }
      return true;
    });
    if (c.pointerOver)
      ClickAt(140, 70);
    else
      SetMouseSnapshot(-100, -100, 1, 1);
    const int click = DrawReplaySlotEntry(*c.e, 40, 20, c.saving);
    plat::gfx::SetTextDrawHook({});
    SCOPED_TRACE(testing::Message() << "saving " << c.saving << " version " << c.e->version);
    EXPECT_EQ(texts, c.texts);
    for (float a : alphas) EXPECT_FLOAT_EQ(a, c.alpha);
    EXPECT_EQ(click, c.click);
  }
}

// The details line of a slot drawn, against the expected text in the expected colour.
TEST_F(PagesTest, SlotDetailsExplainWhyAReplayCannotPlay) {
  auto entry = [](int32_t version, int32_t available, int32_t kind, int32_t id, int32_t hard) {
    auto e = replayslot::CreateEmpty(0, 3600);
    e->version = version;
    e->volcanoAvailable = available;
    e->gameKind = kind;
    e->customVolcanoId = id;
    e->hard = hard;
    e->volcanoTitle = "Ash Peak";
    e->grades = {6, 6, 5};
    return e;
  };
  struct Case { std::shared_ptr<replayslot> e; const char* line; int r, g, b; };
  const Case cases[] = {
      {entry(3, 1, 0, 0, 0), "Invalid replay version", 190, 0, 0},
      {entry(5, 0, 2, 123456, 0), "Game update required!", 190, 0, 0},  // version comes first
      {entry(4, 0, 2, 123456, 0), "Requires V.ID #3456", 190, 0, 0},
      {entry(4, 0, 2, 77, 0), "Requires V.ID #77", 190, 0, 0},
      {entry(4, 1, 2, 123456, 0), "Ash Peak", 0, 0, 190},
      {entry(4, 1, 1, 0, 1), "Master challenge", 0, 0, 0},
      {entry(4, 1, 0, 0, 1), "Hard mode", 0, 0, 0},
  };
  plat::SetTextFont(normalFont);
  for (const Case& c : cases) {
    plat::SetClipRect(0, 0, 640, 480);
    plat::ClearToBlack();
    plat::SetDrawColour(255, 255, 255);
    DrawReplaySlotInfo(*c.e, 40, 20);
    const uint64_t drawn = Screen();
    plat::ClearToBlack();
    plat::SetDrawColour(255, 255, 255);
    DrawTextBlock("LENGTH - 01:00", 140, 72, 1, 1);
    DrawTextBlock("SCORE - 0", 140, 85, 1, 1);
    plat::SetDrawColour(c.r, c.g, c.b);
    if (c.r == 0 && c.b == 0) plat::SetDrawColour(255, 255, 255);
    DrawTextBlock(c.line, 140, 98, 1, 1);
    EXPECT_EQ(drawn, Screen()) << c.line;
  }
  plat::SetTextFont(nullptr);
}

// Achievements grid: achieved badges first, then the locked ones; a hidden achievement takes
// no cell until it is achieved.
TEST_F(PagesTest, AchievementGridPlacesAchievedFirstAndSkipsHiddenOnes) {
  auto solid = [](uint32_t rgb) {
    std::vector<uint32_t> px(32 * 32, 0xFF000000u | rgb);
    return plat::ImageFromPixels(32, 32, px.data(), false);
  };
  for (int n = 0; n < kAchievementCount; ++n) {
    achievements[n] = std::make_shared<achievement>();
    achievements[n]->id = n;
  }
  for (int n : tables::hiddenAchievements) achievements[n]->hidden = 1;
  achievements[5]->unlocked = 1;
  achievements[11]->unlocked = 1;  // hidden, but achieved: shown
  badgeImages[5] = solid(0x00FF00);
  badgeImages[11] = solid(0x0000FF);
  auto locked = std::make_shared<graphic>();
  locked->image = solid(0xFF0000);
  graphics[1003] = locked;

  SetMouseSnapshot(-100, -100, 0, 0);
  plat::ClearToBlack();
  DrawAchievements(60, 40, 0);
  auto cell = [](int k) {
    const int x = 60 + 23 + 40 * (k % 12) + 16, y = 40 + 40 + 40 * (k / 12) + 16;
    return plat::BackBuffer()[y * 640 + x] & 0xFFFFFFu;
  };
  EXPECT_EQ(cell(0), 0x00FF00u);
  EXPECT_EQ(cell(1), 0x0000FFu);
  // 48 in the set, 2 achieved, 5 more hidden: 41 locked badges close up behind them.
  for (int k = 2; k < 43; ++k) EXPECT_EQ(cell(k), 0xFF0000u) << k;
  EXPECT_EQ(cell(43), 0u);

  // Hovering a cell picks the achievement placed there: the locked badge of achievement 0.
  achievements[0]->title = "First";
  achievements[0]->secretDescription = 1;
  int cx = 60 + 23 + 40 * 2 + 16, cy = 40 + 40 + 16;
  SetMouseSnapshot(cx, cy, 0, 0);
  plat::ClearToBlack();
  DrawAchievements(60, 40, 0);
  const uint64_t hovered = Screen();
  plat::ClearToBlack();
  SetMouseSnapshot(-100, -100, 0, 0);
  DrawAchievements(60, 40, 0);
  EXPECT_NE(Screen(), hovered);

  graphics[1003].reset();
  badgeImages[5].reset();
  badgeImages[11].reset();
  for (auto& a : achievements) a.reset();
}

// The demo page's bottom button names the item whose icon the pointer is over, or "???"
// while that item was never found; the bottom strip shows just that button.
TEST_F(PagesTest, DemoPageBottomButtonNamesTheHoveredItem) {
  const int32_t item = tables::demoItems[0][0];  // the first icon of demo 0, at (72, 80)
  struct Case { int mx, my; int32_t found; std::string label; };
  const Case cases[] = {
      {300, 10, 0, "BACK"},
      {88, 96, 0, "???"},
      {88, 96, 1, tables::ItemName(item)},
  };
  int backW = 0, h = 0;
  BigText("BACK", backW, h);
  auto bottomStrip = [] { return plat::gfx::HashBackBuffer(0, 425, plat::kScreenWidth, 55); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    itemsEverFound.fill(0);
    itemsEverFound[static_cast<size_t>(item)] = c.found;
    uiState = page::Demos;
    SetMouseSnapshot(c.mx, c.my, 0, 0);
    plat::ClearToBlack();
    UpdateScreens(0);
    EXPECT_EQ(hoveredItem, c.label == "BACK" ? -1 : item);
    const uint64_t drawn = bottomStrip();
    int w = 0;
    BigText(c.label, w, h);
    plat::ResetDrawState();
    plat::ClearToBlack();
    DrawMenuButton(260 + backW / 2 - w / 2, 430, c.label, page::TitleRequested, 0);
    EXPECT_EQ(drawn, bottomStrip());
  }
  itemsEverFound.fill(0);
}

// Over a run the achievements page shows the darkened capture of the paused screen; opened
// from the title it has none, and the title background shows around the panel.
TEST_F(PagesTest, AchievementsBackdropOnlyOverARun) {
  std::vector<uint32_t> red(640 * 480, 0xFFFF0000u);
  screenCapture = plat::ImageFromPixels(640, 480, red.data(), false);
  for (int mode : {1, 0}) {
    world = BareWorld(mode);
    uiState = page::Achievements;
    plat::ClearToBlack();
    UpdateScreens(0);
    const uint32_t corner = plat::BackBuffer()[475 * 640 + 5] & 0xFFFFFFu;
    EXPECT_EQ(corner, mode == 1 ? 0u : 0x5F0000u) << "playback mode " << mode;  // 95 = 0 / 4 + 95
  }
  screenCapture.reset();
}

}  // namespace
}  // namespace menutest
