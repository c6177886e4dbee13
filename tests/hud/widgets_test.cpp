// The HUD widgets on their own: gauges, the seismograph, the class letters and the clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "hud_fixture.h"
#include "world/draw/hud_widgets.h"

namespace hudtest {
namespace {

constexpr uint32_t kRed = 0xFF0000u;
constexpr uint32_t kCyan = 0x00C0FFu;

// Fill of a bar on black: blend 3 at full alpha paints the pure colour, so the fill width is
// the count of that colour along the middle row.
TEST_F(HudTest, RedBarFillGrowsFromTheRightAndNeverPastTheBox) {
  struct Case { float f; int width; };
  // Inner width 400 - 5 = 395.
  for (const Case& c : {Case{0, 0}, Case{-0.5f, 0}, Case{0.5f, 197}, Case{1, 395}, Case{3, 395}}) {
    ClearScreen();
    plat::SetBlendMode(1);
    DrawRedBar(220, 440, 400, 20, c.f);
    // alpha 0.7 over black
    const uint32_t fill = Back(617, 450);
    const int n = CountInRow(450, 220, 621, fill);
    if (c.width == 0) {
      EXPECT_EQ(fill, 0u) << c.f;
    } else {
      EXPECT_EQ(fill & 0xFFFF, 0u) << c.f;
      EXPECT_EQ(n, c.width) << c.f;
      EXPECT_EQ(Back(618 - c.width, 450), fill) << "starts at the right end";
      EXPECT_NE(Back(617 - c.width, 450), fill);
    }
    EXPECT_EQ(plat::GetBlendMode(), 3) << "blend 3 stays";
    EXPECT_EQ(Back(220, 440), Rgb(32, 64, 128)) << "outline";
  }
}

TEST_F(HudTest, CyanBarClampsItsRatio) {
  struct Case { int v, vmax, width; };
  // Box 100 wide: inner width 97, fill from x + 99 leftwards.
  for (const Case& c : {Case{0, 500, 0}, Case{250, 500, 48}, Case{500, 500, 97}, Case{900, 500, 97},
                        Case{-30, 500, 0}, Case{300, 0, 97}, Case{0, 0, 97}}) {
    ClearScreen();
    DrawCyanBar(100, 100, 100, 16, c.v, c.vmax, 0);
    EXPECT_EQ(CountInRow(108, 100, 201, kCyan), c.width) << c.v << "/" << c.vmax;
    if (c.width > 0) {
      EXPECT_EQ(Back(198, 108), kCyan);
    }
    EXPECT_EQ(Back(100, 100), 0xFFFFFFu) << "white outline";
  }
}

// Low values blink while the flag is set: 11..19, 31..39, ... 231..239 hide the fill.
TEST_F(HudTest, CyanBarBlinksOnlyWhenLowAndFlagged) {
  for (int v = 0; v < 300; ++v) {
    const bool hidden = v < 240 && v % 20 >= 11;
    EXPECT_EQ(CyanBarBlinkedOff(v, 1), hidden) << v;
    EXPECT_FALSE(CyanBarBlinkedOff(v, 0)) << v;
  }
  ClearScreen();
  plat::SetBlendMode(1);
  DrawCyanBar(100, 100, 100, 16, 215, 500, 1);
  EXPECT_EQ(CountInRow(108, 100, 201, kCyan), 0);
  EXPECT_EQ(plat::GetBlendMode(), 1) << "a hidden fill leaves the outline's blend";
  DrawCyanBar(100, 100, 100, 16, 220, 500, 1);
  EXPECT_GT(CountInRow(108, 100, 201, kCyan), 0);
}

TEST_F(HudTest, NewSeismographShowsNoTraceAndItsMarkerLeftOfTheWindow) {
  seismograph s;
  DrawSeismograph(s, 16, 366, 0);
  const uint32_t grid = SpriteColour(580);
  // The window shows the grid everywhere outside the faded ends.
  for (int y = 366 + 14; y < 366 + 85; ++y) EXPECT_EQ(CountInRow(y, 20, 70, grid), 50) << y;
  // The marker of reading -1 sits at x - 1.
  EXPECT_EQ(Back(15, 366 + 68), SpriteColour(584));
  EXPECT_EQ(Back(14, 366 + 68), 0u);
  EXPECT_EQ(plat::GetBlendMode(), 3);
}

TEST_F(HudTest, SeismographTraceHasTheNewestReadingAtTheBottom) {
  seismograph s;
  s.ring.fill(-1);
  // A steady reading of 10 for the last 40 ticks, 40 before that; the newest is at index 5.
  s.index = 5;
  for (int i = 0; i < 40; ++i) s.ring[static_cast<size_t>((5 - i + 99) % 99)] = 10;
  for (int i = 40; i < 99; ++i) s.ring[static_cast<size_t>((5 - i + 99) % 99)] = 40;
  s.reading = 10;
  const int x = 16, y = 366;
  DrawSeismograph(s, x, y, 1);
  EXPECT_EQ(Back(x + 14, y + 86), 0u) << "newest reading at the bottom row";
  EXPECT_EQ(Back(x + 14, y + 60), 0u);
  EXPECT_NE(Back(x + 44, y + 60), 0u);
  EXPECT_EQ(Back(x + 44, y + 30), 0u) << "older readings higher up";
  EXPECT_NE(Back(x + 14, y + 30), 0u);
  EXPECT_NE(Back(x + 14, y + 88), 0u) << "nothing below the newest reading";
  // Alarm 1 keeps the frame's green; alarm 0 removes it.
  EXPECT_EQ(Back(x + 1, y + 1), Rgb(255, 192, 255));
  ClearScreen();
  DrawSeismograph(s, x, y, 0);
  EXPECT_EQ(Back(x + 1, y + 1), Rgb(255, 0, 255));
  EXPECT_EQ(Back(x + 10 + 1, y + 68), SpriteColour(584)) << "marker at x + reading";
}

TEST_F(HudTest, ClassLettersByGradeAndPhase) {
  struct Case { int grade, phase; const char* letter; };
  for (const Case& c : {Case{0, 0, "F"}, Case{3, 0, "C"}, Case{6, 0, "X"}, Case{6, 1, "M"},
                        Case{6, 2, "A"}, Case{6, 3, "X"}, Case{7, 0, "?"}, Case{-1, 0, "?"}})
    EXPECT_EQ(ClassLetter(c.grade, c.phase), c.letter) << c.grade << " " << c.phase;
  int r, g, b;
  ClassLetterColour(4, r, g, b);
  EXPECT_EQ(Rgb(r, g, b), Rgb(128, 255, 128));
}

// Grades 5 and 6 flicker from frame to frame, yet a frame never moves the shared sequence the
// simulation draws from; the other grades are steady.
TEST_F(HudTest, ClassLetterFlickerLeavesTheSharedGeneratorAlone) {
  plat::SetRandomSeed(77);
  const int32_t state = plat::RandomState();
  std::vector<uint64_t> looks;
  for (int frame = 0; frame < 6; ++frame) {
    ClearScreen();
    DrawClassLetter(100, 100, 5, 0);
    looks.push_back(Hash(80, 60, 40, 50));
  }
  EXPECT_EQ(plat::RandomState(), state);
  std::sort(looks.begin(), looks.end());
  EXPECT_GT(std::unique(looks.begin(), looks.end()) - looks.begin(), 1) << "grade 5 flickers";
  for (int grade : {0, 4}) {
    ClearScreen();
    DrawClassLetter(100, 100, grade, 0);
    const uint64_t first = Hash(80, 60, 40, 50);
    ClearScreen();
    DrawClassLetter(100, 100, grade, 0);
    EXPECT_EQ(Hash(80, 60, 40, 50), first) << grade;
  }
  EXPECT_EQ(plat::RandomState(), state);
  EXPECT_EQ(plat::GetTextFont(), nullptr) << "built-in font after a letter";
}

TEST_F(HudTest, HeroNameAndClassLabelLeaveScaleTwo) {
  for (int which = 0; which < 2; ++which) {
    plat::SetDrawScale(1, 1);
    if (which == 0)
      DrawHeroName(200, 100, 1);
    else
      DrawClassLabel(100, 100);
    float sx, sy;
    plat::GetDrawScale(sx, sy);
    EXPECT_EQ(sx, 2.0f);
    EXPECT_EQ(sy, 2.0f);
  }
}

TEST_F(HudTest, TimeStopClockHandPointsUpAtZeroAndTurnsClockwise) {
  // The hand's tip is 90 pixels from the centre (320, 240): up at 0, right after a quarter turn.
  struct Case { int t, tipX, tipY; };
  for (const Case& c : {Case{0, 320, 150}, Case{250, 410, 240}, Case{500, 320, 330}}) {
    ClearScreen();
    DrawTimeStopClock(220, 140, c.t, 1000, 6000);
    // The tip lands within a pixel of the ideal point (the angle goes through sin and cos).
    int white = 0;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) white += Back(c.tipX + dx, c.tipY + dy) == 0xFFFFFFu;
    EXPECT_GT(white, 0) << "white edge lines meet at the tip, t " << c.t;
  }
  EXPECT_NO_THROW(DrawTimeStopClock(0, 0, 123, 0, 0));
}

TEST_F(HudTest, MinimapPanelFollowsTheMinerAndStopsAtTheDepth) {
  auto w = HudWorld(0, 0);
  w->minimapImage.SetPixel(5, 10, 0xFF00FF00u);
  w->minimapImage.SetPixel(5, 150, 0xFF00FF00u);
  DrawMinimap(*w, 100, 20, 30);  // top 0, bottom 100
  EXPECT_EQ(Back(582 + 5, 72 + 10), 0x00FF00u);
  EXPECT_NE(Back(582 + 5, 72 + 150), 0x00FF00u) << "rows below the depth are cut off";
  EXPECT_EQ(Back(572 + 1, 60 + 1), SpriteColour(605));
  EXPECT_EQ(Back(572 + 1, 172 + 1), SpriteColour(607)) << "bottom cap under the last row";
  EXPECT_EQ(Back(20 + 582, 72 + 30), 0xFFFFFFu) << "the miner's dot";
  EXPECT_EQ(Back(20 + 579, 72 + 30), 0u) << "its black ring";
  // Deep down the map scrolls: row r at 72 - (row - 180) + r.
  ClearScreen();
  w->minimapImage.SetPixel(7, 400, 0xFF00FF00u);
  DrawMinimap(*w, 700, 3, 400);
  EXPECT_EQ(Back(582 + 7, 72 + 180), 0x00FF00u);
  int x, y, cw, ch;
  plat::GetClipRect(x, y, cw, ch);
  EXPECT_EQ(cw, plat::kScreenWidth);
  EXPECT_NO_THROW(DrawMinimap(*w, 0, 0, 743));  // depth above the miner: an empty panel
}

}  // namespace
}  // namespace hudtest
