// Falling grains: loose material in the sub-cell grid that falls, slides, piles up and melts
// into lava. Only hard-mode and custom worlds hold grains. Nothing here draws from the shared
// generator.
#include "world/grains.h"

#include "world/custom_world.h"
#include "world/fluids.h"
#include "world/volcano.h"

namespace {

constexpr int kRow = geo::kSubX;  // index step of one sub-row

bool GrainWorld(const volcano& w) { return w.hardMode != 0 || w.gameKind == gamekind::kCustom; }

// Moves the grain at i to j. Both are inside the grid when the caller has checked that j is
// not blocked; the grid's accessor drops the write otherwise.
void MoveGrain(volcano& w, int i, int j) {
  w.grains[i] = 0;
  w.grains[j] = 1;
}

// Adds the melted grain's lava to sub-cell (sx, sy), capped at 255.
void MeltInto(volcano& w, int sx, int sy) {
  uint8_t& l = w.lava(sx, sy);
  l = static_cast<uint8_t>(l + 128 > 255 ? 255 : l + 128);
  w.grainsMelted += 1;
}

// Whether a sub-cell of cell (x, y) may hold a grain: false only when all 16 are empty (a cell
// outside the grid has none to hold one).
bool CellHasGrain(const volcano& w, int x, int y) {
  return w.grains.OrOfRuns(geo::SubIndex(4 * x, 4 * y), 4, 4, kRow) != 0;
}

}  // namespace

int volcano::FillGrains(int x, int y) {
  int n = y >= 72 ? 16 : 8;
  for (int j = 0; j < 4 && n > 0; ++j) {
    for (int i = 0; i < 4 && n > 0; ++i) {
      const int sx = 4 * x + i;
      const int sy = 4 * y + j;
      // A cell outside the grid has no sub-cells; its grains are dropped, not wrapped.
      if (geo::SubInside(sx, sy)) grains[geo::SubIndex(sx, sy)] = 1;
      n -= 1;
    }
  }
  return 0;
}

int IsGrainBlocked(const volcano& w, int sx, int sy) {
  // Below the last sub-row and above the first there is no room for a grain either.
  if (sx < 0 || sy < 0 || sy >= geo::kSubY) return 1;
  const int cx = sx / 4;
  const int cy = sy / 4;
  if (cx >= geo::kCellsX) return 1;
  if (w.lava(sx, sy) > 127) return 1;
  if (cy < geo::Cone(cx) + 1) return 1;
  if (w.Cell(cx, cy).solid == 0) return 0;
  // The edge columns of a solid cell next to an open one let grains trickle past it.
  if (sx % 4 == 0 && cx > 0 && w.Cell(cx - 1, cy).solid == 0) return 0;
  if (sx % 4 != 3 || cx >= geo::kCellsX - 1) return 1;
  if (cx >= 13 && cx <= 17 && cy >= 181 && cy <= 189) return 0;
  return w.Cell(cx + 1, cy).solid != 0 ? 1 : 0;
}

