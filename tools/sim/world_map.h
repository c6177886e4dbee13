// The world as text, one character per cell: what `generate --map` prints for a fresh world
// and `replay --map` for a run at a given tick (with the miner and the objects over it), so a
// layout can be studied without pictures: where the lava lies, what holds an item, where the
// fork fell.
#pragma once

class volcano;

// Cells: # rock (whatever ore it holds; m/M a nest in rock), 0-5 an ore, a an artifact in its
// cell, n/N a nest (N the first of its vein, whose creature is a red one), g a gift box, b a
// bonus, T the treasure, % earth (X with lava in it, u cracked, x cracked with lava in it),
// ~ lava that kills, - lava that does not (yet), : grains, . open.
// Earth holds lava where a pool beside or below it has seeped into its edge: digging it lets
// that lava out, and the pool after it.
char WorldMapCell(const volcano& w, int x, int y);

// Rows y0..y1 (clipped to the grid), each line led by its row number. With `objects`, also
// the miner (@) and what lies or moves over the cells: A an artifact (F the fork), C the cave
// creature, e/r creatures, B a lit bomb, R a remote bomb, H the chest, o an ore.
void PrintWorldMap(const volcano& w, int y0, int y1, bool objects);

// How much lava a cell holds, as one character: '.' none, then the sum of its 16 sub-cells
// in steps of 64 as 0-9 and A-Y, Z from 2304 on (a full cell holds up to 4080). A cell
// around 3 (192) and more kills the miner in it. Rock and earth without lava print # and %,
// or + for earth beside an open cell of running lava: dig it, and that lava comes in.
char LavaAmountCell(const volcano& w, int x, int y);
// Rows y0..y1 of LavaAmountCell, each line led by its row number.
void PrintLavaMap(const volcano& w, int y0, int y1);
