// First pictures of the items, HUD, panels, screens and the spare numbers.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/assetgen/art.h"
#include "tools/assetgen/sketches.h"

namespace assetgen::sketch {

namespace {

constexpr float kPi = 3.14159265f;
const Rgb kMetal{150, 156, 170};
const Rgb kStone{168, 160, 150};

// Brushed metal with a bevel, for the HUD strips.
void MetalFill(Canvas& c, int x, int y, int w, int h, uint32_t seed) {
  c.FillRect(x, y, w, h, kMetal);
  // Shade visits every opaque pixel of the canvas, so the bounds test keeps pixels outside the
  // rectangle unchanged. The noise is stretched along x (x / 6 against y * 2) to give horizontal
  // streaks, and brightness varies from 0.9 to 1.1.
  c.Shade([&](int px, int py, Rgb o) {
    if (px < x || py < y || px >= x + w || py >= y + h) return o;
    return Scale(o, 0.9f + 0.2f * ValueNoise(px / 6.0f, py * 2.0f, seed));
  });
}

// Covers the whole canvas with stone, its brightness scaled between 0.78 and 1.18 by three-octave
// noise.
void StoneFill(Canvas& c, uint32_t seed) {
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) {
      const float n = FractalNoise(x / 10.0f, y / 10.0f, seed, 3);
      c.Set(x, y, Scale(kStone, 0.78f + 0.4f * n));
    }
}

void PaintItemIcon(Canvas& c, int n) {
  // a slot of the items bar: the bar's top edge, then the 28 x 28 face at (3, 9)
  MetalFill(c, 0, 0, 33, 40, 11);
  // A light strip along the top and a dark one along the bottom.
  c.FillRect(0, 0, 33, 2, Scale(kMetal, 1.25f));
  c.FillRect(0, 38, 33, 2, Scale(kMetal, 0.6f));
  c.FillRect(3, 9, 28, 28, Rgb{52, 58, 76});
  c.FrameRect(2, 8, 30, 30, 1, Rgb{200, 204, 220});
  // n - 639 turns the registered numbers 639 to 659 into items 0 to 20; (17, 23) is the middle of
  // the 28 x 28 face.
  PaintItemSymbol(c, n - 639, 17, 23, 24, false);
}

void PaintItemsEndCap(Canvas& c, int) {
  MetalFill(c, 0, 0, 12, 40, 11);
  // The darker quadrilateral narrows from the full right edge at the top to x = 6 at the bottom,
  // shading the cap's end.
  c.FillPolygon({{12, 0}, {12, 40}, {6, 40}, {0, 0}}, Scale(kMetal, 0.8f));
  c.Erase(11, 39);
  c.FillRect(0, 0, 12, 2, Scale(kMetal, 1.25f));
}

// n - 850 gives items 0 to 21 for the registered numbers, with 21 landing in the default case; the
// symbol is greyed and a question mark drawn over it with its top at y = 5.
void PaintMissingItem(Canvas& c, int n) {
  c.FillRect(2, 2, 28, 28, Rgb{60, 62, 72});
  c.FrameRect(1, 1, 30, 30, 1, Rgb{130, 134, 150});
  PaintItemSymbol(c, n - 850, 16, 16, 22, true);
  DrawTextCentred(c, "?", 16, 5, 22, Face::kBold, Rgb{230, 230, 240});
}

void PaintVersionFound(Canvas& c, int) {
  c.FillRect(2, 2, 28, 28, Rgb{52, 58, 76});
  c.FrameRect(1, 1, 30, 30, 1, Rgb{200, 204, 220});
  // Item 21 reaches the default case of PaintItemSymbol.
  PaintItemSymbol(c, 21, 16, 16, 24, false);
}

// n - 496 gives item 1 for 497 and items 6 to 9 for 502 to 505; the symbol stands above a two-tone
// pedestal.
void PaintStartItem(Canvas& c, int n) {
  c.FillEllipse(48, 70, 34, 8, Rgb{120, 110, 104});
  c.FillEllipse(48, 68, 30, 6, Rgb{170, 160, 150});
  PaintItemSymbol(c, n - 496, 48, 36, 60, false);
}

// HUD frame strips and the score plate.
void PaintHudStrip(Canvas& c, int n) {
  // Seeding with n gives each strip its own grain; only 755 gets the dark score window.
  MetalFill(c, 0, 0, c.Width(), c.Height(), static_cast<uint32_t>(n));
  c.Bevel(2, 1.25f, 0.65f);
  if (n == 755) {
    c.FillRect(8, 8, 168, 32, Rgb{40, 44, 60});
    c.FrameRect(7, 7, 170, 34, 1, Rgb{200, 204, 220});
  }
}

void PaintSeismoFrame(Canvas& c, int) {
  MetalFill(c, 0, 0, 58, 98, 583);
  c.Bevel(2, 1.25f, 0.65f);
  // The window is cut after Bevel, so only the outer edge of the frame is lit and shaded.
  for (int y = 4; y < 94; ++y)
    for (int x = 4; x < 54; ++x) c.Erase(x, y);  // the trace shows through the window
  c.FillRect(2, 70, 2, 3, Rgb{255, 240, 200});
}

void PaintSeismoGrid(Canvas& c, int) {
  c.Fill(Rgb{24, 52, 36});
  // Tick lines every 5 pixels, 9 high, under a brighter line along the top.
  for (int x = 0; x < 50; x += 5) c.FillRect(x, 0, 1, 9, Rgb{40, 96, 60});
  c.FillRect(0, 0, 50, 1, Rgb{52, 124, 76});
}

void PaintSeismoMarker(Canvas& c, int) {
  c.FillPolygon({{0, 0}, {7, 0}, {3.5f, 12}}, Rgb{255, 230, 120});
  c.Outline(kInk);
}

void PaintScrollArrow(Canvas& c, int n) {  // points left; the game rotates it up and down
  // 581 and 585 differ only in face colour.
  const Rgb face = n == 585 ? Rgb{120, 230, 240} : Rgb{190, 196, 210};
  c.FillRect(0, 0, 52, 28, Rgb{70, 74, 92});
  c.FillPolygon({{8, 14}, {30, 4}, {30, 24}}, face);
  c.FillRect(30, 10, 14, 8, face);
  c.Bevel(1, 1.2f, 0.7f);
}

// 9-slice stone frame: 596 TL, 597 top, 598 TR, 599 left, 600 centre, 601 right,
// 602 BL, 603 bottom, 604 BR.
void PaintPanelPiece(Canvas& c, int n) {
  // k runs 0 to 8 over 596 to 604, and col and row place it in the 3 x 3 grid; 600 gives k 4, the
  // centre, which gets the darker base of 150 to 190 against 196 to 246. Every piece uses the same
  // noise seed and coordinates.
  const int k = n - 596, col = k % 3, row = k / 3;
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) {
      const float t = FractalNoise(x / 9.0f, y / 9.0f, 600, 3, 0);
      c.Set(x, y, row == 1 && col == 1 ? Grey(static_cast<int>(150 + 40 * t)) : Grey(static_cast<int>(196 + 50 * t)));
    }
  // a light inner edge and a dark outer edge along the sides that face out
  c.Shade([&](int x, int y, Rgb o) {
    const int w = c.Width(), h = c.Height();
    // Outer edges: the two pixels along a left or top side are lit, those along a right or bottom
    // side darkened.
    if ((col == 0 && x < 2) || (row == 0 && y < 2)) return Scale(o, 1.15f);
    if ((col == 2 && x >= w - 2) || (row == 2 && y >= h - 2)) return Scale(o, 0.6f);
    // Inner edges: a dark line at 16 and 17 in left and top pieces, a light one at 2 and 3 in
    // right and bottom pieces.
    if ((col == 0 && x >= 16 && x < 18) || (row == 0 && y >= 16 && y < 18)) return Scale(o, 0.7f);
    if ((col == 2 && x < 4 && x >= 2) || (row == 2 && y < 4 && y >= 2)) return Scale(o, 1.1f);
    return o;
  });
  // The condition reduces to col != 1 and row != 1, which holds only for k = 0, 2, 6 and 8; every
  // corner puts its rivet at (10, 10).
  if (k != 4 && (col != 1 || row != 1) && (col != 1) && (row != 1))  // rivets on the corners
    c.FillCircle(10, 10, 3, Rgb{230, 226, 214});
}

