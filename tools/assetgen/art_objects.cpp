// Finished world objects and effects: blasts, bombs, dust and debris, the chompers, the
// chest, the cave creature, the visitor, remote bombs and ore pickups, the glow behind an "X"
// class letter and the scanner's marker.
//
// Effects use flat bands of a fire or dust palette over a noise field that is the same in
// every frame, so a cloud grows and cools rather than flickering between unrelated shapes.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/assetgen/art.h"
#include "tools/assetgen/art_kit.h"

namespace assetgen::art {

namespace {

float Dist(float x, float y, float cx, float cy) { return std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)); }

// ---- blast 41-45 (64 x 64, centre at (32, 32)) ----
void PaintBlast(Canvas& c, int n) {
  const int t = n - 41;
  const float radius = 13 + 4.6f * t;
  static const Rgb kFire[6] = {{255, 255, 226}, {255, 234, 96}, {255, 156, 40}, {222, 72, 30}, {128, 70, 60}, {82, 62, 60}};
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const float d = Dist(x + 0.5f, y + 0.5f, 32, 32) / radius;
      const float lumps = FractalNoise(x / 7.0f, y / 7.0f, 4100, 3);
      const float h = 1 - d + 0.45f * (lumps - 0.5f);
      if (h < 0.02f) continue;
      const float heat = h - 0.2f * t + (0.5f - (y - 32) / 128.0f) * 0.1f;  // hotter at the top
      int band;
      if (heat > 0.72f) band = 0;
      else if (heat > 0.5f) band = 1;
      else if (heat > 0.3f) band = 2;
      else if (heat > 0.12f) band = 3;
      else if (heat > -0.2f) band = 4;
      else band = 5;
      if (t >= 4 && h < 0.12f && Hash01(x, y, 4101) > 0.5f) continue;  // the smoke thins out
      c.Set(x, y, kFire[band]);
    }
  // sparks flying outward
  Rng rng(4102);
  for (int i = 0; i < 12; ++i) {
    const float a = rng.Range(0, 2 * kPi), speed = rng.Range(0.8f, 1.3f);
    const float r = (radius + 3) * speed;
    const int sx = static_cast<int>(32 + std::cos(a) * r), sy = static_cast<int>(32 + std::sin(a) * r);
    if (t < 4) {
      c.Set(sx, sy, t < 2 ? Rgb{255, 250, 200} : Rgb{255, 170, 60});
      c.Set(sx + (std::cos(a) > 0 ? -1 : 1), sy, Rgb{255, 120, 40});
    }
  }
  c.Outline(Rgb{96, 30, 24});
}

// ---- lit bomb 46-50: the fuse burns down ----
void PaintBomb(Canvas& c, int n) {
  const int t = n - 46;
  const Rgb body{70, 74, 96};
  c.FillCircle(15, 20, 9.5f, body);
  c.Shade([&](int x, int y, Rgb) {
    const float f = -((x + 0.5f - 15) * 0.6f + (y + 0.5f - 20) * 0.8f) / 9.5f;
    return f > 0.5f ? Rgb{118, 124, 150} : f < -0.35f ? Rgb{44, 46, 64} : body;
  });
  c.FillEllipse(11.5f, 15.5f, 2.5f, 1.5f, Rgb{196, 204, 226});
  c.FillRect(12, 8, 7, 4, Rgb{150, 150, 160});
  c.FillRect(12, 8, 7, 1, Rgb{200, 200, 210});
  if (t == 4) c.Shade([](int, int, Rgb o) { return Mix(o, Rgb{255, 60, 40}, 0.35f); });  // about to blow
  // the fuse: a curl that shortens frame by frame
  const float len = 10 - 2.2f * t;
  float fx = 15.5f, fy = 8;
  for (float s = 0; s < len; s += 0.5f) {
    fx += 0.45f;
    fy -= 0.3f + 0.1f * std::sin(s);
    c.Set(static_cast<int>(fx), static_cast<int>(fy), Rgb{214, 190, 140});
  }
  c.Outline(kInk);
  const int sx = static_cast<int>(fx), sy = static_cast<int>(fy);
  Sparkle(c, sx, sy, 2 + (t % 2), Rgb{255, 210, 70});
  c.Set(sx + 1, sy - 2, Rgb{255, 140, 40});
  c.Set(sx - 2, sy - 1, Rgb{255, 240, 160});
}

