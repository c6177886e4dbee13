#include "world/grains_pending.h"
