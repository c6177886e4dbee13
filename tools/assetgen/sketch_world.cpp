// First pictures of the world: terrain tiles, the crater, rocks, ores, objects, effects
// and backdrops. Terrain, rock and crater art is light and neutral: the game multiplies it
// by the depth colour.
#include <algorithm>
#include <cmath>

#include "tools/assetgen/art.h"
#include "tools/assetgen/sketches.h"

namespace assetgen::sketch {

namespace {

constexpr float kPi = 3.14159265f;

// Seamless earth: the same texture on every tile, so neighbouring cells join.
Rgb Earth(int x, int y) {
  // The noise is sampled at the pixel's own coordinates with a fixed seed, not at a tile offset,
  // so every earth tile gets the same texture. With n = 0.5 the grey is 176 + 30 = 206.
  const float n = FractalNoise(x / 8.0f, y / 8.0f, 4242, 3, 4);
  // Where the fine noise passes 0.86, the pixel is darkened to 88% to make a small speck. For
  // example, 206 becomes 181.
  const float speck = ValueNoise(x / 1.5f, y / 1.5f, 77, 0) > 0.86f ? 0.88f : 1.0f;
  return Grey(static_cast<int>((176 + 60 * n) * speck));
}

void EarthFill(Canvas& c) {
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) c.Set(x, y, Earth(x, y));
}

// Each crack starts at a random point 6..26 and walks 9 steps of 2.2 px, about 20 px in all. After
// each step the heading turns by up to ±0.7 rad. The generator is seeded, so the same seed always
// gives the same cracks.
void Cracks(Canvas& c, int count, uint64_t seed) {
  Rng rng(seed);
  for (int k = 0; k < count; ++k) {
    float x = rng.Range(6, 26), y = rng.Range(6, 26), a = rng.Range(0, 2 * kPi);
    for (int s = 0; s < 9; ++s) {
      const float nx = x + std::cos(a) * 2.2f, ny = y + std::sin(a) * 2.2f;
      c.Line(x, y, nx, ny, 1, Grey(118));
      x = nx;
      y = ny;
      a += rng.Range(-0.7f, 0.7f);
    }
  }
}

// Terrain tile 667 + mask + 16 * stage: mask bit 1 open above, 2 open right, 4 open left,
// 8 open below; stage 1 crumbles most, 4 is stable.
void PaintTerrain(Canvas& c, int n) {
  // Tile 683 gives mask 0 and stage 1, and tile 746 gives mask 15 and stage 4. So registered tiles
  // only reach stages 1..4. For example, n = 700 gives 33: mask 1 (open above) and stage 2.
  const int mask = (n - 667) % 16, stage = (n - 667) / 16;
  EarthFill(c);
  // This is indexed by stage. Stage 1 gets 6 cracks, stage 2 gets 1, stage 3 gets 3 and stage 4
  // gets none. Entry 0 is not reached by the registered range.
  static const int kCracks[5] = {0, 6, 1, 3, 0};
  Cracks(c, kCracks[stage], static_cast<uint64_t>(n));
  const bool up = mask & 1, right = mask & 2, left = mask & 4, down = mask & 8;
  // round the corners between two open sides
  auto cutCorner = [&](int cx, int cy, int sx, int sy) {
    // Inside the 5×5 block at the corner, pixels farther than 4 from the inner point (4,4) are
    // erased, leaving a quarter disc. For example, the corner pixel (0,0) gives 32 > 16 and is
    // erased, while (4,0) gives exactly 16 and stays. sx and sy mirror the block for each corner.
    for (int j = 0; j < 5; ++j)
      for (int i = 0; i < 5; ++i)
        if ((4 - i) * (4 - i) + (4 - j) * (4 - j) > 16) c.Erase(cx + sx * i, cy + sy * j);
  };
  if (up && left) cutCorner(0, 0, 1, 1);
  if (up && right) cutCorner(31, 0, -1, 1);
  if (down && left) cutCorner(0, 31, 1, -1);
  if (down && right) cutCorner(31, 31, -1, -1);
  // The order of the checks decides shared edges. Open above brightens rows 0..2, and open left
  // raises k to at least 1.12. Open below then overwrites k outright, and open right takes the
  // minimum. So a top-right pixel that is open both ways ends at min(1.22, 0.62) = 0.62.
  c.Shade([&](int x, int y, Rgb o) {
    float k = 1;
    if (up && y < 3) k = y == 0 ? 1.22f : 1.12f;
    if (left && x < 2) k = std::max(k, 1.12f);
    if (down && y > 28) k = y == 31 ? 0.55f : 0.75f;
    if (right && x > 29) k = std::min(k, x == 31 ? 0.62f : 0.8f);
    return Scale(o, k);
  });
}

// Crater rims and the outer slope of the cone.
// 667-669 rise to the right (left rim), 670-672 to the left (right rim): earth below a top edge.
// The slope pieces 673-682 are shared by both flanks, one pair (even and odd column) per row,
// each row deeper than the last until the full tile 683: drawn as rubble whose density grows
// smoothly with depth, seamless across the column pair and from one row to the next.
void PaintCrater(Canvas& c, int n) {
  EarthFill(c);
  // For crater tiles, k runs from 0 to 15. Values 0..5 are the rims and 6..15 are the slope pairs.
  const int k = n - 667;
  if (k >= 6) {
    // Slope tiles 673..682 map to levels 0..4 and columns 0/1. For example, 676 gives k = 9, which
    // is level 1, column 1.
    const int level = (k - 6) / 2, column = (k - 6) % 2;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        // Depth grows by one unit per pixel row across all levels. Level 0 row 0 gives 8/176 ≈
        // 0.05, and level 4 row 31 gives 167/176 ≈ 0.95.
        const float depth = (level * 32 + y + 8) / 176.0f;
        // The noise is offset by 32 px per column and per level. This makes the odd column
        // continue the even one and each level continue the one above, which is what keeps the
        // rubble seamless.
        const float grain = FractalNoise((x + 32 * column) / 8.0f, (level * 32 + y) / 8.0f, 673, 3, 8);
        // The erase threshold rises with depth, from about 0.33 to about 0.82. Fewer grains pass
        // it lower down, so deeper pieces keep more earth.
        if (grain > 0.3f + 0.55f * depth) c.Erase(x, y);
      }
    c.Outline(Grey(150));
    return;
  }
  // For the rim, the top edge in pixel rows is found from the column's centre u in 0..1.
  auto top = [&](int x) -> float {
    const float u = (x + 0.5f) / 32;
    // For k = 0 the edge falls from about 20.8 at the left to about 11.2 at the right, so the
    // ground rises to the right. For k = 3 it is 11 + 10u, which is higher at the left. For k = 2
    // or k = 5 the line lies above the tile.
    return k <= 2 ? 32 - 11 * (k + 1) - 10 * u : 32 - 11 * (k - 2) - 10 * (1 - u);
  };
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      // The noise adds up to twice its value to the edge, so the rim line is not straight.
      const float edge = top(x) + 2.0f * ValueNoise(x / 4.0f, 3, 17);
      // Pixels above the edge are cut away. The two rows just below it are brightened by 18% to
      // mark the lip.
      if (y + 0.5f < edge) c.Erase(x, y);
      else if (y < edge + 2) c.Set(x, y, Scale(c.Get(x, y), 1.18f));
    }
}

