// Finished end panels: the gravestone shown after a failed run (767, full screen) and the
// escape certificate (999). The game writes its texts over both in fixed colours and places,
// so each surface is shaded for the texts that land on it: light where a dark text goes, dark
// where a bright or green one goes, each at least 3:1 against every colour drawn there.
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

// Polished black granite with a few dim flecks: under the class letters even the dim green
// "F" (0, 120, 0) needs a surface darker than 28 grey.
Rgb Granite(int x, int y, uint32_t seed) {
  const float h = Hash01(x, y, seed);
  if (h > 0.996f) return Rgb{54, 54, 62};
  if (h > 0.975f) return Rgb{30, 30, 36};
  return Rgb{18, 18, 22};
}

// A rectangle cut into a surface: shadowed top and left walls, lit bottom and right ones.
void Recess(Canvas& c, int x, int y, int w, int h, Rgb shadow, Rgb lit) {
  c.FillRect(x, y, w, 2, shadow);
  c.FillRect(x, y, 2, h, shadow);
  c.FillRect(x, y + h - 2, w, 2, lit);
  c.FillRect(x + w - 2, y + 2, 2, h - 2, lit);
}

// 767: a graveyard at night. Texts, centred on x 158 (the stone's axis):
//   epitaph title, white, y 68..84, on the grey face
//   the name at double size, dark grey (64, 64, 64), box 119..199 x 84..116: a pale tablet
//   epitaph line (up to three lines), white, y 138..178, on the grey face
//   ore rows in green (0, 192, 0) from x 110, y 216..328, the challenge line in red at y 343,
//   "CLASS:" (192, 192, 0) and the class letters at y 383..424: a black granite plaque
//   " FINAL SCORE " and the score, green, over the dark hills on the right.
void PaintGravestone(Canvas& c, int) {
  DitheredGradient(c, 0, 0, 640, 480, {{14, 12, 30}, {24, 20, 46}, {40, 30, 62}, {56, 36, 66}});
  Rng rng(767);
  for (int i = 0; i < 70; ++i) c.Set(rng.Int(0, 639), rng.Int(0, 260), Grey(rng.Int(110, 220)));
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
    const int ground = 438 + static_cast<int>(8 * FractalNoise(x / 40.0f, 0.5f, 7671, 2));
    for (int y = ground; y < 480; ++y) c.Set(x, y, y < ground + 3 ? Rgb{56, 74, 52} : Soil(x, y));
  }
  // the stone: rounded top, bevelled, weathered grey
  Canvas stone(640, 480);
  std::vector<Pt> outline;
  for (int i = 0; i <= 16; ++i) {
    const float a = kPi + i * kPi / 16;
    outline.push_back({158 + std::cos(a) * 136, 150 + std::sin(a) * 118});
  }
  outline.push_back({294, 446});
  outline.push_back({22, 446});
  stone.FillPolygon(outline, Rgb{118, 114, 122});
  stone.Shade([&](int x, int y, Rgb) {
    const float n = FractalNoise(x / 14.0f, y / 14.0f, 7672, 3);
    const int k = n > 0.62f ? 2 : n > 0.38f ? 1 : 0;
    static const Rgb kShades[3] = {{108, 104, 114}, {118, 114, 122}, {126, 122, 130}};
    Rgb col = kShades[k];
    if (!stone.Opaque(x - 3, y) || !stone.Opaque(x, y - 3)) col = Rgb{164, 160, 168};
    else if (!stone.Opaque(x + 4, y)) col = Rgb{78, 74, 86};
    if (y > 434 && FractalNoise(x / 6.0f, y / 6.0f, 7673, 2) > 0.5f) col = Rgb{76, 104, 66};  // moss
    return col;
  });
  Rng crack(7674);
  float cx = 252, cy = 54;
  for (int s = 0; s < 9; ++s) {  // a crack in the upper right, clear of the name
    const float nx = cx + crack.Range(-4, 3), ny = cy + crack.Range(5, 9);
    stone.Line(cx, cy, nx, ny, 1, Rgb{70, 66, 78});
    cx = nx;
    cy = ny;
  }
  // the name tablet, raised pale marble
  stone.FillRect(94, 84, 128, 38, Rgb{184, 182, 190});
  stone.Shade([&](int x, int y, Rgb old) {
    if (x < 94 || x >= 222 || y < 84 || y >= 122) return old;
    if (x < 96 || y < 86) return Rgb{214, 212, 220};
    if (x >= 220 || y >= 120) return Rgb{104, 100, 112};
    const float vein = std::fabs(FractalNoise(x / 18.0f, y / 7.0f, 7677, 3) - 0.5f);
    return vein < 0.025f ? Rgb{168, 166, 176} : Rgb{184, 182, 190};
  });
  // the score plaque, black granite set into the stone
  constexpr int kPlaqueX = 38, kPlaqueY = 190, kPlaqueW = 240, kPlaqueH = 246;
  for (int y = kPlaqueY; y < kPlaqueY + kPlaqueH; ++y)
    for (int x = kPlaqueX; x < kPlaqueX + kPlaqueW; ++x) stone.Set(x, y, Granite(x, y, 7678));
  Recess(stone, kPlaqueX, kPlaqueY, kPlaqueW, kPlaqueH, Rgb{62, 58, 70}, Rgb{150, 146, 156});
  stone.FrameRect(kPlaqueX + 5, kPlaqueY + 5, kPlaqueW - 10, kPlaqueH - 10, 1, Rgb{52, 52, 60});
  stone.Outline(kInk);
  c.Paste(stone, 0, 0);
  // the miner's pick left leaning on the stone
  c.Line(300, 446, 336, 330, 4, Rgb{150, 100, 58});
  c.Line(301, 444, 336, 332, 1.5f, Rgb{196, 140, 86});
  c.FillPolygon({{318, 322}, {352, 330}, {360, 342}, {338, 334}, {322, 330}}, Rgb{170, 176, 190});
  c.FillPolygon({{318, 322}, {338, 326}, {322, 328}}, Rgb{220, 224, 236});
  // a few grass tufts by the stone
  for (int t = 0; t < 9; ++t) {
    const int gx = 14 + t * 38, gy = 446;
    c.Line(static_cast<float>(gx), static_cast<float>(gy), gx - 2.0f, gy - 6.0f, 1, Rgb{80, 110, 70});
    c.Line(static_cast<float>(gx), static_cast<float>(gy), gx + 2.0f, gy - 7.0f, 1, Rgb{96, 130, 80});
  }
}

