// The two calls that advance a world by one 16 ms tick: the game tick (player, objects,
// creatures, goals, input) and then the terrain step (ice, grains, fluids, lava, cave-ins,
// light, the end animation).
#pragma once

class volcano;

void TickWorld(volcano& w);
void TickTerrain(volcano& w);