// The rock outline is 12 points on an ellipse. Each radius is scaled by 0.82 plus 0.18 times a
// seeded noise value, so rocks with different seeds get different outlines.
void Boulder(Canvas& c, float cx, float cy, float rx, float ry, uint32_t seed, int base) {
  std::vector<Pt> pts;
  for (int i = 0; i < 12; ++i) {
    const float a = i * 2 * kPi / 12;
    const float r = 0.82f + 0.18f * ValueNoise(i * 1.3f, 0, seed);
    pts.push_back({cx + std::cos(a) * rx * r, cy + std::sin(a) * ry * r});
  }
  c.FillPolygon(pts, Grey(base));
  c.Shade([&](int x, int y, Rgb o) {
    const float lx = (x - cx) / rx, ly = (y - cy) / ry;
    // Light falls from the upper left. It is 1.1 at the centre and 1.1 − 0.196·2 ≈ 0.71 where lx =
    // ly = 1.
    const float light = 1.1f - 0.28f * (lx + ly) * 0.7f;
    const float n = FractalNoise(x / 3.0f, y / 3.0f, seed, 2);
    return Scale(o, light * (0.86f + 0.28f * n));
  });
}

void PaintRock(Canvas& c, int n) {
  // Multiplying the tile number by 31 gives each rock tile its own seed. The extra boulders use
  // seed + 1 and seed + 2.
  const uint32_t seed = static_cast<uint32_t>(n) * 31;
  if (n == 626) {
    Boulder(c, 16, 19, 13, 11, seed, 200);
  } else {
    // Tiles 623..625 give v = 0..2. As v grows, the main boulder moves right and flattens (ry is
    // 11 − v) and the second one moves left. Only v = 2 adds a third. Tile 626 is a single large
    // boulder instead.
    const int v = n - 623;
    Boulder(c, 13 + v, 15, 12, 11 - v, seed, 214);
    Boulder(c, 23 - v * 2, 23, 8, 7, seed + 1, 196);
    if (v == 2) Boulder(c, 8, 25, 6, 5, seed + 2, 206);
  }
  c.Outline(Grey(64));
}

