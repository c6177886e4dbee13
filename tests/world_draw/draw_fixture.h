// Shared set-up of the world drawing tests: a small synthetic sprite set (so golden frames do
// not follow the art as it changes) and worlds built by hand around a chosen camera.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gfx.h"
#include "platform/gfx_internal.h"
#include "platform/random.h"
#include "tests/support/synthetic_graphic.h"
#include "world/draw/sprites.h"
#include "world/draw/world_draw.h"
#include "world/volcano.h"

namespace drawtest {

inline uint32_t Rgb(int r, int g, int b) {
  return 0xFF000000u | static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 |
         static_cast<uint32_t>(b);
}

// Picture of sprite n. Terrain tiles show their open sides as white bands and their stage as
// a darker body; overlays are sparse so what lies below shows; everything else is a
// coloured square inset 8 pixels, its surround black (transparent once masked).
inline std::vector<uint32_t> SpritePixels(int n, int& w, int& h) {
  w = h = 32;
  if (n == 766 || n == 1250) w = h = 64;
  std::vector<uint32_t> px(static_cast<size_t>(w) * h, 0xFF000000u);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint32_t& p = px[static_cast<size_t>(y) * w + x];
      if (n >= 683 && n <= 746) {
        const int mask = (n - 667) % 16, stage = (n - 667) / 16;
        const int g = 120 + 30 * stage;
        p = Rgb(g, g, g);
        if (((mask & 1) && y < 3) || ((mask & 2) && x > 28) || ((mask & 4) && x < 3) ||
            ((mask & 8) && y > 28))
          p = Rgb(255, 255, 255);
      } else if (n >= 623 && n <= 626) {
        if ((x + y + n) % 5 == 0) p = Rgb(60, 50, 40);
      } else if (n == 766 || n == 1250) {
        const int g = ((x / 8 + y / 8) % 2) ? 90 : 60;
        p = Rgb(g, g, g);
      } else if (x >= 8 && x < 24 && y >= 8 && y < 24) {
        p = Rgb(64 + (n * 37) % 192, 64 + (n * 91) % 192, 64 + (n * 53) % 192);
      }
    }
  }
  return px;
}

inline uint32_t SquareColour(int n) {
  return Rgb(64 + (n * 37) % 192, 64 + (n * 91) % 192, 64 + (n * 53) % 192);
}

inline void InstallSyntheticSprites() {
  for (int n = 0; n < static_cast<int>(graphics.size()); ++n) {
    int w = 0, h = 0;
    const std::vector<uint32_t> px = SpritePixels(n, w, h);
    graphics[static_cast<size_t>(n)] = testsupport::GraphicFromPixels(n, w, h, px.data());
  }
  replacementGameKind = 0;
}

// An ungenerated world (every cell solid rock, unseen) with a miner whose camera shows the
// cells from (cellX - 10, cellY - 7) or so; no shake.
inline std::unique_ptr<volcano> BareWorld(int gameKind, int hardMode, int cellX, int cellY) {
  auto w = std::make_unique<volcano>(gameKind, hardMode, -1);
  w->player = std::make_unique<player>();
  w->player->cellX = cellX;
  w->player->cellY = cellY;
  w->creatureSlot = -1;
  w->minimapImage.Create();
  w->minimapImage.Fill(0, 0x00FFFFB3u);
  return w;
}

inline void OpenSeen(volcano& w, int x, int y) {
  dirt& c = w.Cell(x, y);
  c.MakeEmpty();
  c.seen = 1;
}

inline uint32_t Back(int x, int y) { return plat::BackBuffer()[y * plat::kScreenWidth + x] & 0xFFFFFFu; }
inline uint32_t MapPixel(const plat::ImagePtr& image, int x, int y) {
  return image->frames[0][static_cast<size_t>(y) * image->width + x];
}

class DrawTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InstallSyntheticSprites(); }
  void SetUp() override {
    plat::ResetDrawState();
    InitWorldDrawing();
  }
};

}  // namespace drawtest
