// Finished terrain: earth tiles by neighbour mask and crack stage, the crater rims and the
// sky beyond the cone, rocks, ore in the ground, and the backdrops behind the caves.
//
// Everything here except the ore and the rock overlay is multiplied by the depth colour, so
// it is painted in light neutral greys. The earth texture repeats every 32 pixels, so any
// two tiles join without a seam; only the open sides of a tile get an edge.
#include <algorithm>
#include <array>
#include <cmath>

#include "tools/assetgen/art.h"
#include "tools/assetgen/art_kit.h"

namespace assetgen::art {

namespace {

constexpr int kTile = 32;

// Pebbles of the earth texture, repeated with the tile (wrapping at its edges).
struct Pebble {
  float x, y, rx, ry;
};
constexpr std::array<Pebble, 7> kPebbles = {{{5, 7, 2.2f, 1.6f},
                                             {21, 4, 1.6f, 1.3f},
                                             {13, 16, 2.6f, 1.9f},
                                             {27, 19, 1.8f, 1.5f},
                                             {4, 26, 1.5f, 1.2f},
                                             {17, 28, 2.0f, 1.5f},
                                             {30, 10, 1.2f, 1.0f}}};

float WrapDelta(float d) {
  if (d > kTile / 2) return d - kTile;
  if (d < -kTile / 2) return d + kTile;
  return d;
}

// The earth: banded, mottled dirt in five greys with pebbles and specks; seamless at 32.
int Earth(int x, int y) {
  const float mottle = TileNoise(static_cast<float>(x), static_cast<float>(y), 4101, 8, kTile, 3);
  const float warp = TileNoise(static_cast<float>(x), static_cast<float>(y), 4102, 16, kTile, 1);
  const float band = 0.5f + 0.5f * std::sin(2 * kPi * (y + 5 * warp) / 16.0f);
  int v = Step(0.55f * mottle + 0.45f * band, 5, 146, 222);
  for (const Pebble& p : kPebbles) {
    const float dx = WrapDelta(x + 0.5f - p.x) / p.rx, dy = WrapDelta(y + 0.5f - p.y) / p.ry;
    const float d = dx * dx + dy * dy;
    if (d <= 1.0f) return dx + dy < -0.3f ? 228 : dx + dy > 0.5f ? 174 : 204;
    if (d <= 1.9f && dx + dy > 0) v = std::min(v, 150);  // the pebble's shadow side
  }
  const float h = Hash01(x & 31, y & 31, 4103);
  if (h > 0.975f) return 136;
  if (h < 0.02f) return 232;
  return v;
}

// Irregular depth (0..2 pixels) of an open edge along its length; periodic so that the edges of
// neighbouring tiles meet.
int EdgeBite(int t, uint32_t seed) {
  return static_cast<int>(2.6f * TileNoise(static_cast<float>(t & 31), 0.5f, seed, 4, kTile, 2));
}

// A crack: a jagged dark line with a lit lip below it.
void Crack(Canvas& c, Rng& rng, int steps, float width) {
  float x = rng.Range(6, 26), y = rng.Range(5, 27), a = rng.Range(0, 2 * kPi);
  for (int s = 0; s < steps; ++s) {
    const float nx = x + std::cos(a) * 2.5f, ny = y + std::sin(a) * 2.5f;
    for (int k = 0; k <= 3; ++k) {
      const int px = static_cast<int>(x + (nx - x) * k / 3), py = static_cast<int>(y + (ny - y) * k / 3);
      if (c.Opaque(px, py + 1)) c.Set(px, py + 1, Grey(226));
      if (c.Opaque(px, py)) c.Set(px, py, Grey(84));
      if (width > 1 && c.Opaque(px + 1, py)) c.Set(px + 1, py, Grey(96));
    }
    x = nx;
    y = ny;
    a += rng.Range(-0.8f, 0.8f);
    if (x < 2 || y < 2 || x > 29 || y > 29) break;
  }
}

// Terrain tile 667 + mask + 16 * stage: mask bit 1 open above, 2 open right, 4 open left,
// 8 open below; stage 4 is sound earth, 2, 3 and 1 crumble more and more.
void PaintTerrainTile(Canvas& c, int n) {
  const int mask = (n - 667) % 16, stage = (n - 667) / 16;
  const bool up = mask & 1, right = mask & 2, left = mask & 4, down = mask & 8;
  constexpr float kCorner = 6;
  auto inside = [&](int x, int y) {
    if (x < 0) return !left && y >= 0 && y < kTile;
    if (x >= kTile) return !right && y >= 0 && y < kTile;
    if (y < 0) return !up;
    if (y >= kTile) return !down;
    if (up && y < EdgeBite(x, 51)) return false;
    if (down && y > kTile - 1 - EdgeBite(x, 52)) return false;
    if (left && x < EdgeBite(y, 53)) return false;
    if (right && x > kTile - 1 - EdgeBite(y, 54)) return false;
    auto corner = [&](bool a, bool b, float cx, float cy) {
      if (!a || !b) return false;
      const float dx = std::fabs(x + 0.5f - cx), dy = std::fabs(y + 0.5f - cy);
      const bool nearX = cx < kTile / 2 ? x + 0.5f < cx : x + 0.5f > cx;
      const bool nearY = cy < kTile / 2 ? y + 0.5f < cy : y + 0.5f > cy;
      return nearX && nearY && dx * dx + dy * dy > kCorner * kCorner;
    };
    if (corner(up, left, kCorner, kCorner) || corner(up, right, kTile - kCorner, kCorner) ||
        corner(down, left, kCorner, kTile - kCorner) || corner(down, right, kTile - kCorner, kTile - kCorner))
      return false;
    return true;
  };
  auto openWithin = [&](int x, int y, int dx, int dy, int reach) {
    for (int d = 1; d <= reach; ++d)
      if (!inside(x + dx * d, y + dy * d)) return d;
    return 0;
  };
  for (int y = 0; y < kTile; ++y)
    for (int x = 0; x < kTile; ++x) {
      if (!inside(x, y)) continue;
      int v = Earth(x, y);
      if (stage == 1) v = v * 9 / 10;
      c.Set(x, y, Grey(v));
    }
  static const int kCracks[5] = {0, 6, 1, 3, 0};
  Rng rng(9000 + static_cast<uint64_t>(stage));  // the same cracks whatever the neighbours
  for (int k = 0; k < kCracks[stage]; ++k) Crack(c, rng, stage == 1 ? 7 : 5, stage == 1 ? 2.0f : 1.0f);

  // Edges toward open cells: a dark rim, a lit lip along the top and left, shade below and right.
  Canvas lit = c;
  for (int y = 0; y < kTile; ++y)
    for (int x = 0; x < kTile; ++x) {
      if (!c.Opaque(x, y)) continue;
      const Rgb o = c.Get(x, y);
      const int above = openWithin(x, y, 0, -1, 3), below = openWithin(x, y, 0, 1, 4);
      const int toLeft = openWithin(x, y, -1, 0, 2), toRight = openWithin(x, y, 1, 0, 3);
      if (above == 1 || toLeft == 1) {
        lit.Set(x, y, Grey(88));
      } else if (below == 1 || toRight == 1) {
        lit.Set(x, y, Grey(62));
      } else if (above == 2) {
        lit.Set(x, y, Grey(248));
      } else if (above == 3) {
        lit.Set(x, y, Mix(o, Grey(250), 0.5f));
      } else if (below == 2 || toRight == 2) {
        lit.Set(x, y, Scale(o, 0.62f));
      } else if (below == 3 || toRight == 3) {
        lit.Set(x, y, Scale(o, 0.8f));
      } else if (toLeft == 2) {
        lit.Set(x, y, Scale(o, 1.12f));
      } else if (below == 4) {
        lit.Set(x, y, Scale(o, 0.9f));
      }
    }
  c = lit;
}

// The crater's rims: the ground's surface climbs toward the vent one cell for every two
// columns. The left rim (667-669) rises to the right, the right rim (670-672) mirrors it.
// 668/671 hold the lower half of the climb, 669/672 are solid ground under the upper half,
// which 667/670 draw one cell higher.
void PaintRim(Canvas& c, int n) {
  const bool rightRim = n >= 670;
  const int piece = rightRim ? n - 670 : n - 667;  // 0 above, 1 lower half, 2 solid
  auto surface = [&](int x) {
    const float u = (rightRim ? kTile - 1 - x : x) + 0.5f;
    const float wobble = 1.5f * TileNoise(static_cast<float>(x), 0.5f, 61u + piece, 4, kTile, 2);
    if (piece == 0) return 32 - u / 2 + wobble;
    if (piece == 1) return 16 - u / 2 + wobble;
    return -100.0f;
  };
  for (int y = 0; y < kTile; ++y)
    for (int x = 0; x < kTile; ++x) {
      const float s = surface(x);
      if (y + 0.5f < s) continue;
      int v = Earth(x, y);
      if (y + 0.5f < s + 1) v = 92;
      else if (y + 0.5f < s + 3) v = 244;
      else if (y + 0.5f < s + 4) v = (v + 250) / 2;
      c.Set(x, y, Grey(v));
    }
}

// Beyond the cone: a smoky sky that glows toward the horizon, with a far ridge on the lowest
// rows. Pieces go by row (673 also covers the top rows) and by even and odd column, and join
// across both.
void PaintOuterSlope(Canvas& c, int n) {
  const int level = (n - 673) / 2, column = (n - 673) % 2;
  const int row = level + 2;
  for (int y = 0; y < kTile; ++y)
    for (int x = 0; x < kTile; ++x) {
      const int gx = x + kTile * column;
      const int gy = row == 2 ? y + 64 : row * kTile + y;  // the top rows repeat piece 673
      const float t = std::clamp((gy - 64) / 160.0f, 0.0f, 1.0f);
      const float smoke = TileNoise(static_cast<float>(gx), gy * 2.5f, 6701, 16, 64, 3);
      float v = 0.28f + 0.55f * t * t + 0.22f * (smoke - 0.5f);
      if (row == 2) v = 0.28f + 0.22f * (TileNoise(static_cast<float>(gx), y * 2.5f, 6701, 16, 64, 3) - 0.5f);
      int g = Step(v, 7, 48, 240);
      // the far ridge, dark against the glow
      const float ridge = 200 + 14 * TileNoise(static_cast<float>(gx), 0.5f, 6702, 16, 64, 2) +
                          5 * TileNoise(static_cast<float>(gx), 0.5f, 6703, 4, 64, 1);
      if (gy > ridge) g = gy < ridge + 1 ? 150 : 96;
      if (Hash01(gx, gy, 6704) > 0.994f && gy < ridge) g = 255;  // embers
      c.Set(x, y, Grey(g));
    }
}

// Rock overlay 623-625: a heap of cool grey boulders set into the earth cell.
void PaintRockOverlay(Canvas& c, int n) {
  const int v = n - 623;
  const uint32_t seed = 6230u + v * 17u;
  const Rgb stone{170, 176, 188};
  static const float kHeaps[3][3][4] = {{{12, 12, 11, 9.5f}, {23, 22, 9, 8}, {8, 25, 6.5f, 5.5f}},
                                        {{19, 11, 11, 9}, {10, 22, 9.5f, 8.5f}, {25, 25, 6.5f, 5.5f}},
                                        {{15, 16, 13, 11}, {26, 7, 5.5f, 5}, {26, 26, 5.5f, 4.5f}}};
  for (int i = 2; i >= 0; --i) {
    const auto& h = kHeaps[v][i];
    Stone(c, h[0], h[1], h[2], h[3], seed + i, i == 0 ? stone : Scale(stone, 0.92f));
  }
}

// 626: a loose boulder resting on the floor of an open cell.
void PaintLooseRock(Canvas& c, int) {
  Stone(c, 16, 21, 12, 9.5f, 6260, Rgb{196, 196, 196});
  Stone(c, 25, 27, 5, 3.5f, 6261, Rgb{176, 176, 176});
}

// Ore in the ground 627-638: look 0 a cluster of three nuggets, look 1 a vein of four.
void PaintOreCell(Canvas& c, int n) {
  const int look = (n - 627) / 6, kind = (n - 627) % 6 + 1;
  static const float kSpots[2][4][3] = {{{10, 11, 4.6f}, {22, 14, 3.8f}, {14, 23, 4.2f}, {0, 0, 0}},
                                        {{6, 22, 3.2f}, {13, 15, 3.8f}, {20, 9, 3.4f}, {25, 21, 3.6f}}};
  const float boost = kind >= 5 ? 1.6f : kind >= 3 ? 1.3f : 1.2f;
  for (const auto& s : kSpots[look])
    if (s[2] > 0) Nugget(c, kind, s[0], s[1], s[2] + boost, static_cast<uint32_t>(n * 7 + s[0]));
  if (kind >= 3) Sparkle(c, look ? 23 : 26, look ? 5 : 7, 2, Rgb{255, 252, 220});
}

// Cave backdrop 766: the far wall behind dug-out cells, big fractured slabs with deep seams.
// Darker than the earth so open cells read as hollow. Seamless at 256.
void PaintCaveWall(Canvas& c, int) {
  constexpr int kSize = 256;
  struct Seed {
    float x, y;
    int shade;
  };
  std::vector<Seed> seeds;
  Rng rng(7660);
  for (int gy = 0; gy < 6; ++gy)
    for (int gx = 0; gx < 6; ++gx)
      seeds.push_back({(gx + rng.Range(0.15f, 0.85f)) * kSize / 6.0f, (gy + rng.Range(0.15f, 0.85f)) * kSize / 6.0f,
                       rng.Int(0, 3)});
  auto nearest = [&](float px, float py, int& best, float& d1, float& d2) {
    d1 = d2 = 1e9f;
    best = 0;
    for (size_t i = 0; i < seeds.size(); ++i) {
      float dx = std::fabs(px - seeds[i].x), dy = std::fabs(py - seeds[i].y);
      dx = std::min(dx, kSize - dx);
      dy = std::min(dy, kSize - dy);
      const float d = std::sqrt(dx * dx + dy * dy);
      if (d < d1) {
        d2 = d1;
        d1 = d;
        best = static_cast<int>(i);
      } else if (d < d2) {
        d2 = d;
      }
    }
  };
  std::vector<int> owner(kSize * kSize);
  std::vector<float> gap(kSize * kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // a wobble on the lookup makes the seams crooked
      const float wx = x + 6 * (TileNoise(static_cast<float>(x), static_cast<float>(y), 7661, 32, kSize, 2) - 0.5f);
      const float wy = y + 6 * (TileNoise(static_cast<float>(x), static_cast<float>(y), 7662, 32, kSize, 2) - 0.5f);
      int best;
      float d1, d2;
      nearest(wx, wy, best, d1, d2);
      owner[y * kSize + x] = best;
      gap[y * kSize + x] = d2 - d1;
    }
  auto at = [&](int x, int y) { return owner[((y + kSize) % kSize) * kSize + (x + kSize) % kSize]; };
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const int me = owner[y * kSize + x];
      if (gap[y * kSize + x] < 2.2f) {
        c.Set(x, y, Grey(36));
        continue;
      }
      const float tex = TileNoise(static_cast<float>(x), static_cast<float>(y), 7663, 8, kSize, 3);
      int v = Step(0.55f * tex + 0.15f * seeds[me].shade, 5, 74, 120);
      if (at(x - 2, y - 2) != me || at(x - 1, y - 3) != me) v = v + 28;
      else if (at(x + 2, y + 2) != me || at(x + 3, y + 1) != me) v = v * 70 / 100;
      if (Hash01(x, y, 7664) > 0.985f) v -= 24;
      c.Set(x, y, Grey(v));
    }
}

// Challenge backdrop 1250: a cool tiled grid of panels, drawn untinted behind near-black
// terrain at half the scroll speed. Seamless at 64.
void PaintChallengeWall(Canvas& c, int) {
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const int px = x % 32, py = y % 32;
      const float tex = TileNoise(static_cast<float>(x), static_cast<float>(y), 1250, 8, 64, 2);
      Rgb col = Mix(Rgb{46, 62, 104}, Rgb{64, 84, 132}, Step(tex, 3, 0, 100) / 100.0f);
      if (px == 0 || py == 0) col = Rgb{26, 34, 62};
      else if (px == 1 || py == 1) col = Rgb{92, 118, 176};
      else if (px == 31 || py == 31) col = Rgb{34, 44, 80};
      if ((px == 4 || px == 27) && (py == 4 || py == 27)) col = Rgb{120, 150, 210};
      c.Set(x, y, col);
    }
}

