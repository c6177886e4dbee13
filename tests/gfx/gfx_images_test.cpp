// Images: masking, loading, placement through the matrix, filtering, tiling, grabs, pixmaps.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "gfx_fixture.h"
#include "golden.h"
#include "platform/files.h"

using namespace plat;
using gfxtest::ExpectGolden;

namespace {

class GfxImages : public gfxtest::GfxTest {};

// These are opaque pure red, green and blue.
constexpr uint32_t kR = 0xFFFF0000u, kG = 0xFF00FF00u, kB = 0xFF0000FFu;

// When masking is on, a pixel whose RGB is zero becomes transparent, whatever its alpha. Its
// colour becomes the integer mean of its non-black neighbours among the eight around it that lie
// inside the picture. Every other pixel is made opaque.
TEST_F(GfxImages, MaskingMakesBlackTransparentWithItsNeighbourMean) {
  const uint32_t in[9] = {
      0x00100000u, 0xFF200000u, 0xFF000000u,  // the first pixel's own alpha 0 is ignored
      0x00000300u, 0xFF000000u, 0x00000005u,  // an opaque black is still black
      0x00000000u, 0xFF0000FFu, 0x80010101u,
  };
  ImagePtr image = ImageFromPixels(3, 3, in, true);
  ASSERT_TRUE(image);
  const auto& px = image->frames[0];
  // A non-black pixel given alpha 0 comes out with alpha FF.
  EXPECT_EQ(px[0], 0xFF100000u);
  EXPECT_EQ(px[1], 0xFF200000u);
  EXPECT_EQ(px[3], 0xFF000300u);
  EXPECT_EQ(px[8], 0xFF010101u);
  // Centre: six non-black neighbours, integer means (49 / 6, 4 / 6, 261 / 6).
  EXPECT_EQ(px[4], 0x0008002Bu);
  // Corners see only the neighbours inside the picture: (32 / 2, 0, 5 / 2) and (0, 3 / 2, 255 / 2).
  EXPECT_EQ(px[2], 0x00100002u);
  EXPECT_EQ(px[6], 0x0000017Fu);

  const uint32_t black[4] = {0xFF000000u, 0, 0, 0x12000000u};
  ImagePtr dark = ImageFromPixels(2, 2, black, true);
  // In an all-black picture no pixel has a non-black neighbour, so every pixel becomes 0.
  for (uint32_t p : dark->frames[0]) EXPECT_EQ(p, 0u);

  // Without masking, pixels are kept exactly as given.
  ImagePtr raw = ImageFromPixels(3, 3, in, false);
  // Unmasked, even alpha-0 pixels and black pixels keep their exact values.
  for (int i = 0; i < 9; ++i) EXPECT_EQ(raw->frames[0][i], in[i]);
}

// NewImage(width, height, frames) gives zero-filled frames. It refuses sides of zero or less, zero
// frames and a side beyond kMaxImageSide. An 8192 by 8192 request with 100 frames is refused too.
TEST_F(GfxImages, ImagesAreCreatedOnlyWithSaneSizes) {
  ImagePtr blank = NewImage(4, 3, 2);
  ASSERT_TRUE(blank);
  EXPECT_EQ(ImagePixelWidth(blank), 4);
  EXPECT_EQ(ImagePixelHeight(blank), 3);
  ASSERT_EQ(blank->frames.size(), 2u);
  for (const auto& f : blank->frames)
    for (uint32_t p : f) EXPECT_EQ(p, 0u);
  EXPECT_FALSE(NewImage(0, 5));
  EXPECT_FALSE(NewImage(-1, 5));
  EXPECT_FALSE(NewImage(5, 5, 0));
  EXPECT_FALSE(NewImage(kMaxImageSide + 1, 1));
  EXPECT_FALSE(NewImage(8192, 8192, 100));
  EXPECT_FALSE(ImageFromPixels(2, 2, nullptr, true));
  EXPECT_EQ(ImagePixelWidth(nullptr), 0);
  // None and bad frames draw nothing and do not crash.
  FillBack(0x202020);
  // The grey fill and the hashes taken before and after prove that none of the invalid calls below
  // writes a pixel. Frame 2 and frame -1 lie outside the two frames, which are 0 and 1.
  const uint64_t before = HashAll();
  DrawImageFrame(nullptr, 0, 0);
  DrawImageFrame(blank, 0, 0, 2);
  DrawImageFrame(blank, 0, 0, -1);
  TileImageOverClip(blank, 0, 0, 5);
  GrabImageFrame(blank, 0, 0, 9);
  EXPECT_EQ(LockImageFrame(blank, 2).pixels, nullptr);
  EXPECT_EQ(HashAll(), before);
}

TEST_F(GfxImages, LoadsMaskedImagesFromBytesFilesAndEmbeddedNames) {
  const uint32_t pic[6] = {kR, 0xFF000000u, kB, kG, kG, 0xFF808080u};
  static const std::vector<uint8_t> bmp = EncodeBmp24(3, 2, pic);
  ASSERT_FALSE(bmp.empty());

  // Bytes, a file path and an incbin:: name must all give the same masked 3 x 2 picture.
  auto check = [](const ImagePtr& image) {
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, 3);
    ASSERT_EQ(image->height, 2);
    EXPECT_EQ(image->frames[0][0], kR);
    // Black: transparent, mean of red, blue, two greens and grey.
    EXPECT_EQ(image->frames[0][1], ((255 + 128) / 5u) << 16 | ((255 * 2 + 128) / 5u) << 8 | ((255 + 128) / 5u));
    EXPECT_EQ(image->frames[0][5], 0xFF808080u);
  };
  check(LoadImageAsset(Bank(bmp)));

