// Shared set-up of the HUD tests: synthetic sprites (solid squares in a colour of their own, a
// few at the sizes the layout implies) and small worlds built by hand.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gfx.h"
#include "platform/gfx_internal.h"
#include "platform/random.h"
#include "screens/ui_state.h"
#include "tests/support/synthetic_graphic.h"
#include "world/draw/hud.h"
#include "world/draw/shell_assets.h"
#include "world/draw/sprites.h"
#include "world/draw/world_draw.h"
#include "world/replay_input.h"
#include "world/volcano.h"

namespace hudtest {

inline uint32_t Rgb(int r, int g, int b) {
  return static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b);
}

// Colour of sprite n's square; never black, so it survives masking.
inline uint32_t SpriteColour(int n) {
  return Rgb(64 + (n * 37) % 192, 64 + (n * 91) % 192, 64 + (n * 53) % 192);
}

inline void SpriteSize(int n, int& w, int& h) {
  w = h = 32;
  switch (n) {
    case 583: w = 58; h = 98; break;    // seismograph frame
    case 580: w = 50; h = 9; break;     // seismograph grid strip
    case 584: w = h = 3; break;         // seismograph marker
    case 767: w = 640; h = 480; break;  // gravestone panel
    case 999: w = 604; h = 420; break;  // certificate
    case 1001: w = h = 200; break;      // clock face
    case 1002: w = h = 8; break;        // clock marker
    case 605: case 607: w = 52; h = 12; break;
    case 606: w = 44; h = 32; break;
    default: break;
  }
}

inline void InstallSprites() {
  for (int n = 0; n < static_cast<int>(graphics.size()); ++n) {
    int w = 0, h = 0;
    SpriteSize(n, w, h);
    // Pure white for the pictures the code tints, so the tint itself shows.
    const uint32_t c = (n == 583 || n == 999) ? 0xFFFFFFu : SpriteColour(n);
    std::vector<uint32_t> px(static_cast<size_t>(w) * h, 0xFF000000u | c);
    graphics[static_cast<size_t>(n)] = testsupport::GraphicFromPixels(n, w, h, px.data());
  }
  replacementGameKind = 0;
}

// A world with the widgets a generated one has, but no terrain: the HUD reads no cells.
inline std::unique_ptr<volcano> HudWorld(int gameKind, int hardMode) {
  auto w = std::make_unique<volcano>(gameKind, hardMode, -1);
  w->player = std::make_unique<player>();
  w->seismograph = std::make_unique<seismograph>();
  w->special = std::make_unique<special>();
  w->special->Reset();
  w->info = std::make_unique<info>();
  w->minimapImage.Create();
  w->minimapImage.Fill(0, 0x00FFFFB3u);
  w->creatureSlot = -1;
  if (gameKind == gamekind::kChallenge) w->levelBanner = -200;
  return w;
}

// Back-buffer pixel without its alpha; a value no pixel has (0x1000000) outside the screen.
inline uint32_t Back(int x, int y) {
  if (x < 0 || y < 0 || x >= plat::kScreenWidth || y >= plat::kScreenHeight) return 0x1000000u;
  return plat::BackBuffer()[y * plat::kScreenWidth + x] & 0xFFFFFFu;
}

inline uint64_t Hash(int x, int y, int w, int h) { return plat::gfx::HashBackBuffer(x, y, w, h); }

// Pixels of a row segment [x0, x1) equal to colour.
inline int CountInRow(int y, int x0, int x1, uint32_t colour) {
  int n = 0;
  for (int x = x0; x < x1; ++x) n += Back(x, y) == colour;
  return n;
}

inline void ClearScreen() {
  plat::SetClipRect(0, 0, plat::kScreenWidth, plat::kScreenHeight);
  plat::ClearToBlack();
}

class HudTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InstallSprites(); }
  void SetUp() override {
    plat::ResetDrawState();
    ClearScreen();
    mouseX = mouseY = -100;  // away from every hover area
    replayCursor = replayLength = 0;
    normalFont = nullptr;
    bigFont = nullptr;
  }
};

}  // namespace hudtest