// 27: the way out at the top of the vent, a signpost with an arrow pointing up.
void PaintExitSign(Canvas& c, int) {
  c.FillRect(14, 12, 4, 19, Rgb{150, 96, 52});
  c.FillRect(15, 12, 1, 19, Rgb{196, 136, 80});
  c.FillPolygon({{16, 0.5f}, {27, 10}, {21, 10}, {21, 14}, {11, 14}, {11, 10}, {5, 10}}, Rgb{92, 220, 96});
  c.FillPolygon({{16, 3}, {23, 9}, {16, 9}}, Rgb{170, 255, 170});
  c.FillRect(11, 12, 10, 2, Rgb{60, 160, 70});
  c.FillEllipse(16, 30.5f, 7, 1.8f, Rgb{120, 90, 70});
  c.Outline(kInk);
}

// 1251: the volcano's heart in the frozen state, a faceted crystal heart (tinted grey).
void PaintHeartCrystal(Canvas& c, int) {
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 48; ++x) {
      const float u = (x + 0.5f - 24) / 17, v = (24 - y - 0.5f) / 17 + 0.3f;
      const float f = std::pow(u * u + v * v - 1, 3) - u * u * v * v * v;
      if (f > 0) continue;
      Rgb col{236, 70, 92};
      const float facet = u * 0.7f - v * 0.7f;
      if (u < -0.35f && v > 0.35f) col = Rgb{255, 176, 186};
      else if (facet > 0.55f) col = Rgb{150, 30, 56};
      else if (u > 0.15f) col = Rgb{208, 52, 78};
      c.Set(x, y, col);
    }
  c.Line(24, 13, 24, 38, 1, Rgb{255, 120, 140});
  Sparkle(c, 14, 13, 3, Rgb{255, 240, 245});
  c.Outline(kInk);
}

const ArtRegistrar kTiles(683, 746, PaintTerrainTile);
const ArtRegistrar kRims(667, 672, PaintRim);
const ArtRegistrar kSlope(673, 682, PaintOuterSlope);
const ArtRegistrar kRockHeaps(623, 625, PaintRockOverlay);
const ArtRegistrar kLooseRock(626, 626, PaintLooseRock);
const ArtRegistrar kOre(627, 638, PaintOreCell);
const ArtRegistrar kCaveWall(766, 766, PaintCaveWall);
const ArtRegistrar kChallengeWall(1250, 1250, PaintChallengeWall);
const ArtRegistrar kExitSign(27, 27, PaintExitSign);
const ArtRegistrar kHeart(1251, 1251, PaintHeartCrystal);

}  // namespace

}  // namespace assetgen::art
