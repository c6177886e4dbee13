// The world of the miner's tests: solid earth everywhere inside the rock walls, with cells
// opened where a test needs them, and a keyboard and speaker the test controls.
#pragma once
#include "support/sim_world.h"
#include "world/replay_input.h"

namespace minertest {

using simworld::DrawsSince;
using FakeServices = simworld::RecordingServices;

struct Miner : simworld::SimWorld {
  explicit Miner(int gameKind = 0, int hardMode = 0, int x = 16, int y = 20)
      : SimWorld(12345, gameKind, hardMode) {
    AllGround();
    for (int cy = 0; cy < geo::kCellsY; ++cy) {
      Cell(0, cy) = dirt::SolidRock();
      Cell(geo::kCellsX - 1, cy) = dirt::SolidRock();
    }
    w->seismograph = std::make_unique<::seismograph>();
    w->info = std::make_unique<::info>();
    w->special = std::make_unique<::special>();
    w->strength = 3000;
    PlaceMiner(x, y);
    Open(x, y);
    replayLength = 0;
    replayCursor = 0;
  }

  void Rock(int x, int y) { w->Cell(x, y).rock = 1; }
  void Give(int item) { w->items[static_cast<size_t>(item)] = 1; }
  // Opens the column of cells below the miner so that it stands in the air.
  void OpenBelow(int rows) { OpenColumn(p().cellX, p().cellY + 1, p().cellY + rows); }
};

}  // namespace minertest
