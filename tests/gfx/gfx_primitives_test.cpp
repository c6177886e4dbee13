// Draw state, blend arithmetic, clip and primitives.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "gfx_fixture.h"
#include "golden.h"

using namespace plat;
using gfxtest::ExpectGolden;

namespace {

// Adds nothing to gfxtest::GfxTest; it gives these tests their own suite name while sharing that
// fixture's setup.
class GfxPrimitives : public gfxtest::GfxTest {};

TEST_F(GfxPrimitives, ResetGivesTheOpeningStateAndABlackBuffer) {
  SetDrawColour(1, 2, 3);
  SetDrawAlpha(0.25f);
  SetBlendMode(4);
  SetDrawRotation(33);
  SetDrawScale(2, 3);
  SetClipRect(5, 5, 5, 5);
  FillBack(0x123456);
  // ResetDrawState restores every draw setting and also wipes the back buffer, so the FillBack
  // colour set just before must not survive.
  ResetDrawState();
  int r, g, b, x, y, w, h;
  float sx, sy;
  GetDrawColour(r, g, b);
  GetDrawScale(sx, sy);
  GetClipRect(x, y, w, h);
  EXPECT_EQ(r, 255);
  EXPECT_EQ(g, 255);
  EXPECT_EQ(b, 255);
  EXPECT_EQ(GetDrawAlpha(), 1.0f);
  EXPECT_EQ(GetBlendMode(), 1);
  EXPECT_EQ(GetDrawRotation(), 0.0f);
  EXPECT_EQ(sx, 1.0f);
  EXPECT_EQ(sy, 1.0f);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(w, kScreenWidth);
  EXPECT_EQ(h, kScreenHeight);
  // Read straight from BackBuffer, pixels carry an opaque 0xFF top byte, while the Px comparisons
  // in these tests use 24-bit values.
  EXPECT_EQ(BackBuffer()[0], 0xFF000000u);
  EXPECT_EQ(BackBuffer()[kScreenWidth * kScreenHeight - 1], 0xFF000000u);
}

TEST_F(GfxPrimitives, StateReadsBackAsSetAndColourClampsOnlyWhenUsed) {
  SetDrawColour(300, -5, 128);
  int r, g, b;
  GetDrawColour(r, g, b);
  EXPECT_EQ(r, 300);
  EXPECT_EQ(g, -5);
  EXPECT_EQ(b, 128);
  SetBlendMode(9);
  EXPECT_EQ(GetBlendMode(), 9);
  SetDrawRotation(-450.5f);
  EXPECT_EQ(GetDrawRotation(), -450.5f);
  // Mode 2 is solid, so the clamped colour is written with no mixing and the result shows the
  // clamp alone.
  SetBlendMode(2);
  PlotPixel(3, 3);
  EXPECT_EQ(Px(3, 3), 0xFF0080u);
}

TEST_F(GfxPrimitives, RightAnglesGiveExactMatrices) {
  struct Case { double deg, ix, iy, jx, jy; };
  const Case cases[] = {
      {0, 1, 0, 0, 1},     {90, 0, -1, 1, 0},   {180, -1, 0, 0, -1}, {270, 0, 1, -1, 0},
      {-90, 0, 1, -1, 0},  {450, 0, -1, 1, 0},  {-720, 1, 0, 0, 1},  {360, 1, 0, 0, 1},
  };
  for (const Case& c : cases) {
    // EXPECT_EQ rather than EXPECT_NEAR: at multiples of 90 degrees the matrix must hold exact 0
    // and ±1. For 90, cos 0 and sin 1 give ix 0, iy -1, jx 1, jy 0.
    const gfx::Matrix m = gfx::MakeMatrix(c.deg, 1, 1);
    EXPECT_EQ(m.ix, c.ix) << c.deg;
    EXPECT_EQ(m.iy, c.iy) << c.deg;
    EXPECT_EQ(m.jx, c.jx) << c.deg;
    EXPECT_EQ(m.jy, c.jy) << c.deg;
  }
  // Scale multiplies the columns: (cos * sx, -sin * sy, sin * sx, cos * sy).
  const gfx::Matrix m = gfx::MakeMatrix(30, 2, 3);
  // At 30 degrees sin is 0.5 and cos about 0.866, so with scales 2 and 3 the entries are about
  // 1.732, -1.5, 1.0 and 2.598.
  EXPECT_NEAR(m.ix, std::cos(M_PI / 6) * 2, 1e-12);
  EXPECT_NEAR(m.iy, -0.5 * 3, 1e-12);
  EXPECT_NEAR(m.jx, 0.5 * 2, 1e-12);
  EXPECT_NEAR(m.jy, std::cos(M_PI / 6) * 3, 1e-12);
}

// One pixel drawn with each mode over a known destination: the fixed integer arithmetic.
TEST_F(GfxPrimitives, BlendModesFollowTheirFormulas) {
  struct Case {
    int mode;
    int r, g, b;
    float alpha;
    uint32_t dest, expected;
  };
  // In mode 3 the weights are alpha*256 and its complement. At 0.5 the red channel 200 over 0
  // gives (200*128 + 0*128 + 128) >> 8 = 100 (0x64). At 0.25 blue 0 over 255 gives (0*64 + 255*192
  // + 128) >> 8 = 191 (0xBF). Mode 5 turns 128 over 200 into 100.
  const Case cases[] = {
      {1, 10, 20, 30, 0.5f, 0x808080, 0x0A141E},    // mask: alpha >= 0.5 draws opaque
      {1, 10, 20, 30, 0.49f, 0x808080, 0x808080},   // below the threshold nothing
      {2, 10, 20, 30, 0.0f, 0x808080, 0x0A141E},    // solid ignores alpha
      {3, 200, 100, 0, 0.5f, 0x0064C8, 0x646464},   // (S * 128 + D * 128 + 128) >> 8
      {3, 255, 255, 255, 0.0f, 0x102030, 0x102030}, // alpha 0 leaves the destination
      {3, 255, 0, 0, 0.25f, 0x0000FF, 0x4000BF},
      {4, 100, 50, 0, 1.0f, 0xC8C8C8, 0xFFFAC8},    // additive saturates per channel
      {4, 100, 100, 100, 0.5f, 0x101010, 0x424242},
      {5, 128, 255, 0, 1.0f, 0xC86432, 0x646400},   // D * S / 255 rounded
      {5, 128, 128, 128, 0.3f, 0xFFFFFF, 0x808080}, // multiply takes no global alpha
      {7, 10, 20, 30, 0.1f, 0x808080, 0x0A141E},    // unknown modes draw solid
      {0, 300, -5, 128, 1.0f, 0x808080, 0xFF0080},  // colour clamped when used
  };
  for (const Case& c : cases) {
    SetBlendMode(c.mode);
    SetDrawColour(c.r, c.g, c.b);
    SetDrawAlpha(c.alpha);
    // The destination is restored before each draw, so the single-pixel FillRect must reproduce
    // the PlotPixel result exactly.
    SetPx(10, 10, c.dest);
    PlotPixel(10, 10);
    EXPECT_EQ(Px(10, 10), c.expected) << "mode " << c.mode << " alpha " << c.alpha << " plot";
    SetPx(10, 10, c.dest);
    FillRect(10, 10, 1, 1);
    EXPECT_EQ(Px(10, 10), c.expected) << "mode " << c.mode << " alpha " << c.alpha << " rect";
    // Whatever the mode, the stored pixel keeps its opaque top byte.
    EXPECT_EQ(BackBuffer()[10 * kScreenWidth + 10] >> 24, 0xFFu);
  }
}

TEST_F(GfxPrimitives, FillRectCoversPixelCentresInsideTheTransformedCorners) {
  SetBlendMode(2);
  FillRect(2, 3, 4, 2);  // pixels x 2..5, y 3..4
  int count = 0;
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) {
      const bool in = x >= 2 && x < 6 && y >= 3 && y < 5;
      // The count guards against stray pixels outside the 12x12 window as well as those checked by
      // position.
      count += Px(x, y) != 0;
      EXPECT_EQ(Px(x, y) != 0, in) << x << "," << y;
    }
  EXPECT_EQ(count, 8);

