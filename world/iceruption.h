// The iceruption: the end phase of a run, when ice forms below the miner and spreads through
// the whole map. Nothing here draws from the shared generator.
#pragma once

class volcano;

// Freezes rows p+33..p+42 (columns 1..30) below the miner's row p and raises `erupting`. It
// does not test `erupting`: every call freezes a band again.
int StartIceruption(volcano& w);
// One spreading step over the whole map.
int SpreadIce(volcano& w);

// What a cell holding `ice` gives each neighbour per step in normal, hard and challenge
// worlds: solid or grain-filled cells give a third (a sixth with item 16) of an open cell's.
int IceShare(int ice, bool blocked, bool item16);
// The same in custom worlds, with the volcano's divisor for the cell; a divisor of 0 or less
// gives nothing.
int CustomIceShare(int ice, int divisor);
