/*
 * Holds one file-scope state, advanced only by NextState. Every RandomUnit call, and so every
 * RandomReal and RandomInt call, takes exactly two steps, so saving RandomState and restoring it
 * replays the same draws. SetRandomSeed keeps the state within 1..0x7ffffffe; SetRandomState
 * stores its argument as given.
 */
#include "platform/random.h"

namespace plat {
namespace {

int32_t state = kRandomInitialState;

int32_t NextState() {
  // Park-Miller "minimal standard" step with Schrage's decomposition, in signed 32 bits.
  int32_t s = (state % 44488) * 48271 - (state / 44488) * 3399;
  // The difference can be negative; adding 2^31 - 1 brings it back into the positive range.
  if (s < 0) s += 0x7fffffff;
  state = s;
  return s;
}

}  // namespace

void SetRandomSeed(int32_t seed) {
  int32_t s = seed & 0x7fffffff;
  state = (s == 0 || s == 0x7fffffff) ? kRandomInitialState : s;
}

int32_t RandomState() { return state; }
void SetRandomState(int32_t s) { state = s; }

long double RandomUnit() {
  const int64_t s1 = NextState();
  const int64_t s2 = NextState();
  // ((s1 & 0x1FFFFFFC) + (s2 & 0x1FFFFFF8) / 2^27) / 2^29 == N / 2^53, N < 2^53: exact.
  const int64_t n = ((s1 & 0x1FFFFFFC) << 24) + ((s2 & 0x1FFFFFF8) >> 3);
  return static_cast<long double>(static_cast<double>(n) / 9007199254740992.0);
}

long double RandomReal(long double min, long double max) {
  const long double u = RandomUnit();
  if (max > min) return min + u * (max - min);
  return max + u * (min - max);
}

int32_t RandomInt(int32_t min, int32_t max) {
  const double u = static_cast<double>(RandomUnit());
  if (max > min) {
    // Taken in 64 bits, so the full int32 range (span 2^32) cannot overflow. For min 1 and max 6:
    // span 6, u * 6 truncates to 0..5, giving 1..6.
    const double span = static_cast<double>(static_cast<int64_t>(max) - min + 1);
    return static_cast<int32_t>(min + static_cast<int64_t>(u * span));
  }
  // Reversed bounds count up from max: min 6 and max 1 give span 6 and results 1..6. Equal bounds
  // give span 1 and always return max.
  const double span = static_cast<double>(1 - (static_cast<int64_t>(max) - min));
  return static_cast<int32_t>(max + static_cast<int64_t>(u * span));
}

}  // namespace plat