void PaintOreCell(Canvas& c, int n) {
  // Tiles 627..632 use layout 0 and tiles 633..638 use layout 1, each with ore kinds 1..6. For
  // example, 634 gives 7, which is layout 1, kind 2.
  const int look = (n - 627) / 6, kind = (n - 627) % 6 + 1;
  // Each spot is x, y and radius. A zero radius marks an unused slot, so layout 0 draws three gems
  // and layout 1 draws four.
  static const float kSpots[2][4][3] = {{{9, 10, 4.5f}, {22, 13, 3.5f}, {14, 23, 4}, {0, 0, 0}},
                                        {{7, 20, 3.2f}, {18, 8, 3.8f}, {24, 22, 3.8f}, {13, 14, 2.6f}}};
  for (const auto& s : kSpots[look])
    if (s[2] > 0) PaintOre(c, kind, s[0], s[1], s[2]);
}

void PaintPickup(Canvas& c, int n) {
  const int kind = n - 660;
  // Pickups 661..666 are kinds 1..6 drawn as one centred gem. Kind 5 gets a larger radius of 13.5
  // instead of 9.5.
  PaintOre(c, kind, 16, 17, kind == 5 ? 13.5f : 9.5f);
}

void PaintGift(Canvas& c, int n) {
  static const Rgb kPaper[3] = {{226, 80, 96}, {80, 170, 226}, {120, 210, 110}};
  // Only tiles 114..116 are registered, so the index stays within 0..2.
  const Rgb paper = kPaper[n - 114];
  c.FillRect(6, 12, 20, 17, paper);
  c.FillRect(5, 9, 22, 5, Scale(paper, 1.15f));
  c.FillRect(14, 9, 4, 20, Rgb{250, 230, 120});
  c.FillEllipse(12, 7, 4, 3, Rgb{250, 230, 120});
  c.FillEllipse(20, 7, 4, 3, Rgb{250, 230, 120});
  c.Bevel(1, 1.2f, 0.75f);
  c.Outline(kInk);
}

// The custom-world enemy: a horned beetle, facing right.
void PaintBeetle(Canvas& c, int n) {
  // Tiles 135..137 are the flying frames 0..2. Tiles 163..167 are the walking frames 0..4.
  const bool air = n <= 137;
  const int frame = air ? n - 135 : n - 163;
  // In flight the body sits at y 17, 14 and then 11, so it climbs one frame at a time. Walking
  // keeps it at 20.
  const float body = air ? 14.0f - 3 * (frame - 1) : 20;
  c.FillEllipse(15, body, 10, 7, Rgb{200, 190, 210});
  c.FillCircle(25, body - 1, 4.5f, Rgb{220, 210, 226});
  c.Line(27, body - 4, 30, body - 9, 2, Rgb{240, 236, 220});
  c.Set(26, static_cast<int>(body - 2), Rgb{60, 20, 30});
  for (int leg = 0; leg < 3; ++leg) {
    const float lx = 9 + leg * 6.0f;
    // Walking legs follow a five-frame cycle, with each leg two frames behind the one before it.
    // In flight the legs are held fixed at −2, 0 and +2.
    const float swing = air ? (leg - 1) * 2.0f : 2 * std::sin((frame + leg * 2) * 2 * kPi / 5);
    // The foot is clamped to row 31 so it stays on the 32-px tile. For example, a walking body at
    // y 20 puts the feet at 30.
    c.Line(lx, body + 5, lx + swing, std::min(31.0f, body + 10), 1.5f, Rgb{150, 140, 160});
  }
  if (air) c.FillEllipse(13, body - 6, 7, 3, Rgb{230, 236, 250});  // wings
  c.Bevel(1, 1.15f, 0.8f);
  c.Outline(kInk);
}

