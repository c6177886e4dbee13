// Every text the game writes on a panel stands out from it: rendered with the game's own art
// and fonts, each text face has a contrast ratio of at least 3:1 against the mean of what lies
// under it. Texts drawn faded (an empty slot of the load page at 30 % alpha is the inactive
// look of a slot that cannot be loaded) are left out, as inactive controls are.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panels_game/panel_scenes.h"

namespace {

constexpr double kMinimumRatio = 3.0;

void ExpectReadable(const std::vector<panels::Scene>& scenes) {
  int checked = 0;
  for (const panels::Scene& scene : scenes) {
    EXPECT_FALSE(scene.texts.empty()) << scene.name << " drew no text";
    for (const contrast::TextSample& t : scene.texts) {
      if (t.alpha < 1) continue;
      ++checked;
      EXPECT_GE(t.ratio, kMinimumRatio) << scene.name << ": " << t.Describe();
    }
  }
  EXPECT_GT(checked, 0);
}

TEST(PanelContrast, RatiosFollowTheLuminanceFormula) {
  const contrast::Colour black{0, 0, 0}, white{255, 255, 255}, grey{118, 118, 118};
  EXPECT_NEAR(contrast::Ratio(black, white), 21.0, 1e-9);
  EXPECT_NEAR(contrast::Ratio(white, white), 1.0, 1e-9);
  EXPECT_NEAR(contrast::Ratio(grey, white), contrast::Ratio(white, grey), 1e-12);
  EXPECT_NEAR(contrast::Ratio(grey, white), 4.54, 0.01);  // the usual mid-grey threshold
}

// The measure itself: a shadowed text counts once by its face, its box follows the scale and
// the clip, the mean under it leaves the text out, and a faded text mixes with what lies under.
TEST(PanelContrast, MeasuresEachFaceAgainstThePanelUnderIt) {
  panels::StartOnce();
  const auto samples = contrast::MeasureTexts([] {
    plat::ResetDrawState();
    plat::ClearToBlack();
    plat::SetDrawColour(100, 100, 100);
    plat::FillRect(0, 0, 200, 100);
    plat::SetTextFont(nullptr);  // the built-in 8 x 16 font
    plat::SetDrawColour(0, 0, 0);
    plat::DrawString("AB", 11, 11);
    plat::SetDrawColour(255, 255, 0);
    plat::DrawString("AB", 10, 10);
    plat::SetDrawScale(2, 2);
    plat::SetClipRect(0, 0, 200, 60);
    plat::SetDrawColour(300, -20, 0);  // clamped when drawn
    plat::DrawString("CD", 20, 40);
    plat::SetDrawScale(1, 1);
    plat::SetClipRect(0, 0, plat::kScreenWidth, plat::kScreenHeight);
    plat::SetBlendMode(3);
    plat::SetDrawAlpha(0.5f);
    plat::SetDrawColour(0, 0, 0);
    plat::DrawString("EF", 100, 10);
  });
  ASSERT_EQ(samples.size(), 3u);
  const contrast::TextSample& face = samples[0];
  EXPECT_EQ(face.text, "AB");
  EXPECT_EQ(face.colour.r, 255);
  EXPECT_EQ(face.colour.b, 0);
  EXPECT_EQ(face.under.r, 100);  // the text itself was left out
  EXPECT_EQ(face.x1 - face.x0, 16);
  EXPECT_EQ(face.y1 - face.y0, 16);
  EXPECT_NEAR(face.ratio, contrast::Ratio({255, 255, 0}, {100, 100, 100}), 1e-9);
  const contrast::TextSample& big = samples[1];
  EXPECT_EQ(big.colour.r, 255);
  EXPECT_EQ(big.colour.g, 0);
  EXPECT_EQ(big.x1 - big.x0, 32);
  EXPECT_EQ(big.y1, 60);  // cut by the clip, not 72
  EXPECT_EQ(big.under.r, 100);
  const contrast::TextSample& faded = samples[2];
  EXPECT_EQ(faded.alpha, 0.5f);
  EXPECT_EQ(faded.colour.r, 50);
}

TEST(PanelContrast, EndPanels) { ExpectReadable(panels::EndPanelScenes()); }

TEST(PanelContrast, MenuPagesOverTheTitleBackground) { ExpectReadable(panels::MenuScenes()); }

TEST(PanelContrast, PauseAndAchievementsOverAPausedRun) { ExpectReadable(panels::PausedRunScenes()); }

}  // namespace
