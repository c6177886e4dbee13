/*
 * Tests the list entry of a custom volcano: the challenge text made from its words and numbers,
 * the short id label, and the drawing of the entry. The drawing tests check where the mouse counts
 * as hovering, how the frame is tinted, and that the logo watermark stays in its box and leaves
 * the draw state at its defaults. They share a fixture that saves the global graphics table and
 * logo handle, empties both and resets the draw state before each test. After each test it
 * restores both and parks the mouse off screen, so no test sees another's pictures or hover.
 */
#include <gtest/gtest.h>

#include "files/challenge_text.h"
#include "screens/volcano_list_entry.h"
#include "platform/gfx.h"
#include "screens/ui_state.h"
#include "world/draw/shell_assets.h"
#include "world/draw/sprites.h"

namespace {

using Words = std::array<uint8_t, kVolcanoChallengeWords>;
using Numbers = std::array<int32_t, kVolcanoChallengeNumbers>;

TEST(VolcanoEntry, ChallengeTextFromWordsAndNumbers) {
  // Going by the expected texts, word 0 picks the goal, word 1 what is measured and word 2 whether
  // conditions follow. Then come pairs of a condition and its connector, with one number per
  // condition; words and numbers left out of a case are 0.
  struct Case { Words w; Numbers n; const char* text; };
  const Case cases[] = {
      {{}, {}, "No goal"},
      {{0, 5, 9, 9}, {}, "No goal"},  // nothing after a missing goal is read
      {{1, 1, 0}, {}, "HIGHEST POSSIBLE score NO LIMIT"},
      {{1, 1, 1, 0, 0}, {5000}, "HIGHEST POSSIBLE score AFTER REACHING/score 5000 ONLY"},
      {{1, 1, 1, 1, 1, 2, 0}, {10, 3},
       "HIGHEST POSSIBLE score AFTER REACHING/depth 10 OR/item # 3 ."},
      {{2, 5, 1, 8, 2, 0, 0, 0, 0, 0, 0, 255, 255, 255, 255, 255}, {-7},
       "LOWEST POSSIBLE disuption caused AFTER REACHING/class depth -7 AND/score 0 ."},
      // The fourth criterion ends the text on its connector 0 ...
      {{1, 1, 1, 0, 1, 0, 2, 0, 1, 1, 0}, {1, 2, 3, 4},
       "HIGHEST POSSIBLE score AFTER REACHING/score 1 OR/score 2 AND/score 3 OR/depth 4 ."},
      // ... and a text whose connectors never end it is invalid.
      {{1, 1, 1, 0, 1, 0, 2, 0, 1, 1, 2}, {1, 2, 3, 4}, "Invalid challenge!"},
      // Indexes beyond their lists.
      {{3}, {}, "Invalid challenge!"},
      {{1, 6, 0}, {}, "Invalid challenge!"},
      {{1, 1, 2}, {}, "Invalid challenge!"},
      {{1, 1, 1, 9, 0}, {}, "Invalid challenge!"},
      {{1, 1, 1, 0, 3}, {}, "Invalid challenge!"},
      {{1, 1, 1, 0, 1, 0, 1, 0, 1, 0, 3}, {}, "Invalid challenge!"},
  };
  // Streaming the expected text names the failing case, since the word arrays themselves don't
  // print.
  for (const Case& c : cases) EXPECT_EQ(FormatChallengeText(c.w, c.n), c.text) << c.text;
}

TEST(VolcanoEntry, IdLabelShowsTheLastFourCharacters) {
  struct Case { int32_t id; const char* label; };
  // The label keeps the last four characters of the decimal text, sign included: -12345 gives
  // "2345", while -5 is only two characters and keeps its minus.
  for (const Case& c : {Case{7, "ID#7"}, Case{123456789, "ID#6789"}, Case{1000, "ID#1000"},
                        Case{-12345, "ID#2345"}, Case{-5, "ID#-5"}})
    EXPECT_EQ(VolcanoIdLabel(c.id), c.label) << c.id;
}

class EntryDrawing : public ::testing::Test {
 protected:
  // Origin of the entry; every offset in the cases below is taken from here.
  static constexpr int kX = 60, kY = 100;

  void SetUp() override {
    // The whole table is copied before it is emptied, so TearDown can put back what other tests
    // installed.
    saved_ = graphics;
    savedLogo_ = logoHandle;
    // With no graphics installed, an entry draws without frame pieces unless a test calls
    // InstallFrame.
    graphics.fill(nullptr);
    logoHandle = nullptr;
    // Each test starts from the default draw state, which the pixel checks rely on.
    plat::ResetDrawState();
  }
  void TearDown() override {
    graphics = saved_;
    logoHandle = savedLogo_;
    // Parks the mouse off screen so no later test starts with the entry hovered.
    SetMouseSnapshot(-100, -100, 0, 0);
  }
  static plat::ImagePtr White(int w, int h) {
    // Every pixel 0xFFFFFFFF; any colour the draw leaves on these pictures comes from its tint.
    std::vector<uint32_t> px(static_cast<size_t>(w) * h, 0xFFFFFFFFu);
    return plat::ImageFromPixels(w, h, px.data(), true);
  }
  // The frame pieces as white pictures of their sizes, so the tint shows as it is.
  static void InstallFrame() {
    // Ids 596 to 604 form a 3 by 3 grid: col = (n - 596) % 3 and row = (n - 596) / 3, so 600 is
    // col 1, row 1, the 80 by 80 centre, and the corners are 20 by 20.
    for (int n = 596; n <= 604; ++n) {
      const int col = (n - 596) % 3, row = (n - 596) / 3;
      auto g = std::make_shared<graphic>();
      g->cropWidth = g->fullWidth = col == 1 ? 80 : 20;
      g->cropHeight = g->fullHeight = row == 1 ? 80 : 20;
      g->image = White(g->cropWidth, g->cropHeight);
      g->id = n;
      graphics[static_cast<size_t>(n)] = g;
    }
  }
  static uint32_t Pixel(int x, int y) {
    // The back buffer is row-major with kScreenWidth pixels per row; masking off the top byte
    // makes the comparisons ignore alpha.
    return plat::BackBuffer()[y * plat::kScreenWidth + x] & 0xFFFFFFu;
  }
  static bool AnyBlack(int x, int y, int w, int h) {
    // Scans the w by h box at (x, y) and stops at the first pixel whose colour is 0.
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i)
        if (Pixel(i, j) == 0) return true;
    return false;
  }
  // Same type as the global table so the whole table can be saved and restored by assignment.
  std::array<GraphicPtr, 2048> saved_;
  plat::ImagePtr savedLogo_;
};

