/*
 * Captures a cloned world together with the generator state and the replay length and cursor.
 * Restoring sets those globals first, then copies the world and points the copy's services at the
 * caller's.
 */
#include "world/snapshot.h"

#include "platform/random.h"
#include "world/replay_input.h"
#include "world/volcano.h"

WorldSnapshot::WorldSnapshot(const volcano& w)
    : world_(w.Clone()),
      randomState_(plat::RandomState()),
      replayLength_(replayLength),
      replayCursor_(replayCursor) {}

WorldSnapshot::~WorldSnapshot() = default;
WorldSnapshot::WorldSnapshot(WorldSnapshot&&) noexcept = default;
WorldSnapshot& WorldSnapshot::operator=(WorldSnapshot&&) noexcept = default;

std::unique_ptr<volcano> WorldSnapshot::Restore(WorldServices& services) const {
  RestoreGlobals();
  // The stored world is cloned again, so one snapshot can be restored any number of times.
  std::unique_ptr<volcano> w = world_->Clone();
  w->services = &services;
  return w;
}

void WorldSnapshot::RestoreInto(volcano& w, WorldServices& services) const {
  RestoreGlobals();
  w.CopyFrom(*world_);
  w.services = &services;
}

void WorldSnapshot::RestoreGlobals() const {
  plat::SetRandomState(randomState_);
  replayLength = replayLength_;
  replayCursor = replayCursor_;
}
