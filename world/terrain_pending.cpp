#include "world/terrain_pending.h"
