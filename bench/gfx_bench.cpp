// Software renderer: a frame like the game's deepest scenes, whole and by part.
// Target: median at most 4 ms per frame on one core (aim 2 ms).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/gfx.h"

namespace {

struct Scene {
  std::vector<plat::ImagePtr> tiles;
  plat::ImagePtr backdrop, sprite;
  plat::ImagePtr maps[4];
  std::vector<std::string> lines;

  // Seeded with 7, so every run draws the same pixels. picture gives each pixel a
  // blackPercent-in-100 chance of opaque black, otherwise an opaque random colour.
  Scene() {
    std::mt19937 rng(7);
    auto picture = [&](int w, int h, int blackPercent) {
      std::vector<uint32_t> px(static_cast<size_t>(w) * h);
      for (auto& p : px)
        p = static_cast<int>(rng() % 100) < blackPercent ? 0xFF000000u : (0xFF000000u | (rng() & 0xFFFFFF));
      return plat::ImageFromPixels(w, h, px.data(), true);
    };
    for (int i = 0; i < 16; ++i) tiles.push_back(picture(32, 32, 10));
    backdrop = picture(64, 64, 0);
    sprite = picture(32, 32, 30);
    plat::CentreImageOrigin(sprite);
    for (auto& m : maps) m = picture(22, 18, 5);
    for (int i = 0; i < 40; ++i)
      lines.push_back("Depth " + std::to_string(100 + i) + "  Score 0012345  Items 7/20 ok");
  }
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

void Backdrop(const Scene& s) {
  plat::SetBlendMode(1);
  plat::SetDrawColour(200, 150, 0);
  plat::TileImageOverClip(s.backdrop, -37, -91);
}

void Terrain(const Scene& s) {
  plat::SetBlendMode(1);
  int n = 0;
  // Draws exactly 340 tiles: a 16 by 21 grid offset by (-13, -7) gives 336, and four more go along
  // y = 200 at x = 0, 40, 80 and 120. Each row is tinted a little darker, down to (255, 147, 112)
  // on row 15.
  for (int y = 0; y < 16 && n < 340; ++y) {
    plat::SetDrawColour(255, 192 - y * 3, 127 - y);
    for (int x = 0; x < 21 && n < 340; ++x, ++n)
      plat::DrawImageFrame(s.tiles[(x * 7 + y * 3) % 16], x * 32.0f - 13, y * 32.0f - 7);
  }
  for (int i = 0; n < 340; ++i, ++n) plat::DrawImageFrame(s.tiles[i % 16], 40.0f * i, 200);
}

void Maps(const Scene& s) {
  plat::SetDrawColour(255, 255, 255);
  // At scale 32 each 22x18 map covers 704x576 pixels, more than the 640x480 frame from (-13, -7).
  // Scale and alpha are reset afterwards so later parts draw unscaled at full alpha.
  plat::SetDrawScale(32, 32);
  const int modes[4] = {4, 5, 4, 3};
  for (int i = 0; i < 4; ++i) {
    plat::SetBlendMode(modes[i]);
    plat::SetDrawAlpha(modes[i] == 3 ? 0.5f : 1.0f);
    plat::DrawImageFrame(s.maps[i], -13, -7);
  }
  plat::SetDrawScale(1, 1);
  plat::SetDrawAlpha(1);
}

void Sprites(const Scene& s) {
  plat::SetBlendMode(3);
  plat::SetDrawColour(255, 255, 255);
  // Places sixty sprites in ten columns 60 px apart and six rows 70 px apart, each at its own
  // angle: i = 1 gives 42 degrees and i = 10 gives 15.
  for (int i = 0; i < 60; ++i) {
    plat::SetDrawRotation(static_cast<float>((i * 37) % 360 + 5));
    plat::DrawImageFrame(s.sprite, 20.0f + (i % 10) * 60.0f, 30.0f + (i / 10) * 70.0f);
  }
  plat::SetDrawRotation(0);
}

void Text(const Scene& s) {
  plat::SetBlendMode(1);
  plat::SetTextFont(nullptr);
  for (int i = 0; i < 40; ++i) plat::DrawString(s.lines[i], 8, 12.0f * i);
}

void Frame(const Scene& s) {
  plat::SetBlendMode(2);
  plat::ClearToBlack();
  Backdrop(s);
  Terrain(s);
  Maps(s);
  Sprites(s);
  Text(s);
}

template <void (*Part)(const Scene&)>
void BM_Gfx(benchmark::State& state) {
  // Draw state is reset once per benchmark, and reading one back-buffer pixel keeps the drawing
  // from being optimised away.
  plat::ResetDrawState();
  const Scene& s = TheScene();
  for (auto _ : state) {
    Part(s);
    benchmark::DoNotOptimize(plat::BackBuffer()[320 * 240]);
  }
}

}  // namespace

// The whole frame is repeated seven times and reported only as aggregates, giving the median that
// the file's target refers to.
BENCHMARK(BM_Gfx<Frame>)->Name("GfxFrameScene")->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_Gfx<Backdrop>)->Name("GfxBackdropTiled")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Gfx<Terrain>)->Name("GfxTerrain340Tiles")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Gfx<Maps>)->Name("GfxFourMapsX32")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Gfx<Sprites>)->Name("GfxRotatedSprites60")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Gfx<Text>)->Name("GfxText40Lines")->Unit(benchmark::kMicrosecond);