  const std::string path = ::testing::TempDir() + "gfx_load_test.bmp";
  ASSERT_TRUE(WriteBmp24(path, 3, 2, pic));
  check(LoadImageAsset(path));
  std::remove(path.c_str());

  EmbeddedFileRegister("gfxtest/pic.bmp", bmp.data(), bmp.size());
  check(LoadImageAsset("incbin::gfxtest/pic.bmp"));

  // A PNG's own alpha is ignored: only exact black turns transparent.
  const uint32_t withAlpha[4] = {0x00FF0000u, 0x80000000u, 0xFF00FF00u, 0x10101010u};
  const std::string pngPath = ::testing::TempDir() + "gfx_load_test.png";
  ASSERT_TRUE(WritePng(pngPath, 2, 2, withAlpha));
  ImagePtr png = LoadImageAsset(pngPath);
  std::remove(pngPath.c_str());
  ASSERT_TRUE(png);
  EXPECT_EQ(png->frames[0][0], 0xFFFF0000u);
  // The black pixel with alpha 80 has the neighbours FF0000, 00FF00 and 101010, so each channel is
  // their sum divided by 3. Pixel 0 had alpha 00 and still comes out opaque.
  EXPECT_EQ(png->frames[0][1], ((255 + 0x10) / 3u) << 16 | ((255 + 0x10) / 3u) << 8 | (0x10 / 3u));
  EXPECT_EQ(png->frames[0][3], 0xFF101010u);

  EXPECT_FALSE(LoadImageAsset("incbin::gfxtest/missing.bmp"));
  EXPECT_FALSE(LoadImageAsset(::testing::TempDir() + "no_such_picture.png"));
  EXPECT_FALSE(LoadImageAsset(Bank()));
  // A bitmap cut to its first 20 bytes must fail to load.
  std::vector<uint8_t> cut(bmp.begin(), bmp.begin() + 20);
  EXPECT_FALSE(LoadImageAsset(Bank(cut)));
}

