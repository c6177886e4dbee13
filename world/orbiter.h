// The orbiter: an entity anchored deep in the volcano whose energy nearby explosions drain.
// It stands still; its energy is only shown (the red bar of item 10).
#pragma once
#include <cstdint>

struct special {
  float angle = 0;   // degrees
  float radius = 0;  // cells
  int32_t energy = 0;  // 16.16 fixed point; 65,536 is a full bar; may go below 0

  int Reset();
  // Pixel offsets from the anchor cell (16, 592): trunc(cos(angle) * radius * 32) and
  // trunc(sin(angle) * radius * 40), angle in degrees.
  int OffsetX() const;
  int OffsetY() const;
  // An explosion at cell (x, y) drains energy by its distance from the orbiter's cell; r is 1
  // when item 17 is owned, else 0. Returns 0.
  int Drain(int x, int y, int r);
};