void PaintMinimapCap(Canvas& c, int n) {
  MetalFill(c, 0, 0, 52, 12, static_cast<uint32_t>(n));
  c.Bevel(1, 1.25f, 0.65f);
  // The dark bar runs along the bottom edge for 605 and along the top for 607.
  c.FillRect(4, n == 605 ? 10 : 0, 44, 2, Rgb{60, 64, 80});
}

void PaintMinimapTile(Canvas& c, int) {
  // Light columns at x 0 and 43 edge the dark interior.
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 44; ++x) c.Set(x, y, (x == 0 || x == 43) ? Rgb{120, 126, 140} : Rgb{34, 38, 50});
}

void PaintAdvisor(Canvas& c, int n) {
  // 885 uses the cold palette, 880 the warm one.
  const bool cold = n == 885;
  c.FillCircle(16, 16, 15, cold ? Rgb{110, 150, 210} : Rgb{120, 90, 160});
  c.FillCircle(16, 14, 8, Rgb{240, 200, 168});
  c.FillPolygon({{8, 15}, {24, 15}, {16, 30}}, cold ? Rgb{230, 240, 255} : Rgb{236, 236, 240});
  c.FillPolygon({{5, 10}, {16, 0}, {27, 10}}, cold ? Rgb{160, 220, 250} : Rgb{90, 60, 140});
  c.FillRect(12, 12, 2, 2, Rgb{40, 30, 60});
  c.FillRect(19, 12, 2, 2, Rgb{40, 30, 60});
  c.Outline(kInk);
}