TEST_F(GfxImages, HandleRotationAndMirroringPlaceWholeTexels) {
  const uint32_t rgb[3] = {kR, kG, kB};
  ImagePtr image = ImageFromPixels(3, 1, rgb, false);

  // The helper counts every non-zero pixel in the 40 x 40 corner, so one stray pixel outside the
  // expected set fails the check.
  auto only = [&](std::vector<std::pair<std::pair<int, int>, uint32_t>> expected) {
    int count = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x) count += Px(x, y) != 0;
    EXPECT_EQ(count, static_cast<int>(expected.size()));
    for (auto& [pos, colour] : expected)
      EXPECT_EQ(Px(pos.first, pos.second), colour & 0xFFFFFF) << pos.first << "," << pos.second;
  };

  DrawImageFrame(image, 10, 10);
  only({{{10, 10}, kR}, {{11, 10}, kG}, {{12, 10}, kB}});

  // Rotation 90 turns local x down the screen and local y to the left of the position.
  ResetDrawState();
  SetDrawRotation(90);
  DrawImageFrame(image, 10, 10);
  only({{{9, 10}, kR}, {{9, 11}, kG}, {{9, 12}, kB}});

  ResetDrawState();
  // A rotation of -180 runs the row leftwards and one row up from the position.
  SetDrawRotation(-180);
  DrawImageFrame(image, 10, 10);
  only({{{9, 9}, kR}, {{8, 9}, kG}, {{7, 9}, kB}});

  // A negative scale mirrors about the handle.
  ResetDrawState();
  SetDrawScale(-1, 1);
  DrawImageFrame(image, 10, 10);
  only({{{9, 10}, kR}, {{8, 10}, kG}, {{7, 10}, kB}});

  // A mirrored cropped sprite: handle (fullWidth - offsetX, 0) with scale -1 keeps it inside
  // its full frame, here 2 px from the right edge of a 6 px frame.
  ResetDrawState();
  SetDrawScale(-1, 1);
  // With scale -1, a texel at local x lands at position + handleX - x - 1. For red that is 10 + 5
  // - 0 - 1 = 14. With handle 0 the same rule gives 9, as in the case above.
  SetImageOrigin(image, 6 - 1, 0);
  DrawImageFrame(image, 10, 10);
  only({{{14, 10}, kR}, {{13, 10}, kG}, {{12, 10}, kB}});

  // Centring uses half the size as a real: a 3 x 1 image drawn at (x + 0.5, y + 0.5) lands whole.
  ResetDrawState();
  CentreImageOrigin(image);
  // With handle (1.5, 0.5), a draw at 20.5 puts the left edge at 19, so each texel covers exactly
  // one pixel.
  EXPECT_EQ(image->handleX, 1.5f);
  EXPECT_EQ(image->handleY, 0.5f);
  DrawImageFrame(image, 20.5f, 20.5f);
  only({{{19, 20}, kR}, {{20, 20}, kG}, {{21, 20}, kB}});
}

// At scale 2, the centres of pixels 0 to 3 sample texel coordinates 0.25, 0.75, 1.25 and 1.75.
// Samples are blended between the texel centres at 0.5 and 1.5 and clamped outside them. Pixel 1
// is a quarter white (0x40), pixel 2 three quarters white (0xBF), and pixels 0 and 3 are pure.
// Coverage ends at x 4 and y 2, where the blue shows.
TEST_F(GfxImages, BilinearSamplesBetweenTexelCentresClampedToTheEdge) {
  const uint32_t bw[2] = {0xFF000000u, 0xFFFFFFFFu};
  ImagePtr image = ImageFromPixels(2, 1, bw, false);
  FillBack(0x0000FF);
  SetBlendMode(2);
  SetDrawScale(2, 2);
  DrawImageFrame(image, 0, 0);
  EXPECT_EQ(Px(0, 0), 0x000000u);
  EXPECT_EQ(Px(1, 0), 0x404040u);
  EXPECT_EQ(Px(2, 0), 0xBFBFBFu);
  EXPECT_EQ(Px(3, 0), 0xFFFFFFu);
  EXPECT_EQ(Px(3, 1), 0xFFFFFFu);
  EXPECT_EQ(Px(4, 0), 0x0000FFu);
  EXPECT_EQ(Px(0, 2), 0x0000FFu);
}

