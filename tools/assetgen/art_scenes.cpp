// Finished title art: the title backdrop (a volcano at night, glowing), the page backdrop
// behind the credits, and the title picture of the miner on his ledge.
//
// Large pictures keep the sprites' look: flat colour bands joined by ordered dithering,
// never smooth gradients, and the title miner is the game's own frame enlarged by whole pixels.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/assetgen/art.h"
#include "tools/assetgen/art_kit.h"

namespace assetgen::art {

namespace {

// Picks colour k + dither between palette entries for a value t in [0, 1].
Rgb Banded(const std::vector<Rgb>& palette, float t, int x, int y) {
  t = std::clamp(t, 0.0f, 0.999f) * (palette.size() - 1);
  const int k = static_cast<int>(t);
  return (t - k) > Bayer(x, y) ? palette[std::min<size_t>(k + 1, palette.size() - 1)] : palette[k];
}

// The volcano scene; `dim` darkens it for pages that carry text over it.
void PaintVolcano(Canvas& c, bool dim) {
  const int w = c.Width(), h = c.Height();
  const std::vector<Rgb> sky = dim ? std::vector<Rgb>{{12, 8, 22}, {20, 12, 30}, {36, 16, 34}, {58, 22, 34}}
                                   : std::vector<Rgb>{{18, 12, 36}, {34, 18, 54}, {70, 26, 62}, {132, 40, 54}, {210, 84, 44}};
  DitheredGradient(c, 0, 0, w, h, sky);
  Rng rng(dim ? 577 : 29);
  for (int i = 0; i < 110; ++i) {  // stars in the upper sky
    const int sx = rng.Int(0, w - 1), sy = rng.Int(0, 190);
    c.Set(sx, sy, Grey(rng.Int(120, dim ? 170 : 250)));
    if (i % 9 == 0 && !dim) Sparkle(c, sx, sy, 1, Rgb{220, 220, 255});
  }
  // the smoke plume, lit red from below, drifting right
  const float craterX = 250, craterY = 182;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < w; ++x) {
      const float drift = (craterY - y) * 0.9f;
      const float dx = (x - craterX - drift) / (26 + (craterY - y) * 0.55f);
      const float body = 1 - dx * dx - 0.25f * (1 - y / craterY);
      const float puff = FractalNoise(x / 28.0f, y / 22.0f, 2901, 4);
      const float v = body + 0.9f * (puff - 0.5f);
      if (v < 0.15f) continue;
      const float glow = std::clamp((y - 60) / 140.0f, 0.0f, 1.0f);
      const std::vector<Rgb> smoke = dim ? std::vector<Rgb>{{30, 20, 30}, {42, 26, 36}}
                                         : std::vector<Rgb>{{48, 30, 48}, {78, 40, 54}, {128, 54, 52}, {186, 80, 50}};
      c.Set(x, y, Banded(smoke, 0.35f * v + 0.65f * glow * v, x, y));
    }
  // the cone: rough flanks in three bands, lit from the crater
  std::vector<Pt> cone = {{-30, 480}, {60, 380}, {150, 260}, {214, 186}, {236, 178}, {264, 178}, {288, 186},
                          {360, 270}, {460, 372}, {560, 440}, {680, 480}};
  Canvas mountain(w, h);
  mountain.FillPolygon(cone, Rgb{60, 34, 44});
  const std::vector<Rgb> rock = dim ? std::vector<Rgb>{{22, 14, 20}, {32, 20, 28}, {44, 26, 34}}
                                    : std::vector<Rgb>{{36, 20, 32}, {56, 30, 42}, {80, 42, 50}, {112, 56, 56}};
  mountain.Shade([&](int x, int y, Rgb) {
    const float n = FractalNoise(x / 18.0f, y / 12.0f, 2902, 4);
    const float light = 1 - std::fabs(x - craterX) / 320.0f - (y - craterY) / 600.0f;
    return Banded(rock, 0.55f * n + 0.5f * light - 0.1f, x, y);
  });
  c.Paste(mountain, 0, 0);
  // lava: the crater's lip and rivers down the flank
  if (!dim) {
    c.RadialGlow(craterX, craterY, 70, Rgb{110, 40, 20}, 2.2f);
    c.FillEllipse(craterX, craterY, 24, 5, Rgb{255, 120, 40});
    c.FillEllipse(craterX, craterY - 1, 16, 3, Rgb{255, 214, 96});
    for (int river = 0; river < 3; ++river) {
      float x = craterX - 12 + river * 12, y = craterY + 3;
      const float dir = river == 0 ? -0.55f : river == 1 ? 0.15f : 0.6f;
      Rng wobble(2903 + river);
      for (int s = 0; s < 110 + river * 30; ++s) {
        const float width = std::max(1.0f, 3.5f - s / 60.0f);
        c.FillCircle(x, y, width + 1, Rgb{214, 64, 30});
        c.FillCircle(x, y, width * 0.5f, Rgb{255, 190, 70});
        x += dir + wobble.Range(-0.8f, 0.8f);
        y += 1.6f;
        if (y > 470) break;
      }
    }
    for (int i = 0; i < 60; ++i) {  // embers thrown up
      const int ex = static_cast<int>(craterX + rng.Range(-70, 90)), ey = static_cast<int>(craterY - rng.Range(8, 130));
      c.Set(ex, ey, i % 3 ? Rgb{255, 170, 60} : Rgb{255, 240, 160});
    }
  } else {
    c.FillEllipse(craterX, craterY, 22, 4, Rgb{150, 60, 30});
  }
  // foreground ridge, black-purple with a warm rim
  std::vector<Pt> ridge = {{-10, 480}, {-10, 430}};
  for (int x = 0; x <= w + 10; x += 16) {
    const float y = 430 + 22 * FractalNoise(x / 60.0f, 0.5f, 2904, 3) - (x > 420 ? (x - 420) * 0.05f : 0);
    ridge.push_back({static_cast<float>(x), y});
  }
  ridge.push_back({static_cast<float>(w + 10), 480});
  Canvas front(w, h);
  front.FillPolygon(ridge, dim ? Rgb{14, 10, 16} : Rgb{24, 14, 22});
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y)
      if (front.Opaque(x, y)) {
        if (!front.Opaque(x, y - 1)) front.Set(x, y, dim ? Rgb{50, 26, 30} : Rgb{120, 50, 40});
        break;
      }
  c.Paste(front, 0, 0);
}

