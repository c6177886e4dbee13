// World snapshots: a run restored from a snapshot goes on exactly as it did the first time,
// over worlds that use every part of the tick, and the snapshot shares nothing with the world
// it was taken from.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "custom_world/custom_fixture.h"
#include "platform/random.h"
#include "world/digest.h"
#include "world/fluids.h"
#include "world/iceruption.h"
#include "world/input.h"
#include "world/objects.h"
#include "world/replay_input.h"
#include "world/snapshot.h"
#include "world/tick.h"
#include "world/volcano.h"

namespace {

// Keys chosen from the tick number alone, so a second pass over the same ticks presses the
// same keys: spans of 24 ticks of movement, digging, bombs, the burster, the jetpack, the
// time stop and detonations.
class TickKeys : public WorldServices {
 public:
  explicit TickKeys(uint32_t seed) : seed_(seed) {}
  void At(int tick) {
    uint32_t h = seed_ ^ (static_cast<uint32_t>(tick / 24) * 2654435761u);
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    held_.clear();
    static const int kKeys[] = {vk::kLeft, vk::kRight, vk::kUp, vk::kDown, vk::kSpace,
                                vk::kLeftControl, vk::kLeftShift, vk::kRightShift, vk::kS, vk::kTab};
    static const uint32_t kOdds[] = {3, 3, 4, 2, 2, 9, 12, 20, 6, 15};  // one in n
    for (size_t i = 0; i < std::size(kKeys); ++i)
      if ((h >> (3 * i)) % kOdds[i] == 0) held_.insert(kKeys[i]);
    enter_ = tick % 24 == 0 && (h >> 30) == 0;
  }
  bool KeyHeld(int vk) override { return held_.count(vk) != 0; }
  int KeyPresses(int vk) override {
    const bool pressed = vk == vk::kEnter && enter_;
    if (pressed) enter_ = false;
    return pressed ? 1 : 0;
  }
  int32_t StartKeptSound(int) override { return ++handles_; }

