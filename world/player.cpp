#include "world/player.h"

#include "platform/random.h"

player::player() : idlePose(plat::RandomInt(0, 2)) {}