void PaintBlast(Canvas& c, int n) {
  const int t = n - 41;
  // The blast covers frames t = 0..4, and the radius grows 12, 16.5, 21, 25.5 and 30 around the
  // centre (32,32).
  const float r = 12 + 4.5f * t;
  Rng rng(static_cast<uint64_t>(n));
  const Rgb hot = Mix(Rgb{255, 250, 200}, Rgb{255, 120, 40}, t / 4.0f);
  const Rgb edge = Mix(Rgb{255, 160, 40}, Rgb{120, 60, 50}, t / 4.0f);
  for (int i = 0; i < 16; ++i) {
    // There are 16 puffs, spaced evenly with a little jitter. Each sits at 55..85% of the radius,
    // so together they form a ragged ring.
    const float a = i * 2 * kPi / 16 + rng.Range(-0.2f, 0.2f);
    const float d = r * rng.Range(0.55f, 0.85f);
    c.FillCircle(32 + std::cos(a) * d, 32 + std::sin(a) * d, r * 0.38f, edge);
  }
  // The hot core shrinks relative to the ring and is left out on the last frame. For example, at t
  // = 0 it has radius 9.
  if (t < 4) c.FillCircle(32, 32, r * (0.75f - t * 0.12f), hot);
  // From frame 3 on, a darker centre shows the blast burning out.
  if (t >= 3) c.FillCircle(32, 32, r * 0.35f, Scale(edge, 0.7f));
  c.Grain(0.12f, static_cast<uint32_t>(n), 2);
}

void PaintBomb(Canvas& c, int n) {
  const int t = n - 46;
  c.FillCircle(15, 20, 9, Rgb{66, 66, 80});
  c.FillCircle(12, 17, 3, Rgb{140, 140, 160});
  c.FillRect(13, 9, 5, 3, Rgb{110, 110, 120});
  // The fuse shortens by 2 px per frame: 9, 7, 5, 3 and 1. It points along (0.6, −0.8), which is a
  // unit vector, so the length is in pixels.
  const float fuse = 9 - 2 * t;
  if (fuse > 0) c.Line(16, 9, 16 + fuse * 0.6f, 9 - fuse * 0.8f, 1.5f, Rgb{220, 200, 150});
  // The spark sits at the fuse tip. At t = 0 that is (21.4, 1.8).
  const float sx = 16 + std::max(fuse, 0.0f) * 0.6f, sy = 9 - std::max(fuse, 0.0f) * 0.8f;
  // On odd frames the spark radius grows by 1, so it flickers.
  c.FillCircle(sx, sy, 2.2f + (t % 2), Rgb{255, 200, 60});
  c.Set(static_cast<int>(sx), static_cast<int>(sy), Rgb{255, 255, 230});
  c.Outline(kInk);
}

// 51, 53, 54 dust; 52-54 debris: clouds and chunks spreading from the cell.
void PaintDust(Canvas& c, int n) {
  const int t = n - 51;
  Rng rng(static_cast<uint64_t>(n) * 13);
  // Frames t = 0..3 spread 10, 16, 22 and 28 px.
  const float spread = 10 + 6 * t;
  for (int i = 0; i < 10; ++i) {
    const float a = rng.Range(0, 2 * kPi), d = rng.Range(0.3f, 1) * spread;
    // The puffs are squashed to 60% vertically around y 36. With each frame they shrink by 1 px
    // and darken by 12.
    c.FillCircle(32 + std::cos(a) * d, 36 + std::sin(a) * d * 0.6f, 8 - t, Rgb{176 - 12 * t, 164 - 12 * t, 148 - 12 * t});
  }
  // From frame 52 on, seven triangular chunks fly out, up to 10% past the cloud spread.
  if (n >= 52)
    for (int i = 0; i < 7; ++i) {
      const float a = rng.Range(0, 2 * kPi), d = rng.Range(0.5f, 1.1f) * spread;
      const float x = 32 + std::cos(a) * d, y = 32 + std::sin(a) * d;
      c.FillPolygon({{x - 2, y - 2}, {x + 3, y - 1}, {x + 1, y + 3}}, Rgb{170, 150, 130});
    }
  c.Grain(0.1f, static_cast<uint32_t>(n), 2);
}