 private:
  uint32_t seed_;
  std::set<int> held_;
  bool enter_ = false;
  int32_t handles_ = 0;
};

struct Pass {
  std::vector<uint64_t> digests;  // every 25 ticks
  int32_t replayLength = 0;
  std::vector<int32_t> recorded;  // the masks this pass appended
};

Pass RunTicks(volcano& w, TickKeys& keys, int fromTick, int ticks) {
  Pass pass;
  const int32_t startLength = replayLength;
  for (int t = fromTick; t < fromTick + ticks; ++t) {
    keys.At(t);
    TickWorld(w);
    TickTerrain(w);
    if (t % 25 == 0) pass.digests.push_back(WorldDigest(w));
  }
  pass.replayLength = replayLength;
  for (int32_t i = startLength; i < replayLength; ++i)
    pass.recorded.push_back(replayInput[static_cast<size_t>(i)]);
  return pass;
}

int Lava(const volcano& w) {
  int n = 0;
  for (size_t i = 0; i < w.lava.size(); ++i) n += w.lava.data()[i] != 0;
  return n;
}
int Grains(const volcano& w) {
  int n = 0;
  for (size_t i = 0; i < w.grains.size(); ++i) n += w.grains.data()[i] != 0;
  return n;
}
int LiveObjects(const volcano& w) {
  int n = 0;
  for (int slot = 0; slot < ObjectScanEnd(w); ++slot) n += w.Object(slot) != nullptr;
  return n;
}

std::unique_ptr<volcano> Generated(int seed, int kind, int hard) {
  plat::SetRandomSeed(seed);
  auto w = std::make_unique<volcano>(kind, hard, -1);
  w->Generate();
  // Tools for the keys to use: watch, charge, remote charge, burster, boots, jetpack.
  for (int item : {0, 1, 4, 8, 18, 20}) w->items[static_cast<size_t>(item)] = 1;
  return w;
}

struct Scenario {
  std::string name;
  std::function<std::unique_ptr<volcano>()> make;
  int warmup;
  // What the world must hold when the snapshot is taken, so the case tests what it names.
  std::function<void(const volcano&)> check;
};

std::vector<Scenario> Scenarios() {
  return {
      {"normal with lava and objects",
       [] {
         auto w = Generated(3, gamekind::kNormal, 0);
         for (int x = 12; x <= 20; ++x) w->FillLava(x, 9, 200);
         return w;
       },
       500,
       [](const volcano& w) {
         EXPECT_GT(Lava(w), 0);
         EXPECT_GT(LiveObjects(w), 2);
       }},
      {"iceruption",
       [] {
         auto w = Generated(7, gamekind::kNormal, 0);
         StartIceruption(*w);
         return w;
       },
       300, [](const volcano& w) { EXPECT_EQ(w.erupting, 1); }},
      {"hard with grains", [] { return Generated(4, gamekind::kNormal, 1); }, 400,
       [](const volcano& w) { EXPECT_GT(Grains(w), 0); }},
      {"challenge", [] { return Generated(5, gamekind::kChallenge, 0); }, 400,
       [](const volcano& w) { EXPECT_TRUE(w.currentGoal.has_value()); }},
      {"custom with water, gas and lava",
       [] {
         auto w = customtest::Room(3, 5, 28, 30);
         for (int x = 4; x <= 12; ++x) FillCellWater(*w, x, 20, 16);
         for (int x = 18; x <= 26; ++x) FillCellGas(*w, x, 12, 16);
         for (int x = 18; x <= 26; ++x) SetCellLava(*w, x, 16, 255);
         for (int item : {0, 1, 8, 20}) w->items[static_cast<size_t>(item)] = 1;
         return w;
       },
       200,
       [](const volcano& w) {
         ASSERT_NE(FluidsOf(w), nullptr);
         EXPECT_GT(customtest::Total(FluidsOf(w)->water), 0);
       }},
  };
}

TEST(Snapshot, RestoredRunRepeatsTheSameTicks) {
  for (const Scenario& s : Scenarios()) {
    SCOPED_TRACE(s.name);
    TickKeys keys(0x5eed + static_cast<uint32_t>(s.warmup));
    std::unique_ptr<volcano> w = s.make();
    w->services = &keys;
    replayLength = 0;
    replayCursor = 0;
    RunTicks(*w, keys, 1, s.warmup);
    s.check(*w);

    const uint64_t atSnapshot = WorldDigest(*w);
    const WorldSnapshot snap(*w);
    EXPECT_EQ(WorldDigest(snap.World()), atSnapshot);
    const Pass first = RunTicks(*w, keys, s.warmup + 1, 400);
    EXPECT_NE(first.digests.front(), first.digests.back());

    // The first pass left the snapshot as it was.
    snap.RestoreGlobals();
    EXPECT_EQ(WorldDigest(snap.World()), atSnapshot);

    TickKeys again(0x5eed + static_cast<uint32_t>(s.warmup));
    std::unique_ptr<volcano> back = snap.Restore(again);
    EXPECT_EQ(back->services, &again);
    const Pass second = RunTicks(*back, again, s.warmup + 1, 400);
    EXPECT_EQ(first.digests, second.digests);
    EXPECT_EQ(first.replayLength, second.replayLength);
    EXPECT_EQ(first.recorded, second.recorded);

    // Restored into the world that ran on, whose objects and grids differ by now.
    TickKeys third(0x5eed + static_cast<uint32_t>(s.warmup));
    snap.RestoreInto(*w, third);
    EXPECT_EQ(WorldDigest(*w), atSnapshot);
    EXPECT_EQ(RunTicks(*w, third, s.warmup + 1, 400).digests, first.digests);
  }
}

TEST(Snapshot, PlaybackResumesAtTheSnapshotsCursor) {
  TickKeys keys(77);
  std::unique_ptr<volcano> live = Generated(9, gamekind::kNormal, 0);
  live->services = &keys;
  replayLength = 0;
  replayCursor = 0;
  const Pass recorded = RunTicks(*live, keys, 1, 900);
  ASSERT_GT(replayLength, 300);

  std::unique_ptr<volcano> w = Generated(9, gamekind::kNormal, 0);
  w->SetPlaybackMode(1);
  RunTicks(*w, keys, 1, 300);
  const WorldSnapshot snap(*w);
  const Pass first = RunTicks(*w, keys, 301, 600);
  const std::unique_ptr<volcano> back = snap.Restore(NoWorldServices());
  EXPECT_EQ(replayCursor, 300);
  const Pass second = RunTicks(*back, keys, 301, 600);
  EXPECT_EQ(first.digests, second.digests);
  EXPECT_EQ(second.digests.back(), recorded.digests.back());
}

TEST(Snapshot, CopiesOwnTheirObjectsAndWidgets) {
  // A change to a copy's parts behind pointers must not reach the original.
  std::unique_ptr<volcano> w = customtest::Room(3, 5, 28, 30);
  const int slot = w->SpawnObject(10, 10, objkind::kLitBomb, 0);
  const uint64_t before = WorldDigest(*w);
  std::unique_ptr<volcano> copy = w->Clone();
  copy->player->cellX += 1;
  copy->Object(slot)->age += 1;
  copy->seismograph->index += 1;
  copy->special->energy += 1;
  copy->info->shown[3] = 1;
  FluidsOf(*copy)->water[0] = 1;
  EXPECT_EQ(WorldDigest(*w), before);
  EXPECT_EQ(w->info->shown[3], 0);
  EXPECT_NE(WorldDigest(*copy), before);
}

}  // namespace