// ---- dust 51, 53, 54 and debris 52-54 (64 x 64; the cell spans x 16-48, y 32-64) ----
void PaintDust(Canvas& c, int n) {
  const int t = n - 51;
  const float spread = 12 + 5.0f * t;
  static const Rgb kDust[3] = {{222, 206, 182}, {184, 166, 142}, {140, 124, 108}};
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const float d = Dist(x + 0.5f, (y + 0.5f - 44) * 1.4f + 44, 32, 44) / spread;
      const float puff = FractalNoise(x / 6.0f, y / 6.0f, 5100, 3);
      const float h = 1 - d + 0.6f * (puff - 0.5f) - 0.12f * t;
      if (h < 0.05f) continue;
      if (t >= 2 && Hash01(x / 2, y / 2, 5101 + t) > 1.2f - 0.25f * t) continue;  // breaks up
      const float lightSide = (32 - x + 44 - y) / 40.0f;
      const int band = h + 0.2f * lightSide > 0.45f ? 0 : h > 0.18f ? 1 : 2;
      c.Set(x, y, kDust[band]);
    }
  if (n >= 52) {  // chunks of rock thrown out
    Rng rng(5200);
    for (int i = 0; i < 9; ++i) {
      const float a = rng.Range(-kPi, 0.2f), speed = rng.Range(0.6f, 1.2f);
      const float r = (8 + 7.0f * (t - 1)) * speed;
      const float x = 32 + std::cos(a) * r, y = 44 + std::sin(a) * r + 2.5f * (t - 1) * (t - 1);
      const float s = rng.Range(1.5f, 3.0f) - 0.4f * (t - 1);
      c.FillPolygon({{x - s, y - s * 0.6f}, {x + s * 0.8f, y - s}, {x + s, y + s * 0.5f}, {x - s * 0.3f, y + s}},
                    Rgb{150, 112, 84});
      c.Set(static_cast<int>(x - s * 0.4f), static_cast<int>(y - s * 0.4f), Rgb{204, 166, 124});
    }
  }
  c.Outline(Rgb{90, 74, 66});
}

// ---- chompers 1100-1104 (1105 spare): mouth from shut to wide; tinted, so pale grey ----
void PaintChomper(Canvas& c, int n) {
  const int k = std::min(n - 1100, 4);
  const float mouth = 0.02f + 0.055f * k;  // half-angle of the mouth, in half turns
  const float cx = 15.5f, cy = 16.5f, r = 13.5f;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
      const float d = std::sqrt(dx * dx + dy * dy);
      if (d > r) continue;
      const float a = std::atan2(std::fabs(dy), dx) / kPi;
      if (a < mouth && dx > 0) continue;
      const float f = -(dx * 0.55f + dy * 0.83f) / r;
      Rgb col = f > 0.45f ? Grey(250) : f < -0.35f ? Grey(168) : Grey(222);
      if (d > r - 1.5f && f < 0) col = Grey(150);
      c.Set(x, y, col);
    }
  // eye with an angry brow, looking forward
  const float ey = 8.5f - (k > 2 ? 1.0f : 0.0f);
  c.FillCircle(15.5f, ey, 3.0f, Grey(255));
  c.FillRect(16, static_cast<int>(ey) - 1, 2, 3, Grey(40));
  c.FillRect(12, static_cast<int>(ey) - 4, 4, 1, Grey(70));
  c.FillRect(16, static_cast<int>(ey) - 3, 3, 1, Grey(70));
  c.Outline(kGreyInk);
}

