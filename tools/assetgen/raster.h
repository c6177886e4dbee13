// A small raster toolkit for the generated art: a canvas whose pixels are either opaque or
// transparent (the game's pictures carry no alpha), hard-edged shapes, gradients, seamless
// noise, outlines and TrueType lettering.
//
// Transparent pixels are written as exact black, which the game masks out; every opaque
// pixel is kept at least (8, 8, 8) bright so no visible pixel is ever masked by accident.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace assetgen {

struct Rgb {
  int r = 0, g = 0, b = 0;
};
Rgb Mix(Rgb a, Rgb b, float t);  // t = 0 gives a
Rgb Scale(Rgb c, float k);
Rgb Grey(int v);

// Deterministic generator for art, sound and music (never the game's own generator).
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
  uint64_t Next();
  float Unit();                  // [0, 1)
  float Range(float lo, float hi);
  int Int(int lo, int hi);       // inclusive
 private:
  uint64_t state_;
};

// Smooth value noise in [0, 1), seamless when period > 0 (the lattice wraps every period units).
float ValueNoise(float x, float y, uint32_t seed, int period = 0);
// Several octaves of ValueNoise; stays seamless over period (a power of two is best).
float FractalNoise(float x, float y, uint32_t seed, int octaves, int period = 0);

struct Pt {
  float x, y;
};

class Canvas {
 public:
  Canvas(int width, int height);
  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  bool Opaque(int x, int y) const;
  Rgb Get(int x, int y) const;
  void Set(int x, int y, Rgb c);
  void Erase(int x, int y);
  // Paints c over the pixel with weight a; a transparent pixel turns opaque only when a >= 0.5,
  // so shape edges stay hard against the mask.
  void Blend(int x, int y, Rgb c, float a);
  void Add(int x, int y, Rgb c);  // brightens an opaque pixel

  void Fill(Rgb c);
  void FillRect(int x, int y, int w, int h, Rgb c);
  void FillEllipse(float cx, float cy, float rx, float ry, Rgb c);
  void FillCircle(float cx, float cy, float r, Rgb c) { FillEllipse(cx, cy, r, r, c); }
  void FillRing(float cx, float cy, float rInner, float rOuter, Rgb c);
  void FillPolygon(const std::vector<Pt>& points, Rgb c);
  void Line(float x0, float y0, float x1, float y1, float width, Rgb c);
  void FrameRect(int x, int y, int w, int h, int thickness, Rgb c);
  // Vertical gradient over a rectangle (top colour to bottom colour).
  void VerticalGradient(int x, int y, int w, int h, Rgb top, Rgb bottom);
  // Radial gradient painted only where it is at least 8 bright (for additive glows).
  void RadialGlow(float cx, float cy, float radius, Rgb centre, float falloff = 2.0f);

  // Calls f on every opaque pixel and stores its result.
  void Shade(const std::function<Rgb(int x, int y, Rgb old)>& f);
  // Multiplies opaque pixels by noise in [1 - amount, 1 + amount].
  void Grain(float amount, uint32_t seed, float cellSize = 3.0f);
  // Lights the upper-left edges and darkens the lower-right ones of every opaque shape.
  void Bevel(int depth, float light, float dark);
  // Transparent pixels next to opaque ones (4-neighbours) become c.
  void Outline(Rgb c);
  // Copies src's opaque pixels at (x, y), scaled by an integer factor (nearest).
  void Paste(const Canvas& src, int x, int y, int scale = 1);
  void FlipX();

  // 0xAARRGGBB rows, top first: transparent -> 0xFF000000, opaque -> at least (8, 8, 8).
  std::vector<uint32_t> ToArgb() const;

 private:
  int width_, height_;
  std::vector<Rgb> rgb_;
  std::vector<uint8_t> opaque_;
};

// TrueType lettering with the Liberation fonts (regular or bold italic).
enum class Face { kRegular, kBold, kBoldItalic };
int TextWidth(const std::string& text, int pixelSize, Face face);
// Draws text with its top-left at (x, y); anti-aliased over opaque pixels, hard-edged over
// transparent ones.
void DrawText(Canvas& canvas, const std::string& text, int x, int y, int pixelSize, Face face, Rgb c);
void DrawTextCentred(Canvas& canvas, const std::string& text, int cx, int y, int pixelSize, Face face,
                     Rgb c);

}  // namespace assetgen
