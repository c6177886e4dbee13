// Properties of the finished art that the game's drawing relies on: terrain tiles that join
// their neighbours, neutral greys where the game tints, a miner who faces right and stands on
// his cell's floor, a class glow that keeps to its letter and a seismograph case made for its
// tint.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "tools/assetgen/art.h"

using namespace assetgen;

namespace {

int Luma(Rgb c) { return (c.r * 3 + c.g * 6 + c.b) / 10; }

}  // namespace

// A tile's closed sides must be solid to the edge (a gap there shows the backdrop between two
// earth cells); its open sides end in the dark rim or in transparency, never in bright earth.
TEST(FinishedArt, TerrainTilesAreSolidOnClosedSidesAndRimmedOnOpenOnes) {
  for (int n = 683; n <= 746; ++n) {
    const int mask = (n - 667) % 16;
    const Canvas c = PaintPicture(n);
    ASSERT_EQ(c.Width(), 32);
    struct Side {
      bool open;
      int x0, y0, dx, dy;   // first pixel of the edge and the step along it
      int inX, inY;         // step inward
    };
    const Side sides[4] = {{(mask & 1) != 0, 0, 0, 1, 0, 0, 1},
                           {(mask & 2) != 0, 31, 0, 0, 1, -1, 0},
                           {(mask & 4) != 0, 0, 0, 0, 1, 1, 0},
                           {(mask & 8) != 0, 0, 31, 1, 0, 0, -1}};
    for (const Side& s : sides)
      for (int i = 0; i < 32; ++i) {
        const int x = s.x0 + s.dx * i, y = s.y0 + s.dy * i;
        if (!s.open) {
          // corners belong to the crossing side too; only rounded corners of two open sides may be cut
          const bool cornerOfOpenSide = (i < 7 || i > 24);
          if (!cornerOfOpenSide) {
            EXPECT_TRUE(c.Opaque(x, y)) << "tile " << n << " has a hole at (" << x << ", " << y << ")";
          }
          continue;
        }
        // walk inward to the first opaque pixel: it is the rim
        int px = x, py = y;
        while (px >= 0 && py >= 0 && px < 32 && py < 32 && !c.Opaque(px, py)) {
          px += s.inX;
          py += s.inY;
        }
        if (px < 0 || py < 0 || px >= 32 || py >= 32) continue;
        EXPECT_LT(Luma(c.Get(px, py)), 120) << "tile " << n << " open side ends in bright earth at (" << px << ", "
                                           << py << ")";
      }
  }
}

// The sound earth tile repeats without a seam: the step from its last column to its first (and
// last row to first) is no larger than the texture's own steps between neighbouring pixels.
TEST(FinishedArt, EarthTextureWrapsWithoutASeam) {
  const Canvas c = PaintPicture(731);  // stable, closed on every side
  double inner = 0, wrapX = 0, wrapY = 0;
  int innerCount = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 31; ++x, ++innerCount) inner += std::abs(Luma(c.Get(x + 1, y)) - Luma(c.Get(x, y)));
  for (int i = 0; i < 32; ++i) {
    wrapX += std::abs(Luma(c.Get(0, i)) - Luma(c.Get(31, i)));
    wrapY += std::abs(Luma(c.Get(i, 0)) - Luma(c.Get(i, 31)));
  }
  const double meanInner = inner / innerCount;
  EXPECT_LE(wrapX / 32, meanInner * 1.6 + 2);
  EXPECT_LE(wrapY / 32, meanInner * 1.6 + 2);
}

// The game multiplies these by the depth colour or a tint; any hue of their own would skew it.
TEST(FinishedArt, TintedArtIsNeutralGrey) {
  const int ranges[][2] = {{667, 746}, {766, 766}, {1100, 1104}};
  for (const auto& r : ranges)
    for (int n = r[0]; n <= r[1]; ++n) {
      const Canvas c = PaintPicture(n);
      int coloured = 0;
      for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
          if (!c.Opaque(x, y)) continue;
          const Rgb p = c.Get(x, y);
          coloured += p.r != p.g || p.g != p.b;
        }
      EXPECT_EQ(coloured, 0) << "picture " << n;
    }
}

// The game mirrors the miner when he faces left, so every frame faces right (his helmet lamp is
// on the right half), and frames on the ground keep his boots on the cell's floor (y 36, plus
// the outline), so stepping through them neither floats nor sinks him.
TEST(FinishedArt, MinerFacesRightAndStandsOnTheFloor) {
  const int grounded[][2] = {{78, 78}, {85, 88}, {93, 97}, {98, 105}, {124, 126}, {155, 159}, {168, 173}, {184, 191}};
  for (const auto& r : grounded)
    for (int n = r[0]; n <= r[1]; ++n) {
      const Canvas c = PaintPicture(n);
      int lowest = -1, lampX = -1;
      for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
          if (!c.Opaque(x, y)) continue;
          lowest = y;
          const Rgb p = c.Get(x, y);
          if (lampX < 0 && p.r == 255 && p.g >= 250 && p.b >= 200) lampX = x;
        }
      EXPECT_GE(lowest, 36) << "frame " << n << " floats";
      EXPECT_LE(lowest, 37) << "frame " << n << " sinks";
      EXPECT_GT(lampX, 20) << "frame " << n << " faces left";
    }
}

// The class letters stand 30 pixels apart and the game draws the glow of an "X" opaque once
// before adding it four times: painted further than 13 pixels from its centre it would cover
// the letter drawn before it.
TEST(FinishedArt, ClassGlowStaysBehindItsOwnLetter) {
  const Canvas c = PaintPicture(898);
  int painted = 0;
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) {
      if (!c.Opaque(x, y)) continue;
      ++painted;
      const double dx = x + 0.5 - c.Width() / 2.0, dy = y + 0.5 - c.Height() / 2.0;
      EXPECT_LE(std::sqrt(dx * dx + dy * dy), 14.0) << "glow pixel at (" << x << ", " << y << ")";
    }
  EXPECT_GT(painted, 0);
}

// The seismograph case is tinted (255, 0, 255) when calm and (255, 192, 255) in alarm: calm it
// must be dark rather than a loud magenta, and the alarm must change it plainly.
TEST(FinishedArt, SeismographCaseIsCalmDarkAndFlaresInAlarm) {
  const Canvas c = PaintPicture(583);
  double calm = 0, alarm = 0;
  int n = 0;
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) {
      if (!c.Opaque(x, y)) continue;
      const Rgb p = c.Get(x, y);
      calm += Luma(Rgb{p.r, 0, p.b});
      alarm += Luma(Rgb{p.r, p.g * 192 / 255, p.b});
      ++n;
    }
  ASSERT_GT(n, 0);
  EXPECT_LT(calm / n, 80);
  EXPECT_GT(alarm / calm, 2.0);
}