// ---- chest 900-905 ----
void PaintChest(Canvas& c, int n) {
  const Rgb wood{196, 126, 64}, woodDark{146, 88, 44}, woodLight{228, 164, 96};
  const Rgb band{246, 206, 86}, bandDark{190, 140, 40};
  const bool running = n == 904 || n == 905;
  const bool alive = running || n == 902;
  const int lid = n == 901 ? 2 : 0;
  const int base = running ? 25 : alive ? 27 : 29;
  // body
  c.FillRect(4, base - 13, 24, 13, wood);
  for (int x = 4; x < 28; x += 6) c.FillRect(x, base - 13, 1, 13, woodDark);
  c.FillRect(4, base - 13, 24, 1, woodLight);
  c.FillRect(4, base - 1, 24, 1, woodDark);
  // lid, slightly raised on 901 to show a warm glow inside
  if (lid) c.FillRect(5, base - 14 - lid, 22, lid + 1, Rgb{255, 220, 120});
  c.FillRect(3, base - 21 - lid, 26, 8, wood);
  c.FillRect(4, base - 22 - lid, 24, 1, woodLight);
  c.FillRect(3, base - 21 - lid, 26, 1, woodLight);
  c.FillRect(3, base - 14 - lid, 26, 1, woodDark);
  // iron bands and lock
  for (int bx : {6, 23}) {
    c.FillRect(bx, base - 21 - lid, 3, 21 + lid, band);
    c.FillRect(bx + 2, base - 21 - lid, 1, 21 + lid, bandDark);
  }
  c.FillRect(14, base - 16 - lid, 5, 6, band);
  c.FillRect(16, base - 14 - lid, 1, 2, Rgb{70, 44, 30});
  if (running) {
    const int f = n - 904;
    c.Line(10, static_cast<float>(base), 7 + 5 * f, 31, 2.2f, Rgb{126, 84, 52});
    c.Line(22, static_cast<float>(base), 25 - 5 * f, 31, 2.2f, Rgb{126, 84, 52});
  }
  if (alive) {  // a mimic: eyes peering from under the lid
    c.FillRect(19, base - 13, 3, 2, Rgb{255, 250, 220});
    c.FillRect(24, base - 13, 3, 2, Rgb{255, 250, 220});
    c.Set(21, base - 12, Rgb{40, 20, 20});
    c.Set(26, base - 12, Rgb{40, 20, 20});
  }
  c.Outline(kInk);
  if (n == 903) Sparkle(c, 24, 7, 4, Rgb{255, 252, 220});
}

// ---- the cave creature 911-918: a horned magma beast; 915-918 walk, 911-914 fall or wade ----
void PaintCreature(Canvas& c, int n) {
  const int f = (n - 911) % 4;
  const bool walking = n >= 915;
  const float bodyY = walking ? 17 + (f % 2) * 0.8f : 15;
  const Rgb hide{178, 64, 44}, hideLight{226, 106, 60}, hideDark{118, 38, 34}, belly{255, 190, 80};
  // legs behind and in front
  for (int leg = 0; leg < 4; ++leg) {
    const float lx = 8 + leg * 5.0f;
    const float phase = std::sin((f + leg * 1.5f) * kPi / 2);
    const float reach = walking ? 2.5f * phase : (leg % 2 ? 2.0f : -2.0f);
    const float footY = walking ? 30 : 27 + (leg % 2);
    c.Line(lx, bodyY + 4, lx + reach, footY, 3.2f, leg % 2 ? hideDark : hide);
    c.FillRect(static_cast<int>(lx + reach) - 1, static_cast<int>(footY), 4, 1, Rgb{240, 220, 200});
  }
  c.FillEllipse(15, bodyY, 11, 7.5f, hide);
  c.Shade([&](int x, int y, Rgb o) {
    if (o.r != hide.r || o.g != hide.g) return o;
    const float f2 = -((x - 15) * 0.5f + (y - bodyY) * 0.9f) / 8;
    return f2 > 0.55f ? hideLight : f2 < -0.5f ? hideDark : hide;
  });
  c.FillEllipse(15, bodyY + 4, 7, 2.5f, belly);  // glowing belly
  // spines along the back
  for (int s = 0; s < 4; ++s) {
    const float sx = 7 + s * 4.0f;
    c.FillPolygon({{sx - 1.5f, bodyY - 6}, {sx + 1.5f, bodyY - 6}, {sx + 0.5f, bodyY - 10}}, Rgb{255, 170, 70});
  }
  // head with a horn and a hot eye
  c.FillCircle(25, bodyY - 2, 5, hide);
  c.FillCircle(24, bodyY - 3.5f, 2.5f, hideLight);
  c.FillPolygon({{24, bodyY - 6}, {27, bodyY - 6}, {29, bodyY - 12}}, Rgb{244, 232, 210});
  c.FillRect(27, static_cast<int>(bodyY) + 1, 3, 1, Rgb{255, 230, 140});  // mouth glow
  c.FillRect(26, static_cast<int>(bodyY) - 3, 2, 2, Rgb{255, 250, 160});
  c.Set(27, static_cast<int>(bodyY) - 3, Rgb{160, 30, 20});
  // tail
  c.Line(5, bodyY + 1, 1, bodyY - 3 + (f % 2) * 2, 2.5f, hide);
  c.Outline(kInk);
}

