// The tick input: key queries, the mask, direct-dig keys, idle counting, recording, playback.
#include <gtest/gtest.h>

#include "player/miner_fixture.h"
#include "world/input.h"

namespace {

using minertest::Miner;

int32_t ReadAndRecord(Miner& m) {
  ReadInput(*m.w);
  return replayInput[static_cast<size_t>(replayLength - 1)];
}

TEST(TickInput, EachKeySetsItsBit) {
  const std::pair<int, int32_t> table[] = {
      {37, 1}, {39, 2}, {38, 4}, {40, 8}, {32, 16}, {162, 32}, {163, 32}, {160, 64},
      {161, 64 | 1024}, {83, 128}, {9, 256},
  };
  for (const auto& [key, mask] : table) {
    Miner m;
    m.services.held = {key};
    EXPECT_EQ(ReadAndRecord(m), mask) << "key " << key;
  }
}

TEST(TickInput, QueriesInTheFixedOrder) {
  Miner m;
  ReadInput(*m.w);
  std::vector<std::pair<char, int>> expected = {
      {'h', 37}, {'h', 39}, {'h', 38}, {'h', 40}, {'h', 32}, {'h', 162}, {'h', 163}, {'h', 161},
      {'h', 160}, {'h', 83}, {'h', 9}, {'p', 13}, {'p', 73}};
  for (char k : {'Q', 'W', 'E', 'D', 'C', 'X', 'Z', 'A'}) expected.push_back({'h', k});
  EXPECT_EQ(m.services.queries, expected);

  // Left Control and right Shift held: their partners are not asked.
  m.services.queries.clear();
  m.services.held = {162, 161};
  ReadInput(*m.w);
  const auto& asked = m.services.queries;
  EXPECT_EQ(std::count(asked.begin(), asked.end(), std::make_pair('h', 163)), 0);
  EXPECT_EQ(std::count(asked.begin(), asked.end(), std::make_pair('h', 160)), 0);
}

TEST(TickInput, DetonatePresses) {
  Miner m;
  // Enter twice in one tick: one detonate bit, and nothing left for the next tick.
  m.services.presses[13] = 2;
  EXPECT_EQ(ReadAndRecord(m), 512);
  EXPECT_EQ(ReadAndRecord(m), 0);
  // Enter and I in one tick: I is not asked, so it detonates again on the next tick.
  m.services.presses[13] = 1;
  m.services.presses[73] = 1;
  EXPECT_EQ(ReadAndRecord(m), 512);
  EXPECT_EQ(ReadAndRecord(m), 512);
  EXPECT_EQ(ReadAndRecord(m), 0);
}

TEST(TickInput, DirectDigKeys) {
  struct Case {
    int layout;
    std::set<int> held;
    std::vector<std::pair<int, int>> open;  // offsets from the miner opened beforehand
    int32_t mask;
  };
  const Case cases[] = {
      {0, {'Q', 39}, {}, 1 | 4 | 16},         // Q replaces the arrows
      {0, {'Q', 39}, {{-1, -1}}, 2},          // its target open: the arrows pass through
      {0, {'W', 'D'}, {}, 4 | 16},            // W comes first
      {0, {'W', 'D'}, {{0, -1}}, 2 | 16},     // W's target open: D
      {0, {'A'}, {}, 1 | 16},
      {0, {'C'}, {}, 2 | 8 | 16},
      {1, {'Q', 'W'}, {}, 0},                 // not keys of layout 1
      {1, {'E'}, {}, 1 | 4 | 16},             // E is up-left in layout 1
      {1, {'D'}, {}, 1 | 16},                 // D is left in layout 1
      {1, {'V'}, {}, 8 | 16},
  };
  for (const Case& c : cases) {
    Miner m;
    m.w->keyLayout = c.layout;
    for (auto [dx, dy] : c.open) m.Open(16 + dx, 20 + dy);
    m.services.held = c.held;
    EXPECT_EQ(ReadAndRecord(m), c.mask) << "layout " << c.layout << " first key " << *c.held.begin();
  }
}

// Every key of both layouts alone: its neighbour solid gives its flags, its neighbour open
// leaves nothing.
TEST(TickInput, DirectDigLayoutsKeyByKey) {
  struct Key {
    int key[2];  // layout 0, layout 1
    int dx, dy;
    int32_t mask;
  };
  using namespace inputbit;
  const Key keys[] = {
      {{'Q', 'E'}, -1, -1, kLeft | kUp | kDig},   {{'W', 'R'}, 0, -1, kUp | kDig},
      {{'E', 'T'}, 1, -1, kRight | kUp | kDig},   {{'D', 'G'}, 1, 0, kRight | kDig},
      {{'C', 'B'}, 1, 1, kRight | kDown | kDig},  {{'X', 'V'}, 0, 1, kDown | kDig},
      {{'Z', 'C'}, -1, 1, kLeft | kDown | kDig},  {{'A', 'D'}, -1, 0, kLeft | kDig},
  };
  for (int layout : {0, 1}) {
    for (const Key& k : keys) {
      for (bool open : {false, true}) {
        Miner m;
        m.w->keyLayout = layout;
        if (open) m.Open(16 + k.dx, 20 + k.dy);
        m.services.held = {k.key[layout]};
        EXPECT_EQ(ReadAndRecord(m), open ? 0 : k.mask)
            << "layout " << layout << " key " << static_cast<char>(k.key[layout]) << " open " << open;
      }
    }
  }
}

TEST(TickInput, IdleCountAndUntouchedIcon) {
  struct Case {
    std::set<int> held;
    int idle;
    int untouched;
  };
  const Case cases[] = {
      {{}, 6, 1}, {{38}, 0, 1}, {{83}, 0, 1}, {{9}, 6, 1}, {{37}, 0, 0}, {{160}, 0, 0}, {{32}, 0, 0},
  };
  for (const Case& c : cases) {
    Miner m;
    m.w->idleTicks = 5;
    m.w->iconUntouched = 1;
    m.services.held = c.held;
    ReadInput(*m.w);
    EXPECT_EQ(m.w->idleTicks, c.idle);
    EXPECT_EQ(m.w->iconUntouched, c.untouched);
  }
}

TEST(TickInput, RecordingStopsAtTheLimit) {
  Miner m;
  m.services.held = {37};
  replayLength = kReplayRecordLimit - 1;
  ReadInput(*m.w);
  EXPECT_EQ(replayLength, kReplayRecordLimit);
  EXPECT_EQ(replayInput[kReplayRecordLimit - 1], 1);
  EXPECT_EQ(m.w->info->shown[21], 0);
  replayInput[kReplayRecordLimit] = 77;
  ReadInput(*m.w);
  EXPECT_EQ(replayLength, kReplayRecordLimit);
  EXPECT_EQ(replayInput[kReplayRecordLimit], 77);
  EXPECT_EQ(m.w->info->shown[21], 1);
  EXPECT_EQ(m.w->info->hintIndex, 21);
  // A length beyond the buffer (a bad loader) records nothing either.
  replayLength = kReplayCapacity + 5;
  ReadInput(*m.w);
  EXPECT_EQ(replayLength, kReplayCapacity + 5);
}

TEST(TickInput, PlaybackLoopsAndCarriesEveryBit) {
  Miner m;
  replayLength = 3;
  replayCursor = 0;
  replayInput[0] = 1 | 512;
  replayInput[1] = 64 | 1024;
  replayInput[2] = 0x7FF;
  const int32_t expect[] = {1 | 512, 64 | 1024, 0x7FF, 1 | 512, 64 | 1024};
  for (int32_t mask : expect) {
    PlayBackInput(*m.w);
    EXPECT_EQ(m.w->input.Mask(), mask);
  }
  EXPECT_EQ(replayCursor, 2);
  EXPECT_TRUE(m.services.queries.empty());
  // A cursor outside the buffer starts over instead of reading past it.
  replayCursor = kReplayCapacity;
  PlayBackInput(*m.w);
  EXPECT_EQ(m.w->input.Mask(), 1 | 512);
}

TEST(TickInput, MaskRoundTrip) {
  for (int32_t mask = 0; mask < 2048; ++mask) EXPECT_EQ(tickinput::FromMask(mask).Mask(), mask);
  EXPECT_EQ(tickinput::FromMask(-1).Mask(), 0x7FF);  // bits above 10 are not flags
}

}  // namespace
