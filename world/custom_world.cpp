// Building a world from a custom volcano definition. Every draw below is part of the random
// sequence that a replay of a custom run reproduces, including the draws inside dirt::New, the
// player's constructor, ScatterVein and SpawnObject.
#include "world/custom_world.h"

#include <cstdint>
#include <string>

#include "platform/random.h"
#include "world/advisor.h"
#include "world/volcano.h"

namespace {

using namespace customlayer;

long double R(long double a) { return plat::RandomReal(a, 0); }

constexpr int kTorch = 6;
constexpr int kTorchLight = 75;
constexpr int64_t kDarkestLight = int64_t{INT32_MIN} + 80;  // the most a light rule subtracts

// The trace line of a layer: its 32 values, each preceded by "-".
void TraceLayer(volcano& w, const customworlddef::Layer& L) {
  std::string line;
  for (int32_t v : L) line += "-" + std::to_string(v);
  w.services->Trace(line.c_str());
}

void BuildOpenCell(volcano& w, const customworlddef::Layer& L, int x, int y) {
  SetCellLava(w, x, y, L[kLava]);
  FillCellGrid(w.grains, x, y, L[kGrains]);
  FillCellWater(w, x, y, L[kWater]);
  FillCellGas(w, x, y, L[kGas]);
  w.Cell(x, y).solid = 0;
}

void BuildSolidCell(const customworlddef::Layer& L, int y, dirt& c) {
  if (R(500) < L[kFragile]) c.fragile = 1;
  if (y <= 5) return;
  if (R(500) / 2 < L[kRock]) c.rock = 1;
  for (int k = 0; k < 6; ++k) {
    const int64_t chance = L[static_cast<size_t>(kFirstOre + k)];
    if (chance == 0) continue;
    const int64_t magnitude = chance < 0 ? -chance : chance;  // 64-bit: INT_MIN has no int negation
    if (static_cast<long double>(magnitude) >= R(500)) {
      c.item = k;
      c.rock = chance < 0 ? 1 : 0;
      c.solid = 1;
    }
  }
}

int ClampRow(int64_t y) { return y > geo::kCellsY - 1 ? geo::kCellsY - 1 : static_cast<int>(y); }

}  // namespace

int BuildCustomWorld(volcano& w, const customworlddef& def) {
  w.custom = std::make_unique<customworld>();
  customworld* state = w.custom.get();
  state->id = def.id;
  state->rowsPerLayer = def.rowsPerLayer < 0 ? 0 : def.rowsPerLayer > geo::kCellsY ? geo::kCellsY : def.rowsPerLayer;
  state->lightBase = def.lightBase;
  state->iceDivisorOpen = def.iceDivisorOpen;
  state->iceDivisorBlocked = def.iceDivisorBlocked;
  const int rows = state->rowsPerLayer;

  for (int y = 0; y < geo::kCellsY; ++y)
    for (int x = 0; x < geo::kCellsX; ++x) {
      dirt& c = w.Cell(x, y);
      c = dirt::New();
      if (x == 0 || x == geo::kCellsX - 1) {
        c.solid = 1;
        c.rock = 1;
      }
    }

  state->fluids.scanDirection = 1;

  int base = 0;
  int64_t skip = 0;
  int built = 0;
  for (const customworlddef::Layer& L : def.layers) {
    // Layers that would start below the grid build nothing (and draw nothing). Layers of no
    // rows all start at row 0: no more of them are built than layers of one row could be, so
    // a hostile count cannot stall the build with veins and creatures.
    if (base >= geo::kCellsY || built >= geo::kCellsY) break;
    TraceLayer(w, L);
    if (skip > 0) {
      skip -= 1;
      if (skip > 0) continue;
    }
    built += 1;
    const int c = static_cast<int>(R(20) + 6);
    const int layerRows = base + rows > geo::kCellsY ? geo::kCellsY - base : rows;
    for (int x = 1; x <= geo::kCellsX - 2; ++x) {
      for (int r = 0; r < layerRows; ++r) {
        const int y = base + r;
        bool open = R(500) < L[kOpen];
        if (L[kBlob] != 0) {
          const long double d = R(32) / 3 + 5;
          if (d > geo::Abs(x - c) + 2 * geo::Abs(r - 4)) open = true;
        }
        if (open) BuildOpenCell(w, L, x, y);
        else BuildSolidCell(L, y, w.Cell(x, y));
      }
    }
    const int32_t vein = L[kVeinOrEnemy];
    if (vein > 0) {
      const int yv = static_cast<int>(base + R(rows));
      const int xv = static_cast<int>(1 + R(30));
      w.ScatterVein(xv, yv, vein > kMaxCustomVeinSize ? kMaxCustomVeinSize : vein);
    } else if (vein < 0) {
      const int xg = static_cast<int>(1 + R(30));
      // A layer cut short by the grid's bottom keeps its nest and gift inside the grid.
      const int yg = ClampRow(static_cast<int64_t>(base + R(rows)));
      w.SpawnObject(xg, yg, objkind::kCustomEnemy, 0);
      w.SpawnObject(xg, yg, objkind::kGiftBox, 0);
      w.Cell(xg, yg).rock = 0;
      w.Cell(xg, yg).solid = 0;
    }
    if (L[kAlternatives] != 0) skip = static_cast<int64_t>(R(L[kAlternatives]) + 1);
    base += rows;
  }
  state->builtLayers = built;
  state->iceruptionDepth = def.iceruptionDepth > 0 ? def.iceruptionDepth : (built - 1) * rows;

  w.CarveStart();
  w.player = std::make_unique<::player>();
  w.seismograph = std::make_unique<::seismograph>();
  w.special = std::make_unique<::special>();
  w.info = std::make_unique<::info>();
  w.special->Reset();

  w.strength = def.startStrength;
  w.minimapDepth = w.player->cellY + 8;
  w.minimapImage.Create();
  w.minimapImage.Fill(0, 0x00FFFFB3u);
  return 0;
}

int SetCustomPlayerLight(volcano& w) {
  if (!w.player) return 0;
  const int64_t base = w.custom ? w.custom->lightBase : 180;
  int64_t light = base + (w.items[kTorch] != 0 ? kTorchLight : 0);
  // A hostile light base must not wrap into darkness or overflow the cell's light, nor wrap
  // into brightness when the light rules take their 80 from it.
  if (light > INT32_MAX) light = INT32_MAX;
  if (light < kDarkestLight) light = kDarkestLight;
  w.Cell(w.player->cellX, w.player->cellY).light = static_cast<int32_t>(light);
  return 0;
}

int CustomIceruptionDepth(const volcano& w) { return w.custom ? w.custom->iceruptionDepth : geo::kCellsY; }
int CustomIceDivisorOpen(const volcano& w) { return w.custom ? w.custom->iceDivisorOpen : 48; }
int CustomIceDivisorBlocked(const volcano& w) { return w.custom ? w.custom->iceDivisorBlocked : 192; }
int32_t CustomVolcanoIdOf(const volcano& w) {
  return w.gameKind == gamekind::kCustom && w.custom ? w.custom->id : 0;
}
fluidstate* FluidsOf(volcano& w) { return w.custom ? &w.custom->fluids : nullptr; }
const fluidstate* FluidsOf(const volcano& w) { return w.custom ? &w.custom->fluids : nullptr; }
