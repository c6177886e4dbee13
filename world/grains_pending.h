// Operations of the custom worlds that the grains and the iceruption read; they now live
// with the custom worlds.
#pragma once

#include "world/custom_world.h"  // CustomIceDivisorOpen, CustomIceDivisorBlocked
#include "world/fluids.h"        // WaterAt
