#include "world/tick.h"

#include "world/volcano.h"

// The terrain step is built step by step; until its steps exist the terrain stands still.
void TickTerrain(volcano&) {}
