// Finished title art: the title backdrop (a volcano at night, glowing), the page backdrop
// behind the credits, the title picture of the miner on his ledge, and the studio logo.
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

// The studio logo "vandrel.bmp", 200 x 200: a bronze medallion round a volcano under a pale
// dawn sky, a pick laid across it and the name on a red ribbon. The loading screen shows it on
// black; the demo and volcano buttons lay its upper part at 20 % over their light field behind
// black lines, so the medallion's upper half stays light.
Canvas PaintLogoPicture() {
  Canvas c(200, 200);
  constexpr float kCx = 100, kCy = 92, kRim = 86, kField = 75;
  const Rgb bronze{214, 150, 70}, bronzeLight{255, 210, 130}, bronzeDark{132, 80, 40};
  // the rim: bronze, lit from the upper left, with a groove
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x) {
      const float dx = x + 0.5f - kCx, dy = y + 0.5f - kCy, d = std::sqrt(dx * dx + dy * dy);
      if (d > kRim) continue;
      const bool lit = dx + dy < 0;
      Rgb col = bronze;
      if (d > kRim - 3) col = lit ? bronzeLight : bronzeDark;
      else if (d > kField + 4 && d < kField + 6) col = lit ? bronzeDark : bronzeLight;
      else if (d <= kField + 1) col = lit ? bronzeDark : bronzeLight;
      c.Set(x, y, col);
    }
  // the field: a dawn sky, dithered bands from pale gold down to apricot
  Canvas field(200, 200);
  field.FillCircle(kCx, kCy, kField, Rgb{250, 232, 190});
  field.Shade([&](int x, int y, Rgb) {
    const float t = std::clamp((y - (kCy - kField)) / (1.6f * kField), 0.0f, 1.0f);
    return Banded({{252, 240, 206}, {250, 222, 172}, {244, 192, 140}, {232, 160, 116}}, t, x, y);
  });
  // smoke drifting right from the crater, pale lilac
  for (int i = 0; i < 5; ++i) {
    const float px = 104 + i * 11.0f, py = 60 - i * 9.0f, r = 7 + i * 2.0f;
    field.FillCircle(px, py, r, Rgb{206, 184, 196});
    field.FillCircle(px - r * 0.3f, py - r * 0.3f, r * 0.55f, Rgb{226, 210, 216});
  }
  // the cone: basalt flanks, the left one lit
  Canvas cone(200, 200);
  cone.FillPolygon({{22, 170}, {84, 78}, {116, 78}, {178, 170}}, Rgb{70, 50, 54});
  cone.Shade([&](int x, int y, Rgb) {
    const float n = FractalNoise(x / 6.0f, y / 5.0f, 2905, 3);
    const bool left = x < 100 - (y - 78) * 0.15f;
    const int k = (left ? 1 : 0) + (n > 0.6f ? 1 : 0);
    static const Rgb kRock[3] = {{54, 38, 44}, {78, 56, 58}, {104, 74, 70}};
    return kRock[k];
  });
  cone.FillEllipse(100, 79, 15, 3, Rgb{255, 150, 60});  // the crater
  cone.FillEllipse(100, 78.5f, 9, 1.6f, Rgb{255, 226, 120});
  for (float y = 82, x = 106; y < 150; y += 1.5f) {  // a lava river down the right flank
    x += 0.55f + 0.35f * std::sin(y / 7);
    cone.FillCircle(x, y, 2.2f - (y - 82) / 70, Rgb{228, 84, 36});
    cone.Set(static_cast<int>(x), static_cast<int>(y), Rgb{255, 190, 80});
  }
  field.Paste(cone, 0, 0);
  // the pick laid across the foot of the cone
  const Pt end{146, 114};
  field.Line(46, 150, end.x, end.y, 5, Rgb{120, 78, 44});
  field.Line(46, 149, end.x, end.y - 1, 2, Rgb{190, 132, 80});
  const float len = std::sqrt(100.0f * 100 + 36.0f * 36);
  const Pt along{100 / len, -36 / len}, across{36 / len, 100 / len};
  auto head = [&](float a, float b) {
    return Pt{end.x + along.x * a + across.x * b, end.y + along.y * a + across.y * b};
  };
  // the head: two curved points either side of the handle's end
  field.FillPolygon(
      {head(-8, -24), head(3, -9), head(6, 0), head(3, 9), head(-8, 24), head(-3, 9), head(-2, 0), head(-3, -9)},
      Rgb{150, 156, 172});
  field.FillPolygon({head(-8, -24), head(3, -9), head(5, 0), head(0, -8)}, Rgb{224, 228, 240});
  // keep everything inside the field
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x) {
      const float dx = x + 0.5f - kCx, dy = y + 0.5f - kCy;
      if (dx * dx + dy * dy > kField * kField) field.Erase(x, y);
    }
  c.Paste(field, 0, 0);
  // the ribbon: tails folded behind, then the band, the name in cream
  const Rgb red{186, 48, 44}, redLight{228, 92, 72}, redDark{118, 26, 30};
  c.FillPolygon({{4, 160}, {34, 160}, {34, 190}, {4, 190}, {16, 175}}, redDark);
  c.FillPolygon({{196, 160}, {166, 160}, {166, 190}, {196, 190}, {184, 175}}, redDark);
  c.FillRect(18, 150, 164, 34, red);
  c.FillRect(18, 150, 164, 3, redLight);
  c.FillRect(18, 181, 164, 3, redDark);
  c.FillPolygon({{18, 184}, {34, 184}, {34, 190}}, Rgb{80, 16, 20});  // folds
  c.FillPolygon({{182, 184}, {166, 184}, {166, 190}}, Rgb{80, 16, 20});
  DrawTextCentred(c, "VANDREL", 102, 152, 27, Face::kBoldItalic, kInk);
  DrawTextCentred(c, "VANDREL", 100, 150, 27, Face::kBoldItalic, Rgb{255, 240, 214});
  c.Outline(kInk);
  return c;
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

namespace assetgen {

Canvas PaintLogo() { return art::PaintLogoPicture(); }

}  // namespace assetgen