  // Half-pixel edges: the centre rule takes pixel 1 (centre 1.5 >= 1.4) but not 4 (4.5 >= 4.4).
  ResetDrawState();
  SetBlendMode(2);
  FillRect(1.4f, 0, 3, 1);
  EXPECT_EQ(Px(0, 0), 0u);
  EXPECT_NE(Px(1, 0), 0u);
  EXPECT_NE(Px(3, 0), 0u);
  EXPECT_EQ(Px(4, 0), 0u);

  // Negative sizes extend left / up from the corner; rotation 90 turns the rectangle about it.
  ResetDrawState();
  SetBlendMode(2);
  // With size -3 by -2 from corner (20,20), the covered spans are x 17..19 and y 18..19, so column
  // 20 and column 16 stay empty.
  FillRect(20, 20, -3, -2);  // x 17..19, y 18..19
  EXPECT_NE(Px(17, 18), 0u);
  EXPECT_NE(Px(19, 19), 0u);
  EXPECT_EQ(Px(20, 19), 0u);
  EXPECT_EQ(Px(16, 18), 0u);
  SetDrawRotation(90);
  FillRect(40, 40, 3, 1);  // local x runs down the screen, local y to the left: x 39, y 40..42
  for (int y = 38; y < 45; ++y)
    for (int x = 37; x < 42; ++x)
      EXPECT_EQ(Px(x, y) != 0, x == 39 && y >= 40 && y < 43) << x << "," << y;
}