void PaintClock(Canvas& c, int) {
  c.FillCircle(100, 100, 98, Rgb{110, 96, 70});
  c.FillCircle(100, 100, 92, Rgb{236, 228, 204});
  // Angles run clockwise from the top (x uses sin, y uses -cos); every fifth tick starts at radius
  // 76 instead of 84 and is 3 wide.
  for (int i = 0; i < 60; ++i) {
    const float a = i * 2 * kPi / 60;
    const float r0 = i % 5 == 0 ? 76 : 84;
    c.Line(100 + std::sin(a) * r0, 100 - std::cos(a) * r0, 100 + std::sin(a) * 88, 100 - std::cos(a) * 88,
           i % 5 == 0 ? 3 : 1, Rgb{70, 60, 50});
  }
  // Six numerals at 60-degree steps, with 6 at the top and 3 at the bottom; the y offset of 10 is
  // half the 20-pixel size, since the text's y is its top edge.
  for (int i = 1; i <= 6; ++i) {
    const float a = i * 2 * kPi / 6;
    DrawTextCentred(c, std::to_string(i), static_cast<int>(100 + std::sin(a) * 62),
                    static_cast<int>(100 - std::cos(a) * 62 - 10), 20, Face::kBold, Rgb{70, 60, 50});
  }
  c.FillCircle(100, 100, 6, Rgb{120, 104, 80});
}

void PaintClockMarker(Canvas& c, int) {
  c.FillCircle(6, 6, 5.5f, Rgb{240, 90, 70});
  c.FillCircle(5, 5, 2, Rgb{255, 200, 180});
}

void PaintVolcanoScene(Canvas& c, int n) {
  // 577 is the darker page backdrop, 29 the title backdrop.
  const bool page = n == 577;
  c.VerticalGradient(0, 0, 640, 480, page ? Rgb{26, 20, 34} : Rgb{40, 26, 70},
                     page ? Rgb{60, 30, 30} : Rgb{220, 110, 60});
  // Seeding with n puts the 80 stars in the same places on every run, all within the top 201 rows.
  Rng rng(static_cast<uint64_t>(n));
  for (int i = 0; i < 80; ++i)
    c.Set(rng.Int(0, 639), rng.Int(0, 200), Grey(rng.Int(140, 255)));
  // the cone
  std::vector<Pt> cone = {{-20, 480}, {250, 150}, {290, 160}, {350, 158}, {390, 150}, {660, 480}};
  // The base points lie outside the 640-pixel width, so the flanks run off both sides.
  c.FillPolygon(cone, page ? Rgb{44, 34, 40} : Rgb{60, 40, 50});
  c.Shade([&](int x, int y, Rgb o) {
    // The gradient made every pixel opaque, so this noise reaches all pixels from row 140 down,
    // the sky beside the cone included.
    if (y < 140) return o;
    const float n2 = FractalNoise(x / 24.0f, y / 24.0f, 29, 3);
    return Scale(o, 0.85f + 0.3f * n2);
  });
  // lava in the crater and a run down the flank
  c.FillEllipse(320, 156, 44, 6, Rgb{255, 150, 50});
  for (int y = 156; y < 480; y += 2) {
    // The run wanders with a sine, drifts 0.15 pixels right per row and thins from radius 3 at the
    // crater to about 1.4 at the bottom row.
    const float x = 320 + 40 * std::sin(y / 60.0f) + (y - 156) * 0.15f;
    c.FillCircle(x, static_cast<float>(y), 3 - (y - 156) / 200.0f, Rgb{255, 110, 40});
  }
  // The glow is painted after the lava so it lies over the crater.
  c.RadialGlow(320, 150, 90, Rgb{120, 50, 20}, 2.5f);
  if (!page) c.FillRect(0, 440, 640, 40, Rgb{36, 24, 30});
}