// ---- the visitor 886-894: a little lantern spirit; +3 talks, +6 flies off ----
void PaintVisitor(Canvas& c, int n) {
  const int bob = (n - 886) % 3, state = (n - 886) / 3;
  const float y = 13 + (bob == 1 ? -1.0f : bob == 2 ? 1.0f : 0.0f) - (state == 2 ? 2.0f : 0.0f);
  const Rgb sheet{226, 236, 255}, sheetLight{250, 252, 255}, sheetDark{170, 184, 226};
  std::vector<Pt> body = {{7, y}, {8, y - 6}, {12, y - 9.5f}, {20, y - 9.5f}, {24, y - 6}, {25, y}, {25, y + 11}};
  for (int i = 0; i < 4; ++i) {  // a wavy hem, moving between bob frames
    const float hx = 25 - i * 6.0f;
    body.push_back({hx - 1.5f, y + 13 + ((i + bob) % 2) * 2.0f});
    body.push_back({hx - 4.5f, y + 10});
  }
  body.push_back({7, y + 11});
  c.FillPolygon(body, sheet);
  c.Shade([&](int x, int yy, Rgb) {
    const float f = -((x - 16) * 0.6f + (yy - y) * 0.8f) / 10;
    return f > 0.5f ? sheetLight : f < -0.6f ? sheetDark : sheet;
  });
  const float dir = state == 2 ? -1.0f : 1.0f;
  c.FillEllipse(14 + 2 * dir, y - 2, 1.5f, 2.5f, Rgb{50, 56, 100});
  c.FillEllipse(20 + 2 * dir, y - 2, 1.5f, 2.5f, Rgb{50, 56, 100});
  c.FillRect(13, static_cast<int>(y) + 1, 2, 1, Rgb{250, 170, 190});  // cheeks
  c.FillRect(21, static_cast<int>(y) + 1, 2, 1, Rgb{250, 170, 190});
  if (state == 1) c.FillEllipse(17, y + 4, 2.5f, 2, Rgb{90, 60, 110});  // talking
  else c.FillRect(16, static_cast<int>(y) + 3, 3, 1, Rgb{90, 60, 110});
  c.Outline(Rgb{84, 96, 150});
  if (state == 1) Sparkle(c, 28, static_cast<int>(y) - 8, 2, Rgb{255, 240, 160});
  if (state == 2) {  // speed lines as it leaves
    for (int i = 0; i < 3; ++i) c.Line(27, y - 3 + i * 5.0f, 31, y - 3 + i * 5.0f, 1, Rgb{200, 214, 255});
  }
}

// ---- remote bomb 1050-1055: a bundle of dynamite with a receiver; 1056 detonated ----
void PaintRemoteBomb(Canvas& c, int n) {
  if (n == 1056) {  // the flash of a detonation: a hot star, nothing around it
    for (int i = 0; i < 8; ++i) {
      const float a = i * kPi / 4 + 0.2f, len = i % 2 ? 10.0f : 15.0f;
      c.FillPolygon({{16 + std::cos(a - 0.35f) * 4, 17 + std::sin(a - 0.35f) * 4},
                     {16 + std::cos(a) * len, 17 + std::sin(a) * len},
                     {16 + std::cos(a + 0.35f) * 4, 17 + std::sin(a + 0.35f) * 4}},
                    Rgb{255, 170, 60});
    }
    c.FillCircle(16, 17, 7, Rgb{255, 214, 110});
    c.FillCircle(16, 17, 4.5f, Rgb{255, 250, 220});
    return;
  }
  const int pulse = (n - 1050) % 3;
  const bool next = n >= 1053;
  for (int s = 0; s < 3; ++s) {  // three sticks
    const int sx = 7 + s * 6;
    c.FillRect(sx, 14, 6, 16, Rgb{214, 60, 52});
    c.FillRect(sx, 14, 2, 16, Rgb{244, 110, 96});
    c.FillRect(sx + 5, 14, 1, 16, Rgb{150, 36, 36});
    c.FillRect(sx, 13, 6, 1, Rgb{236, 214, 180});
  }
  c.FillRect(6, 20, 20, 3, Rgb{120, 96, 70});  // strap
  c.FillRect(11, 8, 10, 7, Rgb{120, 128, 144});  // receiver
  c.FillRect(11, 8, 10, 1, Rgb{176, 184, 200});
  c.Line(19, 8, 23, 2, 1, Rgb{190, 196, 210});
  c.Outline(kInk);
  static const Rgb kGreen[3] = {{40, 110, 50}, {80, 200, 90}, {170, 255, 170}};
  static const Rgb kRed[3] = {{120, 36, 30}, {220, 70, 50}, {255, 170, 150}};
  const Rgb led = next ? kRed[pulse] : kGreen[pulse];
  c.FillRect(13, 10, 3, 3, led);
  c.FillRect(23, 1, 2, 2, led);
  if (next && pulse > 0) {
    c.FrameRect(2, 3, 28, 28, 1, Rgb{255, 220, 90});
    if (pulse == 2) c.FrameRect(1, 2, 30, 30, 1, Rgb{255, 150, 60});
  }
}

