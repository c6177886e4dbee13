/*
 * Simulates water and gas in custom worlds on a sub-cell grid with four sub-cells per cell each
 * way and one flag byte per sub-cell. StepFluids makes two bottom-up passes per call and flips the
 * side preference each time; IsFluidBlocked decides which sub-cells fluid may enter. Trail grids
 * mark where fluid has recently been and count down where it is gone. The fill, clear and count
 * helpers address a cell's 16 block positions. SetCellLava writes the world's lava grid at the
 * same resolution.
 */
#include "world/fluids.h"

#include "world/custom_world.h"
#include "world/volcano.h"

namespace {

using SubGrid = Grid1<uint8_t, geo::kSubCount>;
constexpr int kRow = geo::kSubX;
constexpr int kWaterTrail = 8;
constexpr int kGasTrail = 64;
constexpr int kGasCeilingSubRow = 32;  // gas above cell row 8 escapes the volcano

// A negative count, or one of 16 or more, means the whole cell: -1 gives 16, while 5 stays 5.
int BlockCount(int n) { return n < 0 || n >= 16 ? 16 : n; }

// Index of block position k (0..15) of cell (x, y), or -1 outside the sub-cell grid.
int BlockIndex(int x, int y, int k) {
  // k % 4 picks the sub-column. k / 4 adds 4·(k/4) sub-rows, so k = 5 in cell (2, 3) gives
  // sub-cell (9, 16).
  const int64_t sx = 4 * int64_t{x} + k % 4;
  const int64_t sy = 4 * int64_t{y} + 4 * (k / 4);
  if (sx < 0 || sx >= geo::kSubX || sy < 0 || sy >= geo::kSubY) return -1;
  return static_cast<int>(sy) * kRow + static_cast<int>(sx);
}

bool SubInside(int64_t sx, int64_t sy) { return sx >= 0 && sx < geo::kSubX && sy >= 0 && sy < geo::kSubY; }

// A neighbour outside the grid counts as holding fluid, so nothing moves there.
bool Holds(const SubGrid& g, int sx, int sy) {
  // Out-of-grid positions read as occupied, which keeps every move inside the grid.
  return !SubInside(sx, sy) || g[geo::SubIndex(sx, sy)] != 0;
}

void Move(SubGrid& g, int fromX, int fromY, int toX, int toY) {
  g[geo::SubIndex(fromX, fromY)] = 0;
  g[geo::SubIndex(toX, toY)] = 1;
}

bool CustomWorld(const volcano& w) { return w.gameKind == gamekind::kCustom && w.custom != nullptr; }

// The member pointer selects the water or gas grid. Non-custom worlds and positions off the grid
// read 0.
int FlagAt(const volcano& w, const SubGrid fluidstate::*grid, int64_t sx, int64_t sy) {
  if (!CustomWorld(w) || !SubInside(sx, sy)) return 0;
  return (w.custom->fluids.*grid)[static_cast<int>(sy) * kRow + static_cast<int>(sx)] != 0 ? 1 : 0;
}

// Water that can no longer stay falls, or else slides to side d, then -d.
void FlowWater(const volcano& w, SubGrid& water, int sx, int sy, int d) {
  // Falling comes first, then side d, then side -d; at most one move happens.
  if (!Holds(water, sx, sy + 1) && IsFluidBlocked(w, sx, sy + 1) == 0) {
    Move(water, sx, sy, sx, sy + 1);
  } else if (!Holds(water, sx + d, sy) && IsFluidBlocked(w, sx + d, sy) == 0) {
    Move(water, sx, sy, sx + d, sy);
  } else if (!Holds(water, sx - d, sy) && IsFluidBlocked(w, sx - d, sy) == 0) {
    Move(water, sx, sy, sx - d, sy);
  }
}

// Gas rises, or else spreads to side d, then -d; `water` (when given) also stops it.
void FlowGas(const volcano& w, SubGrid& gas, const SubGrid* water, int sx, int sy, int d) {
  auto free = [&](int x, int y) {
    return !Holds(gas, x, y) && (water == nullptr || !Holds(*water, x, y)) && IsFluidBlocked(w, x, y) == 0;
  };
  if (free(sx, sy - 1)) Move(gas, sx, sy, sx, sy - 1);
  else if (free(sx + d, sy)) Move(gas, sx, sy, sx + d, sy);
  else if (free(sx - d, sy)) Move(gas, sx, sy, sx - d, sy);
}

}  // namespace

