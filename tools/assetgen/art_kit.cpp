/*
 * Shared drawing helpers for the art kit: value quantising, a hash and a tiling noise wrapper,
 * boulder and ore shapes, sparkles, mirroring, and 4 x 4 ordered dithering. Stone and Nugget each
 * fill a polygon on a scratch canvas, reshade it, outline it and paste it back at the origin, so
 * the outline follows only the new shape. Bayer supplies the thresholds that both Banded and
 * DitheredGradient compare against.
 */
#include "tools/assetgen/art_kit.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace assetgen::art {

int Step(float v, int levels, int lo, int hi) {
  // Clamping below 1 keeps k under levels; for example, v 0.5 with 3 levels from 18 to 30 gives k
  // 1 and 18 + 12 * 1 / 2 = 24.
  v = std::clamp(v, 0.0f, 0.9999f);
  const int k = static_cast<int>(v * levels);
  return levels > 1 ? lo + (hi - lo) * k / (levels - 1) : lo;
}

float TileNoise(float x, float y, uint32_t seed, int cell, int period, int octaves) {
  // Coordinates and period are divided by cell, so with cell 8 and period 64 the noise lattice
  // repeats every 8 units, which is 64 pixels.
  return FractalNoise(x / cell, y / cell, seed, octaves, period / cell);
}

float Hash01(int x, int y, uint32_t seed) {
  // Seed and coordinates are multiplied and xored, then mixed by shift and multiply rounds; the
  // top 24 bits over 2^24 land in [0, 1).
  uint32_t h = seed * 0x9E3779B1u ^ static_cast<uint32_t>(x) * 0x85EBCA6Bu ^ static_cast<uint32_t>(y) * 0xC2B2AE35u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return static_cast<float>(h >> 8) / 16777216.0f;
}

void Stone(Canvas& c, float cx, float cy, float rx, float ry, uint32_t seed, Rgb base) {
  std::vector<Pt> pts;
  const int sides = 11;
  for (int i = 0; i < sides; ++i) {
    const float a = i * 2 * kPi / sides + 0.2f;
    const float r = 0.8f + 0.2f * ValueNoise(i * 1.7f, 0.5f, seed);
    pts.push_back({cx + std::cos(a) * rx * r, cy + std::sin(a) * ry * r});
  }
  // The scratch canvas matches c's size so the stone's coordinates carry over unchanged and
  // Outline rings only this stone.
  Canvas s(c.Width(), c.Height());
  s.FillPolygon(pts, base);
  s.Shade([&](int x, int y, Rgb) {
    const float lx = (x + 0.5f - cx) / rx, ly = (y + 0.5f - cy) / ry;
    const float facing = -(lx * 0.6f + ly * 0.8f);  // toward the upper-left light
    // Facing is the dot product with the upper-left direction; a pixel at (-0.7, -0.7) gives 0.98
    // and takes the 1.22 tone.
    float k = facing > 0.45f ? 1.22f : facing > -0.25f ? 1.0f : 0.76f;
    if (lx * lx + ly * ly < 0.12f && facing > 0.2f) k = 1.3f;
    if (Hash01(x, y, seed) > 0.93f) k *= 0.88f;
    return Scale(base, k);
  });
  // a crease across the stone for weight
  const float a = ValueNoise(1.3f, 2.1f, seed) * kPi;
  s.Line(cx - std::cos(a) * rx * 0.35f, cy + std::sin(a) * ry * 0.2f + ry * 0.15f,
         cx + std::cos(a) * rx * 0.25f, cy + ry * 0.35f, 1, Scale(base, 0.66f));
  s.Outline(kInk);
  c.Paste(s, 0, 0);
}

Rgb OreBase(int kind) {
  static const Rgb kColours[7] = {{200, 200, 200}, {236, 116, 50}, {214, 226, 244}, {255, 204, 40},
                                  {84, 224, 120},  {96, 232, 255}, {250, 72, 150}};
  // Kinds outside 0..6 take the nearest end colour.
  return kColours[std::clamp(kind, 0, 6)];
}