TEST_F(EntryDrawing, OnlyTheInsideOfTheTopPartReactsToTheMouse) {
  struct Case { int dx, dy; bool hovered; };
  // The hover area is strictly inside the 520 by 100 top part: offsets 1 to 519 and 1 to 99 count,
  // 0, 520 and 100 don't, and neither do the rows below it (dy 110).
  const Case cases[] = {
      {1, 1, true},     {519, 99, true},  {260, 50, true},
      {0, 50, false},   {260, 0, false},  {520, 50, false}, {260, 100, false},
      {260, 110, false}, {-5, 50, false},
  };
  customvolcanoheader h;
  for (const Case& c : cases) {
    // Both click states are tried, so a hover without a click must return 0 as well as an
    // unhovered click.
    for (int clicked : {0, 1}) {
      SetMouseSnapshot(kX + c.dx, kY + c.dy, clicked, clicked);
      EXPECT_EQ(DrawVolcanoEntry(kX, kY, h), c.hovered ? clicked : 0)
          << c.dx << "," << c.dy << " clicked " << clicked;
    }
  }
}

TEST_F(EntryDrawing, FrameIsTintedWhenHoveredExceptItsCentreRow) {
  InstallFrame();
  customvolcanoheader h;
  h.title = "T";
  // 24-bit values, since Pixel masks off alpha.
  const uint32_t white = 0xFFFFFF, cyan = 0x00FFFF;
  struct Case { int dx, dy; uint32_t idle, hovered; };
  const Case cases[] = {
      {5, 5, white, cyan},        // top-left corner
      {250, 10, white, cyan},     // top edge
      {510, 60, white, cyan},     // right edge
      {10, 60, white, cyan},      // left edge
      {300, 95, white, white},    // centre row, middle piece
      {250, 110, white, cyan},    // bottom edge
  };
  for (bool hovered : {false, true}) {
    plat::ResetDrawState();
    // (200, 50) lies inside the top part; (0, 0) lies left of the entry, which starts at x 60.
    SetMouseSnapshot(hovered ? kX + 200 : 0, hovered ? kY + 50 : 0, 0, 0);
    DrawVolcanoEntry(kX, kY, h);
    for (const Case& c : cases)
      EXPECT_EQ(Pixel(kX + c.dx, kY + c.dy), hovered ? c.hovered : c.idle)
          << c.dx << "," << c.dy << " hovered " << hovered;
    // The id label and the title are written in black on the white centre.
    EXPECT_TRUE(AnyBlack(kX + 30, kY + 30, 40, 14));
    EXPECT_TRUE(AnyBlack(kX + 270, kY + 30, 20, 14));
  }
}

TEST_F(EntryDrawing, LogoWatermarkStaysInsideItsBoxAndStateIsReset) {
  logoHandle = White(400, 300);
  customvolcanoheader h;
  // Blend mode and alpha are set away from their defaults first, so the checks at the end prove
  // the draw resets them itself.
  plat::SetBlendMode(4);
  plat::SetDrawAlpha(0.5f);
  SetMouseSnapshot(0, 0, 0, 0);
  DrawVolcanoEntry(kX, kY, h);
  // A point inside the watermark box; the points checked just below sit one pixel outside it on
  // each side (x 349 and 502, y 19 and 100).
  const uint32_t faint = Pixel(kX + 400, kY + 50);
  EXPECT_NE(faint, 0u);
  EXPECT_LT(faint & 0xFF, 0x80u);  // translucent, not opaque white
  for (auto [dx, dy] : {std::pair{349, 50}, {502, 50}, {400, 19}, {400, 100}})
    EXPECT_EQ(Pixel(kX + dx, kY + dy), 0u) << dx << "," << dy;
  int cx, cy, cw, ch;
  plat::GetClipRect(cx, cy, cw, ch);
  // The clip must be back to the full screen after the draw.
  EXPECT_EQ((std::array{cx, cy, cw, ch}), (std::array{0, 0, plat::kScreenWidth, plat::kScreenHeight}));
  EXPECT_EQ(plat::GetBlendMode(), 1);
  EXPECT_EQ(plat::GetDrawAlpha(), 1.0f);
  EXPECT_EQ(plat::GetTextFont(), nullptr);
}

}  // namespace