void PaintPacman(Canvas& c, int n) {
  // Frames 1104 and 1105 both clamp to k = 4, so they share the widest mouth.
  const int k = std::min(n - 1100, 4);
  // The half-angle runs from 0.015 turn (5.4°) at k = 0 to 0.135 turn (48.6°) at k = 4.
  const float mouth = 0.015f + 0.03f * k;  // half-angle of the mouth, in turns
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const float dx = x + 0.5f - 16, dy = y + 0.5f - 16;
      if (dx * dx + dy * dy > 13.5f * 13.5f) continue;
      // Taking the absolute value of dy folds the lower half onto the upper half. This gives an
      // angle from 0 to 0.5 turn off the +x axis, so the mouth opens evenly toward the right.
      const float a = std::atan2(std::fabs(dy), dx) / (2 * kPi);
      if (a < mouth) continue;
      c.Set(x, y, Rgb{255, 246, 190});
    }
  // The shading runs diagonally, from 1.21 at (0,0) down to 0.59 at (31,31).
  c.Shade([](int x, int y, Rgb o) { return Scale(o, 1.05f - 0.01f * (x + y - 16)); });
  c.FillCircle(17, 8.5f, 1.8f, Rgb{40, 30, 60});
  c.Outline(kInk);
}

void PaintNest(Canvas& c, int) {
  c.FillEllipse(16, 22, 14, 7, Rgb{200, 170, 130});
  c.FillEllipse(16, 20, 10, 4, Rgb{120, 96, 70});
  for (int i = 0; i < 3; ++i) c.FillEllipse(10 + 6.0f * i, 17, 3, 4, Rgb{244, 240, 226});
  c.Grain(0.15f, 5, 1.5f);
  c.Outline(kInk);
}

void PaintArtifact(Canvas& c, int) {
  c.FillPolygon({{8, 4}, {24, 4}, {27, 28}, {5, 28}}, Rgb{190, 184, 170});
  c.Bevel(2, 1.2f, 0.7f);
  c.FillCircle(16, 14, 5, Rgb{120, 230, 220});
  c.FillCircle(16, 14, 2, Rgb{230, 255, 250});
  c.Line(10, 22, 22, 22, 1, Rgb{110, 100, 90});
  c.Outline(kInk);
}

void PaintChest(Canvas& c, int n) {
  const Rgb wood{196, 132, 72}, band{230, 200, 96};
  // Frames 904 and 905 are the running chest on legs. Frame 901 lifts the lid by 2 px, and 902
  // adds a narrow eye.
  const bool running = n == 904 || n == 905;
  const int lift = n == 901 ? 2 : 0;
  // The running chest sits 4 px higher to leave room for its legs.
  const float base = running ? 25 : 29;
  c.FillRect(4, static_cast<int>(base) - 13, 24, 13, wood);
  c.FillRect(3, static_cast<int>(base) - 19 - lift, 26, 7, Scale(wood, 1.12f));
  c.FillRect(3, static_cast<int>(base) - 13, 26, 2, band);
  c.FillRect(14, static_cast<int>(base) - 14, 4, 5, band);
  if (running) {
    const int f = n - 904;
    // Frame 904 spreads the feet to x 8 and 24, and frame 905 pulls them in to 12 and 20.
    c.Line(10, base, 8 + 4 * f, 31, 2, Rgb{170, 120, 80});
    c.Line(22, base, 24 - 4 * f, 31, 2, Rgb{170, 120, 80});
    c.FillRect(22, static_cast<int>(base) - 10, 2, 2, Rgb{40, 20, 20});  // eye
  }
  if (n == 902) c.FillRect(22, static_cast<int>(base) - 10, 3, 1, Rgb{40, 20, 20});
  c.Bevel(1, 1.15f, 0.78f);
  // The sparkle cross is drawn after the bevel, so it keeps its flat colour.
  if (n == 903) {
    c.Line(22, 8, 28, 2, 1, Rgb{255, 255, 230});
    c.Line(22, 2, 28, 8, 1, Rgb{255, 255, 230});
  }
  c.Outline(kInk);
}