int FillCellGrid(SubGrid& grid, int x, int y, int n) {
  const int count = BlockCount(n);
  for (int k = 0; k < count; ++k)
    if (const int i = BlockIndex(x, y, k); i >= 0) grid[i] = 1;
  return 0;
}

int FillCellWater(volcano& w, int x, int y, int n) {
  if (fluidstate* f = FluidsOf(w)) FillCellGrid(f->water, x, y, n);
  return 0;
}

int FillCellGas(volcano& w, int x, int y, int n) {
  if (fluidstate* f = FluidsOf(w)) FillCellGrid(f->gas, x, y, n);
  return 0;
}

int SetCellLava(volcano& w, int x, int y, int amount) {
  // Cells above the cone line |x-16|/2 + 1 or above row 5 are skipped, as are amounts of 0 or
  // less. For x = 10 the cone line is 4, so lava starts at row 5; for x = 0 it starts at row 9.
  // Amounts above 255 are capped.
  if (y < geo::Abs(x - 16) / 2 + 1 || y < 5 || amount <= 0) return 0;
  const uint8_t v = static_cast<uint8_t>(amount > 255 ? 255 : amount);
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) w.lava(4 * x + i, 4 * y + j) = v;
  return 0;
}

int SeedCellGasTop(volcano& w, int x, int y) {
  fluidstate* f = FluidsOf(w);
  if (!f) return 0;
  for (int i = 0; i < 4; ++i)
    if (SubInside(4 * int64_t{x} + i, 4 * int64_t{y})) f->gas[geo::SubIndex(4 * x + i, 4 * y)] = 1;
  return 0;
}

int ClearCellGas(volcano& w, int x, int y) {
  fluidstate* f = CustomWorld(w) ? FluidsOf(w) : nullptr;
  if (!f) return 0;
  for (int k = 0; k < 16; ++k)
    if (const int i = BlockIndex(x, y, k); i >= 0) {
      f->gas[i] = 0;
      f->gasTrail[i] = 0;
    }
  return 0;
}

int CountCellGas(const volcano& w, int x, int y) {
  if (!CustomWorld(w)) return 0;
  int n = 0;
  for (int k = 0; k < 16; ++k)
    if (const int i = BlockIndex(x, y, k); i >= 0 && w.custom->fluids.gas[i] != 0) ++n;
  return n;
}

int WaterAt(const volcano& w, int sx, int sy) { return FlagAt(w, &fluidstate::water, sx, sy); }
int GasAt(const volcano& w, int sx, int sy) { return FlagAt(w, &fluidstate::gas, sx, sy); }

int WaterAtCell(const volcano& w, int x, int y, int subX, int subY) {
  return FlagAt(w, &fluidstate::water, 4 * int64_t{x} + subX, 4 * int64_t{y} + subY);
}
int GasAtCell(const volcano& w, int x, int y, int subX, int subY) {
  return FlagAt(w, &fluidstate::gas, 4 * int64_t{x} + subX, 4 * int64_t{y} + subY);
}

