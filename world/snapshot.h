// A snapshot of a run in progress: the world with everything it owns, and the globals its tick
// reads and writes besides the world (the shared generator's state, the replay buffer's
// cursor and length). Restoring it and ticking with the same input gives the same run, digest
// for digest, which is what looking ahead needs.
//
// The replay buffer's entries need no copy: a live tick writes only the entry at the length,
// which a restore moves back, and nothing reads the buffer past its length.
#pragma once
#include <cstdint>
#include <memory>

#include "world/services.h"

class volcano;

class WorldSnapshot {
 public:
  // The world as it stands and the globals as they are now.
  explicit WorldSnapshot(const volcano& w);
  ~WorldSnapshot();
  WorldSnapshot(WorldSnapshot&&) noexcept;
  WorldSnapshot& operator=(WorldSnapshot&&) noexcept;

  // Sets the globals back to the snapshot's and gives a fresh copy of its world, which asks
  // `services` for keys and sounds (NoWorldServices() for one that reaches no program).
  std::unique_ptr<volcano> Restore(WorldServices& services) const;
  // The same into a world the caller keeps, reusing its storage: cheaper when one snapshot is
  // restored again and again.
  void RestoreInto(volcano& w, WorldServices& services) const;
  // Sets only the globals back (the caller holds a copy of the world already).
  void RestoreGlobals() const;
  const volcano& World() const { return *world_; }

 private:
  std::unique_ptr<volcano> world_;
  int32_t randomState_ = 0;
  int32_t replayLength_ = 0;
  int32_t replayCursor_ = 0;
};