// The creature of the cave: a horned blob beast, 911-914 airborne or in lava, 915-918 walking.
void PaintCreature(Canvas& c, int n) {
  // Both groups step through four frames, f = 0..3.
  const int f = (n - 911) % 4;
  const bool walk = n >= 915;
  const float body = walk ? 16 : 14;
  c.FillEllipse(15, body, 12, 9, Rgb{180, 210, 170});
  c.FillEllipse(15, body + 3, 8, 4, Rgb{214, 232, 200});
  c.FillPolygon({{20, body - 7}, {24, body - 15}, {24, body - 6}}, Rgb{240, 232, 210});
  c.FillCircle(22, body - 2, 2.2f, Rgb{255, 250, 200});
  c.Set(23, static_cast<int>(body - 2), Rgb{120, 30, 20});
  for (int leg = 0; leg < 4; ++leg) {
    const float lx = 7 + leg * 5.0f;
    // Walking legs are spaced a quarter cycle apart. Airborne legs hang at a fixed 1.5 px reach
    // with feet at y 27.
    const float phase = std::sin((f + leg) * kPi / 2);
    const float reach = walk ? 2.5f * phase : 1.5f;
    c.Line(lx, body + 6, lx + reach, walk ? 30 : 27, 2.5f, Rgb{150, 180, 140});
  }
  c.Bevel(1, 1.15f, 0.8f);
  c.Outline(kInk);
}

// The visitor: a friendly ghost; +3 talking, +6 flying off.
void PaintVisitor(Canvas& c, int n) {
  // Tiles 886..894 give a bob of 0..2 and a state of 0..2. For example, 893 gives bob 1 and state
  // 2, so y = 12.
  const int bob = (n - 886) % 3, state = (n - 886) / 3;
  const float y = 14 + bob - (state == 2 ? 3 : 0);
  // The talking state gets a green tint and an open mouth. The flying-off state rises 3 px and
  // trails a triangle on the left.
  const Rgb sheet = state == 1 ? Rgb{230, 255, 240} : Rgb{236, 240, 255};
  c.FillCircle(16, y, 9, sheet);
  c.FillRect(7, static_cast<int>(y), 18, 10, sheet);
  for (int i = 0; i < 3; ++i)
    c.FillCircle(10 + 6.0f * i, y + 10, 3, sheet);
  c.FillEllipse(13, y - 1, 1.5f, 2.5f, Rgb{50, 50, 90});
  c.FillEllipse(19, y - 1, 1.5f, 2.5f, Rgb{50, 50, 90});
  if (state == 1) c.FillEllipse(16, y + 4, 2.5f, 2, Rgb{80, 60, 100});
  if (state == 2) c.FillPolygon({{4, y + 4}, {8, y + 2}, {8, y + 8}}, sheet);
  c.Outline(Rgb{90, 100, 150});
}

void PaintRemoteBomb(Canvas& c, int n) {
  const bool fired = n == 1056;
  if (fired) {
    c.RadialGlow(16, 18, 15, Rgb{255, 200, 90});
    c.FillCircle(16, 18, 5, Rgb{255, 250, 220});
    return;
  }
  // The LED brightness cycles 0, 0.5 and 1 over each group of three frames. Frames 1053..1055
  // repeat the cycle inside a yellow frame.
  const int led = (n - 1050) % 3;
  const bool next = n >= 1053;
  c.FillRect(7, 14, 18, 14, Rgb{120, 128, 140});
  c.FillRect(9, 16, 14, 4, Rgb{170, 60, 50});
  c.Line(21, 14, 25, 5, 1, Rgb{180, 180, 190});
  const Rgb ledColour = Mix(Rgb{90, 30, 30}, Rgb{255, 70, 60}, led / 2.0f);
  c.FillCircle(25, 5, 2, ledColour);
  c.Bevel(1, 1.2f, 0.7f);
  // For example, 1054 has led 1, so it shows the half-bright LED with the frame.
  if (next) c.FrameRect(4, 11, 24, 20, 1, Rgb{255, 230, 80});
  c.Outline(kInk);
}

void PaintSummitMarker(Canvas& c, int) {
  c.Line(9, 4, 9, 30, 2, Rgb{200, 190, 170});
  c.FillPolygon({{10, 4}, {27, 9}, {10, 15}}, Rgb{250, 90, 70});
  c.FillEllipse(9, 30, 5, 2, Rgb{150, 130, 110});
  c.Outline(kInk);
}

