/*
 * Provides colour arithmetic, a seeded random generator, tileable value noise, a Canvas that keeps
 * an RGB value and an opaque flag per pixel, and FreeType text. Drawing calls clip to the canvas
 * and mark pixels opaque through Set. Effects such as Grain, Bevel and Outline act only on or
 * around opaque pixels, and ToArgb flattens the result with transparent pixels as black. Fonts
 * load lazily into one process-wide cache, guarded by a mutex held for each whole text layout.
 */
#include "tools/assetgen/raster.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>

#ifndef MZ_FONT_DIR
#define MZ_FONT_DIR "/usr/share/fonts/truetype/liberation2"
#endif

namespace assetgen {

namespace {

int Clamp255(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

// Mixes the coordinates and seed into 32 bits; the same inputs always give the same value, which
// keeps the noise repeatable.
uint32_t Hash(int x, int y, uint32_t seed) {
  uint32_t h = seed * 0x9E3779B1u ^ static_cast<uint32_t>(x) * 0x85EBCA6Bu ^
               static_cast<uint32_t>(y) * 0xC2B2AE35u;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return h;
}

// Smoothstep: 0 maps to 0, 0.5 to 0.5 and 1 to 1, with zero slope at both ends so noise cells join
// without creases.
float Smooth(float t) { return t * t * (3 - 2 * t); }

// Keeps indices in [0, period) even for negatives: -1 with period 4 gives 3 where % alone gives
// -1. A period of zero or less turns wrapping off.
int Wrap(int v, int period) {
  if (period <= 0) return v;
  v %= period;
  return v < 0 ? v + period : v;
}

}  // namespace

Rgb Mix(Rgb a, Rgb b, float t) {
  return {static_cast<int>(std::lround(a.r + (b.r - a.r) * t)),
          static_cast<int>(std::lround(a.g + (b.g - a.g) * t)),
          static_cast<int>(std::lround(a.b + (b.b - a.b) * t))};
}

Rgb Scale(Rgb c, float k) {
  return {Clamp255(static_cast<int>(std::lround(c.r * k))), Clamp255(static_cast<int>(std::lround(c.g * k))),
          Clamp255(static_cast<int>(std::lround(c.b * k)))};
}

Rgb Grey(int v) { return {v, v, v}; }

uint64_t Rng::Next() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Uses the top 24 bits, which a float holds exactly, giving values in [0, 1) that never reach 1.
float Rng::Unit() { return static_cast<float>(Next() >> 40) / static_cast<float>(1u << 24); }
float Rng::Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
// Both ends are included, so Int(-2, 2) yields one of five values; hi must not be below lo.
int Rng::Int(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo + 1)); }

// Hashes the four lattice corners around (x, y) to values in [0, 1) and blends them with
// smoothstep weights. With a positive period the lattice wraps, so the pattern tiles every period
// units.
float ValueNoise(float x, float y, uint32_t seed, int period) {
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = Smooth(x - x0), fy = Smooth(y - y0);
  auto v = [&](int ix, int iy) {
    return static_cast<float>(Hash(Wrap(ix, period), Wrap(iy, period), seed) >> 8) / 16777216.0f;
  };
  const float a = v(x0, y0), b = v(x0 + 1, y0), c = v(x0, y0 + 1), d = v(x0 + 1, y0 + 1);
  return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
}

float FractalNoise(float x, float y, uint32_t seed, int octaves, int period) {
  float sum = 0, weight = 0, amp = 1, freq = 1;
  for (int o = 0; o < octaves; ++o) {
    // Each octave doubles the frequency, halves the weight and takes its own seed; its period
    // scales with the frequency, so every octave tiles at the same overall size.
    sum += amp * ValueNoise(x * freq, y * freq, seed + 101u * o, period > 0 ? period * static_cast<int>(freq) : 0);
    weight += amp;
    amp *= 0.5f;
    freq *= 2;
  }
  // Dividing by the summed weights keeps the result in [0, 1); two octaves weigh 1 + 0.5 = 1.5.
  return sum / weight;
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), rgb_(static_cast<size_t>(width) * height), opaque_(rgb_.size(), 0) {}

bool Canvas::Opaque(int x, int y) const { return Inside(x, y) && opaque_[y * width_ + x]; }

Rgb Canvas::Get(int x, int y) const { return Inside(x, y) ? rgb_[y * width_ + x] : Rgb{}; }

void Canvas::Set(int x, int y, Rgb c) {
  if (!Inside(x, y)) return;
  rgb_[y * width_ + x] = {Clamp255(c.r), Clamp255(c.g), Clamp255(c.b)};
  opaque_[y * width_ + x] = 1;
}

