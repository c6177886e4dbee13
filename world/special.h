// The orbiter: an entity anchored deep in the volcano whose energy nearby explosions drain.
// Its drain comes with the explosions.
#pragma once
#include <cstdint>

struct special {
  float angle = 0;   // degrees
  float radius = 0;  // cells
  int32_t energy = 0;  // 16.16 fixed point; 65,536 is a full bar

  int Reset();
};
