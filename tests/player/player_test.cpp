// The miner's own steps: camera, shake, movement, animations, the dig action, the burster and
// the end animations.
#include <gtest/gtest.h>

#include "player/miner_fixture.h"

namespace {

using minertest::Miner;

// Each row pins the camera for a cell, sub-cell position and shake offset; unshaken, cellX 0 and
// 31 give 16 and 368 and cellY 4 gives 16, and the shaken rows differ from those positions by
// exactly the offsets, e.g. 208 - 3 = 205 and 16 + 2 = 18.
TEST(Player, CameraClamps) {
  struct Case {
    int cellX, subX, cellY, subY, shakeX, shakeY, camX, camY;
  };
  const Case cases[] = {
      {16, 0, 4, 0, 0, 0, 208, 16},       {0, 0, 4, 0, 0, 0, 16, 16},
      {31, 0, 4, 0, 0, 0, 368, 16},       {16, 0, 4, 0, -3, 2, 205, 18},     // shake after the clamp
      {0, 0, 20, 0, 4, -1, 20, 399},      {16, -159, 20, 159, 0, 0, 193, 415},
      {30, 160, 743, 0, 0, 0, 368, 23536},
  };
  for (const Case& c : cases) {
    Miner m;
    m.p().cellX = c.cellX;
    m.p().subX = c.subX;
    m.p().cellY = c.cellY;
    m.p().subY = c.subY;
    m.p().shakeOffsetX = c.shakeX;
    m.p().shakeOffsetY = c.shakeY;
    EXPECT_EQ(m.p().CameraX(), c.camX) << c.cellX << "," << c.subX;
    EXPECT_EQ(m.p().CameraY(), c.camY) << c.cellY << "," << c.subY;
  }
}

// Shake(2) turns 0 and positive amplitudes below 4 into 4, turns -1 into -4, and leaves -9, -3 and
// 5 as they are.
TEST(Player, ShakeStrengthens) {
  const std::pair<int, int> table[] = {{-9, -9}, {-3, -3}, {-1, -4}, {0, 4}, {2, 4}, {4, 4}, {5, 5}};
  for (auto [before, after] : table) {
    player p;
    p.shakeAmplitude = before;
    p.Shake(2);
    EXPECT_EQ(p.shakeAmplitude, after) << before;
  }
}

// From 10 the amplitude flips sign and loses one step every second call: 9, 9, 8, 8, and so on, so
// 1 sits at indices 16 and 17 and 0 first appears at 18.
TEST(Player, ShakeDecaysAndDrawsEverySecondTick) {
  player p;
  p.shakeAmplitude = 10;
  std::vector<int> amplitudes;
  int draws = 0;
  for (int t = 0; t < 24; ++t) {
    const int32_t before = plat::RandomState();
    p.UpdateShake();
    if (plat::RandomState() != before) ++draws;
    amplitudes.push_back(p.shakeAmplitude);
    EXPECT_LE(std::abs(p.shakeOffsetX), 5);
    EXPECT_LE(std::abs(p.shakeOffsetY), 2);
  }
  EXPECT_EQ(draws, 12);  // two reals on every second call, amplitude 0 included
  EXPECT_EQ((std::vector<int>(amplitudes.begin(), amplitudes.begin() + 6)),
            (std::vector<int>{-9, -9, 8, 8, -7, -7}));
  EXPECT_EQ(amplitudes[18], 0);
  EXPECT_NE(amplitudes[17], 0);
}

TEST(Player, ShakeOffsetsFollowTheRangeRule) {
  // A negative amplitude draws between it and 0: the offsets are never positive.
  for (int seed = 1; seed < 40; ++seed) {
    plat::SetRandomSeed(seed);
    player p;
    p.shakeAmplitude = -9;
    p.UpdateShake();
    EXPECT_LE(p.shakeOffsetX, 0);
    EXPECT_LE(p.shakeOffsetY, 0);
    EXPECT_GE(p.shakeOffsetX, -4);
  }
}

// Friction takes 2 off the speed each update and stops at zero instead of crossing it, so 3 goes
// to 1 then 0, and 30 takes 15 updates.
TEST(Player, FrictionAndCellCarry) {
  const std::pair<int, std::vector<int>> table[] = {
      {3, {1, 0}}, {-3, {-1, 0}}, {1, {0}}, {30, {28, 26, 24, 22, 20, 18, 16, 14, 12, 10, 8, 6, 4, 2, 0}}};
  for (const auto& [start, speeds] : table) {
    Miner m;
    m.p().speedX = start;
    std::vector<int> seen;
    while (m.p().speedX != 0) {
      m.p().Update(*m.w);
      seen.push_back(m.p().speedX);
    }
    EXPECT_EQ(seen, speeds) << start;
  }
  // 150 + 20 = 170 crosses the cell edge, so cellX goes from 16 to 17 and subX drops by 320 to
  // -150; this shows the move uses the speed from before friction, and the positive speed gives
  // facing 0.
  Miner m;
  m.p().subX = 150;
  m.p().speedX = 20;
  m.p().Update(*m.w);
  EXPECT_EQ(m.p().cellX, 17);
  EXPECT_EQ(m.p().subX, -150);
  EXPECT_EQ(m.p().facing, 0);
}

// The speed is too large for friction to stop within 24 updates; walkFrame counts up and wraps at
// 24, the sprite steps from 106 once every three frames, one full cycle plays two step sounds, and
// the negative speed gives facing 1.
TEST(Player, WalkAnimationAndStepSounds) {
  Miner m;
  m.p().speedX = -1000;  // keeps moving for the whole test
  for (int t = 1; t <= 24; ++t) {
    m.p().Update(*m.w);
    EXPECT_EQ(m.p().walkFrame, t % 24);
    EXPECT_EQ(m.p().sprite, (t % 24) / 3 + 106);
  }
  EXPECT_EQ(m.services.SoundCount(1), 2);
  EXPECT_EQ(m.p().facing, 1);
}

TEST(Player, IdlePoseDrawsOnlyWithoutHeat) {
  // A moving tick with heat 0 draws its pose besides the shake; with heat it does not.
  for (int heat : {0, 1, 2}) {
    Miner m;
    m.p().shakeHold = 1;  // no shake draws this tick
    m.p().speedX = 10;
    m.p().heatLevel = heat;
    const int32_t before = plat::RandomState();
    m.p().Update(*m.w);
    EXPECT_EQ(plat::RandomState() != before, heat == 0) << heat;
    // With heat the pose is heat + 2 and the countdown 30, or 25 for heat 2; with heat 0 the pose
    // is drawn, so only the draw is checked.
    EXPECT_EQ(m.p().idlePose, heat == 0 ? m.p().idlePose : heat + 2);
    EXPECT_EQ(m.p().idleCountdown, heat == 2 ? 25 : 30);
  }
  // Standing still: the countdown runs down, then a new pose (heat 1: pose 3 for 500 ticks).
  Miner m;
  m.p().shakeHold = 1000;
  m.p().heatLevel = 1;
  m.p().idleCountdown = 1;
  m.p().Update(*m.w);
  EXPECT_EQ(m.p().idleCountdown, 0);
  // The step after the countdown reaches 0 picks the new pose and restarts the countdown.
  m.p().Update(*m.w);
  EXPECT_EQ(m.p().idleCountdown, 500);
  EXPECT_EQ(m.p().idlePose, 3);
  EXPECT_EQ(m.p().sprite, 0);  // column 5
}

// Gravity adds 1 to speedY before the move and caps it at 40: 150 + 40 = 190 crosses the edge,
// which gives cell 21 and 190 - 320 = -130.
TEST(Player, AirborneGravityJetpackAndSwimming) {
  Miner m;
  m.p().airborne = 1;
  m.p().speedY = 39;
  m.p().subY = 150;
  m.p().Update(*m.w);
  EXPECT_EQ(m.p().speedY, 40);
  EXPECT_EQ(m.p().cellY, 21);
  EXPECT_EQ(m.p().subY, -130);
  EXPECT_EQ(m.p().sprite, 42);
  m.p().Update(*m.w);
  EXPECT_EQ(m.p().speedY, 40);  // no faster

  m.p().jetpackThrust = 1;
  m.p().jetpackFrame = 0;
  m.p().Update(*m.w);
  EXPECT_EQ(m.services.SoundCount(24), 1);
  EXPECT_EQ(m.p().sprite, 944);

  // In water the upward speed of -3 shrinks to -2, and the swim animation moves on one frame.
  m.p().inWater = 1;
  m.p().speedY = -3;
  m.p().Update(*m.w);
  EXPECT_EQ(m.p().speedY, -2);
  EXPECT_EQ(m.p().swimFrame, 1);
  EXPECT_EQ(m.p().sprite, 31);
}

// StartAction stores the target, and the action runs for 12 ticks with digRequest set only on the
// ninth.
TEST(Player, DigActionHitsOnTheNinthOfTwelve) {
  player p;
  p.StartAction(3, 4);
  std::vector<int> hits;
  int ticks = 0;
  while (p.actionActive != 0) {
    p.UpdateAction();
    ++ticks;
    if (p.digRequest != 0) hits.push_back(ticks);
  }
  EXPECT_EQ(ticks, 12);
  EXPECT_EQ(hits, std::vector<int>{9});
  EXPECT_EQ(p.digTargetX, 3);
  EXPECT_EQ(p.digTargetY, 4);
}

// The burster runs 39 frames, returns 1 on frame 17, 2 on frame 33 and 0 on all others, plays
// sound 28 once and ends on sprite 95.
TEST(Player, BursterFiresRepeatsAndEnds) {
  Miner m;
  m.p().bursterActive = 1;
  std::vector<std::pair<int, int>> results;
  int frames = 0;
  while (m.p().bursterActive != 0) {
    const int r = m.p().UpdateBurster(*m.w);
    ++frames;
    if (r != 0) results.push_back({m.p().bursterFrame, r});
  }
  EXPECT_EQ(frames, 39);
  EXPECT_EQ(results, (std::vector<std::pair<int, int>>{{17, 1}, {33, 2}}));
  EXPECT_EQ(m.services.SoundCount(28), 1);
  EXPECT_EQ(m.p().sprite, 95);
}

// A pickup plays sound 8 once and steps its sprite from 68 every five overlay steps; after 61
// steps the display and its timer are both cleared.
TEST(Player, PickupDisplay) {
  Miner m;
  m.p().pickupShowing = 3;
  std::vector<int> sprites;
  for (int t = 0; t < 61; ++t) {
    m.p().UpdateOverlay(*m.w);
    sprites.push_back(m.p().sprite);
  }
  EXPECT_EQ(m.services.sounds, std::vector<int>{8});
  EXPECT_EQ(sprites[0], 68);
  EXPECT_EQ(sprites[5], 69);
  EXPECT_EQ(sprites[10], 70);
  EXPECT_EQ(m.p().pickupShowing, 0);
  EXPECT_EQ(m.p().pickupTimer, 0);
}

// For each cause, first records the endAnimTicks value just before the step that makes
// ticksSinceEnd 1, which is where the end count starts; for cause 12 the sprite also climbs by one
// every 10 ticks, from 114 up to 121.
TEST(Player, EndAnimations) {
  struct Case {
    int cause;
    int firstCount;  // endAnimTicks (before this step) of the first tick counted
    int sound;
    OutcomeMusic music;
  };
  const Case cases[] = {
      {12, 91, 32, OutcomeMusic::Gravestone}, {13, 91, 33, OutcomeMusic::Gravestone},
      {4, 61, 29, OutcomeMusic::Gravestone},  {5, 76, -1, OutcomeMusic::Gravestone},
      {6, 31, -1, OutcomeMusic::Gravestone},  {1, 101, 22, OutcomeMusic::Gravestone},
      {2, 61, -1, OutcomeMusic::Gravestone},  {11, 61, -1, OutcomeMusic::Gravestone},
  };
  for (const Case& c : cases) {
    Miner m;
    m.p().endCause = c.cause;
    int first = -1;
    for (int t = 0; t < 200 && first < 0; ++t) {
      const int e = m.p().endAnimTicks;
      m.p().UpdateDeath(*m.w);
      if (m.p().ticksSinceEnd == 1) first = e;
      if (c.cause == 12) {
        EXPECT_EQ(m.p().sprite, std::min(e / 10 + 114, 121));
      }
    }
    EXPECT_EQ(first, c.firstCount) << "cause " << c.cause;
    EXPECT_EQ(m.services.music, std::vector<OutcomeMusic>{c.music}) << "cause " << c.cause;
    const std::vector<int> sounds = c.sound >= 0 ? std::vector<int>{c.sound} : std::vector<int>{};
    EXPECT_EQ(m.services.sounds, sounds) << "cause " << c.cause;
    for (int t = 0; t < 5; ++t) m.p().UpdateDeath(*m.w);
    EXPECT_EQ(m.services.music.size(), 1u);  // the music starts once
  }
}

// Only a non-hard kind 0 run takes its music from escapeOutcome; in hard mode outcome 1 gives the
// plain certificate music, and each row reaches the end count after 49 steps.
TEST(Player, EscapeMusicWhenTheMinerIsOutOfSight) {
  const std::tuple<int, int, int, OutcomeMusic> table[] = {
      {0, 0, 0, OutcomeMusic::Certificate},       {0, 0, 1, OutcomeMusic::CertificateMaster},
      {0, 0, 2, OutcomeMusic::TableSound14},      {0, 0, -1, OutcomeMusic::TableSound15},
      {0, 1, 1, OutcomeMusic::Certificate},       {1, 0, 0, OutcomeMusic::Certificate},
  };
  for (const auto& [kind, hard, outcome, music] : table) {
    Miner m(kind, hard);
    m.p().endCause = 9;
    m.p().escapeOutcome = outcome;
    int ticks = 0;
    while (m.p().ticksSinceEnd == 0) {
      m.p().UpdateDeath(*m.w);
      ++ticks;
    }
    EXPECT_EQ(ticks, 49);  // subY 0 -> -490
    EXPECT_EQ(m.services.music, std::vector<OutcomeMusic>{music});
  }
  Miner challenge(1, 0);
  challenge.p().endCause = 3;
  for (int t = 0; t < 70; ++t) challenge.p().UpdateDeath(*challenge.w);
  EXPECT_EQ(challenge.services.music, std::vector<OutcomeMusic>{OutcomeMusic::TryAgain});
}

// The first end step of a crushed miner sets a sideways speed of 16 in either direction and moves
// subX by it; each later step makes exactly one random draw, with shakeHold keeping shake draws
// out.
TEST(Player, CrushedMinerWobblesWithOneDrawPerTick) {
  Miner m;
  m.p().endCause = 1;
  m.p().facing = 1;
  m.p().shakeHold = 1000;  // isolate the wobble's draws
  m.p().UpdateDeath(*m.w);
  EXPECT_EQ(std::abs(m.p().speedX), 16);
  EXPECT_EQ(m.p().subX, m.p().speedX);
  for (int t = 0; t < 100; ++t) {
    const int32_t before = plat::RandomState();
    m.p().UpdateDeath(*m.w);
    EXPECT_EQ(minertest::DrawsSince(before), 1);
  }
}

}  // namespace
