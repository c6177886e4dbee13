/*
 * Advances the widget's random walk: below 25 the next reading is drawn from 25 to 25 + a,
 * otherwise from 25 - a to 25, then clamped to 0..50. The new reading is stored in the next ring
 * slot, which wraps after 99, and the starting reading of -1 makes the first draw upward.
 */
#include "world/seismograph.h"

#include <cstddef>
#include <cstdint>

#include "platform/random.h"

namespace {
// 25 +/- a kept inside the generator's int range, however large the activity.
int32_t Offset(int64_t v) {
  return static_cast<int32_t>(v > INT32_MAX ? INT32_MAX : (v < INT32_MIN ? INT32_MIN : v));
}
}  // namespace

int seismograph::Update(int a) {
  if (reading < 25) {
    reading = plat::RandomInt(25, Offset(25 + static_cast<int64_t>(a)));
    if (reading > 50) reading = 50;
  } else {
    reading = plat::RandomInt(Offset(25 - static_cast<int64_t>(a)), 25);
    if (reading < 0) reading = 0;
  }
  index = (index + 1) % kRingSize;
  ring[static_cast<size_t>(index)] = reading;
  return 0;
}