void PaintCaveBackdrop(Canvas& c, int) {
  // The size is fixed at 256×256 rather than read from the canvas. The noise is sampled at 1/32
  // scale.
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      const float n = FractalNoise(x / 32.0f, y / 32.0f, 9001, 4, 8);
      c.Set(x, y, Grey(static_cast<int>(70 + 70 * n)));
    }
}

void PaintChallengeBackdrop(Canvas& c, int) {
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      // Grid lines fall on columns and rows 0 and 32, which splits the 64-px tile into four
      // squares.
      const bool line = x % 32 == 0 || y % 32 == 0;
      const float n = FractalNoise(x / 16.0f, y / 16.0f, 31, 2, 4);
      c.Set(x, y, line ? Rgb{40, 60, 96} : Grey(static_cast<int>(20 + 14 * n)));
    }
}

void PaintHeart(Canvas& c, int) {
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 48; ++x) {
      // The centre of each pixel is mapped to a unit-scale plane, 18 px per unit with y pointing
      // up. The 0.25 shift centres the heart vertically.
      const float u = (x + 0.5f - 24) / 18, v = (24 - y - 0.5f) / 18 + 0.25f;
      // This is the implicit heart curve. Points where (u²+v²−1)³ − u²v³ ≤ 0 lie inside it.
      const float f = std::pow(u * u + v * v - 1, 3) - u * u * v * v * v;
      if (f <= 0) c.Set(x, y, Rgb{236, 64, 80});
    }
  c.Shade([](int x, int y, Rgb o) { return Scale(o, 1.25f - 0.012f * (x + y)); });
  c.FillEllipse(16, 16, 4, 3, Rgb{255, 190, 200});
  c.Outline(Rgb{90, 20, 30});
}

void PaintHeartGlow(Canvas& c, int) { c.RadialGlow(160, 160, 160, Rgb{255, 150, 80}, 1.6f); }

void PaintChamber(Canvas& c, int) {
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) {
      const float n = FractalNoise(x / 40.0f, y / 40.0f, 555, 4);
      // This measures how far a second, broader noise is from its midpoint.
      const float vein = std::fabs(FractalNoise(x / 60.0f, y / 60.0f, 777, 3) - 0.5f);
      int v = static_cast<int>(10 + 30 * n);
      Rgb col = Grey(v);
      // Only pixels close to that midpoint turn gold, which gives thin veins.
      if (vein < 0.03f) col = Rgb{90, 70, 24};
      c.Set(x, y, col);
    }
}

void PaintGlow(Canvas& c, int) {
  c.RadialGlow(48, 48, 48, Rgb{255, 230, 140}, 1.8f);
  for (int i = 0; i < 8; ++i) {
    // Eight rays are spaced 45° apart and reach 44 px from the centre.
    const float a = i * kPi / 4;
    c.Line(48, 48, 48 + std::cos(a) * 44, 48 + std::sin(a) * 44, 1, Rgb{255, 240, 190});
  }
}

void PaintCrosshair(Canvas& c, int) {
  const Rgb g{120, 255, 140};
  // The ring has radii 14 to 16. Four ticks on the diagonals run from 9 to 20 px, leaving the
  // middle open around the centre dot.
  c.FillRing(22, 22, 14, 16, g);
  for (int i = 0; i < 4; ++i) {
    const float a = i * kPi / 2 + kPi / 4;
    c.Line(22 + std::cos(a) * 9, 22 + std::sin(a) * 9, 22 + std::cos(a) * 20, 22 + std::sin(a) * 20, 2, g);
  }
  c.FillCircle(22, 22, 2, g);
}