// ---- ore pickups 661-666 (665 is also the treasure, drawn tinted at four times the size) ----
void PaintPickup(Canvas& c, int n) {
  const int kind = n - 660;
  if (kind == 5) {
    // a big cut diamond, pale so that the treasure's tints read
    const Rgb face{210, 240, 250};
    c.FillPolygon({{3, 12}, {9, 5}, {23, 5}, {29, 12}, {16, 29}}, face);
    c.FillPolygon({{9, 5}, {13, 12}, {3, 12}}, Rgb{250, 255, 255});
    c.FillPolygon({{13, 12}, {19, 12}, {16, 5}}, Rgb{236, 250, 255});
    c.FillPolygon({{23, 5}, {29, 12}, {19, 12}}, Rgb{170, 214, 232});
    c.FillPolygon({{3, 12}, {13, 12}, {16, 29}}, Rgb{226, 246, 255});
    c.FillPolygon({{19, 12}, {29, 12}, {16, 29}}, Rgb{140, 190, 214});
    c.Line(3, 12, 29, 12, 1, Rgb{120, 170, 196});
    c.Outline(kInk);
    Sparkle(c, 8, 8, 2, Rgb{255, 255, 255});
    return;
  }
  Nugget(c, kind, 16, 17, 10.5f, static_cast<uint32_t>(n));
  Sparkle(c, 24, 8, kind >= 3 ? 3 : 2, Rgb{255, 252, 226});
}

// ---- custom-world enemy: a horned lava beetle; 163-167 crawling, 135-137 rising, level, falling ----
void PaintBeetle(Canvas& c, int n) {
  const bool air = n <= 137;
  const int frame = air ? n - 135 : n - 163;
  const float bodyY = air ? 15.0f + 2 * (frame - 1) : 19;
  const Rgb shell{92, 70, 150}, shellLight{150, 124, 214}, shellDark{56, 40, 100};
  // legs: a walking ripple when crawling, splayed in the air
  for (int leg = 0; leg < 3; ++leg) {
    const float lx = 10 + leg * 6.0f;
    const float swing = air ? (leg - 1) * 2.5f : 2.2f * std::sin((frame + leg * 1.7f) * 2 * kPi / 5);
    const float footY = air ? bodyY + 9 : 30;
    c.Line(lx, bodyY + 3, lx + swing, footY, 1.8f, Rgb{70, 50, 60});
  }
  if (air) {  // wings out, flapping by frame
    const float lift = frame == 0 ? -5.0f : frame == 1 ? -2.0f : 1.0f;
    c.FillPolygon({{12, bodyY - 4}, {2, bodyY - 9 + lift}, {6, bodyY - 2}}, Rgb{214, 230, 250});
    c.FillPolygon({{18, bodyY - 5}, {12, bodyY - 12 + lift}, {10, bodyY - 4}}, Rgb{236, 244, 255});
  }
  c.FillEllipse(15, bodyY, 10, 7, shell);
  c.Shade([&](int x, int y, Rgb o) {
    if (o.r != shell.r || o.g != shell.g) return o;
    const float f = -((x - 15) * 0.5f + (y - bodyY) * 0.9f) / 7;
    return f > 0.5f ? shellLight : f < -0.5f ? shellDark : shell;
  });
  c.Line(15, bodyY - 6, 15, bodyY + 6, 1, shellDark);  // the shell's seam
  c.Set(11, static_cast<int>(bodyY) - 3, Rgb{255, 150, 80});  // glowing spots
  c.Set(19, static_cast<int>(bodyY) - 1, Rgb{255, 150, 80});
  c.FillCircle(25.5f, bodyY + 1, 4, Rgb{70, 54, 84});
  c.FillPolygon({{26, bodyY - 2}, {29, bodyY - 3}, {31, bodyY - 10}}, Rgb{236, 220, 200});
  c.FillRect(27, static_cast<int>(bodyY), 2, 1, Rgb{255, 230, 120});
  c.Outline(kInk);
}

