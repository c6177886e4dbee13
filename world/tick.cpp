#include "world/tick.h"

#include "world/volcano.h"

// The game tick and the terrain step are built step by step; until their steps exist a
// world stands still.
void TickWorld(volcano&) {}
void TickTerrain(volcano&) {}
