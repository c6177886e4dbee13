// Worlds built from a custom volcano definition (game kind 2).
//
// The world copies what the simulation needs from the definition when it is built, so a
// definition loaded or changed later never reaches a running world. The program side (music,
// replacement sprites, depth colours) is prepared by the overload of BuildCustomWorld that
// takes a loaded file (files/custom_game.h), which calls the one here.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "world/fluids.h"

class volcano;

// Layer columns the builder reads (32 ints per layer).
namespace customlayer {
constexpr int kWidth = 32;
constexpr int kFirstOre = 0;   // 0..5: ore chance per ore code, negative = in rock
constexpr int kOpen = 6;
constexpr int kRock = 7;
constexpr int kLava = 8;
constexpr int kGrains = 9;
constexpr int kBlob = 10;
constexpr int kWater = 11;
constexpr int kGas = 12;
constexpr int kVeinOrEnemy = 13;
constexpr int kFragile = 14;
constexpr int kAlternatives = 17;
}  // namespace customlayer

// Longest nest vein a layer may ask for; larger values are cut to it (each step of a vein
// makes draws, so an unbounded size would stall the build).
constexpr int32_t kMaxCustomVeinSize = geo::kCellsX * geo::kCellsY;

// What the builder reads of a custom volcano definition.
struct customworlddef {
  using Layer = std::array<int32_t, customlayer::kWidth>;
  int32_t id = 0;
  std::vector<Layer> layers;
  int32_t rowsPerLayer = 32;  // taken as 0..744; 0 builds no layer rows
  int32_t startStrength = 3000;
  int32_t iceruptionDepth = 128;  // 0 or less: the top row of the last built layer
  int32_t lightBase = 180;
  int32_t iceDivisorOpen = 48;
  int32_t iceDivisorBlocked = 192;
};

// The custom state a world owns (`volcano::custom`), made by BuildCustomWorld.
struct customworld {
  int32_t id = 0;
  int32_t rowsPerLayer = 32;
  int32_t builtLayers = 0;
  int32_t iceruptionDepth = 0;  // as worked out by the build
  int32_t lightBase = 180;
  int32_t iceDivisorOpen = 48;
  int32_t iceDivisorBlocked = 192;
  fluidstate fluids;
};

// Builds a new world created with game kind 2 from the definition, draw for draw. Layers whose
// rows would lie below the grid are not built, nor any beyond the 744th; the rows of a layer
// below row 743 are dropped.
int BuildCustomWorld(volcano& w, const customworlddef& def);

// The light of the miner's cell: the volcano's light base, + 75 with the torch.
int SetCustomPlayerLight(volcano& w);
// The row from which the iceruption starts (the world's own value; the grid's height outside
// custom worlds).
int CustomIceruptionDepth(const volcano& w);
// The ice spread divisors (the iceruption treats 0 or less as no spread).
int CustomIceDivisorOpen(const volcano& w);
int CustomIceDivisorBlocked(const volcano& w);
// The custom volcano a world was built from, 0 for other worlds.
int32_t CustomVolcanoIdOf(const volcano& w);
// The world's fluids, or none outside built custom worlds.
fluidstate* FluidsOf(volcano& w);
const fluidstate* FluidsOf(const volcano& w);
