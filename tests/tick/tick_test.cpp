// The game tick's own steps on a small hand-built world, and a live run against its playback
// on generated worlds.
#include <gtest/gtest.h>

#include "player/miner_fixture.h"
#include "world/digest.h"
#include "world/input.h"
#include "world/objects.h"
#include "world/tick.h"

namespace {

using minertest::Miner;

void Ticks(Miner& m, int n) {
  for (int i = 0; i < n; ++i) TickWorld(*m.w);
}

TEST(Tick, ExitWithAndWithoutScore) {
  {  // nothing scored: (16, 1) escapes without doubling; (16, 3) is just a cell
    Miner m(0, 0, 16, 3);
    Ticks(m, 1);
    EXPECT_EQ(m.p().endCause, 0);
    Miner top(0, 0, 16, 1);
    Ticks(top, 1);
    EXPECT_EQ(top.p().endCause, 9);
    EXPECT_EQ(top.w->score, 0);
  }
  Miner m(0, 0, 16, 3);
  m.w->score = 1250;
  Ticks(m, 1);
  EXPECT_EQ(m.w->exitOpen, 1);
  EXPECT_EQ(m.p().endCause, 9);
  EXPECT_EQ(m.w->score, 2500);
  Ticks(m, 5);  // standing there after the escape: doubled once only
  EXPECT_EQ(m.w->score, 2500);

  // Each tick at the exit, after the escape too, raises the grades twice more, up to the top
  // grade that only a final count gives.
  Miner rich(0, 0, 16, 3);
  rich.w->score = 100000;
  Ticks(rich, 1);
  EXPECT_EQ(rich.w->score, 200000);
  EXPECT_EQ(rich.w->grades[0], 3);
  Ticks(rich, 1);
  EXPECT_EQ(rich.w->grades[0], 5);
  Ticks(rich, 1);
  EXPECT_EQ(rich.w->grades[0], 6);
  EXPECT_EQ(rich.w->score, 200000);
}

TEST(Tick, DigTakesItsHits) {
  struct Case {
    bool rock, fragile;
    int strengthAfterOne, strengthAfterTwo;
    int solidAfterOne, solidAfterTwo;
  };
  const Case cases[] = {
      {false, false, 2997, 2994, 1, 0},  // first hit: unstable (30), second: open
      {false, true, 2997, 2997, 0, 0},   // fragile: open at once
      {true, false, 3000, 3000, 1, 1},   // rock: nothing
  };
  for (const Case& c : cases) {
    Miner m;
    m.Cell(17, 20).rock = c.rock;
    m.Cell(17, 20).fragile = c.fragile;
    m.services.held = {39, 32};
    Ticks(m, 12);
    EXPECT_EQ(m.w->strength, c.strengthAfterOne);
    EXPECT_EQ(m.Cell(17, 20).solid, c.solidAfterOne);
    if (!c.rock && !c.fragile) {
      EXPECT_EQ(m.Cell(17, 20).unstable, 1);
      EXPECT_EQ(m.Cell(17, 20).stability, 30);
    }
    Ticks(m, 13);  // a new action starts only on the tick after the last one ends
    EXPECT_EQ(m.w->strength, c.strengthAfterTwo);
    EXPECT_EQ(m.Cell(17, 20).solid, c.solidAfterTwo);
  }
}

TEST(Tick, NoPlayerStepOnTheTickThatStartsADig) {
  // The shake of a tick runs inside the player's update; starting a dig skips it.
  Miner m;
  m.p().shakeHold = 5;
  Ticks(m, 1);
  EXPECT_EQ(m.p().shakeHold, 4);
  m.services.held = {39, 32};
  Ticks(m, 1);
  EXPECT_EQ(m.p().actionActive, 1);
  EXPECT_EQ(m.p().shakeHold, 4);
  Ticks(m, 1);
  EXPECT_EQ(m.p().shakeHold, 3);  // UpdateAction shakes
}

TEST(Tick, StrengthDrawsAndStartsTheIceruption) {
  // Strength 0: one extra draw per tick (chance 1/1000); strength -1000: at once.
  auto drawsPerTick = [](int strength) {
    Miner m;
    m.w->strength = strength;
    const int32_t before = plat::RandomState();
    Ticks(m, 4);
    EXPECT_EQ(m.w->erupting, 0);
    return minertest::DrawsSince(before);
  };
  EXPECT_EQ(drawsPerTick(0) - drawsPerTick(1), 4);
  Miner m;
  m.w->strength = -1000;
  Ticks(m, 1);
  EXPECT_EQ(m.w->erupting, 1);
  EXPECT_TRUE(m.services.Unlocked(36, false));
}

TEST(Tick, TimeStopSkipsTheRestOfTheTick) {
  Miner m;
  m.Give(0);
  m.services.held = {9};
  Ticks(m, 1);
  ASSERT_EQ(m.w->timeStopped, 1);
  m.services.held.clear();
  // 360 ticks stand still, the one that stopped time included: the rest of the tick (object
  // physics, the exit, the iceruption triggers, the depth gift, the seismograph) waits.
  EXPECT_EQ(m.w->seismograph->index, 0);
  Ticks(m, 359);
  EXPECT_EQ(m.w->seismograph->index, 0);
  EXPECT_EQ(m.w->timeStopped, 1);
  EXPECT_EQ(m.services.SoundCount(27), 6);
  EXPECT_EQ(m.w->ticks, 360);
  Ticks(m, 1);
  EXPECT_EQ(m.w->timeStopped, 0);
  EXPECT_EQ(m.w->seismograph->index, 1);

  // The watch recharges by 16 a tick once time runs: 4,096 ticks until it can stop again.
  m.services.held = {9};
  Ticks(m, 4096);
  EXPECT_EQ(m.w->timeStopped, 0);
  Ticks(m, 1);
  EXPECT_EQ(m.w->timeStopped, 1);
}

TEST(Tick, TimeStopHoldsFusesButTakesPickups) {
  Miner m;
  m.Give(0);
  const int bomb = m.Spawn(20, 20, objkind::kLitBomb);
  m.services.held = {9};
  Ticks(m, 1);
  ASSERT_EQ(m.w->timeStopped, 1);
  m.services.held.clear();
  const int age = m.w->Object(bomb)->age;
  const int ore = m.Spawn(16, 20, objkind::kOreFirst);
  Ticks(m, 100);
  EXPECT_EQ(m.w->Object(bomb)->age, age);
  EXPECT_EQ(m.w->stats[0], 1);
  EXPECT_TRUE(m.w->Object(ore) == nullptr || m.w->Object(ore)->kind != objkind::kOreFirst);
}

TEST(Tick, CountdownEndsTheRunThroughTheHalo) {
  Miner m;
  m.Give(16);
  m.w->countdownActive = 1;
  m.w->countdownTicks = 61;
  Ticks(m, 2);
  EXPECT_EQ(m.w->countdownTicks, 59);
  EXPECT_EQ(m.services.SoundCount(13), 1);
  Ticks(m, 59);
  EXPECT_EQ(m.p().endCause, 0);
  Ticks(m, 1);
  EXPECT_EQ(m.p().endCause, 11);
  EXPECT_EQ(m.w->items[16], 0);
  EXPECT_EQ(m.w->countdownTicks, -1);
}

TEST(Tick, DeathsAndAir) {
  {
    Miner m;
    m.Cell(16, 20).solid = 1;
    Ticks(m, 1);
    EXPECT_EQ(m.p().endCause, 1);
  }
  {
    Miner m;
    m.Give(7);
    m.Cell(16, 20).solid = 1;
    Ticks(m, 1);
    EXPECT_EQ(m.p().endCause, 0);
  }
  {
    Miner m;
    m.Cell(16, 20).ice = 0x8001;
    Ticks(m, 1);
    EXPECT_EQ(m.p().endCause, 5);
  }
  Miner m;
  m.p().air = 480;
  Ticks(m, 1);
  EXPECT_EQ(m.p().air, 490);
  EXPECT_EQ(m.w->airSteadyTicks, 0);
  Ticks(m, 2);
  EXPECT_EQ(m.p().air, 500);
  EXPECT_EQ(m.w->airSteadyTicks, 1);
}

TEST(Tick, DeepRowsShakeAndCostStrength) {
  // (a challenge world: no iceruption by depth)
  Miner m(1, 0, 16, 550);
  Ticks(m, 1);
  EXPECT_EQ(m.p().shakeAmplitude, 4);
  EXPECT_EQ(m.w->strength, 2999);
  Miner deep(1, 0, 16, 600);
  Ticks(deep, 1);
  EXPECT_EQ(deep.p().shakeAmplitude, 10);
  EXPECT_EQ(deep.w->strength, 3000);
}

TEST(Tick, Hints) {
  Miner m(0, 0, 16, 130);
  Ticks(m, 1);
  EXPECT_EQ(m.w->info->hintIndex, 8);  // the last of the hints due together
  EXPECT_EQ(m.w->info->shown[1], 1);
  EXPECT_EQ(m.w->info->shown[16], 1);  // hover hints by depth
  Miner challenge(1, 0, 16, 130);
  replayLength = 249037;
  challenge.w->playbackMode = 2;
  Ticks(challenge, 1);
  for (int n = 0; n < 32; ++n) EXPECT_EQ(challenge.w->info->shown[n], 0) << n;
  Miner hard(0, 1, 16, 130);
  replayLength = 249037;
  hard.w->playbackMode = 2;
  Ticks(hard, 1);
  EXPECT_EQ(hard.w->info->hintIndex, 20);
  EXPECT_EQ(hard.w->info->shown[1], 0);
}

TEST(Tick, IceruptionByDepth) {
  struct Case {
    int kind, hard;
    bool warmCharm;
    int row;
    bool erupts;
  };
  const Case cases[] = {
      {0, 0, false, 128, false}, {0, 0, false, 129, true},  {0, 1, false, 168, false},
      {0, 1, false, 169, true},  {0, 1, true, 216, false},  {0, 1, true, 217, true},
      {0, 0, true, 200, false},  {1, 0, false, 700, false},
  };
  for (const Case& c : cases) {
    Miner m(c.kind, c.hard, 16, c.row);
    if (c.warmCharm) m.Give(19);
    Ticks(m, 1);
    EXPECT_EQ(m.w->erupting, c.erupts ? 1 : 0) << c.kind << c.hard << c.warmCharm << " row " << c.row;
  }
}

TEST(Tick, Gifts) {
  {  // hard mode: the score gift goes above the miner only into an open cell
    Miner m(0, 1, 16, 30);
    m.w->score = 35000;
    Ticks(m, 1);
    EXPECT_EQ(m.w->depthGiftGiven, 0);
    m.Open(16, 29);
    Ticks(m, 1);
    EXPECT_EQ(m.w->depthGiftGiven, 1);
    EXPECT_EQ(m.Cell(16, 29).item, cellitem::kArtifact);
    EXPECT_EQ(m.services.SoundCount(23), 1);
  }
  for (bool charge : {false, true}) {  // normal mode: below row 64, the charge or else the torch
    Miner m(0, 0, 16, 65);
    if (charge) m.Give(1);
    Ticks(m, 1);
    EXPECT_EQ(m.w->depthGiftGiven, 1);
    EXPECT_EQ(m.w->items[charge ? 6 : 1], 1);
  }
}

TEST(Seismograph, WalksAcrossTheCentre) {
  seismograph s;
  const int32_t before = plat::RandomState();
  s.Update(0);
  EXPECT_EQ(s.reading, 25);
  EXPECT_EQ(minertest::DrawsSince(before), 1);
  EXPECT_EQ(s.index, 1);
  EXPECT_EQ(s.ring[1], 25);
  for (int i = 0; i < 300; ++i) {
    const int previous = s.reading;
    s.Update(i % 7 == 0 ? 100 : 10);
    if (previous < 25) {
      EXPECT_GE(s.reading, 25);
    } else {
      EXPECT_LE(s.reading, 25);
    }
    EXPECT_GE(s.reading, 0);
    EXPECT_LE(s.reading, 50);
    EXPECT_EQ(s.ring[static_cast<size_t>(s.index)], s.reading);
  }
  EXPECT_EQ(s.index, 301 % 99);
}

// A scripted keyboard for whole runs: pseudo-random keys held for random spans.
class ScriptedKeys : public minertest::FakeServices {
 public:
  void Next(uint32_t& state) {
    if (span_-- > 0) return;
    state = state * 1664525u + 1013904223u;
    span_ = static_cast<int>(state >> 26);
    held.clear();
    static const int keys[] = {37, 39, 38, 40, 32, 162, 160, 161, 83, 9, 'Q', 'X', 'D'};
    for (size_t i = 0; i < std::size(keys); ++i)
      if ((i < 5 && (state >> i) % 3 == 0) || (state >> (i + 7)) % 11 == 0) held.insert(keys[i]);
    if ((state >> 3) % 13 == 0) presses[13] = 1;
  }

