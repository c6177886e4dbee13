#include "world/lava_pending.h"

#include "world/volcano.h"

#define MZ_PENDING __attribute__((weak))

MZ_PENDING int CountCellGas(const volcano&, int, int) { return 0; }
MZ_PENDING int ClearCellGas(volcano&, int, int) { return 0; }