void Nugget(Canvas& c, int kind, float cx, float cy, float r, uint32_t seed) {
  const Rgb base = OreBase(kind);
  Canvas g(c.Width(), c.Height());
  const bool crystal = kind == 4 || kind == 5 || kind == 6 || kind == 3;
  std::vector<Pt> pts;
  if (crystal) {
    // a cut gem: flat top, pointed bottom for the diamond; hexagonal prism for the others
    if (kind == 5) {
      pts = {{cx - r, cy - r * 0.3f}, {cx - r * 0.5f, cy - r * 0.85f}, {cx + r * 0.5f, cy - r * 0.85f},
             {cx + r, cy - r * 0.3f}, {cx, cy + r}};
    } else {
      for (int i = 0; i < 6; ++i) {
        const float a = i * kPi / 3 + kPi / 6;
        pts.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r * 1.1f});
      }
    }
  } else {
    const int sides = 8;
    for (int i = 0; i < sides; ++i) {
      const float a = i * 2 * kPi / sides + seed * 0.37f;
      const float rr = r * (0.75f + 0.25f * ValueNoise(i * 1.9f, 0.3f, seed + kind));
      pts.push_back({cx + std::cos(a) * rr, cy + std::sin(a) * rr * 0.85f});
    }
  }
  g.FillPolygon(pts, base);
  g.Shade([&](int x, int y, Rgb) {
    const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
    if (crystal) {
      if (kind == 5 && dy < -r * 0.3f) return Scale(base, dx < 0 ? 1.15f : 1.0f);
      // Diagonal bands: the upper-left corner is mixed toward white, the lower-right is darkened,
      // and the right side is dimmed.
      if (dx + dy < -r * 0.35f) return Mix(base, Rgb{255, 255, 255}, 0.45f);
      if (dx + dy > r * 0.45f) return Scale(base, 0.62f);
      if (dx > r * 0.2f) return Scale(base, 0.82f);
      return base;
    }
    const float f = -(dx * 0.6f + dy * 0.8f) / r;
    if (f > 0.45f) return Mix(base, Rgb{255, 255, 255}, 0.35f);
    if (f < -0.3f) return Scale(base, 0.64f);
    return base;
  });
  // A single glint pixel goes in before the outline so it stays inside the ink.
  g.Set(static_cast<int>(cx - r * 0.4f), static_cast<int>(cy - r * 0.4f), Rgb{255, 255, 246});
  g.Outline(kInk);
  c.Paste(g, 0, 0);
}

void Sparkle(Canvas& c, int cx, int cy, int r, Rgb colour) {
  for (int d = -r; d <= r; ++d) {
    // Only the four tips at distance r are dimmed.
    const Rgb k = std::abs(d) == r ? Scale(colour, 0.75f) : colour;
    c.Set(cx + d, cy, k);
    c.Set(cx, cy + d, k);
  }
  c.Set(cx, cy, Rgb{255, 255, 255});
}

void Mirror(const Canvas& src, Canvas& dst) {
  for (int y = 0; y < src.Height(); ++y)
    for (int x = 0; x < src.Width(); ++x)
      if (src.Opaque(x, y)) dst.Set(src.Width() - 1 - x, y, src.Get(x, y));
}

float Bayer(int x, int y) {
  static const int kMatrix[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  // Adding 0.5 puts the sixteen thresholds between 1/32 and 31/32.
  return (kMatrix[y & 3][x & 3] + 0.5f) / 16.0f;
}

Rgb Banded(const std::vector<Rgb>& palette, float t, int x, int y) {
  // For example, five entries and t 0.6 give 2.4, so k is 2; entry 3 wins where 0.4 beats the
  // threshold, which is 6 of the 16 matrix cells.
  t = std::clamp(t, 0.0f, 0.999f) * (palette.size() - 1);
  const int k = static_cast<int>(t);
  return (t - k) > Bayer(x, y) ? palette[std::min<size_t>(k + 1, palette.size() - 1)] : palette[k];
}

void DitheredGradient(Canvas& c, int x, int y, int w, int h, const std::vector<Rgb>& stops) {
  if (stops.empty() || h <= 0) return;
  const int segments = static_cast<int>(stops.size()) - 1;
  for (int j = 0; j < h; ++j) {
    // Row t runs from 0 to segments, and k is capped at segments - 1, so the last row has f 1 and
    // always takes the final stop. With a single stop, both a and b are stops[0].
    const float t = segments > 0 ? static_cast<float>(j) / std::max(1, h - 1) * segments : 0;
    const int k = std::min(static_cast<int>(t), std::max(segments - 1, 0));
    const float f = t - k;
    for (int i = 0; i < w; ++i) {
      const Rgb a = stops[k], b = stops[std::min(k + 1, segments)];
      c.Set(x + i, y + j, f > Bayer(x + i, y + j) ? b : a);
    }
  }
}

}  // namespace assetgen::art
