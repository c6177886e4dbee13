#include "world/tick.h"

#include "world/volcano.h"

// The game tick is built step by step; until its steps exist a world stands still.
void TickWorld(volcano&) {}
