#include "world/lava_pending.h"
