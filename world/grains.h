// Falling grains of hard-mode and custom worlds: loose material in the sub-cell grid `grains`
// that falls, slides, piles up and melts into lava. The grain step draws nothing from the
// shared generator.
#pragma once

class volcano;

// Whether a grain may not occupy sub-cell (sx, sy): 1 blocked, 0 free. Every sub-cell outside
// the grid is blocked.
int IsGrainBlocked(const volcano& w, int sx, int sy);
// One step of the grain automaton (on even ticks only), in the rows around the miner.
int StepGrains(volcano& w);
// Every grain of cell (x, y) becomes lava.
int MeltCellGrains(volcano& w, int x, int y);
// Every grain of cell (x, y) lying in lava above 4 becomes lava; each melt clears the item.
int MeltGrainsInLava(volcano& w, int x, int y);
// Whether cell (x, y) counts as filled with grains: more than 12 of its 16 sub-cells occupied,
// in hard-mode and custom worlds only.
int IsCellGrainFilled(const volcano& w, int x, int y);
