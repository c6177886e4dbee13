#include "world/miner_pending.h"