void Canvas::Erase(int x, int y) {
  if (!Inside(x, y)) return;
  rgb_[y * width_ + x] = {};
  opaque_[y * width_ + x] = 0;
}

// Over a transparent pixel there is nothing to mix with, so coverage of at least one half paints
// the colour outright and less leaves the pixel empty. Over an opaque pixel the colour is mixed in
// by a, capped at 1.
void Canvas::Blend(int x, int y, Rgb c, float a) {
  if (!Inside(x, y) || a <= 0) return;
  if (!Opaque(x, y)) {
    if (a >= 0.5f) Set(x, y, c);
    return;
  }
  Set(x, y, Mix(Get(x, y), c, std::min(a, 1.0f)));
}

void Canvas::Add(int x, int y, Rgb c) {
  if (!Opaque(x, y)) return;
  Rgb o = Get(x, y);
  Set(x, y, {o.r + c.r, o.g + c.g, o.b + c.b});
}

void Canvas::Fill(Rgb c) { FillRect(0, 0, width_, height_, c); }

void Canvas::FillRect(int x, int y, int w, int h, Rgb c) {
  for (int j = std::max(0, y); j < std::min(height_, y + h); ++j)
    for (int i = std::max(0, x); i < std::min(width_, x + w); ++i) Set(i, j, c);
}

void Canvas::FillEllipse(float cx, float cy, float rx, float ry, Rgb c) {
  if (rx <= 0 || ry <= 0) return;
  for (int j = static_cast<int>(std::floor(cy - ry)); j <= static_cast<int>(std::ceil(cy + ry)); ++j)
    for (int i = static_cast<int>(std::floor(cx - rx)); i <= static_cast<int>(std::ceil(cx + rx)); ++i) {
      const float dx = (i + 0.5f - cx) / rx, dy = (j + 0.5f - cy) / ry;
      if (dx * dx + dy * dy <= 1.0f) Set(i, j, c);
    }
}

void Canvas::FillRing(float cx, float cy, float rInner, float rOuter, Rgb c) {
  for (int j = static_cast<int>(std::floor(cy - rOuter)); j <= static_cast<int>(std::ceil(cy + rOuter)); ++j)
    for (int i = static_cast<int>(std::floor(cx - rOuter)); i <= static_cast<int>(std::ceil(cx + rOuter)); ++i) {
      const float dx = i + 0.5f - cx, dy = j + 0.5f - cy;
      const float d = std::sqrt(dx * dx + dy * dy);
      if (d >= rInner && d <= rOuter) Set(i, j, c);
    }
}

// Tests pixel centres within the bounding box by the even-odd rule; fewer than three points draw
// nothing.
void Canvas::FillPolygon(const std::vector<Pt>& points, Rgb c) {
  if (points.size() < 3) return;
  float minY = points[0].y, maxY = points[0].y, minX = points[0].x, maxX = points[0].x;
  for (const Pt& p : points) {
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
  }
  for (int j = static_cast<int>(std::floor(minY)); j <= static_cast<int>(std::ceil(maxY)); ++j)
    for (int i = static_cast<int>(std::floor(minX)); i <= static_cast<int>(std::ceil(maxX)); ++i) {
      const float px = i + 0.5f, py = j + 0.5f;
      bool in = false;
      // b trails a and starts at the last vertex, so the closing edge is tested too.
      for (size_t a = 0, b = points.size() - 1; a < points.size(); b = a++) {
        const Pt& p = points[a];
        const Pt& q = points[b];
        // An edge counts only if it straddles the centre's row, which also keeps horizontal edges
        // out of the division.
        if ((p.y > py) != (q.y > py) && px < (q.x - p.x) * (py - p.y) / (q.y - p.y) + p.x) in = !in;
      }
      if (in) Set(i, j, c);
    }
}

// Fills pixels whose centres lie within half the width of the segment, giving round ends. Widths
// under 1 still draw a one-pixel line, and a zero-length segment becomes a dot.
void Canvas::Line(float x0, float y0, float x1, float y1, float width, Rgb c) {
  const float r = std::max(width * 0.5f, 0.5f);
  const float dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
  for (int j = static_cast<int>(std::floor(std::min(y0, y1) - r)); j <= static_cast<int>(std::ceil(std::max(y0, y1) + r)); ++j)
    for (int i = static_cast<int>(std::floor(std::min(x0, x1) - r)); i <= static_cast<int>(std::ceil(std::max(x0, x1) + r)); ++i) {
      const float px = i + 0.5f - x0, py = j + 0.5f - y0;
      float t = len2 > 0 ? (px * dx + py * dy) / len2 : 0;
      t = std::clamp(t, 0.0f, 1.0f);
      const float ex = px - t * dx, ey = py - t * dy;
      if (ex * ex + ey * ey <= r * r) Set(i, j, c);
    }
}