// Whatever the state, the copy and separable paths give exactly what the general path gives.
TEST_F(GfxImages, FastPathsMatchTheGeneralPath) {
  // A fixed seed makes the 300 random states the same on every run. Positions divided by 97 and 89
  // give offsets that are not round. Red may reach 299, so colours above 255 are compared as well.
  std::mt19937 rng(1234);
  auto pick = [&](int n) { return static_cast<int>(rng() % n); };
  const float scales[] = {1, 1, 1, -1, 2, 0.5f, 3.3f, 32, -2, 0.75f};
  for (int iter = 0; iter < 300; ++iter) {
    const int w = 1 + pick(40), h = 1 + pick(30);
    std::vector<uint32_t> px(w * h);
    for (auto& p : px) {
      // A quarter of the pixels get a random alpha; the rest are fully opaque or fully
      // transparent.
      const uint32_t a = pick(4) == 0 ? static_cast<uint32_t>(pick(256)) : (pick(2) ? 255u : 0u);
      p = a << 24 | (rng() & 0xFFFFFF);
    }
    ImagePtr image = ImageFromPixels(w, h, px.data(), pick(2) == 0);
    const bool whole = pick(2) == 0;
    const float x = whole ? static_cast<float>(pick(200) - 20) : (pick(20000) - 2000) / 97.0f;
    const float y = whole ? static_cast<float>(pick(150) - 20) : (pick(15000) - 2000) / 89.0f;
    SetImageOrigin(image, pick(3) == 0 ? pick(w) : 0, pick(3) == 0 ? pick(h) / 2.0f : 0);
    const float sx = scales[pick(10)], sy = pick(2) ? sx : scales[pick(10)];
    const float rot = pick(4) == 0 ? 180.0f : 0.0f;
    const int mode = 1 + pick(5);
    const int r = pick(2) ? 255 : pick(300), g = pick(2) ? 255 : pick(256), b = pick(256);
    const float alpha = pick(2) ? 1.0f : pick(101) / 100.0f;
    if (pick(4) == 0) SetClipRect(pick(100), pick(100), pick(300), pick(300));
    else SetClipRect(0, 0, 640, 480);

    uint64_t hashes[2];
    for (int pass = 0; pass < 2; ++pass) {
      // Pass 0 lets the renderer choose its path and pass 1 forces the general one. Each pass
      // repaints the gradient and sets every draw setting again, so both passes start from equal
      // states.
      gfx::SetImagePathForTesting(pass ? gfx::ImagePath::General : gfx::ImagePath::Auto);
      GradientBack();
      SetDrawScale(sx, sy);
      SetDrawRotation(rot);
      SetBlendMode(mode);
      SetDrawColour(r, g, b);
      SetDrawAlpha(alpha);
      DrawImageFrame(image, x, y);
      hashes[pass] = HashAll();
    }
    ASSERT_EQ(hashes[0], hashes[1]) << "iteration " << iter << ": " << w << "x" << h << " at " << x
                                    << "," << y << " scale " << sx << "," << sy << " rot " << rot
                                    << " mode " << mode;
  }
}

// Rows of four and more go through the vector blend, single pixels through the scalar one:
// a picture drawn whole must equal the same picture drawn one column at a time.
TEST_F(GfxImages, VectorBlendMatchesScalarBlend) {
  std::mt19937 rng(99);
  // A width of 37 is nine groups of four plus one, so each row meets both the grouped pixels and a
  // leftover.
  const int w = 37, h = 6;
  std::vector<uint32_t> px(w * h);
  for (auto& p : px) p = rng();
  // The first row's alpha climbs by 7 per column, from 0 to 252, so partial alpha goes through
  // both blends.
  for (int i = 0; i < w; ++i) px[i] = (px[i] & 0xFFFFFF) | static_cast<uint32_t>(i * 7) << 24;
  ImagePtr whole = ImageFromPixels(w, h, px.data(), false);
  std::vector<ImagePtr> columns;
  for (int x = 0; x < w; ++x) {
    std::vector<uint32_t> col(h);
    for (int y = 0; y < h; ++y) col[y] = px[y * w + x];
    columns.push_back(ImageFromPixels(1, h, col.data(), false));
  }
  struct State { int mode, r, g, b; float alpha; };
  const State states[] = {{1, 255, 255, 255, 1}, {1, 90, 200, 255, 0.6f}, {2, 10, 20, 30, 0.2f},
                          {3, 255, 255, 255, 1}, {3, 255, 128, 0, 0.35f}, {4, 255, 255, 255, 1},
                          {4, 40, 255, 90, 0.8f}, {5, 255, 255, 255, 1}, {5, 100, 50, 200, 0.5f}};
  for (const State& st : states) {
    uint64_t hashes[2];
    for (int pass = 0; pass < 2; ++pass) {
      ResetDrawState();
      GradientBack();
      SetBlendMode(st.mode);
      SetDrawColour(st.r, st.g, st.b);
      SetDrawAlpha(st.alpha);
      if (pass == 0) {
        DrawImageFrame(whole, 5, 7);
        // Flat fills are compared the same way: one FillRect against the same 50 x 3 area plotted
        // one pixel at a time.
        FillRect(3, 20, 50, 3);
      } else {
        for (int x = 0; x < w; ++x) DrawImageFrame(columns[x], 5.0f + x, 7);
        for (int y = 20; y < 23; ++y)
          for (int x = 3; x < 53; ++x) PlotPixel(x, y);
      }
      // The 64 x 32 area covers both the sprite and the rectangle.
      hashes[pass] = gfx::HashBackBuffer(0, 0, 64, 32);
    }
    EXPECT_EQ(hashes[0], hashes[1]) << "mode " << st.mode << " alpha " << st.alpha;
  }
}

