// The seismograph widget: a ring of readings that the game tick advances as a random walk.
// Its update and drawing come with the game tick and the HUD.
#pragma once
#include <array>
#include <cstdint>

struct seismograph {
  static constexpr int kRingSize = 99;
  std::array<int32_t, kRingSize> ring;  // -1 marks an empty entry
  int32_t index = 0;     // newest reading in ring
  int32_t reading = -1;  // current reading, 0..50 after the first update

  seismograph() { ring.fill(-1); }
};