void PaintTitleBackdrop(Canvas& c, int) { PaintVolcano(c, false); }
void PaintPageBackdrop(Canvas& c, int) { PaintVolcano(c, true); }

// 28: the miner on a rock ledge looking toward the volcano, enlarged six times. Only the ledge
// and the miner are opaque, so the title backdrop shows around them.
void PaintTitleMiner(Canvas& c, int) {
  Canvas small(46, 46);
  std::vector<Pt> ledge = {{1, 46}, {3, 39}, {8, 36.5f}, {20, 35.5f}, {34, 36}, {41, 38}, {45, 46}};
  small.FillPolygon(ledge, Rgb{96, 62, 58});
  small.Shade([&](int x, int y, Rgb) {
    const float n = FractalNoise(x / 3.0f, y / 3.0f, 2801, 2);
    if (!small.Opaque(x, y - 1)) return Rgb{186, 110, 80};
    if (y < 39 && n > 0.5f) return Rgb{140, 84, 66};
    return n > 0.62f ? Rgb{120, 74, 62} : n < 0.35f ? Rgb{72, 46, 48} : Rgb{96, 62, 58};
  });
  small.Outline(kInk);
  Canvas facingLeft(40, 40);  // he looks across at the volcano
  Mirror(MinerFrame(78), facingLeft);
  small.Paste(facingLeft, 3, 0);
  c.Paste(small, 2, 4, 6);
}

const ArtRegistrar kTitleBackdrop(29, 29, PaintTitleBackdrop);
const ArtRegistrar kPageBackdrop(577, 577, PaintPageBackdrop);
const ArtRegistrar kTitleMiner(28, 28, PaintTitleMiner);

}  // namespace

}  // namespace assetgen::art