int IsFluidBlocked(const volcano& w, int sx, int sy) {
  // Any negative sub-coordinate is blocked.
  if (sx < 0 || sy < 0) return 1;  // unsigned: far outside
  const int cx = sx / 4, cy = sy / 4;
  if (cx >= geo::kCellsX || cy >= geo::kCellsY) return 1;
  // This is the same cone line as in SetCellLava.
  if (cy < geo::Abs(cx - 16) / 2 + 1) return 1;
  // An open cell always passes. A solid cell lets fluid into an edge sub-cell only when the
  // neighbour on that side is open: sx = 8 in a solid cell 2 passes when cell 1 is open.
  if (w.Cell(cx, cy).solid == 0) return 0;
  const int ex = sx % 4, ey = sy % 4;
  if (ex == 0 && cx > 0 && w.Cell(cx - 1, cy).solid == 0) return 0;
  if (ex == 3 && cx < geo::kCellsX - 1 && w.Cell(cx + 1, cy).solid == 0) return 0;
  if (ey == 0 && cy > 0 && w.Cell(cx, cy - 1).solid == 0) return 0;
  if (ey == 3 && cy < geo::kCellsY - 1 && w.Cell(cx, cy + 1).solid == 0) return 0;
  return 1;
}

int StepFluids(volcano& w, int topRow, int bottomRow) {
  fluidstate* f = CustomWorld(w) ? FluidsOf(w) : nullptr;
  if (!f) return 0;
  // Flipping the sign on each call alternates which side water and gas try first.
  f->scanDirection = -f->scanDirection;
  const int d = f->scanDirection;
  SubGrid& water = f->water;
  SubGrid& gas = f->gas;
  // Bottom sub-row first; only sub-rows of the grid are scanned.
  int64_t hi = 4 * int64_t{bottomRow} + 4, lo = 4 * int64_t{topRow};
  if (hi > geo::kSubY - 1) hi = geo::kSubY - 1;
  if (lo < 0) lo = 0;

  // Going bottom-up, falling water lands in a row already scanned. Rising gas lands in the next
  // row to be scanned, so it may move again in the same pass.
  for (int sy = static_cast<int>(hi); sy >= lo; --sy) {
    for (int sx = 0; sx <= 124; ++sx) {
      const int i = sy * kRow + sx;
      if (water[i] != 0) {
        if (IsFluidBlocked(w, sx, sy) != 0) {
          // Water shut in (its cell turned solid) is pushed up.
          if (!Holds(water, sx, sy - 1)) Move(water, sx, sy, sx, sy - 1);
        } else {
          FlowWater(w, water, sx, sy, d);
        }
        // The trail is refreshed where the water was at the start of the step, even if it has just
        // moved.
        f->waterTrail[i] = kWaterTrail;
      } else {
        // Trails count down only at sub-cells with no water at this point.
        if (f->waterTrail[i] > 0) f->waterTrail[i] -= 1;
        if (f->gasTrail[i] > 0) f->gasTrail[i] -= 1;
      }
      if (gas[i] != 0) {
        // Sub-row 32 is the first sub-row of cell row 8.
        if (sy < kGasCeilingSubRow) {
          gas[i] = 0;
        } else {
          f->gasTrail[i] = kGasTrail;
          // In this pass water blocks gas; in the second pass it does not.
          FlowGas(w, gas, &water, sx, sy, d);
        }
      }
    }
  }

  for (int sy = static_cast<int>(hi); sy >= lo; --sy) {
    for (int sx = 123; sx >= 0; --sx) {
      const int i = sy * kRow + sx;
      if (water[i] != 0) {
        f->waterTrail[i] = kWaterTrail;
        uint8_t& lava = w.lava(sx, sy);
        if (lava != 0) {
          // Water quenches lava; a deep pool leaves stone behind.
          if (lava >= 128) {
            // For example, lava 200 leaves 72 and turns the cell solid, while lava 100 becomes 0.
            // The water sub-cell is used up either way.
            lava = static_cast<uint8_t>(lava - 128);
            w.Cell(sx / 4, sy / 4).solid = 1;
          } else {
            lava = 0;
          }
          water[i] = 0;
        }
        // Only water that survived quenching flows again.
        if (water[i] != 0) FlowWater(w, water, sx, sy, d);
      }
      if (gas[i] != 0) {
        f->gasTrail[i] = kGasTrail;
        FlowGas(w, gas, nullptr, sx, sy, d);
      }
    }
  }
  return 0;
}
