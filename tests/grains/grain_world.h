// A small hand-built world for the grain and ice tests: solid ground everywhere (as a new
// world reads, but plain dirt rather than rock), a miner at a chosen row, and services that
// record the sounds the world asks for.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/random.h"
#include "world/volcano.h"

namespace graintest {

struct RecordingServices : WorldServices {
  std::vector<int> sounds;
  void PlaySound(int effect) override { sounds.push_back(effect); }
};

struct World {
  RecordingServices services;
  std::unique_ptr<volcano> w;

  explicit World(int gameKind = gamekind::kNormal, int hardMode = 1, int playerRow = 100) {
    plat::SetRandomSeed(1);
    w = std::make_unique<volcano>(gameKind, hardMode, -1);
    w->services = &services;
    w->player = std::make_unique<player>();
    w->player->cellX = 1;
    w->player->cellY = playerRow;
    Set(0, 0, geo::kCellsX - 1, geo::kCellsY - 1, 1);
  }
  volcano& operator*() { return *w; }
  volcano* operator->() { return w.get(); }

  void Open(int x0, int y0, int x1, int y1) { Set(x0, y0, x1, y1, 0); }
  void Ground(int x0, int y0, int x1, int y1) { Set(x0, y0, x1, y1, 1); }

  uint8_t& G(int sx, int sy) { return w->grains[geo::SubIndex(sx, sy)]; }
  uint8_t& O(int sx, int sy) { return w->grainOccupancy[geo::SubIndex(sx, sy)]; }
  // Sub-columns holding a grain in sub-row sy, left to right.
  std::vector<int> GrainsInRow(int sy) {
    std::vector<int> out;
    for (int sx = 0; sx < geo::kSubX; ++sx)
      if (G(sx, sy) != 0) out.push_back(sx);
    return out;
  }
  int GrainCount() {
    int n = 0;
    for (size_t i = 0; i < w->grains.size(); ++i) n += w->grains.data()[i];
    return n;
  }

 private:
  void Set(int x0, int y0, int x1, int y1, uint8_t solid) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        dirt& c = w->Cell(x, y);
        c = dirt{};
        c.solid = solid;
      }
  }
};

}  // namespace graintest