void Canvas::FrameRect(int x, int y, int w, int h, int t, Rgb c) {
  FillRect(x, y, w, t, c);
  FillRect(x, y + h - t, w, t, c);
  FillRect(x, y, t, h, c);
  FillRect(x + w - t, y, t, h, c);
}

void Canvas::VerticalGradient(int x, int y, int w, int h, Rgb top, Rgb bottom) {
  // Row j gets the mix at j/(h-1), so the first row is exactly top and the last exactly bottom.
  for (int j = 0; j < h; ++j) FillRect(x, y + j, w, 1, Mix(top, bottom, h > 1 ? static_cast<float>(j) / (h - 1) : 0));
}

// Brightness falls as (1 - d)^falloff, with d the distance over radius, so halfway out with
// falloff 2 gives a quarter. Results below 8 in every channel are skipped, and over opaque pixels
// the brighter value per channel is kept, so the glow never darkens.
void Canvas::RadialGlow(float cx, float cy, float radius, Rgb centre, float falloff) {
  for (int j = 0; j < height_; ++j)
    for (int i = 0; i < width_; ++i) {
      const float dx = i + 0.5f - cx, dy = j + 0.5f - cy;
      const float d = std::sqrt(dx * dx + dy * dy) / radius;
      if (d >= 1) continue;
      const float k = std::pow(1 - d, falloff);
      Rgb c = Scale(centre, k);
      if (std::max({c.r, c.g, c.b}) < 8) continue;
      if (Opaque(i, j)) {
        Rgb o = Get(i, j);
        Set(i, j, {std::max(o.r, c.r), std::max(o.g, c.g), std::max(o.b, c.b)});
      } else {
        Set(i, j, c);
      }
    }
}

void Canvas::Shade(const std::function<Rgb(int, int, Rgb)>& f) {
  for (int j = 0; j < height_; ++j)
    for (int i = 0; i < width_; ++i)
      if (opaque_[j * width_ + i]) Set(i, j, f(i, j, rgb_[j * width_ + i]));
}

// Noise n in [0, 1) becomes a factor between 1 - amount and 1 + amount.
void Canvas::Grain(float amount, uint32_t seed, float cellSize) {
  Shade([&](int x, int y, Rgb o) {
    const float n = FractalNoise(x / cellSize, y / cellSize, seed, 2);
    return Scale(o, 1 + amount * (2 * n - 1));
  });
}

// Looks for the nearest transparent neighbour up to depth pixels away, checking left and up before
// right and down at each distance. Near edges scale by light or dark at full weight and farther
// ones less: depth 3 gives weights 1, 2/3 and 1/3.
void Canvas::Bevel(int depth, float light, float dark) {
  std::vector<uint8_t> src = opaque_;
  auto solid = [&](int x, int y) { return Inside(x, y) && src[y * width_ + x]; };
  for (int j = 0; j < height_; ++j)
    for (int i = 0; i < width_; ++i) {
      if (!src[j * width_ + i]) continue;
      for (int d = 1; d <= depth; ++d) {
        const float w = 1.0f - static_cast<float>(d - 1) / depth;
        if (!solid(i - d, j) || !solid(i, j - d)) {
          Set(i, j, Scale(Get(i, j), 1 + (light - 1) * w));
          break;
        }
        if (!solid(i + d, j) || !solid(i, j + d)) {
          Set(i, j, Scale(Get(i, j), 1 + (dark - 1) * w));
          break;
        }
      }
    }
}

void Canvas::Outline(Rgb c) {
  // Works from a copy of the mask, so pixels outlined in this pass do not count as solid and widen
  // the outline.
  std::vector<uint8_t> src = opaque_;
  auto solid = [&](int x, int y) { return Inside(x, y) && src[y * width_ + x]; };
  for (int j = 0; j < height_; ++j)
    for (int i = 0; i < width_; ++i)
      if (!src[j * width_ + i] && (solid(i - 1, j) || solid(i + 1, j) || solid(i, j - 1) || solid(i, j + 1)))
        Set(i, j, c);
}

// Nearest-neighbour enlargement by an integer scale of at least 1; transparent source pixels leave
// the destination as it was.
void Canvas::Paste(const Canvas& src, int x, int y, int scale) {
  for (int j = 0; j < src.Height() * scale; ++j)
    for (int i = 0; i < src.Width() * scale; ++i)
      if (src.Opaque(i / scale, j / scale)) Set(x + i, y + j, src.Get(i / scale, j / scale));
}

