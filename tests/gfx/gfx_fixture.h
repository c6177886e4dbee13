#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "platform/gfx.h"
#include "platform/gfx_internal.h"

namespace gfxtest {

class GfxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::ResetDrawState();
    plat::gfx::SetImagePathForTesting(plat::gfx::ImagePath::Auto);
  }
  void TearDown() override { plat::gfx::SetImagePathForTesting(plat::gfx::ImagePath::Auto); }

  static uint32_t Px(int x, int y) { return plat::BackBuffer()[y * plat::kScreenWidth + x] & 0xFFFFFFu; }
  static void SetPx(int x, int y, uint32_t rgb) {
    plat::BackBuffer()[y * plat::kScreenWidth + x] = 0xFF000000u | rgb;
  }
  static void FillBack(uint32_t rgb) {
    uint32_t* b = plat::BackBuffer();
    for (int i = 0; i < plat::kScreenWidth * plat::kScreenHeight; ++i) b[i] = 0xFF000000u | rgb;
  }
  // A backdrop with every channel varying, so blends show.
  static void GradientBack() {
    uint32_t* b = plat::BackBuffer();
    for (int y = 0; y < plat::kScreenHeight; ++y)
      for (int x = 0; x < plat::kScreenWidth; ++x)
        b[y * plat::kScreenWidth + x] =
            0xFF000000u | ((x * 4) & 0xFF) << 16 | ((y * 4) & 0xFF) << 8 | ((x + y) * 2 & 0xFF);
  }
  static uint64_t HashAll() { return plat::gfx::HashBackBuffer(0, 0, plat::kScreenWidth, plat::kScreenHeight); }
  // Pixels of a small straight-alpha picture: colour corners, an alpha ramp on the right
  // column and a transparent hole, so filtering, tint and alpha all leave marks.
  static std::vector<uint32_t> Sprite(int w, int h) {
    std::vector<uint32_t> px(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        uint32_t a = 255;
        if (x == w - 1) a = static_cast<uint32_t>(255 * y / (h - 1));
        if (x == w / 2 && y == h / 2) a = 0;
        const uint32_t r = static_cast<uint32_t>(255 * x / (w - 1));
        const uint32_t g = static_cast<uint32_t>(255 * y / (h - 1));
        const uint32_t b = static_cast<uint32_t>(((x + y) & 1) ? 255 : 40);
        px[y * w + x] = a << 24 | r << 16 | g << 8 | b;
      }
    return px;
  }
};

}  // namespace gfxtest
