// The one shared random generator of the program. Runs, replays and demos depend on its
// exact sequence, so it is plain integer arithmetic and free of SDL and libm.
#pragma once
#include <cstdint>

namespace plat {

constexpr int32_t kRandomInitialState = 0x1234;

// Seeds from the low 31 bits; 0 and 0x7fffffff fall back to the initial state.
void SetRandomSeed(int32_t seed);
// The current state, for saving and restoring around decorative draws.
int32_t RandomState();
void SetRandomState(int32_t state);

// Unit real u in [0, 1) from two updates. Exact in a double; returned as long double so that
// callers keep extended precision in their expressions.
long double RandomUnit();
// min + u * (max - min) when max > min, else max + u * (min - max).
long double RandomReal(long double min, long double max);
// Both bounds included; the product u * span is taken in double precision, then truncated.
int32_t RandomInt(int32_t min, int32_t max);

}  // namespace plat