// The 64 terrain tiles are 16 masks × stages 1..4. They start just after the crater tiles, so the
// mask and stage formulas share base 667 without overlapping.
const ArtRegistrar kTerrain(683, 746, PaintTerrain, kSketchArt);
const ArtRegistrar kCrater(667, 682, PaintCrater, kSketchArt);
const ArtRegistrar kRocks(623, 626, PaintRock, kSketchArt);
const ArtRegistrar kOreCells(627, 638, PaintOreCell, kSketchArt);
const ArtRegistrar kPickups(661, 666, PaintPickup, kSketchArt);
const ArtRegistrar kGifts(114, 116, PaintGift, kSketchArt);
// Both beetle ranges share one painter, which tells them apart by tile number.
const ArtRegistrar kBeetleAir(135, 137, PaintBeetle, kSketchArt);
const ArtRegistrar kBeetleWalk(163, 167, PaintBeetle, kSketchArt);
const ArtRegistrar kBlast(41, 45, PaintBlast, kSketchArt);
const ArtRegistrar kBomb(46, 50, PaintBomb, kSketchArt);
const ArtRegistrar kDust(51, 54, PaintDust, kSketchArt);
const ArtRegistrar kPacman(1100, 1105, PaintPacman, kSketchArt);
const ArtRegistrar kNest(1106, 1106, PaintNest, kSketchArt);
const ArtRegistrar kArtifact(1003, 1003, PaintArtifact, kSketchArt);
const ArtRegistrar kChest(900, 905, PaintChest, kSketchArt);
const ArtRegistrar kCreature(911, 918, PaintCreature, kSketchArt);
const ArtRegistrar kVisitor(886, 894, PaintVisitor, kSketchArt);
const ArtRegistrar kRemote(1050, 1056, PaintRemoteBomb, kSketchArt);
const ArtRegistrar kMarker(27, 27, PaintSummitMarker, kSketchArt);
const ArtRegistrar kCave(766, 766, PaintCaveBackdrop, kSketchArt);
const ArtRegistrar kChallenge(1250, 1250, PaintChallengeBackdrop, kSketchArt);
const ArtRegistrar kHeart(1251, 1251, PaintHeart, kSketchArt);
const ArtRegistrar kHeartGlow(1252, 1252, PaintHeartGlow, kSketchArt);
const ArtRegistrar kChamber(1000, 1000, PaintChamber, kSketchArt);
const ArtRegistrar kGlow(898, 898, PaintGlow, kSketchArt);
const ArtRegistrar kCross(899, 899, PaintCrosshair, kSketchArt);

}  // namespace

Rgb OreColour(int kind) {
  static const Rgb kColours[7] = {{200, 200, 200}, {196, 128, 96},  {214, 220, 236}, {250, 204, 64},
                                  {96, 224, 128},  {176, 244, 255}, {244, 84, 120}};
  // Kinds outside 0..6 clamp to the nearest end colour.
  return kColours[std::clamp(kind, 0, 6)];
}

void PaintOre(Canvas& c, int kind, float cx, float cy, float r) {
  const Rgb base = OreColour(kind);
  std::vector<Pt> pts;
  // Kinds 4 and up are regular cut gems with six sides. Lower kinds are seven-sided lumps with
  // noisy radii, squashed to 85% in height.
  const int sides = kind >= 4 ? 6 : 7;
  for (int i = 0; i < sides; ++i) {
    // Each kind is rotated by 0.3 rad more, so the kinds do not line up.
    const float a = i * 2 * kPi / sides + 0.3f * kind;
    const float rr = r * (kind >= 4 ? 1.0f : 0.8f + 0.2f * ValueNoise(i * 1.7f, kind, 99));
    pts.push_back({cx + std::cos(a) * rr, cy + std::sin(a) * rr * (kind >= 4 ? 1.0f : 0.85f)});
  }
  // The gem is built on its own blank canvas of the same size. That way the outline wraps only the
  // gem, and the shading lambda sees only the gem's pixels before the paste.
  Canvas gem(c.Width(), c.Height());
  gem.FillPolygon(pts, base);
  gem.Shade([&](int x, int y, Rgb o) {
    const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
    if (kind >= 4) {  // facets: a light upper-left face, a dark lower-right one
      if (dx + dy < -r * 0.3f) return Scale(o, 1.25f);
      if (dx + dy > r * 0.5f) return Scale(o, 0.72f);
      return o;
    }
    // The smooth gradient is 1.15 at the centre and 0.85 where dx + dy = 2r.
    return Scale(o, 1.15f - 0.3f * (dx + dy) / (2 * r));
  });
  // A single highlight pixel is placed up and to the left of the centre, 0.35r along each axis.
  gem.Set(static_cast<int>(cx - r * 0.35f), static_cast<int>(cy - r * 0.35f), Rgb{255, 255, 250});
  gem.Outline(kInk);
  c.Paste(gem, 0, 0);
}

}  // namespace assetgen::sketch
