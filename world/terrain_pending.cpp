#include "world/terrain_pending.h"

#include "world/volcano.h"

#define MZ_PENDING __attribute__((weak))

MZ_PENDING int StepFluids(volcano&, int, int) { return 0; }
MZ_PENDING int SeedCellGasTop(volcano&, int, int) { return 0; }