void PaintTitlePicture(Canvas& c, int) {
  // a rock ledge under his boots; nothing behind him, so the backdrop shows through
  c.FillPolygon({{10, 280}, {30, 236}, {90, 222}, {190, 224}, {255, 240}, {275, 280}}, Rgb{96, 80, 76});
  // Grain and Bevel touch only the ledge, because nothing else on the canvas is opaque yet.
  c.Grain(0.18f, 28, 5);
  c.Bevel(3, 1.3f, 0.7f);
  Canvas miner(40, 40);
  MinerPose pose;
  pose.armAngle = 150;
  pose.pickAngle = 70;
  PaintMiner(miner, pose);
  // Scaled 6 times, the 40 x 40 miner covers 240 x 240 from (20, 10), so his feet at row 36 land
  // from row 226, near the ledge's top edge at 222 to 224.
  c.Paste(miner, 20, 10, 6);
}

void PaintAchievementsHeader(Canvas& c, int) {
  c.FillRect(0, 8, 270, 40, Rgb{80, 60, 110});
  c.FrameRect(0, 8, 270, 40, 2, Rgb{220, 200, 120});
  // 135 is half the header's 270-pixel width.
  DrawTextCentred(c, "ACHIEVEMENTS", 135, 14, 26, Face::kBoldItalic, Rgb{255, 236, 160});
}

void PaintGravestone(Canvas& c, int) {
  c.VerticalGradient(0, 0, 640, 480, Rgb{20, 24, 48}, Rgb{70, 60, 90});
  c.FillEllipse(540, 80, 36, 36, Rgb{230, 230, 210});
  c.FillRect(0, 420, 640, 60, Rgb{50, 60, 44});
  // the stone: texts sit on it from x 60 to 460
  c.FillPolygon({{40, 440}, {40, 90}, {90, 40}, {410, 40}, {460, 90}, {460, 440}}, Rgb{176, 172, 168});
  // The gradient made the whole canvas opaque, so grain and bevel reach the sky and ground as
  // well; the pick is drawn after them and stays plain.
  c.Grain(0.08f, 767, 6);
  c.Bevel(4, 1.15f, 0.7f);
  c.FillRect(500, 300, 8, 120, Rgb{110, 90, 70});  // a pick stuck in the ground
  c.FillPolygon({{470, 300}, {540, 290}, {540, 300}, {470, 310}}, Rgb{150, 150, 160});
}

void PaintCertificate(Canvas& c, int) {
  for (int y = 0; y < 420; ++y)
    for (int x = 0; x < 604; ++x) {
      // Parchment lightened by noise, most in red and least in blue.
      const float n = FractalNoise(x / 30.0f, y / 30.0f, 999, 3);
      c.Set(x, y, Rgb{static_cast<int>(236 + 16 * n), static_cast<int>(224 + 14 * n), static_cast<int>(190 + 10 * n)});
    }
  c.FrameRect(8, 8, 588, 404, 3, Rgb{150, 110, 60});
  c.FrameRect(16, 16, 572, 388, 1, Rgb{180, 140, 80});
  // 302 is half the 604-pixel width.
  DrawTextCentred(c, "CERTIFICATE OF ESCAPE", 302, 40, 30, Face::kBoldItalic, Rgb{120, 80, 40});
  c.FillCircle(520, 340, 36, Rgb{200, 60, 50});
  c.FillCircle(520, 340, 28, Rgb{226, 90, 70});
  DrawTextCentred(c, "M", 520, 322, 32, Face::kBold, Rgb{255, 220, 200});
}

void PaintSpare(Canvas& c, int n) {
  // Seeding with n gives each block its own stone pattern.
  StoneFill(c, static_cast<uint32_t>(n));
  c.Bevel(1, 1.15f, 0.75f);
}

}  // namespace

