// The world as text, one character per cell: what `generate --map` prints for a fresh world
// and `replay --map` for a run at a given tick (with the miner and the objects over it), so a
// layout can be studied without pictures: where the lava lies, what holds an item, where the
// fork fell.
#pragma once

class volcano;

// Cells: # rock (whatever it holds), 0-5 an ore, a an artifact in its cell, n/N a nest, g a
// gift box, b a bonus, T the treasure, % earth (u cracked, x cracked with lava in it), ~ lava
// that kills, - lava that does not (yet), : grains, . open.
char WorldMapCell(const volcano& w, int x, int y);

// Rows y0..y1 (clipped to the grid), each line led by its row number. With `objects`, also
// the miner (@) and what lies or moves over the cells: A an artifact (F the fork), C the cave
// creature, e/r creatures, B a lit bomb, R a remote bomb, H the chest, o an ore.
void PrintWorldMap(const volcano& w, int y0, int y1, bool objects);