// The clip spans x 5 to 14 and y 5 to 11. With the pattern anchored at (6, 5), column x shows
// texel (x - 6 + 3) % 3; the +3 keeps x = 5 from going negative, and it gives texel 2.
TEST_F(GfxImages, TilingRepeatsThePictureOverTheClipOnly) {
  const uint32_t pic[6] = {kR, kG, kB, 0xFF111111u, 0xFF222222u, 0xFF333333u};
  ImagePtr image = ImageFromPixels(3, 2, pic, false);
  auto check = [&](const char* what) {
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x) {
        const bool inside = x >= 5 && x < 15 && y >= 5 && y < 12;
        const uint32_t want = inside ? pic[((y - 5) % 2) * 3 + (x - 6 + 3) % 3] & 0xFFFFFF : 0x404040u;
        ASSERT_EQ(Px(x, y), want) << what << " " << x << "," << y;
      }
  };
  FillBack(0x404040);
  SetClipRect(5, 5, 10, 7);
  TileImageOverClip(image, 6, 5);
  check("plain");

  // The handle shifts the pattern; rotation and scale are not applied; a fraction below
  // half a pixel does not move it.
  FillBack(0x404040);
  // Position 7.4 minus handle 1 is 6.4, and 6 minus handle 1 is 5, which rounds to the plain
  // anchor (6, 5). The expected picture is therefore unchanged.
  SetImageOrigin(image, 1, 1);
  SetDrawScale(3, -2);
  SetDrawRotation(45);
  TileImageOverClip(image, 7.4f, 6);
  check("handle");

  FillBack(0x404040);
  SetImageOrigin(image, 0, 0);
  // Offsets of 3000 and 2000 are whole multiples of the 3 x 2 tile, so the phase is the same.
  TileImageOverClip(image, 6 - 3000, 5 + 2000);  // far-away copies: same phase
  check("far");

  // With whole-pixel placement, tiling gives exactly the copies DrawImageFrame would draw,
  // tint, alpha and blend included.
  ImagePtr sprite = ImageFromPixels(7, 5, Sprite(7, 5).data(), false);
  ResetDrawState();
  GradientBack();
  SetClipRect(13, 9, 100, 60);
  SetBlendMode(3);
  SetDrawAlpha(0.6f);
  SetDrawColour(255, 100, 180);
  TileImageOverClip(sprite, 20, 11);
  const uint64_t tiled = HashAll();
  GradientBack();
  // The loops begin three tile heights and two tile widths before the anchor (15 = 3 x 5, 14 = 2 x
  // 7) and run past the clip's far edges. That draws every copy that can reach the clip, and the
  // clip is still set, so each copy is cut the same way.
  for (int ty = 11 - 15; ty < 9 + 60; ty += 5)
    for (int tx = 20 - 14; tx < 13 + 100; tx += 7) DrawImageFrame(sprite, static_cast<float>(tx), static_cast<float>(ty));
  EXPECT_EQ(HashAll(), tiled);
}