void PaintItemSymbol(Canvas& c, int item, float cx, float cy, float size, bool grey) {
  // Draws on a separate transparent canvas of the same size, so the outline and the greying reach
  // only the symbol, then pastes its opaque pixels onto c.
  Canvas s(c.Width(), c.Height());
  // Size 24 gives u = 1 and size 60 gives 2.5, so design point (0, 0) lands at (cx - 30, cy - 30).
  const float u = size / 24;  // design unit: symbols are laid out in a 24 x 24 box
  auto X = [&](float v) { return cx + (v - 12) * u; };
  auto Y = [&](float v) { return cy + (v - 12) * u; };
  auto circle = [&](float x, float y, float r, Rgb col) { s.FillCircle(X(x), Y(y), r * u, col); };
  auto rect = [&](float x, float y, float w, float h, Rgb col) {
    s.FillPolygon({{X(x), Y(y)}, {X(x + w), Y(y)}, {X(x + w), Y(y + h)}, {X(x), Y(y + h)}}, col);
  };
  auto line = [&](float x0, float y0, float x1, float y1, float w, Rgb col) {
    // Widths never drop below one pixel, so thin strokes survive small sizes.
    s.Line(X(x0), Y(y0), X(x1), Y(y1), std::max(1.0f, w * u), col);
  };
  auto text = [&](const std::string& t, float y, float px, Rgb col) {
    // Text is centred on cx with its top at design row y, at a pixel size of px * u truncated.
    DrawTextCentred(s, t, static_cast<int>(cx), static_cast<int>(Y(y)), static_cast<int>(px * u), Face::kBold, col);
  };
  switch (item) {
    case 0:  // watch
      circle(12, 13, 9, Rgb{230, 190, 80});
      circle(12, 13, 7, Rgb{250, 246, 230});
      line(12, 13, 12, 8, 1.5f, Rgb{60, 50, 40});
      line(12, 13, 16, 13, 1.5f, Rgb{60, 50, 40});
      rect(10, 2, 4, 3, Rgb{230, 190, 80});
      break;
    case 1:  // explosive charge
      circle(11, 14, 8, Rgb{70, 70, 86});
      circle(8.5f, 11.5f, 2.5f, Rgb{150, 150, 170});
      line(14, 7, 18, 3, 1.5f, Rgb{220, 200, 150});
      circle(19, 2.5f, 2, Rgb{255, 200, 60});
      break;
    case 2:  // aqualung
      rect(7, 5, 10, 17, Rgb{90, 170, 230});
      circle(12, 5, 5, Rgb{90, 170, 230});
      rect(10, 0, 4, 3, Rgb{180, 180, 190});
      rect(8, 9, 2, 10, Rgb{190, 230, 255});
      break;
    case 3:  // gas mask
      circle(12, 11, 9, Rgb{110, 140, 100});
      circle(8, 9, 3, Rgb{200, 230, 240});
      circle(16, 9, 3, Rgb{200, 230, 240});
      circle(12, 18, 4, Rgb{80, 90, 80});
      break;
    case 4:  // remote-control charge
      rect(5, 9, 14, 12, Rgb{120, 128, 140});
      rect(7, 11, 10, 4, Rgb{200, 70, 60});
      line(16, 9, 19, 2, 1.2f, Rgb{190, 190, 200});
      circle(19, 2, 2, Rgb{255, 80, 70});
      break;
    case 5:  // horizontal digging pick
      line(4, 20, 17, 7, 2.2f, Rgb{160, 110, 60});
      line(11, 3, 22, 12, 3, Rgb{200, 204, 220});
      break;
    case 6:  // torch
      line(12, 22, 12, 10, 3, Rgb{150, 100, 56});
      circle(12, 7, 4.5f, Rgb{255, 150, 40});
      circle(12, 7.5f, 2.5f, Rgb{255, 240, 160});
      break;
    case 7:  // hard hat
    {
      // Thirteen points trace the upper half of an ellipse 9 wide and 10 high about (12, 15), from
      // its left end over to its right.
      std::vector<Pt> dome;
      for (int i = 0; i <= 12; ++i) {
        const float a = kPi * i / 12;
        dome.push_back({X(12 - std::cos(a) * 9), Y(15 - std::sin(a) * 10)});
      }
      s.FillPolygon(dome, Rgb{250, 200, 60});
      rect(1, 14, 22, 3, Rgb{220, 170, 40});
      circle(12, 9, 2, Rgb{255, 250, 200});
    }
      break;
    case 8:  // rock burster
      rect(3, 9, 16, 6, Rgb{110, 124, 96});
      rect(6, 14, 4, 7, Rgb{140, 100, 60});
      circle(20, 12, 3, Rgb{255, 200, 80});
      break;
    case 9:  // scannox
      rect(5, 4, 14, 17, Rgb{70, 80, 100});
      rect(7, 6, 10, 9, Rgb{40, 140, 80});
      line(8, 12, 16, 8, 1, Rgb{150, 255, 170});
      circle(12, 18, 1.5f, Rgb{255, 90, 70});
      break;
    case 10:  // the red tube
      line(6, 18, 18, 6, 5, Rgb{220, 60, 60});
      line(7, 16, 16, 7, 1.5f, Rgb{255, 170, 170});
      break;
    case 11:  // sacred icon
      rect(6, 3, 12, 18, Rgb{236, 200, 96});
      rect(8, 5, 8, 14, Rgb{150, 60, 130});
      line(12, 7, 12, 17, 1.5f, Rgb{255, 240, 200});
      line(9, 10, 15, 10, 1.5f, Rgb{255, 240, 200});
      break;
    case 12:
    case 13:
      // 12 and 13 share the disc, telling apart only by colour and label.
      circle(12, 12, 10, item == 12 ? Rgb{120, 200, 255} : Rgb{255, 160, 80});
      text(item == 12 ? "2X" : "3X", 5, 13, Rgb{255, 255, 255});
      break;
    case 14:  // magic map
      s.FillPolygon({{X(3), Y(5)}, {X(21), Y(3)}, {X(21), Y(20)}, {X(3), Y(22)}}, Rgb{230, 214, 170});
      line(6, 18, 10, 10, 1, Rgb{200, 70, 50});
      line(10, 10, 17, 13, 1, Rgb{200, 70, 50});
      circle(17, 13, 1.8f, Rgb{200, 70, 50});
      break;
    case 15:  // staff of stasis
      line(7, 22, 15, 4, 2, Rgb{170, 130, 90});
      circle(16, 4, 3.5f, Rgb{140, 200, 255});
      break;
    case 16:  // halo of heal
      s.FillRing(X(12), Y(12), 6 * u, 9 * u, Rgb{255, 240, 150});
      s.FillRing(X(12), Y(12), 7 * u, 8 * u, Rgb{255, 255, 220});
      break;
    case 17:  // fork of flames
      line(12, 22, 12, 9, 2, Rgb{170, 130, 90});
      line(6, 9, 18, 9, 2, Rgb{210, 210, 220});
      for (float x : {6.0f, 12.0f, 18.0f}) line(x, 9, x, 3, 1.6f, Rgb{210, 210, 220});
      circle(12, 3, 2.5f, Rgb{255, 140, 40});
      break;
    case 18:  // boots of boost
      rect(6, 4, 7, 13, Rgb{160, 90, 60});
      rect(6, 15, 14, 6, Rgb{160, 90, 60});
      line(2, 8, 5, 8, 1.2f, Rgb{255, 230, 120});
      line(1, 12, 5, 12, 1.2f, Rgb{255, 230, 120});
      break;
    case 19:  // warm charm
      circle(12, 13, 7, Rgb{255, 120, 60});
      circle(12, 13, 3.5f, Rgb{255, 220, 120});
      line(12, 6, 12, 2, 1, Rgb{220, 200, 160});
      break;
    case 20:  // jetpack
      rect(6, 4, 5, 14, Rgb{170, 176, 190});
      rect(13, 4, 5, 14, Rgb{170, 176, 190});
      s.FillPolygon({{X(7), Y(18)}, {X(10), Y(18)}, {X(8.5f), Y(23)}}, Rgb{255, 150, 40});
      s.FillPolygon({{X(14), Y(18)}, {X(17), Y(18)}, {X(15.5f), Y(23)}}, Rgb{255, 150, 40});
      break;
    default:  // 21: the version badge
      // Every item number not listed, 21 included, gets the badge.
      circle(12, 12, 10, Rgb{100, 180, 120});
      text("1.1", 5, 12, Rgb{255, 255, 255});
      break;
  }
  s.Outline(kInk);
  if (grey)
    s.Shade([](int, int, Rgb o) {
      // Greying maps luminance 0 to 255 onto 60 to 145, so white becomes 145.
      const int v = (o.r * 3 + o.g * 6 + o.b) / 10;
      return Grey(60 + v / 3);
    });
  c.Paste(s, 0, 0);
}

