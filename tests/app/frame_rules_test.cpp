/*
 * Checks two frame-loop rules on bare worlds: how the playback keys change the tick period, the
 * playback mode and the recorded length, and when a finished run may be saved. Each case builds a
 * fresh world and sets the globals the rule reads.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/frame_rules.h"
#include "world/items.h"
#include "world/replay_input.h"
#include "world/volcano.h"

namespace {

// A world of kind 0, not hard, with start item -1, given a default player because the rules read
// the player's state.
std::unique_ptr<volcano> WorldIn(int playbackMode) {
  auto w = std::make_unique<volcano>(0, 0, -1);
  w->player = std::make_unique<player>();
  w->playbackMode = playbackMode;
  return w;
}

TEST(FrameRules, PlaybackKeysSpeedUpOrTakeOverOnlyAChosenReplay) {
  struct Case {
    int mode;
    PlaybackKeys keys;
    double period;
    int modeAfter;
    int32_t lengthAfter;  // the recording is cut at the cursor (500) on take-over
  };
  const PlaybackKeys none, enter{true, false, false}, back{false, true, false}, zero{false, false, true};
  // As the cases show, only mode 2 reacts. Enter sets the period to 1, Backspace to 0, and neither
  // key to 16. Zero switches to mode 0 and cuts replayLength to the cursor. Modes 1 and 0 always
  // get 16 and keep their mode and length.
  const Case cases[] = {
      {2, none, 16.0, 2, 900},
      {2, enter, 1.0, 2, 900},
      {2, back, 0.0, 2, 900},
      {2, {true, true, false}, 1.0, 2, 900},  // Enter before Backspace
      {2, zero, 16.0, 0, 500},
      {2, {true, false, true}, 1.0, 0, 500},  // this frame still runs fast; later ones are live
      {1, enter, 16.0, 1, 900},               // the title background
      {1, back, 16.0, 1, 900},
      {1, zero, 16.0, 1, 900},
      {0, enter, 16.0, 0, 900},  // a live run
      {0, back, 16.0, 0, 900},
      {0, zero, 16.0, 0, 900},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " keys " << c.keys.enter << c.keys.backspace
                                    << c.keys.zero);
    auto w = WorldIn(c.mode);
    TickSchedule schedule;
    // Starting at 5 shows that every case sets the period rather than leaving it.
    schedule.tickPeriod = 5.0;  // whatever the previous frame left
    replayLength = 900;
    replayCursor = 500;
    ApplyPlaybackKeys(*w, schedule, c.keys);
    EXPECT_EQ(schedule.tickPeriod, c.period);
    EXPECT_EQ(w->playbackMode, c.modeAfter);
    EXPECT_EQ(replayLength, c.lengthAfter);
  }
}

TEST(FrameRules, FinishedRunsOfferSavingWhenLiveUnhallowedOrRecordAndNotAbandoned) {
  struct Case {
    const char* name;
    int mode;
    bool icon, record;
    int cause;
    bool allowed;
  };
  // As the cases show, only mode 0 may save. A held sacred icon blocks saving unless the run is a
  // record run, and an abandoned run blocks it in every case.
  const Case cases[] = {
      {"live death (or a taken-over replay)", 0, false, false, endcause::kBurnt, true},
      {"live escape", 0, false, false, endcause::kEscaped, true},
      {"chosen replay", 2, false, false, endcause::kEscaped, false},
      {"title background", 1, false, false, endcause::kEscaped, false},
      {"sacred icon held", 0, true, false, endcause::kEscaped, false},
      {"sacred icon, record run", 0, true, true, endcause::kEscaped, true},
      {"abandoned", 0, false, false, endcause::kAbandoned, false},
      {"abandoned record run", 0, false, true, endcause::kAbandoned, false},
  };
  for (const Case& c : cases) {
    auto w = WorldIn(c.mode);
    w->items[static_cast<size_t>(item::kSacredIcon)] = c.icon ? 1 : 0;
    w->recordRun = c.record ? 1 : 0;
    w->player->endCause = c.cause;
    EXPECT_EQ(SavingAllowed(*w), c.allowed) << c.name;
  }
}

}  // namespace
