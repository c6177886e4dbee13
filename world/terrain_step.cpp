#include "world/explosions.h"
#include "world/grains.h"
#include "world/iceruption.h"
#include "world/items.h"
#include "world/lava_flow.h"
#include "world/objects.h"
#include "world/player_control.h"
#include "world/terrain.h"
#include "world/fluids.h"
#include "world/tick.h"
#include "world/volcano.h"

namespace {
constexpr int kTopLitRows = 8;
constexpr int kTopLight = 180;
constexpr int kSeenAbove = 100;
constexpr int kFluidReach = 16;  // rows above and below the miner that the fluids work
constexpr int kBombWarningBase = 751;

int Max(int a, int b) { return a > b ? a : b; }

bool Filled(const volcano& w, int x, int y) {
  return w.Cell(x, y).solid != 0 || IsCellGrainFilled(w, x, y) != 0;
}

// Raises the crack warning of the open cells below (x, y) down to the next filled one.
void PassWarningDown(volcano& w, int x, int y, int value) {
  for (int yy = y + 1; yy < geo::kCellsY && !Filled(w, x, yy); ++yy) {
    dirt& c = w.Cell(x, yy);
    c.crackWarning = Max(value, c.crackWarning);
  }
}

// Whether no sub-cell of cell row y holds 4 or more lava: then the lava flow has nothing to
// move there, and no grain lies in lava hot enough to melt.
bool RowAtRest(const volcano& w, int y) {
  constexpr int kSubRows = geo::kSubPerCell;
  return (w.lava.OrOfBlock(0, kSubRows * y, geo::kSubX, kSubRows) & ~3) == 0;
}

void CellPass(volcano& w, int x, int y) {
  const bool running = w.timeStopped == 0;
  {
    dirt& c = w.Cell(x, y);
    if (c.rock != 0 && c.solid == 0) {
      // A loose rock settles on the first solid cell below it.
      int yy = y + 1;
      while (yy < geo::kCellsY && w.Cell(x, yy).solid == 0) ++yy;
      c.rock = 0;
      w.Cell(x, yy - 1).rock = 1;
    }
  }
  if (running) FlowLavaLeftToRight(w, x, y);

  if (w.Cell(x, y).unstable != 0 && w.Cell(x, y).solid != 0 && running) {
    if (w.Cell(x, y).stability == 0) {
      w.SpawnObject(x, y, objkind::kDebris, 0);
      CollapseCell(w, x, y);
    }
    dirt& c = w.Cell(x, y);
    if (Filled(w, x, y + 1)) {
      c.stability = c.stability + 1 < 1000 ? c.stability + 1 : 1000;
      if (c.stability >= 1000) c.unstable = 0;
    } else {
      c.stability -= 1;
    }
    if (w.hardMode != 0) PassWarningDown(w, x, y, 1000 - c.stability);
  } else if (w.hardMode != 0 && w.Cell(x, y).crackWarning > 0) {
    PassWarningDown(w, x, y, w.Cell(x, y).crackWarning);
  }

  SeeAndLightCell(w, x, y, kSeenAbove);
  dirt& c = w.Cell(x, y);

  if (geo::InCraterCone(x, y)) {
    c.seen = 1;
    c.lightSource = 1;
    c.unstable = 0;
    c.fragile = 0;
    if (x < 15 || x > 17) {
      c.solid = 1;
      const int k = x + 2 * y - 12;
      const int m = 20 - x + 2 * y;
      if ((k >= 3 && k <= 6) || (m >= 3 && m <= 6)) c.rock = 1;
    } else if (x == geo::kVentColumn) {
      c.rock = 0;
      c.solid = 0;
    } else {
      c.solid = 1;
      c.rock = 1;
    }
  }
}
}  // namespace

void TickTerrain(volcano& w) {
  if (!w.player) return;
  player& p = *w.player;
  const ViewWindow v = TerrainWindow(w);
  const bool running = w.timeStopped == 0;

  if (w.erupting != 0 && p.ticksSinceEnd == 0 && running) SpreadIce(w);
  if ((w.hardMode != 0 || w.gameKind == gamekind::kCustom) && running) StepGrains(w);
  if (w.gameKind == gamekind::kCustom && running)
    StepFluids(w, Max(p.cellY - kFluidReach, 1), p.cellY + kFluidReach);

  for (int y = v.y0; y <= v.y1; ++y)
    for (int x = v.x0; x <= v.x1; ++x) {
      dirt& c = w.Cell(x, y);
      if (y < kTopLitRows) {
        c.seen = 1;
        c.light = kTopLight;
      }
      c.crackWarning = 0;
    }

  if (p.endCause == 0) p.UpdateOverlay(w);

  if (running) {
    for (int y = v.y0; y <= v.y1; ++y) {
      w.terrainRowToggle = 1 - w.terrainRowToggle;
      // Melting and flowing change nothing in a row at rest, so they leave it at rest; only
      // an explosion may wake it.
      bool atRest = RowAtRest(w, y);
      if (w.terrainRowToggle == 1) {
        for (int x = 0; x < geo::kCellsX; ++x) {
          if (!atRest) {
            MeltGrainsInLava(w, x, y);
            FlowLavaLeftToRight(w, x, y);
          }
          // Gas meeting lava explodes (only custom worlds hold gas).
          if (GasAtCell(w, x, y, 1, 1) != 0 && SumCellLava(w, x, y, 1) != 0) {
            Explode(w, x, y, 0);
            atRest = RowAtRest(w, y);
          }
        }
      } else if (!atRest) {
        for (int x = geo::kCellsX - 1; x >= 0; --x) {
          if (w.hardMode != 0) MeltGrainsInLava(w, x, y);
          FlowLavaRightToLeft(w, x, y);
        }
      }
    }
  }

  if (w.creatureSlot >= 0) {
    const obj* creature = w.Object(w.creatureSlot);
    if (creature == nullptr || creature->kind != objkind::kCreature) w.creatureSlot = -1;
  }

  if (w.hardMode != 0) {
    if (HasItem(w, item::kBurster)) MarkBursterTargets(w);
    for (int slot = 0, end = ObjectScanEnd(w); slot < end; ++slot) {
      const obj* o = w.Object(slot);
      if (o != nullptr && o->kind == objkind::kLitBomb)
        MarkBlastWarning(w, o->cellX, o->cellY, o->age + kBombWarningBase);
    }
  }

  for (int y = v.y0; y <= v.y1; ++y)
    for (int x = v.x0; x <= v.x1; ++x) CellPass(w, x, y);

  for (int y = v.y0; y <= v.y1; ++y)
    for (int x = v.x0; x <= v.x1; ++x) {
      if (geo::InCraterCone(x, y)) continue;
      if (w.gameKind == gamekind::kCustom && w.Cell(x, y).item == 3) SeedCellGasTop(w, x, y);
      dirt& c = w.Cell(x, y);
      if (c.item >= 0 && c.solid == 0 && IsCellGrainFilled(w, x, y) == 0) {
        // The item leaves its cell even when the table is full and no object appears.
        w.SpawnObject(x, y, c.item + 1, c.itemParam);
        c.blasted = 0;
        c.itemParam = 0;
        c.item = -1;
      }
    }

  w.services->TickCelebration();

  if (p.endCause != 0) p.UpdateDeath(w);
}