namespace {
const ArtRegistrar kIcons(639, 659, PaintItemIcon, kSketchArt);
const ArtRegistrar kEndCap(660, 660, PaintItemsEndCap, kSketchArt);
const ArtRegistrar kMissing(850, 871, PaintMissingItem, kSketchArt);
const ArtRegistrar kVersion(884, 884, PaintVersionFound, kSketchArt);
const ArtRegistrar kStart1(497, 497, PaintStartItem, kSketchArt);
const ArtRegistrar kStart2(502, 505, PaintStartItem, kSketchArt);
const ArtRegistrar kHud1(747, 747, PaintHudStrip, kSketchArt);
const ArtRegistrar kHud2(750, 750, PaintHudStrip, kSketchArt);
const ArtRegistrar kHud3(752, 753, PaintHudStrip, kSketchArt);
const ArtRegistrar kHud4(755, 755, PaintHudStrip, kSketchArt);
const ArtRegistrar kSeismo(583, 583, PaintSeismoFrame, kSketchArt);
const ArtRegistrar kGrid(580, 580, PaintSeismoGrid, kSketchArt);
const ArtRegistrar kSeismoMark(584, 584, PaintSeismoMarker, kSketchArt);
const ArtRegistrar kArrow1(581, 581, PaintScrollArrow, kSketchArt);
const ArtRegistrar kArrow2(585, 585, PaintScrollArrow, kSketchArt);
const ArtRegistrar kPanel(596, 604, PaintPanelPiece, kSketchArt);
const ArtRegistrar kMapCaps1(605, 605, PaintMinimapCap, kSketchArt);
const ArtRegistrar kMapTile(606, 606, PaintMinimapTile, kSketchArt);
const ArtRegistrar kMapCaps2(607, 607, PaintMinimapCap, kSketchArt);
const ArtRegistrar kAdvisor1(880, 880, PaintAdvisor, kSketchArt);
const ArtRegistrar kAdvisor2(885, 885, PaintAdvisor, kSketchArt);
const ArtRegistrar kClock(1001, 1001, PaintClock, kSketchArt);
const ArtRegistrar kClockMark(1002, 1002, PaintClockMarker, kSketchArt);
const ArtRegistrar kTitleBack(29, 29, PaintVolcanoScene, kSketchArt);
const ArtRegistrar kPageBack(577, 577, PaintVolcanoScene, kSketchArt);
const ArtRegistrar kTitlePic(28, 28, PaintTitlePicture, kSketchArt);
const ArtRegistrar kHeader(579, 579, PaintAchievementsHeader, kSketchArt);
const ArtRegistrar kGrave(767, 767, PaintGravestone, kSketchArt);
const ArtRegistrar kCert(999, 999, PaintCertificate, kSketchArt);
// Numbers no code draws: a plain stone block each, so the catalogue is complete.
const ArtRegistrar kSpare1(35, 40, PaintSpare, kSketchArt);
const ArtRegistrar kSpare2(55, 62, PaintSpare, kSketchArt);
const ArtRegistrar kSpare3(69, 77, PaintSpare, kSketchArt);
const ArtRegistrar kSpare4(213, 399, PaintSpare, kSketchArt);
const ArtRegistrar kSpare5(543, 551, PaintSpare, kSketchArt);
const ArtRegistrar kSpare6(608, 616, PaintSpare, kSketchArt);
const ArtRegistrar kSpare7(621, 621, PaintSpare, kSketchArt);
const ArtRegistrar kSpare8(748, 749, PaintSpare, kSketchArt);
const ArtRegistrar kSpare9(751, 751, PaintSpare, kSketchArt);
const ArtRegistrar kSpare10(754, 754, PaintSpare, kSketchArt);
const ArtRegistrar kSpare11(756, 765, PaintSpare, kSketchArt);
const ArtRegistrar kSpare12(768, 831, PaintSpare, kSketchArt);
const ArtRegistrar kSpare13(879, 879, PaintSpare, kSketchArt);
const ArtRegistrar kSpare14(881, 883, PaintSpare, kSketchArt);
const ArtRegistrar kSpare15(910, 910, PaintSpare, kSketchArt);
const ArtRegistrar kSpare16(919, 919, PaintSpare, kSketchArt);
}  // namespace

}  // namespace assetgen::sketch
