#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/achievements.h"
#include "files/string_crypt.h"
#include "platform/gfx.h"
#include "platform/random.h"
#include "screens/game_services.h"
#include "world/draw/sprites.h"

namespace {

// A table whose achievement n has title "A<n>" and the given points (10 for 40, 50 for 45).
CryptArray Sources() {
  std::vector<std::string> texts;
  for (int i = 0; i < kAchievementCount; ++i) {
    const int points = i == 45 ? 50 : (i == 40 ? 10 : 2);
    texts.push_back("A" + std::to_string(i));
    texts.push_back("does " + std::to_string(i));
    texts.push_back("  " + std::to_string(points));
    texts.push_back("");
  }
  std::vector<uint8_t> bytes = EncodeCryptArray(texts);
  return ParseCryptArray(bytes.data(), bytes.size(), StringCryptKeyValue());
}

class AchievementsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BuildAchievements(Sources());
    popupAchievement.reset();
    popupTimer = 0;
    celebrationPending = 0;
    soundEnabled = 0;  // the pop-up jingle is not under test
    plat::ResetDrawState();
  }
};

TEST_F(AchievementsTest, VisibleTextsAreDecodedAtStartUp) {
  EXPECT_EQ(achievements[3]->title, "A3");
  EXPECT_EQ(achievements[3]->description, "does 3");
  EXPECT_EQ(achievements[3]->points, 2);
  EXPECT_EQ(achievements[7]->title, "A7");       // secret description: title only
  EXPECT_TRUE(achievements[7]->description.empty());
  EXPECT_TRUE(achievements[11]->title.empty());  // hidden: nothing decoded
  for (int i = 0; i < kAchievementCount; ++i) EXPECT_EQ(achievements[i]->id, i);
}

TEST_F(AchievementsTest, UnlocksCountOnlyInLiveNormalKindGamesOfTheirMode) {
  struct Case { int playback, kind, hard; bool hardSet; bool counts; };
  const Case cases[] = {
      {0, 0, 0, false, true},  {0, 0, 1, false, false}, {0, 0, 1, true, true},
      {0, 0, 0, true, false},  {1, 0, 0, false, false}, {2, 0, 0, false, false},
      {0, 1, 0, false, false}, {0, 2, 0, false, false},
  };
  for (const Case& c : cases) {
    BuildAchievements(Sources());
    achievement& a = *achievements[11];
    if (c.hardSet)
      a.UnlockHard(c.playback, c.kind, c.hard);
    else
      a.Unlock(c.playback, c.kind, c.hard);
    EXPECT_EQ(a.unlocked, c.counts ? 1 : 0);
    // A counted unlock reveals a hidden achievement with its full texts; others change nothing.
    EXPECT_EQ(a.hidden, c.counts ? 0 : 1);
    EXPECT_EQ(a.description.empty(), !c.counts);
  }
}

TEST_F(AchievementsTest, WaitingAchievementsPopUpOneAtATimeLowestFirst) {
  for (int n : {9, 2, 5}) achievements[n]->Unlock(0, 0, 0);
  std::vector<int> shown;
  std::vector<int> calls;  // calls after which each one was in the pop-up
  for (int call = 0; call < 3 * 402; ++call) {
    achievement::UpdatePopup(0);
    if (!popupAchievement) continue;
    if (shown.empty() || shown.back() != popupAchievement->id) {
      shown.push_back(popupAchievement->id);
      calls.push_back(0);
    }
    ++calls.back();
  }
  EXPECT_EQ(shown, (std::vector<int>{2, 5, 9}));
  // Announced on one call, drawn on the next 399, ended on the 400th.
  EXPECT_EQ(calls, (std::vector<int>{400, 400, 400}));
}

// The jingle (effect 12) plays once, on the pop-up's 100th step, and only while the run goes
// on. A missing effect 12 makes every play visible: it ends the program.
TEST_F(AchievementsTest, JinglePlaysOnTheHundredthStepOnlyWhileTheRunGoesOn) {
  AudioPtr kept = soundEffects[12];
  soundEffects[12] = std::make_shared<audio>();
  soundEffects[12]->id = 12;
  soundEnabled = 1;
  achievements[2]->Unlock(0, 0, 0);
  for (int i = 0; i < 100; ++i) achievement::UpdatePopup(1);  // announced, then steps 1..99
  ASSERT_EQ(popupTimer, 99);
  EXPECT_EXIT(achievement::UpdatePopup(1), ::testing::ExitedWithCode(255), "ERROR - SOUND #12");
  achievement::UpdatePopup(0);  // the run has ended: silent
  for (int i = 0; i < 300; ++i) achievement::UpdatePopup(1);
  EXPECT_FALSE(popupAchievement);
  soundEffects[12] = kept;
}

TEST_F(AchievementsTest, FiftyPointUnlockCutsInAndAsksForTheCelebration) {
  achievements[2]->Unlock(0, 0, 0);
  for (int i = 0; i < 50; ++i) achievement::UpdatePopup(0);
  ASSERT_EQ(popupAchievement->id, 2);
  achievements[45]->Unlock(0, 0, 0);
  EXPECT_EQ(popupAchievement->id, 45);
  EXPECT_EQ(popupTimer, 0);
  EXPECT_EQ(celebrationPending, 1);
  // The achievement that was cut off is not announced again.
  for (int i = 0; i < 800; ++i) achievement::UpdatePopup(0);
  EXPECT_FALSE(popupAchievement);
}

// The terrain step counts a request the frame loop has not taken up; it lapses after 99 more.
TEST_F(AchievementsTest, UntakenCelebrationLapsesAfterNinetyNineTerrainSteps) {
  celebrationPending = 1;
  for (int i = 0; i < 98; ++i) GameServices().TickCelebration();
  EXPECT_EQ(celebrationPending, 99);
  GameServices().TickCelebration();
  EXPECT_EQ(celebrationPending, 0);
  GameServices().TickCelebration();
  EXPECT_EQ(celebrationPending, 0);
}

TEST_F(AchievementsTest, FlickeringPopUpLeavesTheRandomSequenceAlone) {
  achievements[40]->Unlock(0, 0, 0);  // 10 points: random box colours
  plat::SetRandomSeed(4242);
  const int32_t before = plat::RandomState();
  for (int i = 0; i < 200; ++i) achievement::UpdatePopup(0);
  EXPECT_EQ(plat::RandomState(), before);
}

TEST(AchievementPoints, ParsedLikeTheTableWritesThem) {
  EXPECT_EQ(ParsePoints("  50"), 50);
  EXPECT_EQ(ParsePoints("-3x"), -3);
  EXPECT_EQ(ParsePoints("+7"), 7);
  EXPECT_EQ(ParsePoints("abc"), 0);
  EXPECT_EQ(ParsePoints(""), 0);
  EXPECT_EQ(ParsePoints("99999999999"), INT32_MAX);
}

}  // namespace
