// Lava flow: the byte automaton on the world's sub-cell grid. Lava falls, spreads sideways by
// halves and now and then rises by chance (one shared draw per worked sub-cell, so the flow is
// part of every replay). Pouring, clearing and the cell measure live in world/lava.cpp.
#pragma once

class volcano;

// One flow pass over cell (x, y), sub-columns left to right / right to left. Border cells
// (columns 0 and 31, rows 0 and 743) never flow. Return 0.
int FlowLavaLeftToRight(volcano& w, int x, int y);
int FlowLavaRightToLeft(volcano& w, int x, int y);
// 1 when lava may occupy sub-cell (sx, sy): its cell is open, and it is not the right edge
// column beside a solid right neighbour nor the bottom edge row above a solid cell below.
int CanLavaEnter(const volcano& w, int sx, int sy);
// Exchanges the lava of two cells: their four sub-columns and the last sub-column of the cell
// to the left of each (20 sub-cells), as a cell that falls carries the lava drawn over it.
void SwapCellLava(volcano& w, int x1, int y1, int x2, int y2);
// The cell's lava measure (left three sub-columns); quiet = 0 also heats or kills the miner.
int SumCellLava(volcano& w, int x, int y, int quiet);
// 1 when the cell's measure is above 192; changes nothing.
int IsLavaDeadly(const volcano& w, int x, int y);