TEST_F(GfxPrimitives, ZeroOrNegativeClipDrawsNothing) {
  auto image = ImageFromPixels(2, 2, std::vector<uint32_t>(4, 0xFFFFFFFFu).data(), false);
  for (auto clip : {std::array<int, 4>{10, 10, 0, 50}, std::array<int, 4>{10, 10, 50, 0},
                    std::array<int, 4>{10, 10, -5, 20}, std::array<int, 4>{700, 10, 20, 20},
                    std::array<int, 4>{10, -40, 20, 20}}) {
    ResetDrawState();
    FillBack(0x404040);
    // The hash is taken before the clip is set. An unchanged hash after ClearToBlack and the other
    // draws shows that even the clear is held back by an empty clip.
    const uint64_t before = HashAll();
    SetClipRect(clip[0], clip[1], clip[2], clip[3]);
    SetBlendMode(2);
    ClearToBlack();
    PlotPixel(12, 12);
    FillRect(0, 0, 640, 480);
    FillEllipse(0, 0, 640, 480);
    DrawLineSegment(0, 0, 639, 479);
    // Every case leaves nothing visible on screen: zero or negative width or height, or a
    // rectangle wholly off one edge.
    DrawImageFrame(image, 11, 11);
    TileImageOverClip(image, 0, 0);
    EXPECT_EQ(HashAll(), before) << clip[0] << "," << clip[1] << "," << clip[2] << "," << clip[3];
  }
}

TEST_F(GfxPrimitives, ClipLimitsEveryPrimitive) {
  FillBack(0x404040);
  SetClipRect(10, 20, 30, 15);
  ClearToBlack();
  SetBlendMode(2);
  SetDrawColour(255, 0, 0);
  FillRect(0, 0, 640, 480);
  SetDrawColour(0, 255, 0);
  DrawLineSegment(0, 0, 60, 60);
  SetDrawColour(0, 0, 255);
  FillEllipse(30, 25, 30, 30);
  // Pixel (9,20) is one column left of the clip, so the plot must be dropped.
  PlotPixel(9, 20);
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 60; ++x) {
      const bool inside = x >= 10 && x < 40 && y >= 20 && y < 35;
      // The full-screen red FillRect covers the whole clip, so every inside pixel must differ from
      // the grey background.
      if (!inside) EXPECT_EQ(Px(x, y), 0x404040u) << x << "," << y;
      else EXPECT_NE(Px(x, y), 0x404040u) << x << "," << y;
    }
  // The clip rectangle as set is read back, even when it sticks out of the screen.
  SetClipRect(-10, 470, 700, 50);
  int x, y, w, h;
  GetClipRect(x, y, w, h);
  EXPECT_EQ(x, -10);
  EXPECT_EQ(w, 700);
  ClearToBlack();
  EXPECT_EQ(Px(0, 479), 0u);
  EXPECT_EQ(Px(639, 470), 0u);
  EXPECT_EQ(Px(0, 469), 0x404040u);
}

TEST_F(GfxPrimitives, ClearIgnoresColourAlphaAndBlend) {
  FillBack(0xFFFFFF);
  SetBlendMode(4);
  SetDrawAlpha(0.1f);
  SetDrawColour(255, 0, 0);
  ClearToBlack();
  // Pixel 12345 is read straight from BackBuffer, so the top byte is checked too.
  EXPECT_EQ(BackBuffer()[12345], 0xFF000000u);
}

