#include "world/dirt.h"

#include "platform/random.h"

dirt dirt::New() {
  dirt d;
  d.look = plat::RandomReal(0, 1) < 0.5L ? 1 : 0;
  return d;
}

void dirt::MakeEmpty() {
  item = cellitem::kNone;
  stability = 1000;
  solid = 0;
  rock = 0;
  unstable = 0;
}

void dirt::MakeRock() {
  stability = 1000;
  unstable = 0;
  item = cellitem::kNone;
  solid = 1;
  rock = 1;
}

void dirt::Freeze() { ice = 65535; }

int dirt::AddIce(int n) {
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
