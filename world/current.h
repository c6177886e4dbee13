// The world being played, shown or replayed. It is replaced when a game starts, when a
// replay or demo loads and when the title replay restarts. The simulation itself never reads
// this: each world holds everything its run needs.
#pragma once
#include <memory>

#include "world/volcano.h"

extern std::unique_ptr<volcano> world;
