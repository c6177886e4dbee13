// Explosions: the blast square around a centre cell, its chain reactions, the crack warning of
// a coming blast, and the cave map's square.
#pragma once

class volcano;

// Blasts the square of radius (item 17 owned) + 1 + extra around (x, y). extra is 0 for bombs,
// chains, bursters and gas, 1 for the creature's shots, 10 for the end countdown. Returns 0.
int Explode(volcano& w, int x, int y, int extra);
// The radius of a bomb's blast: 1, or 2 while the Fork of Flames (item 17) is owned.
int BombBlastRadius(const volcano& w);
// Raises crackWarning to value over the crack-warning square (columns 1..30, rows inside the
// grid). Returns 0.
int MarkBlastWarning(volcano& w, int x, int y, int value);
// 1 when the miner (still in the run) stands in the blast square of (x, y, extra).
int IsPlayerInBlast(const volcano& w, int x, int y, int extra);
// The blast marker's gas blast around (x, y): cells holding 4 or more gas explode, and the
// square's gas is cleared. Nothing happens outside custom worlds. Returns 0.
int BlastCustomFluid(volcano& w, int x, int y);

// The cave map's square: 0 for 0, else exp(2 ln |a|) rounded as the game always computed it,
// which is not exactly a * a (3 gives 9.000000000000002). Worlds depend on these values, so
// they are a table, not a libm call. Defined for |a| <= 5, the only arguments in use; larger
// arguments give the exact square.
double SquareOf(int a);