 private:
  int span_ = 0;
};

std::vector<uint64_t> RunWorld(int seed, int kind, int hard, bool playback, int ticks,
                               ScriptedKeys& keys, int& aliveTicks) {
  plat::SetRandomSeed(seed);
  auto w = std::make_unique<volcano>(kind, hard, -1);
  w->Generate();
  w->services = &keys;
  if (playback) {
    w->SetPlaybackMode(1);
    replayCursor = 0;
  } else {
    replayLength = 0;
  }
  // Tools for the run to use (not the burster, which blasts a miner beside a wall).
  for (int item : {0, 18, 20}) w->items[static_cast<size_t>(item)] = 1;
  std::vector<uint64_t> digests;
  uint32_t script = static_cast<uint32_t>(seed);
  aliveTicks = 0;
  for (int t = 1; t <= ticks; ++t) {
    if (w->player->endCause == 0) {
      ++aliveTicks;
      if (!playback) keys.Next(script);
    }
    TickWorld(*w);
    TickTerrain(*w);
    if (t % 50 == 0) digests.push_back(WorldDigest(*w));
  }
  return digests;
}

TEST(Tick, LiveRunAndPlaybackAgree) {
  for (auto [kind, hard] : {std::pair{0, 0}, std::pair{0, 1}, std::pair{1, 0}}) {
    ScriptedKeys live, back;
    int aliveLive = 0, aliveBack = 0;
    const auto a = RunWorld(23 + kind + 2 * hard, kind, hard, false, 2500, live, aliveLive);
    EXPECT_EQ(replayLength, aliveLive);
    const auto b = RunWorld(23 + kind + 2 * hard, kind, hard, true, 2500, back, aliveBack);
    EXPECT_EQ(a, b) << "kind " << kind << " hard " << hard;
    EXPECT_EQ(aliveLive, aliveBack);
    EXPECT_TRUE(back.queries.empty());
    if (aliveLive < 2500) {
      EXPECT_EQ(replayCursor, 0);
    }
  }
}

}  // namespace