// ---- gift boxes 114-116: three wrappings, flat-shaded with a ribbon and bow ----
void PaintGift(Canvas& c, int n) {
  static const Rgb kPaper[3][3] = {{{255, 120, 130}, {226, 70, 90}, {160, 40, 64}},
                                   {{120, 200, 255}, {70, 150, 226}, {40, 96, 170}},
                                   {{150, 236, 130}, {96, 196, 90}, {56, 140, 60}}};
  const Rgb* paper = kPaper[n - 114];
  const Rgb ribbon{255, 226, 110}, ribbonDark{214, 164, 50};
  c.FillRect(6, 14, 20, 15, paper[1]);
  c.FillRect(6, 14, 20, 1, paper[0]);
  c.FillRect(24, 14, 2, 15, paper[2]);
  c.FillRect(6, 27, 20, 2, paper[2]);
  c.FillRect(4, 10, 24, 5, paper[0]);  // lid
  c.FillRect(4, 14, 24, 1, paper[2]);
  c.FillRect(14, 10, 4, 19, ribbon);
  c.FillRect(17, 10, 1, 19, ribbonDark);
  c.FillEllipse(11.5f, 7.5f, 4.5f, 3, ribbon);  // bow
  c.FillEllipse(20.5f, 7.5f, 4.5f, 3, ribbon);
  c.FillEllipse(11.5f, 7.5f, 2, 1.2f, ribbonDark);
  c.FillEllipse(20.5f, 7.5f, 2, 1.2f, ribbonDark);
  c.FillRect(15, 7, 2, 3, ribbonDark);
  c.Outline(kInk);
  Sparkle(c, 26, 5, 2, Rgb{255, 255, 230});
}

// ---- 1003: the artifact, a rune tablet with a glowing eye (also the locked badge) ----
void PaintArtifact(Canvas& c, int) {
  c.FillPolygon({{8, 3}, {24, 3}, {28, 29}, {4, 29}}, Rgb{150, 140, 150});
  c.Shade([&](int x, int y, Rgb) {
    if (!c.Opaque(x - 1, y) || !c.Opaque(x, y - 1)) return Rgb{206, 198, 206};
    if (!c.Opaque(x + 1, y) || !c.Opaque(x, y + 1)) return Rgb{96, 88, 100};
    return Hash01(x, y, 1003) > 0.9f ? Rgb{136, 126, 138} : Rgb{150, 140, 150};
  });
  c.FillCircle(16, 13, 5.5f, Rgb{60, 140, 150});
  c.FillCircle(16, 13, 4, Rgb{110, 230, 220});
  c.FillCircle(16, 13, 1.8f, Rgb{240, 255, 250});
  for (int i = 0; i < 3; ++i) c.FillRect(9 + i * 5, 22, 3, 1 + (i % 2), Rgb{90, 82, 96});  // runes
  c.FillRect(10, 25, 12, 1, Rgb{90, 82, 96});
  c.Outline(kInk);
}

// ---- 1106: a creature's nest of twigs with eggs (drawn faint, red for item 25) ----
void PaintNest(Canvas& c, int) {
  c.FillEllipse(16, 22, 14, 7, Rgb{176, 128, 84});
  c.FillEllipse(16, 20, 10, 4, Rgb{96, 66, 46});
  for (int i = 0; i < 3; ++i) {
    c.FillEllipse(10 + 6.0f * i, 17, 3.2f, 4, Rgb{236, 230, 214});
    c.Set(9 + 6 * i, 15, Rgb{255, 255, 250});
  }
  for (int t = 0; t < 7; ++t) c.Line(3 + t * 4.0f, 25, 7 + t * 4.0f, 21 + (t % 2) * 6.0f, 1, Rgb{130, 90, 58});
  c.Outline(kInk);
}