// 999: the certificate, drawn at (18, 30) and tinted gold (192, 160, 32) for a perfect run, so
// it is neutral grey throughout. A dark slate charter in a metal frame; picture coordinates
// of the texts it carries:
//   the name (192, 192, 0) at double size, 141..221 x 84..116: slate
//   the epitaph title in black, 121..241 x 125..141: a pale ribbon, light enough under the tint
//   the epitaph line in white from y 144, the green ore rows at 122.. x 186..298, the final
//   score from (302, 320): slate
//   "CLASS:", the class letters (187..277 x 308..349) or the red challenge line: a black
//   granite inset.
Rgb Slate(int x, int y) {
  const float n = FractalNoise(x / 26.0f, y / 18.0f, 9990, 3);
  const int v = Step(n, 3, 34, 46) + static_cast<int>(Bayer(x, y) * 3);
  return Grey(v);
}

void PaintCertificate(Canvas& c, int) {
  constexpr int kW = 604, kH = 420;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) c.Set(x, y, Slate(x, y));
  // metal frame: dark lip, bright band with a highlight and a shadow line, dark inner lip
  c.FrameRect(0, 0, kW, kH, 2, Grey(70));
  c.FrameRect(2, 2, kW - 4, kH - 4, 5, Grey(198));
  c.FrameRect(2, 2, kW - 4, kH - 4, 1, Grey(236));
  c.FrameRect(6, 6, kW - 12, kH - 12, 1, Grey(132));
  c.FrameRect(7, 7, kW - 14, kH - 14, 2, Grey(22));
  c.FrameRect(12, 12, kW - 24, kH - 24, 1, Grey(92));  // engraved line round the field
  for (int cx : {20, 583})
    for (int cy : {20, 399}) {
      c.FillCircle(static_cast<float>(cx), static_cast<float>(cy), 5, Grey(150));
      c.FillCircle(cx - 1.5f, cy - 1.5f, 2.2f, Grey(236));
    }
  DrawTextCentred(c, "CERTIFICATE OF ESCAPE", 283, 35, 30, Face::kBoldItalic, Grey(14));
  DrawTextCentred(c, "CERTIFICATE OF ESCAPE", 281, 33, 30, Face::kBoldItalic, Grey(226));
  c.FillRect(130, 76, 304, 1, Grey(200));  // divider under the heading
  c.FillRect(130, 77, 304, 1, Grey(20));
  // the ribbon for the epitaph title, with forked tails folded behind it
  const Rgb tail{170, 170, 170}, tailShade{128, 128, 128}, ribbon{226, 226, 226};
  c.FillPolygon({{52, 123}, {78, 123}, {78, 145}, {52, 145}, {62, 134}}, tail);
  c.FillPolygon({{308, 123}, {334, 123}, {324, 134}, {334, 145}, {308, 145}}, tail);
  c.FillRect(72, 141, 8, 4, tailShade);
  c.FillRect(300, 141, 8, 4, tailShade);
  c.FillRect(76, 119, 228, 24, ribbon);
  c.FillRect(76, 119, 228, 1, Grey(246));
  c.FillRect(76, 141, 228, 2, Grey(190));
  for (int x = 76; x < 304; ++x)
    for (int y = 121; y < 141; ++y)
      if (FractalNoise(x / 30.0f, y / 6.0f, 9993, 2) > 0.7f && Bayer(x, y) > 0.5f) c.Set(x, y, Grey(214));
  // the class inset, black granite in a thin bright rim
  constexpr int kInsetX = 64, kInsetY = 300, kInsetW = 238, kInsetH = 58;
  for (int y = kInsetY; y < kInsetY + kInsetH; ++y)
    for (int x = kInsetX; x < kInsetX + kInsetW; ++x) c.Set(x, y, Granite(x, y, 9994));
  Recess(c, kInsetX - 2, kInsetY - 2, kInsetW + 4, kInsetH + 4, Grey(14), Grey(120));
  // an engraved emblem in the free right half: a volcano in a double ring
  auto engrave = [&](float x0, float y0, float x1, float y1) {
    c.Line(x0 + 1, y0 + 1, x1 + 1, y1 + 1, 1, Grey(18));
    c.Line(x0, y0, x1, y1, 1, Grey(74));
  };
  constexpr float kEx = 462, kEy = 212;
  for (int i = 0; i < 72; ++i) {
    const float a0 = i * 2 * kPi / 72, a1 = (i + 1) * 2 * kPi / 72;
    for (float r : {76.0f, 70.0f})
      engrave(kEx + std::cos(a0) * r, kEy + std::sin(a0) * r, kEx + std::cos(a1) * r, kEy + std::sin(a1) * r);
  }
  engrave(kEx - 52, kEy + 40, kEx - 14, kEy - 22);
  engrave(kEx + 14, kEy - 22, kEx + 52, kEy + 40);
  engrave(kEx - 14, kEy - 22, kEx + 14, kEy - 22);
  engrave(kEx - 56, kEy + 40, kEx + 56, kEy + 40);
  for (int i = -2; i <= 2; ++i) engrave(kEx + i * 6, kEy - 30, kEx + i * 13, kEy - 52);  // the burst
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
