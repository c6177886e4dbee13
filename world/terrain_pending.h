// The custom worlds' fluid operations the terrain step calls, which come with the custom
// volcano fluids later. Their bodies here are weak do-nothing stand-ins: the real definitions
// replace them at link time.
#pragma once

#include "world/miner_pending.h"  // WaterAtCell, GasAtCell

class volcano;

int StepFluids(volcano& w, int topRow, int bottomRow);
int SeedCellGasTop(volcano& w, int x, int y);