void Canvas::FlipX() {
  for (int j = 0; j < height_; ++j) {
    std::reverse(rgb_.begin() + j * width_, rgb_.begin() + (j + 1) * width_);
    std::reverse(opaque_.begin() + j * width_, opaque_.begin() + (j + 1) * width_);
  }
}

// Transparent pixels come out as opaque black. An opaque pixel whose channels are all below 8 is
// raised to at least 8 each, which keeps it distinct from that black.
std::vector<uint32_t> Canvas::ToArgb() const {
  std::vector<uint32_t> out(rgb_.size(), 0xFF000000u);
  for (size_t k = 0; k < rgb_.size(); ++k) {
    if (!opaque_[k]) continue;
    Rgb c = rgb_[k];
    if (std::max({c.r, c.g, c.b}) < 8) c = {std::max(c.r, 8), std::max(c.g, 8), std::max(c.b, 8)};
    out[k] = 0xFF000000u | static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 |
             static_cast<uint32_t>(c.b);
  }
  return out;
}

// ---- lettering ----

namespace {

// A face that failed to open is stored as null, so it is not retried.
struct FontCache {
  std::mutex lock;
  FT_Library library = nullptr;
  std::map<Face, FT_Face> faces;
};

FontCache& Fonts() {
  static FontCache cache;
  return cache;
}

// Callers must hold the cache lock. The size is set on every call because the face is shared
// across sizes.
FT_Face FaceFor(Face face, int pixelSize) {
  FontCache& cache = Fonts();
  if (!cache.library && FT_Init_FreeType(&cache.library) != 0) return nullptr;
  auto it = cache.faces.find(face);
  if (it == cache.faces.end()) {
    const char* file = face == Face::kRegular ? "LiberationSans-Regular.ttf"
                       : face == Face::kBold  ? "LiberationSans-Bold.ttf"
                                              : "LiberationSans-BoldItalic.ttf";
    const std::string path = std::string(MZ_FONT_DIR) + "/" + file;
    FT_Face f = nullptr;
    if (FT_New_Face(cache.library, path.c_str(), 0, &f) != 0) {
      std::fprintf(stderr, "mz-assetgen: cannot open font %s\n", path.c_str());
      f = nullptr;
    }
    it = cache.faces.emplace(face, f).first;
  }
  if (it->second) FT_Set_Pixel_Sizes(it->second, 0, static_cast<FT_UInt>(pixelSize));
  return it->second;
}

// Walks the glyphs of text; visit(bitmap, left, top) gets each rendered glyph.
template <typename Visit>
int LayOut(const std::string& text, int pixelSize, Face face, Visit visit) {
  // Held for the whole layout, each visit included, because the face and its glyph slot are
  // shared.
  std::lock_guard<std::mutex> guard(Fonts().lock);
  FT_Face f = FaceFor(face, pixelSize);
  if (!f) return 0;
  // The metrics are 26.6 fixed point, so shifting by 6 gives whole pixels; measuring from the
  // ascender places glyphs relative to the top of the line.
  const int ascender = static_cast<int>(f->size->metrics.ascender >> 6);
  int pen = 0;
  for (unsigned char ch : text) {
    // A glyph that fails to load is skipped without advancing the pen.
    if (FT_Load_Char(f, ch, FT_LOAD_RENDER) != 0) continue;
    FT_GlyphSlot g = f->glyph;
    visit(g->bitmap, pen + g->bitmap_left, ascender - g->bitmap_top);
    pen += static_cast<int>(g->advance.x >> 6);
  }
  return pen;
}

}  // namespace

int TextWidth(const std::string& text, int pixelSize, Face face) {
  return LayOut(text, pixelSize, face, [](const FT_Bitmap&, int, int) {});
}

// Each glyph's coverage byte becomes Blend's alpha; y is the top of the line, not the baseline.
void DrawText(Canvas& canvas, const std::string& text, int x, int y, int pixelSize, Face face, Rgb c) {
  LayOut(text, pixelSize, face, [&](const FT_Bitmap& bm, int left, int top) {
    for (unsigned row = 0; row < bm.rows; ++row)
      for (unsigned col = 0; col < bm.width; ++col) {
        const float a = bm.buffer[row * bm.pitch + col] / 255.0f;
        canvas.Blend(x + left + static_cast<int>(col), y + top + static_cast<int>(row), c, a);
      }
  });
}

void DrawTextCentred(Canvas& canvas, const std::string& text, int cx, int y, int pixelSize, Face face, Rgb c) {
  DrawText(canvas, text, cx - TextWidth(text, pixelSize, face) / 2, y, pixelSize, face, c);
}

}  // namespace assetgen
