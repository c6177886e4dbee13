// Shared pieces of the finished art: the palette, tileable texture helpers and the small
// shapes that several sprite families use (stones, ore nuggets, sparkles).
//
// Style: chunky pixel art lit from the upper left, a few flat shades per material rather
// than smooth gradients, and a dark warm outline (never exact black) around every figure.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/assetgen/raster.h"

namespace assetgen::art {

constexpr float kPi = 3.14159265f;

// Outline ink: dark, warm, and far enough above (8, 8, 8) that masking never eats it.
constexpr Rgb kInk{38, 26, 30};
// A softer ink for art that the game tints (it stays a neutral dark grey).
constexpr Rgb kGreyInk{62, 62, 62};

// Snaps v (0..1) to one of `levels` evenly spaced steps between lo and hi (grey values).
int Step(float v, int levels, int lo, int hi);

// Periodic value noise in [0, 1) that tiles every `period` pixels in both directions.
// cell is the feature size in pixels; period must be a multiple of cell.
float TileNoise(float x, float y, uint32_t seed, int cell, int period, int octaves = 3);

// Integer hash in [0, 1) for per-pixel speckles.
float Hash01(int x, int y, uint32_t seed);

// A lumpy stone or boulder, shaded from the upper left in three flat steps, outlined.
void Stone(Canvas& c, float cx, float cy, float rx, float ry, uint32_t seed, Rgb base);

// Ore kinds 1-6: iron, silver, gold, the 750-point ore, diamond, the 1000-point ore.
Rgb OreBase(int kind);
// One nugget or crystal of ore `kind` centred at (cx, cy) with radius r, outlined.
void Nugget(Canvas& c, int kind, float cx, float cy, float r, uint32_t seed);

// A four-pointed sparkle of radius r.
void Sparkle(Canvas& c, int cx, int cy, int r, Rgb colour);

// Copies src mirrored left to right into dst (same size).
void Mirror(const Canvas& src, Canvas& dst);

// Miner frame n (graphics numbering) painted into a fresh 40 x 40 canvas; the title picture
// reuses it.
Canvas MinerFrame(int n);

// Fills a w x h rectangle with a vertical run of colours, dithered (4 x 4 ordered) between
// neighbouring stops so the gradient stays in flat pixel-art bands.
void DitheredGradient(Canvas& c, int x, int y, int w, int h, const std::vector<Rgb>& stops);

// The 4 x 4 ordered-dither threshold at (x, y), in (0, 1).
float Bayer(int x, int y);

// Palette entry for a value t in [0, 1], dithered between neighbouring entries.
Rgb Banded(const std::vector<Rgb>& palette, float t, int x, int y);

}  // namespace assetgen::art
