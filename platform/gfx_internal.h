// Renderer internals shared by the gfx and text sources (not for game code).
//
// Conventions of the software renderer (fixed here so golden images stay bit-exact):
// - A destination pixel is covered when its centre (px + 0.5, py + 0.5), mapped back through
//   the inverse matrix, lands inside [0, w) x [0, h) of the local shape. The mapped position
//   is held in 16.16 fixed point, so the span test is exact integer arithmetic.
// - Bilinear sampling reads at (u - 0.5, v - 0.5) with 8-bit weights, clamped to the edge,
//   on straight (not premultiplied) ARGB: the two rows are blended horizontally, then the
//   results vertically, each step rounded to 8 bits. At scale 1, rotation 0 and whole-pixel
//   placement that is exactly the texel, so the copy and separable paths equal the general
//   one (a test holds them to it).
// - FillRect and FillEllipse: the local rectangle spans [min(0, w), max(0, w)) and the same
//   for h, so negative sizes reach left and up; an ellipse takes the pixels whose mapped
//   centre lies strictly inside it.
// - TileImageOverClip does not filter: each pixel takes the texel under its centre.
// - Lines: ends truncated toward zero, both end pixels drawn, the minor coordinate of each
//   step rounded half up (a Bresenham walk from the first end); one pixel wide at any scale.
// - Colour is clamped to 0..255 when used; tint = texel * colour / 255 rounded.
// - Alpha weights are integers 0..256: texel alpha a8 -> a8 + (a8 >> 7), times the global
//   alpha round(alpha * 256), >> 8. Blend 3: (S * w + D * (256 - w) + 128) >> 8. Blend 4:
//   D + (S * w + 128) >> 8, saturated. Blend 1: S where w >= 128. Blend 2 ignores alpha.
//   Blend 5 multiplies (D * S / 255 rounded) weighted by the texel alpha only, so a
//   transparent texel leaves the destination alone and the global alpha plays no part.
// - Angles are reduced mod 360 and multiples of 90 give exact 0 / +-1.
// - Written back-buffer pixels always carry alpha 0xFF.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/gfx.h"

namespace plat::gfx {

struct Matrix {
  double ix = 1, iy = 0, jx = 0, jy = 1;
};

// The whole drawing state as set (colour unclamped, blend mode as given).
struct DrawState {
  int r = 255, g = 255, b = 255;
  float alpha = 1;
  int blend = 1;
  float rotation = 0;
  float scaleX = 1, scaleY = 1;
  int clipX = 0, clipY = 0, clipW = kScreenWidth, clipH = kScreenHeight;
  Matrix matrix;  // follows rotation and scale
};
const DrawState& State();

// Exact sine and cosine for multiples of 90 degrees.
void SinCosDegrees(double degrees, double& s, double& c);
Matrix MakeMatrix(double degrees, double sx, double sy);

// The clip rectangle intersected with the screen; false when nothing is left.
bool EffectiveClip(int& x0, int& y0, int& x1, int& y1);

// Draws w x h straight-alpha pixels through the full draw state with the given handle:
// what DrawImageFrame does, without touching an Image. Glyphs go through this or through
// DrawImageFrame with the glyph image's handle set.
void DrawPixels(const uint32_t* pixels, int w, int h, double x, double y, double hx, double hy);

// The masking rule: exact black becomes alpha 0 and takes the integer mean of its non-black
// 8-neighbours inside the picture; everything else becomes opaque. in and out may not overlap.
void MaskPixels(const uint32_t* in, int w, int h, uint32_t* out);

// FNV-1a 64 over a rectangle of the back buffer (tests and tools).
uint64_t HashBackBuffer(int x, int y, int w, int h);

// Sees every DrawString before it draws, with the draw state current; returning false skips
// the string. Lets a test measure what lies under each text of a rendered screen. None by
// default; an empty function removes it.
using TextDrawHook = std::function<bool(const std::string& text, float x, float y)>;
void SetTextDrawHook(TextDrawHook hook);

// The three image paths, exposed so a test can hold the fast ones against the general one.
enum class ImagePath { Auto, General };
void SetImagePathForTesting(ImagePath path);

}  // namespace plat::gfx
