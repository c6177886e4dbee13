#include "world/grains_pending.h"

#include "world/volcano.h"

#define MZ_PENDING __attribute__((weak))

MZ_PENDING int WaterAt(const volcano&, int, int) { return 0; }
// The defaults of a custom volcano file.
MZ_PENDING int CustomIceDivisorOpen(const volcano&) { return 48; }
MZ_PENDING int CustomIceDivisorBlocked(const volcano&) { return 192; }
