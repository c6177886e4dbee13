// One cell of the volcano's grid.
#pragma once
#include <cstdint>

struct dirt {
  int32_t light = 0;
  int32_t item = -1;  // -1 none; 0..5 ores, 24/25 nests, 26 artifact, 28 gift box, 29 bonus, 49 treasure
  int32_t stability = 1000;
  int32_t look = 0;  // appearance variant 0 or 1
  uint8_t solid = 1;
  uint8_t rock = 0;
  uint8_t blasted = 0;
  uint8_t unstable = 0;
  uint8_t lightSource = 0;
  uint8_t seen = 0;
  uint8_t fragile = 0;
  int32_t ice = 0;  // 0..65535
  int32_t itemParam = 0;
  int32_t crackWarning = 0;
  int32_t iceSettled = 0;

  // A new cell. Makes exactly one draw from the shared generator (its look), so the order
  // in which cells are created is part of every replay.
  static dirt New();
  // Solid rock, with no draw: what the grid shows outside its bounds and before generation.
  static constexpr dirt SolidRock() {
    dirt d;
    d.rock = 1;
    return d;
  }

  void MakeEmpty();
  void MakeRock();
  void Freeze();
  // Adds ice; the light follows the unclamped sum. Returns 1 when the ice overflowed.
  // Inline: the iceruption calls it four times for every icy cell of the map on every tick.
  int AddIce(int n) {
    // Ice is kept within 0..65535, so the sum fits comfortably in 32 bits for any n a caller
    // passes; widen anyway so a hostile n cannot overflow.
    const int64_t sum = static_cast<int64_t>(ice) + n;
    const int64_t glow = sum / 256;
    if (glow > light) light = static_cast<int32_t>(glow > INT32_MAX ? INT32_MAX : glow);
    if (sum > 65535) {
      ice = 65535;
      return 1;
    }
    ice = static_cast<int32_t>(sum < INT32_MIN ? INT32_MIN : sum);
    return 0;
  }
};

// Cell item codes.
namespace cellitem {
constexpr int32_t kNone = -1;
constexpr int32_t kNest = 24;
constexpr int32_t kFirstNest = 25;
constexpr int32_t kArtifact = 26;
constexpr int32_t kGiftBox = 28;
constexpr int32_t kBonus = 29;
constexpr int32_t kTreasure = 49;
// The ore whose cell, crushed by a falling block, counts towards the falling-block gift.
constexpr int32_t kGiftOre = 4;
}  // namespace cellitem
