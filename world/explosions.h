// Explosions. So far: the square that the cave map of world generation uses.
#pragma once

// The cave map's square: 0 for 0, else exp(2 ln |a|) rounded as the game always computed it,
// which is not exactly a * a (3 gives 9.000000000000002). Worlds depend on these values, so
// they are a table, not a libm call. Defined for |a| <= 5, the only arguments in use; larger
// arguments give the exact square.
double SquareOf(int a);
