// Finished light over two special caves: the hard mode's treasure chamber (1000) and the glow
// round the heart of the volcano (1252). Both are laid over the cave backdrop before the
// terrain, so they show only where cells are open, and neither is drawn opaque: the chamber is
// added (blend 4) at double size, the heart glow blended at 3.5 %. They are light, not scenery
// of their own, so they stay dim, banded and dithered like the rest of the kit's large pictures.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/assetgen/art.h"
#include "tools/assetgen/art_kit.h"

namespace assetgen::art {

namespace {

Rgb AddRgb(Rgb a, Rgb b) { return {std::min(a.r + b.r, 255), std::min(a.g + b.g, 255), std::min(a.b + b.b, 255)}; }

// ---- 1000: the treasure chamber ----
// 512 x 785 drawn at scale 2 from world pixel (0, 5404): picture (x, y) is world
// (2x, 5404 + 2y), so a cell is 16 picture pixels. The chamber spans rows 169..217: rock
// pillars at columns 5 and 25 (picture x 80..96 and 400..416), the treasure on a rock floor in
// cell (15, 187) (picture 240..256 x 290..306), and a lava lake from row 196 (picture y 434).
// The picture adds a masonry back wall, a vault spanning the pillars, a golden halo round the
// treasure and the lake's glow rising from below.
constexpr float kTreasureX = 248, kTreasureY = 298;
constexpr int kLakeY = 434;

// A course of dressed blocks, 32 tall and 48 wide, every other course shifted half a block.
Rgb Masonry(int x, int y) {
  const int course = y / 32, yIn = y % 32;
  const int shift = course % 2 ? 24 : 0;
  const int block = (x + shift) / 48, xIn = (x + shift) % 48;
  if (yIn < 2 || xIn < 2) return Rgb{6, 4, 2};  // mortar
  const float tone = Hash01(block, course, 1001);
  const float grain = TileNoise(static_cast<float>(x), static_cast<float>(y), 1002, 8, 64, 2);
  int v = Step(0.6f * tone + 0.4f * grain, 3, 18, 30);
  if (yIn < 4 || xIn < 4) v += 10;          // the lit upper-left arris
  else if (yIn > 29 || xIn > 45) v -= 6;    // the shaded lower-right one
  return Rgb{v, v * 3 / 4, v / 3};
}

void PaintChamber(Canvas& c, int) {
  const int w = c.Width(), h = c.Height();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) c.Set(x, y, Masonry(x, y));

  // the vault: a round arch of voussoirs between the pillars, its keystone over the treasure
  constexpr float kArchX = 248, kArchY = 250, kInner = 150, kOuter = 176;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float dx = x + 0.5f - kArchX, dy = y + 0.5f - kArchY;
      if (dy > 0) continue;
      const float r = std::sqrt(dx * dx + dy * dy);
      if (r < kInner || r > kOuter) continue;
      const float a = std::atan2(-dy, dx);  // 0 right, pi left
      const int stone = static_cast<int>(a / kPi * 15);
      const float edge = std::fabs(a / kPi * 15 - (stone + 0.5f));
      Rgb col{58, 44, 20};
      if (edge > 0.44f || r > kOuter - 2) col = Rgb{8, 6, 2};  // joints
      else if (r < kInner + 3) col = Rgb{84, 64, 26};           // the lit soffit
      if (stone == 7) col = Scale(col, 1.3f);                   // keystone
      c.Set(x, y, col);
    }
  // the jambs carrying it, dressed stone down to the floor
  for (int y = static_cast<int>(kArchY); y < 306; ++y)
    for (int x : {static_cast<int>(kArchX - kOuter), static_cast<int>(kArchX + kInner)})
      for (int i = 0; i < static_cast<int>(kOuter - kInner); ++i) {
        const bool joint = (y - static_cast<int>(kArchY)) % 24 < 2 || i == 0 || i == 25;
        c.Set(x + i, y, joint ? Rgb{8, 6, 2} : i < 4 ? Rgb{70, 54, 22} : Rgb{50, 38, 16});
      }

  // the treasure's halo, gold in flat dithered rings
  const std::vector<Rgb> gold = {{0, 0, 0}, {30, 22, 6}, {64, 48, 14}, {110, 84, 26}, {170, 132, 50}};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float d = std::sqrt((x - kTreasureX) * (x - kTreasureX) + (y - kTreasureY) * (y - kTreasureY));
      if (d > 90) continue;
      const float t = std::pow(1 - d / 90, 1.7f);
      c.Set(x, y, AddRgb(c.Get(x, y), Banded(gold, t, x, y)));
    }
  // rays from the treasure up into the vault
  for (int i = 0; i < 9; ++i) {
    const float a = kPi * (0.18f + 0.08f * i);
    for (float r = 24; r < 140; r += 0.5f) {
      const int x = static_cast<int>(kTreasureX + std::cos(a) * r), y = static_cast<int>(kTreasureY - std::sin(a) * r);
      if (!c.Inside(x, y) || Bayer(x, y) < r / 160) continue;
      c.Set(x, y, AddRgb(c.Get(x, y), Rgb{26, 20, 6}));
    }
  }

  // the lake's glow: orange light rising over the last rows above it
  const std::vector<Rgb> heat = {{0, 0, 0}, {22, 6, 0}, {48, 14, 2}, {86, 28, 4}, {130, 50, 8}};
  for (int y = kLakeY - 120; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float t = std::clamp((y - (kLakeY - 120)) / 150.0f, 0.0f, 1.0f);
      c.Set(x, y, AddRgb(c.Get(x, y), Banded(heat, t * t, x, y)));
    }

  // glints of gold in the wall
  Rng rng(1003);
  for (int i = 0; i < 70; ++i) {
    const int x = rng.Int(4, w - 5), y = rng.Int(4, kLakeY - 20);
    if (i % 4 == 0) Sparkle(c, x, y, 2, Rgb{150, 120, 50});
    else c.Set(x, y, Rgb{120, 96, 40});
  }
}

// ---- 1252: the glow round the heart of the volcano ----
// 320 x 320, centred on the heart's cell and laid over the cave backdrop at 3.5 %, so only its
// broad rose tint shows: flat dithered rings matching the heart crystal (1251), with a faint
// ripple of brighter rings like a slow beat. Its rim fades to almost nothing.
void PaintHeartGlow(Canvas& c, int) {
  const std::vector<Rgb> rose = {{40, 10, 24}, {96, 22, 48}, {170, 44, 78}, {230, 92, 118}, {255, 170, 186},
                                 {255, 226, 232}};
  for (int y = 0; y < 320; ++y)
    for (int x = 0; x < 320; ++x) {
      const float d = std::sqrt((x + 0.5f - 160) * (x + 0.5f - 160) + (y + 0.5f - 160) * (y + 0.5f - 160));
      if (d >= 160) continue;
      const float ripple = 0.06f * (std::cos(d / 160 * 5 * 2 * kPi) * 0.5f + 0.5f);
      const float t = std::pow(1 - d / 160, 1.6f) + ripple * (1 - d / 160);
      c.Set(x, y, Banded(rose, t, x, y));
    }
}

const ArtRegistrar kChamber(1000, 1000, PaintChamber);
const ArtRegistrar kHeartGlow(1252, 1252, PaintHeartGlow);

}  // namespace

}  // namespace assetgen::art