// The 4 x 4 grab at (637, 477) reaches past the screen edge, and pixels off the screen come out as
// black. The copy is masked like a loaded picture. The 1 x 1 clip does not limit it.
TEST_F(GfxImages, GrabCopiesTheBackBufferMaskedAndIgnoresTheClip) {
  FillBack(0x000000);
  SetPx(637, 477, 0x102030);
  SetPx(638, 477, 0x405060);
  SetPx(639, 479, 0x708090);
  SetClipRect(0, 0, 1, 1);
  ImagePtr image = NewImage(4, 4, 2);
  GrabImageFrame(image, 637, 477, 1);
  const auto& px = image->frames[1];
  EXPECT_EQ(px[0], 0xFF102030u);
  EXPECT_EQ(px[1], 0xFF405060u);
  EXPECT_EQ(px[2 * 4 + 2], 0xFF708090u);
  // (1, 1) is black with the three coloured neighbours; (3, 3) lies off the screen.
  EXPECT_EQ(px[1 * 4 + 1], ((0x10 + 0x40 + 0x70) / 3u) << 16 | ((0x20 + 0x50 + 0x80) / 3u) << 8 |
                               ((0x30 + 0x60 + 0x90) / 3u));
  // Grab pixel (3, 3) lies off the screen. Its only non-black neighbour is (2, 2), so it takes
  // that colour with alpha 0.
  EXPECT_EQ(px[3 * 4 + 3], 0x00708090u);
  // Grab pixel (3, 0) has no non-black neighbour, because (2, 0) and (2, 1) are black on screen,
  // so it becomes 0.
  EXPECT_EQ(px[0 * 4 + 3], 0u);
  for (uint32_t p : image->frames[0]) EXPECT_EQ(p, 0u);  // other frames untouched
}

TEST_F(GfxImages, PixmapsStorePixelsVerbatim) {
  ImagePtr image = NewImage(4, 3, 2);
  // The pixmap reports width, height and pitch in pixels; for this image the pitch equals the
  // width.
  Pixmap pm = LockImageFrame(image, 1);
  ASSERT_NE(pm.pixels, nullptr);
  EXPECT_EQ(pm.width, 4);
  EXPECT_EQ(pm.height, 3);
  EXPECT_EQ(pm.pitch, 4);
  // Values are stored exactly as given, without masking: alpha 0 stays 0 and opaque black stays
  // black.
  PixmapFill(pm, 0x00FFFFB3u);
  PixmapSetPixel(pm, 1, 1, 0xFF000000u);
  PixmapSetPixel(pm, 2, 1, 0xFF33FFFFu);
  // Coordinates outside 0..width-1 or 0..height-1 are ignored when writing. Reading outside the
  // same range returns 0, as at (9, 9).
  PixmapSetPixel(pm, -1, 0, 0xFFFFFFFFu);
  PixmapSetPixel(pm, 4, 0, 0xFFFFFFFFu);
  PixmapSetPixel(pm, 0, 3, 0xFFFFFFFFu);
  UnlockImageFrame(image, 1);
  EXPECT_EQ(PixmapGetPixel(pm, 0, 0), 0x00FFFFB3u);
  EXPECT_EQ(PixmapGetPixel(pm, 1, 1), 0xFF000000u);
  EXPECT_EQ(PixmapGetPixel(pm, 2, 1), 0xFF33FFFFu);
  EXPECT_EQ(PixmapGetPixel(pm, 3, 2), 0x00FFFFB3u);
  EXPECT_EQ(PixmapGetPixel(pm, 9, 9), 0u);
  for (uint32_t p : image->frames[0]) EXPECT_EQ(p, 0u);
  // A default Pixmap has no pixels, so fill and set do nothing and get returns 0.
  Pixmap none;
  PixmapFill(none, 1);
  PixmapSetPixel(none, 0, 0, 1);
  EXPECT_EQ(PixmapGetPixel(none, 0, 0), 0u);

  // Drawn with alpha blending, transparent pixels leave the destination and the black stays.
  FillBack(0x808080);
  SetBlendMode(3);
  DrawImageFrame(image, 0, 0, 1);
  EXPECT_EQ(Px(0, 0), 0x808080u);
  EXPECT_EQ(Px(1, 1), 0x000000u);
  EXPECT_EQ(Px(2, 1), 0x33FFFFu);
}