// ---- 898: the glow behind an "X" class letter ----
// The game draws it once, then adds it four more times, so what shows is five times these
// values: a pale gold spark. Letters stand 30 pixels apart and a bold letter is up to 30 wide,
// so the glow stays within 13 pixels of its centre, inside its own letter's box, and dim
// enough that the flickering letter (each channel 128..255) still stands out from it.
void PaintClassGlow(Canvas& c, int) {
  constexpr float kC = 48;
  for (int i = 0; i < 12; ++i) {
    const float a = i * kPi / 6 + kPi / 12;
    const float len = i % 2 ? 9.0f : 13.0f;
    c.Line(kC + std::cos(a) * 5, kC + std::sin(a) * 5, kC + std::cos(a) * len, kC + std::sin(a) * len, 1,
           Rgb{48, 38, 10});
    c.Set(static_cast<int>(kC + std::cos(a) * len), static_cast<int>(kC + std::sin(a) * len), Rgb{30, 22, 6});
  }
  c.FillCircle(kC, kC, 5, Rgb{44, 34, 10});
  c.FillCircle(kC, kC, 3, Rgb{50, 44, 20});
}

// ---- 899: the scannox marker, turned by the game over nests and creatures ----
// The scanner's green (its screen in the item icon), a broken ring with four inward pointers,
// outlined in ink so it reads on pale earth and in the dark alike. 44 x 44, centred.
void PaintScannerMarker(Canvas& c, int) {
  constexpr float kC = 22;
  const Rgb bright{150, 255, 170}, mid{70, 200, 110}, dark{30, 120, 70};
  Canvas m(44, 44);
  m.FillRing(kC, kC, 13, 16.5f, mid);
  m.FillRing(kC, kC, 13, 14.5f, bright);
  for (int q = 0; q < 4; ++q) {  // gaps in the ring between the pointers
    const float a = q * kPi / 2 + kPi / 4;
    for (int y = 0; y < 44; ++y)
      for (int x = 0; x < 44; ++x) {
        const float dx = x + 0.5f - kC, dy = y + 0.5f - kC;
        if (std::fabs(std::remainder(std::atan2(dy, dx) - a, 2 * kPi)) < 0.2f) m.Erase(x, y);
      }
  }
  for (int q = 0; q < 4; ++q) {  // pointers
    const float a = q * kPi / 2, ca = std::cos(a), sa = std::sin(a);
    auto at = [&](float along, float across) {
      return Pt{kC + ca * along - sa * across, kC + sa * along + ca * across};
    };
    m.FillPolygon({at(20.5f, -4), at(20.5f, 4), at(12.5f, 0)}, dark);
    m.FillPolygon({at(20, -2.5f), at(20, 1), at(14, 0)}, bright);
  }
  m.FillCircle(kC, kC, 2, bright);
  m.Outline(kInk);
  c.Paste(m, 0, 0);
}

const ArtRegistrar kBlast(41, 45, PaintBlast);
const ArtRegistrar kBomb(46, 50, PaintBomb);
const ArtRegistrar kDust(51, 54, PaintDust);
const ArtRegistrar kChomper(1100, 1105, PaintChomper);
const ArtRegistrar kChest(900, 905, PaintChest);
const ArtRegistrar kCreature(911, 918, PaintCreature);
const ArtRegistrar kVisitor(886, 894, PaintVisitor);
const ArtRegistrar kRemote(1050, 1056, PaintRemoteBomb);
const ArtRegistrar kPickups(661, 666, PaintPickup);
const ArtRegistrar kBeetleAir(135, 137, PaintBeetle);
const ArtRegistrar kBeetleCrawl(163, 167, PaintBeetle);
const ArtRegistrar kGifts(114, 116, PaintGift);
const ArtRegistrar kArtifact(1003, 1003, PaintArtifact);
const ArtRegistrar kNest(1106, 1106, PaintNest);
const ArtRegistrar kClassGlow(898, 898, PaintClassGlow);
const ArtRegistrar kScannerMarker(899, 899, PaintScannerMarker);

}  // namespace

}  // namespace assetgen::art
