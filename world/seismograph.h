// The seismograph widget: a ring of readings that the game tick advances as a random walk.
// Its drawing comes with the HUD.
#pragma once
#include <array>
#include <cstdint>

struct seismograph {
  static constexpr int kRingSize = 99;
  std::array<int32_t, kRingSize> ring;  // -1 marks an empty entry
  int32_t index = 0;     // newest reading in ring
  int32_t reading = -1;  // current reading, 0..50 after the first update

  seismograph() { ring.fill(-1); }

  // One step of the walk with activity a: one RandomInt, the reading jumps across the centre.
  int Update(int a);
};
