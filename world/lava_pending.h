// Operations the explosions call on the custom worlds' gas; they now live with the fluids.
#pragma once

#include "world/fluids.h"  // CountCellGas, ClearCellGas