TEST_F(GfxPrimitives, LinesIncludeBothEndsAndFollowBresenham) {
  struct Case {
    float x1, y1, x2, y2;
    std::vector<std::pair<int, int>> pixels;
  };
  const Case cases[] = {
      {2, 2, 2, 2, {{2, 2}}},
      {1, 1, 5, 1, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}},
      {5, 1, 1, 1, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}},
      {3, 0, 3, 3, {{3, 0}, {3, 1}, {3, 2}, {3, 3}}},
      {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
      {0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},  // ties round half up
      {0, 0, 1, 5, {{0, 0}, {0, 1}, {0, 2}, {1, 3}, {1, 4}, {1, 5}}},
      {1.9f, 2.7f, 4.99f, 2.2f, {{1, 2}, {2, 2}, {3, 2}, {4, 2}}},  // ends truncated
  };
  for (const Case& c : cases) {
    FillBack(0);
    SetBlendMode(2);
    // The offset of 10 keeps every case clear of the screen edges. Expected pixels are listed
    // before the offset.
    DrawLineSegment(c.x1 + 10, c.y1 + 10, c.x2 + 10, c.y2 + 10);
    int count = 0;
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 30; ++x) count += Px(x, y) != 0;
    // Comparing the lit count with the list size catches extra pixels as well as missing ones. In
    // the {0,0,4,2} case, exact y is 0.5 at x 1 and 1.5 at x 3, both rounding up.
    EXPECT_EQ(count, static_cast<int>(c.pixels.size())) << c.x1 << "," << c.y1 << "->" << c.x2 << "," << c.y2;
    for (auto [x, y] : c.pixels) EXPECT_NE(Px(x + 10, y + 10), 0u) << x << "," << y;
  }
  // Truncation goes toward zero, so -0.5 lands on column 0 and a line leaving the screen
  // is drawn up to the edge without walking its whole length.
  FillBack(0);
  DrawLineSegment(-0.5f, 5, 3, 5);
  EXPECT_NE(Px(0, 5), 0u);
  // A far end of 1e9 must still finish and reach the last column, 639.
  DrawLineSegment(0, 100, 1e9f, 100);
  EXPECT_NE(Px(639, 100), 0u);
  // Alpha lines blend each pixel once.
  FillBack(0);
  SetBlendMode(3);
  SetDrawAlpha(0.5f);
  DrawLineSegment(0, 200, 20, 205);
  // Alpha 0.5 over black gives (255*128 + 128) >> 8 = 128 (0x80) at each end. Blending a pixel
  // twice would give 0xC0 instead.
  EXPECT_EQ(Px(0, 200), 0x808080u);
  EXPECT_EQ(Px(20, 205), 0x808080u);
}

// Hostile numbers (from a damaged custom volcano, say) must neither crash nor stall.
TEST_F(GfxPrimitives, ExtremeParametersDrawSafely) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float values[] = {nan, inf, -inf, 1e30f, -1e30f, 1e-30f, 0.0f, 3e9f, -7.5f, 300.25f};
  auto image = ImageFromPixels(3, 2, std::vector<uint32_t>(6, 0xFF808080u).data(), false);
  SetBlendMode(3);
  // All 100 pairs of values reach every draw call, with scale, rotation and image origin set from
  // them.
  for (float a : values)
    for (float b : values) {
      SetDrawScale(a, b);
      SetDrawRotation(a);
      SetImageOrigin(image, b, a);
      DrawImageFrame(image, a, b);
      DrawImageFrame(image, 10, 10);
      TileImageOverClip(image, a, b);
      FillRect(a, b, a, b);
      FillRect(10, 10, a, b);
      FillEllipse(10, 10, a, b);
      SetDrawScale(1, 1);
      SetDrawRotation(0);
      FillEllipse(a, b, 50, 50);
      DrawLineSegment(a, b, 320, 240);
      DrawLineSegment(a, a, b, b);
      // NaN, infinite and out-of-range alpha also pass through PlotPixel.
      SetDrawAlpha(a);
      PlotPixel(5, 5);
      SetDrawAlpha(1);
    }
  // The test passes by returning: no pixel values are checked, only that nothing crashes or hangs.
  SUCCEED();
}

TEST_F(GfxPrimitives, GoldenPrimitives) {
  gfxtest::GfxTest::GradientBack();
  SetBlendMode(3);
  SetDrawAlpha(0.6f);
  SetDrawColour(255, 200, 0);
  FillEllipse(4, 4, 40, 24);
  SetDrawRotation(30);
  SetDrawScale(1.5f, 0.75f);
  SetDrawColour(0, 128, 255);
  FillRect(50, 4, 20, 30);
  // A negative x scale mirrors the shape before the -20 degree turn is applied.
  SetDrawScale(-1, 1);
  SetDrawRotation(-20);
  SetBlendMode(4);
  SetDrawColour(90, 90, 90);
  FillEllipse(60, 30, 30, 14);
  SetDrawRotation(0);
  SetDrawScale(1, 1);
  // Mode 1 with alpha 1 is at or above the 0.5 threshold, so the lines draw opaque white.
  SetBlendMode(1);
  SetDrawAlpha(1);
  SetDrawColour(255, 255, 255);
  for (int i = 0; i < 12; ++i) DrawLineSegment(20, 60, 20 + 7.0f * i, 40 + (i % 3) * 4.0f);
  SetDrawColour(255, 0, 255);
  DrawLineSegment(90, 63, 0, 45);
  // ExpectGolden hashes the 96x64 top-left region and compares it with the pinned value.
  ExpectGolden("primitives", 0, 0, 96, 64, 0x79bf6c4a4078167e);
}

}  // namespace