int StepGrains(volcano& w) {
  if (w.ticks % 2 != 0) return 0;
  w.grainDirection = (w.grainDirection + 1) % 2;
  const int d = w.grainDirection == 1 ? 1 : -1;

  const int py = w.player ? w.player->cellY : 0;
  const int top = py - 8 > 0 ? py - 8 : 0;
  const int bottom = py + 12;
  // Only sub-rows inside the grid are worked, however close the miner is to the bottom.
  int first = 4 * (bottom + 1);
  if (first > geo::kSubY - 1) first = geo::kSubY - 1;
  const int last = 4 * top + 1;
  // Sub-columns 0..124 are worked, in the step's direction.
  constexpr int kWorkedColumns = 125;
  const int sxFrom = d > 0 ? 0 : kWorkedColumns - 1;
  const int sxTo = d > 0 ? kWorkedColumns : -1;
  const bool custom = w.gameKind == gamekind::kCustom;

  // Each pass visits the grains of a sub-row in turn. Sub-cells without a grain are skipped
  // as the plain walk would skip them; the next grain is looked for only after the last one
  // has moved, since it may have moved on ahead.
  auto nextGrain = [&w, d, sxTo](int sy, int sx) {
    return w.grains.FindFrom(sy * kRow + sx, sy * kRow + sxTo, d, 1) - sy * kRow;
  };

  auto& g = w.grains;
  for (int sy = first; sy >= last; --sy) {
    for (int sx = nextGrain(sy, sxFrom); sx != sxTo; sx = nextGrain(sy, sx + d)) {
      const int i = sy * kRow + sx;
      const bool up = g[i - kRow] != 0;
      const bool down = g[i + kRow] != 0;
      const bool wet = custom && WaterAt(w, sx, sy) != 0;
      const bool wetBelow = custom && WaterAt(w, sx, sy + 1) != 0;
      // Only a grain with room above or below asks what lies below it.
      const bool blockedBelow = !(up && down) && IsGrainBlocked(w, sx, sy + 1) != 0;
      if (!up && (blockedBelow || wet)) {
        MoveGrain(w, i, i - kRow);
      } else if (!down && !wetBelow && !blockedBelow) {
        MoveGrain(w, i, i + kRow);
      } else if (!down && !up && !blockedBelow) {
        // Held up by water below: it stays.
      } else if (g[i + d] == 0 && IsGrainBlocked(w, sx + d, sy) == 0) {
        MoveGrain(w, i, i + d);
      } else if (g[i - d] == 0 && IsGrainBlocked(w, sx - d, sy) == 0) {
        MoveGrain(w, i, i - d);
      }
    }
  }

  // The occupancy of the worked columns fades by one. Fading the row before its grains are
  // worked is the same as fading each sub-cell as it is reached: a grain sets only its own
  // sub-cell's occupancy, and only after that sub-cell has faded.
  auto& o = w.grainOccupancy;
  for (int sy = first; sy >= last; --sy) {
    o.ForEachInRun(sy * kRow, kWorkedColumns, [](uint8_t& v) { v = static_cast<uint8_t>(v > 0 ? v - 1 : 0); });
    for (int sx = nextGrain(sy, sxFrom); sx != sxTo; sx = nextGrain(sy, sx + d)) {
      const int i = sy * kRow + sx;
      o[i] = 2;
      const bool resting = g[i + kRow] != 0 || g[i - kRow] != 0 || IsGrainBlocked(w, sx, sy + 1) != 0;
      if (!resting) continue;
      if (g[i + d] == 0 && IsGrainBlocked(w, sx + d, sy) == 0) {
        MoveGrain(w, i, i + d);
      } else if (g[i - d] == 0 && IsGrainBlocked(w, sx - d, sy) == 0) {
        MoveGrain(w, i, i - d);
      }
    }
  }
  return 0;
}

namespace {

// Melts the grains of cell (x, y) whose sub-cell passes `melts` into lava. Cells that hold no
// grain, or where `melts` passes nowhere, are left at once.
template <typename Test>
void MeltCellGrainsWhere(volcano& w, int x, int y, Test melts) {
  if (!CellHasGrain(w, x, y) || !melts.MayMeltIn(x, y)) return;
  for (int j = 0; j < 4; ++j) {
    for (int i = 0; i < 4; ++i) {
      const int sx = 4 * x + i;
      const int sy = 4 * y + j;
      if (!geo::SubInside(sx, sy)) continue;
      const int k = geo::SubIndex(sx, sy);
      if (w.grains[k] != 1 || !melts(sx, sy)) continue;
      w.grains[k] = 0;
      MeltInto(w, sx, sy);
      if (melts.clearsItem) w.Cell(x, y).item = cellitem::kNone;
    }
  }
}

struct AnyGrain {
  bool clearsItem = false;
  bool MayMeltIn(int, int) const { return true; }
  bool operator()(int, int) const { return true; }
};

struct GrainInHotLava {
  const volcano& w;
  bool clearsItem = true;
  // A cell with no sub-cell of 4 or more lava has none above 4.
  bool MayMeltIn(int x, int y) const { return (w.lava.OrOfBlock(4 * x, 4 * y, 4, 4) & ~3) != 0; }
  bool operator()(int sx, int sy) const { return w.lava(sx, sy) > 4; }
};

}  // namespace

int MeltCellGrains(volcano& w, int x, int y) {
  MeltCellGrainsWhere(w, x, y, AnyGrain{});
  return 0;
}

int MeltGrainsInLava(volcano& w, int x, int y) {
  MeltCellGrainsWhere(w, x, y, GrainInHotLava{w});
  return 0;
}

int IsCellGrainFilled(const volcano& w, int x, int y) {
  if (!GrainWorld(w) || !geo::CellInside(x, y)) return 0;
  if (w.grainOccupancy.OrOfRuns(geo::SubIndex(4 * x, 4 * y), 4, 4, kRow) == 0) return 0;
  int occupied = 0;
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i)
      if (w.grainOccupancy[geo::SubIndex(4 * x + i, 4 * y + j)] > 0) occupied += 1;
  return occupied > 12 ? 1 : 0;
}
