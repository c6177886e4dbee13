// Finished end panels: the gravestone shown after a failed run (767, full screen) and the
// escape certificate (999). Both carry the game's texts: white and dark-grey lettering on the
// stone, black and white lettering on the certificate, green score rows, so both are mid-tone
// rather than pale. The certificate is tinted gold for a perfect run, so it stays neutral.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/assetgen/art.h"
#include "tools/assetgen/art_kit.h"

namespace assetgen::art {

namespace {

float Dist2(float x, float y, float cx, float cy) { return (x - cx) * (x - cx) + (y - cy) * (y - cy); }

Rgb Soil(int x, int y) {
  const float n = FractalNoise(x / 10.0f, y / 6.0f, 7675, 2) + 0.25f * (Bayer(x, y) - 0.5f);
  return n > 0.55f ? Rgb{44, 36, 46} : Rgb{32, 28, 40};
}

// 767: a graveyard at night. The stone stands centred on x 158 (the texts' centre line); the
// right of the screen stays dark and calm for the green final score.
void PaintGravestone(Canvas& c, int) {
  DitheredGradient(c, 0, 0, 640, 480, {{14, 12, 30}, {24, 20, 46}, {40, 30, 62}, {56, 36, 66}});
  Rng rng(767);
  for (int i = 0; i < 70; ++i) c.Set(rng.Int(0, 639), rng.Int(0, 260), Grey(rng.Int(110, 220)));
  // the moon
  for (int y = 50; y < 122; ++y)  // a crescent moon
    for (int x = 504; x < 576; ++x) {
      const float d = Dist2(x + 0.5f, y + 0.5f, 540, 86), bite = Dist2(x + 0.5f, y + 0.5f, 556, 80);
      if (d > 34 * 34 || bite < 32 * 32) continue;
      c.Set(x, y, d < 30 * 30 && Hash01(x / 3, y / 3, 7676) > 0.8f ? Rgb{206, 202, 180} : Rgb{236, 232, 206});
    }
  // far hills and the ground
  for (int x = 0; x < 640; ++x) {
    const int hill = 300 + static_cast<int>(30 * FractalNoise(x / 90.0f, 0.5f, 7670, 3));
    for (int y = hill; y < 480; ++y) c.Set(x, y, y < hill + 2 ? Rgb{60, 52, 80} : Rgb{34, 30, 50});
    const int ground = 420 + static_cast<int>(8 * FractalNoise(x / 40.0f, 0.5f, 7671, 2));
    for (int y = ground; y < 480; ++y) {
      const bool grass = y < ground + 3;
      c.Set(x, y, grass ? Rgb{56, 74, 52} : Soil(x, y));
    }
  }
  // the stone: rounded top, bevelled, cracked, with a little moss
  Canvas stone(640, 480);
  std::vector<Pt> outline;
  for (int i = 0; i <= 16; ++i) {
    const float a = kPi + i * kPi / 16;
    outline.push_back({158 + std::cos(a) * 136, 150 + std::sin(a) * 118});
  }
  outline.push_back({294, 436});
  outline.push_back({22, 436});
  stone.FillPolygon(outline, Rgb{118, 114, 122});
  stone.Shade([&](int x, int y, Rgb) {
    const float n = FractalNoise(x / 14.0f, y / 14.0f, 7672, 3);
    const int k = n > 0.62f ? 2 : n > 0.38f ? 1 : 0;
    static const Rgb kShades[3] = {{108, 104, 114}, {118, 114, 122}, {126, 122, 130}};
    Rgb col = kShades[k];
    if (!stone.Opaque(x - 3, y) || !stone.Opaque(x, y - 3)) col = Rgb{164, 160, 168};
    else if (!stone.Opaque(x + 4, y)) col = Rgb{78, 74, 86};
    if (y > 400 && FractalNoise(x / 6.0f, y / 6.0f, 7673, 2) > 0.55f) col = Rgb{76, 104, 66};  // moss
    return col;
  });
  Rng crack(7674);
  float cx = 250, cy = 60;
  for (int s = 0; s < 14; ++s) {
    const float nx = cx + crack.Range(-6, 3), ny = cy + crack.Range(5, 9);
    stone.Line(cx, cy, nx, ny, 1, Rgb{70, 66, 78});
    cx = nx;
    cy = ny;
  }
  stone.Outline(kInk);
  c.Paste(stone, 0, 0);
  // the miner's pick left leaning on the stone
  c.Line(300, 436, 336, 330, 4, Rgb{150, 100, 58});
  c.Line(301, 434, 336, 332, 1.5f, Rgb{196, 140, 86});
  c.FillPolygon({{318, 322}, {352, 330}, {360, 342}, {338, 334}, {322, 330}}, Rgb{170, 176, 190});
  c.FillPolygon({{318, 322}, {338, 326}, {322, 328}}, Rgb{220, 224, 236});
  // a few grass tufts by the stone
  for (int t = 0; t < 9; ++t) {
    const int gx = 14 + t * 38, gy = 436;
    c.Line(static_cast<float>(gx), static_cast<float>(gy), gx - 2.0f, gy - 6.0f, 1, Rgb{80, 110, 70});
    c.Line(static_cast<float>(gx), static_cast<float>(gy), gx + 2.0f, gy - 7.0f, 1, Rgb{96, 130, 80});
  }
}

// 999: the certificate, a framed plaque in mid-tone neutral stone-paper with a carved border
// and a seal; the game writes the name, epitaph and scores over it.
void PaintCertificate(Canvas& c, int) {
  for (int y = 0; y < 420; ++y)
    for (int x = 0; x < 604; ++x) {
      const float n = FractalNoise(x / 22.0f, y / 22.0f, 9990, 3);
      const int v = Step(n, 4, 150, 176) + static_cast<int>(Bayer(x, y) * 6);
      c.Set(x, y, Rgb{v, v - 4, v - 12});
    }
  // carved border: outer dark band, light groove, inner dark line, corner studs
  c.FrameRect(0, 0, 604, 420, 6, Rgb{96, 88, 78});
  c.FrameRect(1, 1, 602, 418, 1, Rgb{140, 130, 116});
  c.FrameRect(8, 8, 588, 404, 2, Rgb{206, 198, 184});
  c.FrameRect(12, 12, 580, 396, 1, Rgb{108, 100, 88});
  for (int cx : {20, 583})
    for (int cy : {20, 399}) {
      c.FillCircle(static_cast<float>(cx), static_cast<float>(cy), 6, Rgb{120, 110, 96});
      c.FillCircle(cx - 1.5f, cy - 1.5f, 2.5f, Rgb{220, 212, 196});
    }
  DrawTextCentred(c, "CERTIFICATE OF ESCAPE", 282, 34, 30, Face::kBoldItalic, Rgb{70, 60, 52});
  DrawTextCentred(c, "CERTIFICATE OF ESCAPE", 281, 33, 30, Face::kBoldItalic, Rgb{236, 228, 214});
  // divider under the heading
  c.FillRect(130, 78, 304, 2, Rgb{110, 100, 88});
  c.FillRect(130, 80, 304, 1, Rgb{210, 202, 188});
  // the seal, top right clear of the texts: a pick crossed over a gem
  const float sx = 548, sy = 56;
  c.FillCircle(sx, sy, 32, Rgb{120, 60, 50});
  c.FillCircle(sx, sy, 26, Rgb{176, 84, 64});
  c.FillRing(sx, sy, 20, 22, Rgb{220, 150, 110});
  c.Line(sx - 15, sy + 15, sx + 15, sy - 15, 4, Rgb{236, 212, 170});
  c.FillPolygon({{sx + 8, sy - 22}, {sx + 24, sy - 14}, {sx + 20, sy - 8}, {sx + 11, sy - 14}}, Rgb{236, 236, 240});
  Nugget(c, 5, sx, sy, 7, 999);
}

const ArtRegistrar kGravestone(767, 767, PaintGravestone);
const ArtRegistrar kCertificate(999, 999, PaintCertificate);

}  // namespace

}  // namespace assetgen::art
