// Operations of the custom worlds that the game tick calls; they now live with the custom
// worlds and their fluids.
#pragma once

#include "world/custom_world.h"  // SetCustomPlayerLight, CustomIceruptionDepth
#include "world/fluids.h"        // WaterAtCell, GasAtCell
