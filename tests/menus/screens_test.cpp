// The screens outside the pages: the achievement badges and the celebration.
#include <array>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "files/achievements.h"
#include "menus_fixture.h"
#include "screens/loading.h"

namespace menutest {
namespace {

using ScreensTest = MenuTest;

using PixelSet = std::set<std::pair<int, int>>;

// The pixels of a badge that hold the white label face.
PixelSet WhiteLabel(const plat::ImagePtr& badge) {
  PixelSet white;
  const plat::Pixmap pm = plat::LockImageFrame(badge, 0);
  for (int y = 0; y < pm.height; ++y)
    for (int x = 0; x < pm.width; ++x)
      if ((plat::PixmapGetPixel(pm, x, y) & 0xFFFFFFu) == 0xFFFFFFu) white.insert({x, y});
  plat::UnlockImageFrame(badge, 0);
  return white;
}

uint32_t BadgePixel(int n, int x, int y) {
  const plat::Pixmap pm = plat::LockImageFrame(badgeImages[static_cast<size_t>(n)], 0);
  const uint32_t p = plat::PixmapGetPixel(pm, x, y);
  plat::UnlockImageFrame(badgeImages[static_cast<size_t>(n)], 0);
  return p;
}

TEST_F(ScreensTest, BadgesNumberEachSetFromOneInItsOwnColour) {
  plat::SetTextFont(normalFont);
  BuildBadgeImages();
  plat::SetTextFont(nullptr);
  for (int n = 0; n < kBadgeCount; ++n) EXPECT_EQ(badgeImages[static_cast<size_t>(n)] != nullptr, n <= 95) << n;

  // The ball's rim: green for the normal set up to #64, red for the hard set from #1.
  for (int n : {0, 63, 64, 95}) {
    const uint32_t p = BadgePixel(n, 16, 0);
    const int lit = n < 64 ? (p >> 8 & 255) : (p >> 16 & 255), other = n < 64 ? (p >> 16 & 255) : (p >> 8 & 255);
    EXPECT_GE(lit, 127) << n;
    EXPECT_EQ(other, 32) << n;
    EXPECT_EQ(p & 255, 32u) << n;
  }
  EXPECT_EQ(BadgePixel(0, 0, 0) >> 24, 0u);  // the black corners are see-through

  // Badge 64 wears badge 0's label (#1), badge 65 badge 1's (#2); badge 63 its own (#64).
  const PixelSet first = WhiteLabel(badgeImages[0]);
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(WhiteLabel(badgeImages[64]), first);
  EXPECT_EQ(WhiteLabel(badgeImages[65]), WhiteLabel(badgeImages[1]));
  EXPECT_NE(WhiteLabel(badgeImages[63]), first);
}

class CelebrationTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    plat::UseScriptedClock(true);
    soundEnabled = 0;
    if (!screenCapture) screenCapture = plat::NewImage(640, 480, 1);
    auto big = std::make_shared<achievement>();
    big->id = 45;
    big->title = "Fifty";
    big->points = 50;
    kept_ = achievements[45];
    achievements[45] = big;
    popupAchievement = big;
    popupTimer = 0;
    celebrationPending = 1;
  }
  void TearDown() override {
    plat::SetPresentHook(nullptr);
    plat::gfx::SetTextDrawHook({});
    plat::SetScriptedInput({});
    plat::UseScriptedClock(false);
    popupAchievement.reset();
    celebrationPending = 0;
    achievements[45] = kept_;
    MenuTest::TearDown();
  }
  AchievementPtr kept_;
};

// 8.5 seconds over a veiled grab of the world picture, tinted red, blue, green and yellow by
// turns of three frames, with "5000" pulsing between 3 and 9 times its size every 490 ms, the
// pop-up going on and clicks used up.
TEST_F(CelebrationTest, PulsesOverTheWorldPictureForEightAndAHalfSeconds) {
  plat::SetDrawColour(200, 200, 200);
  plat::FillRect(0, 0, 640, 480);  // the world picture of the frame
  plat::SetDrawColour(255, 255, 255);

  const int32_t start = plat::MillisecondClock();
  std::vector<std::pair<int32_t, float>> scales;  // (ms since start, scale) of each "5000"
  plat::gfx::SetTextDrawHook([&](const std::string& text, float, float) {
    float sx = 0, sy = 0;
    plat::GetDrawScale(sx, sy);
    if (text == "5000" && (scales.empty() || scales.back().first != plat::MillisecondClock() - start))
      scales.push_back({plat::MillisecondClock() - start, sx});
    return true;
  });
  std::vector<std::array<int, 3>> corner;  // a pixel of the veil in each frame
  plat::SetPresentHook([&](const uint32_t* px) {
    const uint32_t p = px[470 * 640 + 10];
    corner.push_back({int(p >> 16 & 255), int(p >> 8 & 255), int(p & 255)});
  });
  const int first = plat::PresentedFrameCount();
  plat::SetScriptedInput({{first + 100, plat::ScriptedEvent::MouseDown, 1},
                          {first + 101, plat::ScriptedEvent::MouseUp, 1}});

  PlayCelebration();

  const int32_t elapsed = plat::MillisecondClock() - start;
  EXPECT_GE(elapsed, 8500);
  EXPECT_LT(elapsed, 8520);
  EXPECT_EQ(celebrationPending, 0);
  const int frames = plat::PresentedFrameCount() - first;
  EXPECT_NEAR(frames, 510, 2);
  EXPECT_EQ(popupTimer, frames);  // one silent pop-up step per frame
  EXPECT_EQ(popupAchievement->id, 45);
  EXPECT_EQ(mouseClicked, 0);

  // Grey 200 under a half grey veil is 164, then multiplied by the frame's tint.
  const std::array<int, 3> tints[4] = {{164, 41, 41}, {41, 41, 164}, {41, 164, 41}, {164, 164, 41}};
  ASSERT_GE(corner.size(), 12u);
  for (int f = 0; f < 12; ++f)
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(corner[static_cast<size_t>(f)][c], tints[f / 3][c], 2) << f;

  // 9 times at the start, 3 times where the cosine crosses 0 (245 ms), 9 again at 490 ms.
  ASSERT_GE(scales.size(), 31u);
  EXPECT_FLOAT_EQ(scales[0].second, 9.0f);
  auto smallest = scales.begin();
  for (auto it = scales.begin(); it != scales.begin() + 31; ++it)
    if (it->second < smallest->second) smallest = it;
  EXPECT_LT(smallest->second, 3.3f);
  EXPECT_NEAR(smallest->first, 245, 12);
  auto near490 = scales.begin();
  for (auto it = scales.begin(); it != scales.begin() + 31; ++it)
    if (std::abs(it->first - 490) < std::abs(near490->first - 490)) near490 = it;
  EXPECT_GT(near490->second, 8.9f);
}

}  // namespace
}  // namespace menutest