// Each blend mode over a gradient: a tinted sprite magnified x3 with filtering and alpha.
TEST_F(GfxImages, GoldenBlendModes) {
  const std::vector<uint32_t> sprite = Sprite(7, 5);
  ImagePtr image = ImageFromPixels(7, 5, sprite.data(), false);
  struct Case { int mode; uint64_t hash; };
  const Case cases[] = {
      {1, 0x0d8bbb30c0c5a351}, {2, 0x4204d3d3b2bd40be}, {3, 0xb72321080bea379c},
      {4, 0xfaa3e9727e84a976}, {5, 0xc1bdd39857b8eeb2}, {6, 0x4204d3d3b2bd40be},  // 6 draws solid
  };
  for (const Case& c : cases) {
    ResetDrawState();
    GradientBack();
    SetBlendMode(c.mode);
    SetDrawColour(255, 170, 90);
    SetDrawAlpha(0.8f);
    SetDrawScale(3, 3);
    DrawImageFrame(image, 1.5f, 2.25f);
    ExpectGolden("blend" + std::to_string(c.mode), 0, 0, 24, 18, c.hash);
  }
}

// The five draws pile up on one gradient without a reset between them. They cover a centred
// rotation, a mirror with rotation, a shrink, a flip on both axes about the top-left corner, and
// mode 1 at -45 degrees. One hash over the 100 x 60 area checks them all.
TEST_F(GfxImages, GoldenTransforms) {
  const std::vector<uint32_t> sprite = Sprite(12, 9);
  ImagePtr image = ImageFromPixels(12, 9, sprite.data(), true);
  GradientBack();
  SetBlendMode(3);
  CentreImageOrigin(image);
  SetDrawRotation(30);
  SetDrawScale(2, 1.5f);
  DrawImageFrame(image, 20, 20);
  SetDrawRotation(200);
  SetDrawScale(-2, 1);
  DrawImageFrame(image, 58, 18);
  SetDrawRotation(0);
  SetDrawScale(0.6f, 0.6f);
  DrawImageFrame(image, 84, 10);
  SetDrawScale(-1, -1);
  SetImageOrigin(image, 0, 0);
  DrawImageFrame(image, 96, 48);
  SetDrawScale(1, 1);
  SetBlendMode(1);
  SetDrawRotation(-45);
  DrawImageFrame(image, 30, 40);
  ExpectGolden("transforms", 0, 0, 100, 60, 0xb35b7171008d2687);
}

// A small map magnified x32 as the lighting does: smooth ramps between cell centres.
TEST_F(GfxImages, GoldenMagnifiedMap) {
  const uint32_t map[12] = {0xFF202020u, 0xFFFFFFFFu, 0xFF808080u, 0xFF000000u,
                            0xFF400000u, 0xFF00C000u, 0xFF0000FFu, 0xFF808080u,
                            0xFFFFFFFFu, 0xFF000000u, 0xFF000000u, 0xFF303030u};
  // The black cells are masked, so the ramps run into transparent cells that carry their
  // neighbours' mean colour.
  ImagePtr image = ImageFromPixels(4, 3, map, true);
  GradientBack();
  SetDrawScale(32, 32);
  SetBlendMode(5);
  // At -10, -12 the magnified map spans up to x 118 and y 84, so the 112 x 80 area being checked
  // lies wholly inside it.
  DrawImageFrame(image, -10, -12);
  ExpectGolden("magnified", 0, 0, 112, 80, 0xef520a59e464b3aa);
}

TEST_F(GfxImages, GoldenTiling) {
  const std::vector<uint32_t> sprite = Sprite(9, 7);
  ImagePtr image = ImageFromPixels(9, 7, sprite.data(), false);
  GradientBack();
  SetClipRect(3, 4, 50, 30);
  SetBlendMode(3);
  SetDrawAlpha(0.7f);
  SetDrawColour(120, 255, 200);
  // A negative x anchor and a clip that does not start at the origin check the pattern's phase
  // together with tint, alpha and blend mode 3.
  TileImageOverClip(image, -5, 17);
  ExpectGolden("tiling", 0, 0, 60, 40, 0x9aa9bb0a03e1b991);
}

}  // namespace
