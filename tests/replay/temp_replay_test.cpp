// The temporary replay of the last run: the header the game writes when a run ends, read back.
#include <functional>
#include <memory>
#include <optional>

#include "platform/random.h"
#include "replay/replay_fixture.h"
#include "screens/game_services.h"
#include "world/custom_world.h"
#include "world/volcano.h"

namespace replaytest {
namespace {

using ::testing::internal::CaptureStdout;
using ::testing::internal::GetCapturedStdout;

TEST_F(ReplayTest, TempReplayHeaderDescribesTheRunThatEnded) {
  struct Case {
    const char* name;
    int32_t kind, hard, menuItem;
    std::function<void(volcano&)> play;  // what the run did before it ended
    int32_t score, startItem, volcanoId;
  };
  const Case cases[] = {
      // A challenge's replay shows the score with the challenge bonuses; the world keeps its own.
      {"challenge", 1, 0, 8, [](volcano& w) { w.score = 1200, w.challengeTotal = 3400; }, 4600, 0, 0},
      // The start item as the run applied it: 19 stands for a hard start without one.
      {"hard with an item", 0, 1, 7, [](volcano& w) { w.score = 55; }, 55, 7, 0},
      {"hard without an item", 0, 1, -1, [](volcano&) {}, 0, 19, 0},
      // A normal run applies no start item, whatever the menu holds.
      {"normal", 0, 0, 8, [](volcano& w) { w.score = 9; }, 9, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    plat::SetRandomSeed(31);
    volcano w(c.kind, c.hard, c.menuItem);
    w.Generate();
    c.play(w);
    w.overallClass = 3;
    w.grades = {2, 4, 1};
    FillBuffer(40, 31);
    const int32_t scoreBefore = w.score;
    CaptureStdout();
    GameServices().SaveTempReplay(w);
    GetCapturedStdout();
    EXPECT_EQ(w.score, scoreBefore);

    const std::optional<ReplayData> d = ReadReplayFile(kTempReplayPath);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->length, 40);
    EXPECT_EQ(d->seed, 31);
    const replayslot& h = d->header;
    EXPECT_EQ(h.score, c.score);
    EXPECT_EQ(h.startItem, c.startItem);
    EXPECT_EQ(h.customVolcanoId, c.volcanoId);
    EXPECT_EQ(h.gameKind, c.kind);
    EXPECT_EQ(h.hard, c.hard);
    EXPECT_EQ(h.overallClass, 3);
    EXPECT_EQ(h.grades, (std::array<int32_t, 3>{2, 4, 1}));
    EXPECT_EQ(h.version, kReplayVersion);
    EXPECT_EQ(h.logoFlag, 0);
  }

  // A custom run names its volcano.
  plat::SetRandomSeed(32);
  volcano w(gamekind::kCustom, 0, -1);
  customworlddef def;
  def.id = 4242;
  def.layers.resize(1);
  BuildCustomWorld(w, def);
  FillBuffer(5, 32);
  CaptureStdout();
  GameServices().SaveTempReplay(w);
  GetCapturedStdout();
  const std::optional<ReplayData> d = ReadReplayFile(kTempReplayPath);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->header.gameKind, gamekind::kCustom);
  EXPECT_EQ(d->header.customVolcanoId, 4242);
}

}  // namespace
}  // namespace replaytest
