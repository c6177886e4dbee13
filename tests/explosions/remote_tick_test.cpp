// Remote bombs through the game tick: placed by the bomb key, fired in order by Enter.
#include <gtest/gtest.h>

#include <memory>

#include "platform/random.h"
#include "support/sim_world.h"
#include "world/input.h"
#include "world/items.h"
#include "world/objects.h"
#include "world/remote_bombs.h"
#include "world/tick.h"
#include "world/volcano.h"

namespace {

constexpr int kBlastSound = 21;

struct RemoteRun {
  simworld::RecordingServices keys;
  std::unique_ptr<volcano> w;
  RemoteRun() {
    plat::SetRandomSeed(777);
    w = std::make_unique<volcano>(0, 1, item::kRemoteCharge);
    w->Generate();
    w->services = &keys;
    w->items[item::kCharge] = 1;  // bombs at all
  }
  void Tick(int n = 1) {
    for (int i = 0; i < n; ++i) {
      TickWorld(*w);
      TickTerrain(*w);
    }
  }
  void Drop() {
    keys.held = {vk::kLeftControl};
    Tick();
    keys.held.clear();
    Tick(31);  // the bomb cooldown
  }
};

}  // namespace

TEST(RemoteBombsInTheTick, PlacedUpToEightThenFiredOldestFirst) {
  RemoteRun r;
  for (int i = 0; i < 9; ++i) r.Drop();
  EXPECT_EQ(remotebomb::Count(*r.w), kRemoteBombLimit);  // the ninth is refused
  EXPECT_EQ(r.w->bombsDropped, kRemoteBombLimit);
  EXPECT_EQ(r.keys.SoundCount(kBlastSound), 0) << "remote bombs wait for the detonator";
  const obj* first = remotebomb::Placed(*r.w, 0);
  const obj* second = remotebomb::Placed(*r.w, 1);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->param, 1);
  EXPECT_EQ(second->param, 0);

  r.keys.presses[vk::kEnter] = 1;
  r.Tick();
  EXPECT_EQ(first->kind, objkind::kDetonatedBomb);
  EXPECT_EQ(remotebomb::Count(*r.w), kRemoteBombLimit - 1);
  EXPECT_EQ(second->param, 1);

  // Eight steps later it goes off, and every bomb beside it with it, off the list too. The
  // fired bomb leaves its slot only after its blast, which meets it and sets it off once more.
  r.Tick(12);
  EXPECT_EQ(r.keys.SoundCount(kBlastSound), kRemoteBombLimit + 1);
  EXPECT_EQ(remotebomb::Count(*r.w), 0);
  EXPECT_NE(r.w->player->endCause, 0) << "the miner stood on the bombs";
}

TEST(RemoteBombsInTheTick, DetonatingWithNothingPlacedDoesNothing) {
  RemoteRun r;
  r.keys.presses[vk::kEnter] = 1;
  r.Tick(20);
  EXPECT_EQ(r.keys.SoundCount(kBlastSound), 0);
  EXPECT_EQ(remotebomb::Count(*r.w), 0);
}
