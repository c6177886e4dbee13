// The custom worlds' fluid operations the terrain step calls; they now live with the fluids.
#pragma once

#include "world/fluids.h"  // StepFluids, SeedCellGasTop
#include "world/miner_pending.h"  // WaterAtCell, GasAtCell
