// Drawing one world frame, lighting included (target: median under 4 ms on one core).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/files.h"
#include "platform/gfx.h"
#include "platform/random.h"
#include "world/draw/sprites.h"
#include "world/draw/world_draw.h"
#include "world/volcano.h"

namespace {

void LoadSpritesOnce() {
  static bool loaded = false;
  if (loaded) return;
  loaded = true;
  RegisterEmbeddedFiles();
  graphic::LoadAll(graphics);
  InitWorldDrawing();
  // Until the art is staged, stand-in pictures of the usual sizes keep the frame's cost real.
  for (int n = 0; n < static_cast<int>(graphics.size()); ++n) {
    graphic& g = *graphics[static_cast<size_t>(n)];
    if (g.image) continue;
    const int side = (n == 766 || n == 1250) ? 128 : (n == 1252 ? 320 : 32);
    std::vector<uint32_t> px(static_cast<size_t>(side) * side);
    for (int i = 0; i < side * side; ++i)
      px[static_cast<size_t>(i)] = 0xFF000000u | static_cast<uint32_t>((n * 2654435761u + i * 40503u) & 0xFFFFFFu);
    g.image = plat::ImageFromPixels(side, side, px.data(), true);
    g.cropWidth = g.fullWidth = side;
    g.cropHeight = g.fullHeight = side;
  }
}

// A world whose miner stands at `row` with the rows around it explored and lit, so that every
// tile, lava, item and lighting path of a typical frame runs.
std::unique_ptr<volcano> ExploredWorld(int kind, int hard, int row) {
  plat::SetRandomSeed(11);
  auto w = std::make_unique<volcano>(kind, hard, -1);
  w->Generate();
  w->player->cellY = row;
  w->player->subX = 37;
  w->player->subY = -53;  // camera off the cell grid: 21 x 16 cells
  for (int y = row - 10; y <= row + 10; ++y)
    for (int x = 0; x < geo::kCellsX; ++x) {
      dirt& c = w->Cell(x, y);
      c.seen = 1;
      c.light = 40 + (x * 7 + y * 13) % 200;
      c.ice = (x + y) % 5 == 0 ? 0x9000 : 0;
    }
  return w;
}

void DrawFrame(benchmark::State& state, int kind, int hard) {
  LoadSpritesOnce();
  auto w = ExploredWorld(kind, hard, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    DrawWorld(*w);
    benchmark::DoNotOptimize(plat::BackBuffer()[0]);
  }
}

void BM_DrawWorldNormal(benchmark::State& state) { DrawFrame(state, 0, 0); }
void BM_DrawWorldHard(benchmark::State& state) { DrawFrame(state, 0, 1); }

BENCHMARK(BM_DrawWorldNormal)->Arg(4)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawWorldHard)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
