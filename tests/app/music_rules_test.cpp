/*
 * Table tests of the in-game music choice and of when music may play. Each case gives a situation,
 * the expected track and whether it switches at once. Track::None means the current track stays,
 * and switchNow is not checked then.
 */
#include <gtest/gtest.h>

#include "app/music_rules.h"

namespace {

struct Case {
  const char* name;
  MusicSituation situation;
  Track track;
  bool switchNow;
};

// Sets only depth, cave flag and current track; every other field keeps MusicSituation's default.
MusicSituation Normal(int depth, bool caveSeen = false, Track current = Track::StarkMountain) {
  MusicSituation s;
  s.depth = depth;
  s.creatureCaveSeen = caveSeen;
  s.current = current;
  return s;
}

// The same in hard mode, with the creature cave never seen.
MusicSituation Hard(int depth, Track current = Track::StarkMountain) {
  MusicSituation s = Normal(depth, false, current);
  s.hardMode = 1;
  return s;
}

TEST(MusicRules, ChoiceByKindDepthAndState) {
  MusicSituation erupting = Normal(300);
  erupting.erupting = 1;
  MusicSituation frozen = Hard(150);
  frozen.frozenSecret = 1;
  MusicSituation countdown = Hard(150);
  countdown.countdownActive = 1;
  MusicSituation challenge = Normal(300);
  challenge.gameKind = 1;
  MusicSituation eruptingChallenge = challenge;
  eruptingChallenge.erupting = 1;

  // Eruption wins over everything, challenge included, and frozen or countdown in hard mode gives
  // TimeLeft. The normal depth bands are: StarkMountain below 90, keep at 90..96, StarkMountain at
  // 97 while the cave is unseen, MagmaSwing at 250 once seen, Dreaming from 289 to 544, keep at
  // 545. The hard bands are: StarkMountain below 60, keep at 60, SwingAroundOil at 72..88, keep at
  // 89, and MagmaSwing at 96, at once only from SwingAroundOil. At 120 it is MagmaSwing2, not at
  // once.
  const Case cases[] = {
      {"iceruption first", erupting, Track::MagicWave, true},
      {"iceruption beats challenge", eruptingChallenge, Track::MagicWave, true},
      {"frozen", frozen, Track::TimeLeft, true},
      {"countdown", countdown, Track::TimeLeft, true},
      {"challenge", challenge, Track::RemixLoop, true},
      {"normal shallow", Normal(10), Track::StarkMountain, true},
      {"normal 89", Normal(89), Track::StarkMountain, true},
      {"normal 90 keeps", Normal(90), Track::None, false},
      {"normal 96 keeps", Normal(96), Track::None, false},
      {"normal 97 cave unseen", Normal(97), Track::StarkMountain, true},
      {"normal 250 cave seen", Normal(250, true), Track::MagmaSwing, true},
      {"normal 270 keeps", Normal(270, true, Track::Dreaming), Track::None, false},
      {"normal 289", Normal(289), Track::Dreaming, true},
      {"normal 544", Normal(544), Track::Dreaming, true},
      {"normal 545 keeps", Normal(545, false, Track::Dreaming), Track::None, false},
      {"hard shallow", Hard(59), Track::StarkMountain, true},
      {"hard 60 keeps", Hard(60), Track::None, false},
      {"hard 72", Hard(72), Track::SwingAroundOil, true},
      {"hard 88", Hard(88), Track::SwingAroundOil, true},
      {"hard 89 keeps", Hard(89), Track::None, false},
      {"hard 96 from swingaroundoil", Hard(96, Track::SwingAroundOil), Track::MagmaSwing, true},
      {"hard 96 from another track", Hard(96, Track::StarkMountain), Track::MagmaSwing, false},
      {"hard 120", Hard(120), Track::MagmaSwing2, false},
  };
  for (const Case& c : cases) {
    MusicChoice m = ChooseGameMusic(c.situation);
    EXPECT_EQ(m.track, c.track) << c.name;
    // With no new track there is nothing to switch, so the flag is left unchecked.
    if (c.track != Track::None) {
      EXPECT_EQ(m.switchNow, c.switchNow) << c.name;
    }
  }
}

TEST(MusicRules, JingleAndTimeStopPauseTheMusic) {
  // The cases show that a second argument of 100..189 pauses the music and 190 resumes it. A
  // nonzero third argument lifts that pause. A first argument of 1 pauses it unless the fourth is
  // 1.
  EXPECT_TRUE(MusicAllowed(0, 0, 0, 0));
  EXPECT_TRUE(MusicAllowed(0, 99, 0, 0));
  EXPECT_FALSE(MusicAllowed(0, 100, 0, 0));  // the jingle starts
  EXPECT_FALSE(MusicAllowed(0, 189, 0, 0));
  EXPECT_TRUE(MusicAllowed(0, 190, 0, 0));
  EXPECT_TRUE(MusicAllowed(0, 150, 3, 0));  // after the run the jingle does not pause it
  EXPECT_FALSE(MusicAllowed(1, 0, 0, 0));   // time stop
  EXPECT_TRUE(MusicAllowed(1, 150, 0, 1));  // the frozen state keeps its music
}

}  // namespace
