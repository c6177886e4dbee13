// The terrain step: what the ground does each tick (ice, grains, fluids, lava, cave-ins,
// crack warnings, seen cells, light, the crater cone, item release) on the cells in view.
#pragma once
#include "world/tick.h"

class volcano;

// The view window of the camera: columns x0..x1 and rows y0..y1, both inclusive, not clipped.
struct ViewWindow {
  int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
};
ViewWindow ViewWindowAt(int camX, int camY);
// The cells the terrain step works this tick: the camera's window about the miner, clipped to
// the grid. Cracks outside it do not cave in and items stay in their cells; lava runs in the
// window's rows only, but across every column; objects move everywhere.
ViewWindow TerrainWindow(const volcano& w);

// A cave-in of cell (x, y): the block falls to rest within this call, carrying objects and the
// miner with it. Returns 0.
int CollapseCell(volcano& w, int x, int y);
// The new light of cell (x, y) for y >= 1. Reads only.
int UpdateCellLight(const volcano& w, int x, int y);
// 1 when a seen open cell lies in the 3 x 3 block about (x, y); 0 at once at the walls and on
// row 0. Reads only.
int HasSeenOpenNeighbour(const volcano& w, int x, int y);
// The terrain step's seen flag and light of cell (x, y): an unseen cell becomes seen when its
// light is above seenAbove or HasSeenOpenNeighbour says so; then, below row 0, the light
// becomes UpdateCellLight's.
void SeeAndLightCell(volcano& w, int x, int y, int seenAbove);
