// Start-up and the frame loop on the headless backend, with the game's own embedded files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/program.h"
#include "files/achievements.h"
#include "files/settings_file.h"
#include "platform/audio.h"
#include "platform/system.h"
#include "screens/ui_state.h"
#include "world/current.h"
#include "world/draw/shell_assets.h"
#include "world/draw/sprites.h"
#include "world/tables.h"
#include "support/headless_program.h"

namespace {

uint64_t Hash(const uint32_t* px) {
  uint64_t h = 1469598103934665603ull;
  for (int i = 0; i < 640 * 480; ++i) h = (h ^ px[i]) * 1099511628211ull;
  return h;
}

class StartupTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    testsupport::PrepareHeadlessProgram(testsupport::Clock::Scripted);
    plat::SetPresentHook([](const uint32_t* px) { frames().push_back(Hash(px)); });
    StartProgram();
  }
  static std::vector<uint64_t>& frames() {
    static std::vector<uint64_t> f;
    return f;
  }
};

TEST_F(StartupTest, ShowsSixDistinctLoadingStepsThenStartsTheTitleReplay) {
  ASSERT_EQ(frames().size(), 6u);  // one present per loading step, nothing else yet
  for (size_t i = 1; i < frames().size(); ++i) EXPECT_NE(frames()[i], frames()[i - 1]);
  ASSERT_TRUE(world);
  EXPECT_EQ(world->playbackMode, 1);  // the title background
  EXPECT_EQ(uiState, page::Title);
}

TEST_F(StartupTest, TablesAreFilled) {
  for (int n : {27, 623, 683, 1100}) EXPECT_TRUE(graphics[n] && graphics[n]->image) << n;
  for (int i = 0; i < kAchievementCount; ++i) EXPECT_EQ(achievements[i]->id, i);
  EXPECT_FALSE(achievements[0]->title.empty());
  EXPECT_TRUE(achievements[11]->title.empty());  // hidden: not decoded before it is unlocked
  EXPECT_FALSE(tables::creditLines[0].empty());
  EXPECT_TRUE(badgeImages[95]);
  for (int n = 0; n <= 35; ++n) EXPECT_TRUE(soundEffects[n]->sound) << n;
}

// The working directory is the player's game folder (here a scratch folder); the loose music
// tracks still come from beside the program.
TEST_F(StartupTest, LooseMusicTracksLoadFromBesideTheProgram) {
  EXPECT_TRUE(music::starkmountainTrack);
  EXPECT_TRUE(music::remixloopTrack);
  EXPECT_TRUE(music::celebrationTrack);
  EXPECT_TRUE(music::minerdetailsTrack);  // embedded
}

TEST_F(StartupTest, FirstPassRunsOneTickThenKeepsSchedule) {
  const int32_t start = plat::MillisecondClock();
  const int before = plat::PresentedFrameCount();
  for (int i = 0; i < 60; ++i) RunFramePass();
  EXPECT_EQ(plat::PresentedFrameCount() - before, 60);
  // Sixty paced frames take about a second on the scripted clock (16, 17, 17 ms apart).
  const int32_t elapsed = plat::MillisecondClock() - start;
  EXPECT_GE(elapsed, 980);
  EXPECT_LE(elapsed, 1000 + 60 * 2);
}

// What achievements do beyond their pop-up, applied by the frame loop: number 86 reveals the
// hidden number 89 with its texts, number 8 opens hard mode once the title runs, and a
// 50-point unlock holds the loop for the celebration's 8.5 seconds.
TEST_F(StartupTest, FrameLoopAppliesWhatAchievementsBringBeyondThePopUp) {
  achievement& hiddenOne = *achievements[89];
  ASSERT_EQ(hiddenOne.hidden, 1);
  ASSERT_TRUE(hiddenOne.title.empty());
  for (int n : {8, 86}) achievements[n]->unlocked = achievements[n]->announced = 1;
  const int32_t keptUnlock = hardModeUnlocked;
  hardModeUnlocked = 0;
  RunFramePass();
  EXPECT_EQ(hiddenOne.hidden, 0);
  EXPECT_EQ(hiddenOne.secretDescription, 0);
  EXPECT_FALSE(hiddenOne.title.empty());
  EXPECT_FALSE(hiddenOne.description.empty());
  EXPECT_EQ(hiddenOne.unlocked, 0);  // revealed, not achieved
  EXPECT_NE(hardModeUnlocked, 0);  // 1, or 2 once the title page has shown its notice

  celebrationPending = 1;
  const int32_t before = plat::MillisecondClock();
  RunFramePass();
  EXPECT_EQ(celebrationPending, 0);
  EXPECT_GE(plat::MillisecondClock() - before, 8500);
  for (int n : {8, 86}) achievements[n]->unlocked = achievements[n]->announced = 0;
  hardModeUnlocked = keptUnlock;
}

}  // namespace
