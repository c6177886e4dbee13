// Water and gas of custom worlds: one flag per sub-cell (128 x 2976, index sy * 128 + sx),
// plus the trails that only the drawing reads. Outside custom worlds nothing here simulates,
// and every query answers 0.
//
// The cell operations (fills, ClearCellGas, CountCellGas) address a cell's "block": the 16
// positions (4x + c, 4y + 4r), r outer and c inner, i.e. the top sub-row of the cell and of
// the three cells below it. The builder pours in that layout and replays depend on it.
#pragma once
#include <cstdint>

#include "world/geometry.h"
#include "world/grid.h"

class volcano;

struct fluidstate {
  Grid1<uint8_t, geo::kSubCount> water{0};
  Grid1<uint8_t, geo::kSubCount> waterTrail{0};  // 8 where water was last handled, fading
  Grid1<uint8_t, geo::kSubCount> gas{0};
  Grid1<uint8_t, geo::kSubCount> gasTrail{0};    // 64 where gas was last handled, fading
  int32_t scanDirection = 1;                     // the side a fluid tries first; flips each step
};

// The first n positions of the cell block get a 1; n = 0 sets nothing, a negative n or one
// of 16 or more sets all 16. Positions outside the sub-cell grid are skipped.
int FillCellGrid(Grid1<uint8_t, geo::kSubCount>& grid, int x, int y, int n);
int FillCellWater(volcano& w, int x, int y, int n);
int FillCellGas(volcano& w, int x, int y, int n);
// Lava `amount` (capped at 255) into the 16 sub-cells of the cell; nothing in the crater cone,
// rows 0 to 4, or for an amount of 0 or less.
int SetCellLava(volcano& w, int x, int y, int amount);
// Gas at the four sub-cells of the cell's top sub-row.
int SeedCellGasTop(volcano& w, int x, int y);
// Gas and its trail cleared from the cell block.
int ClearCellGas(volcano& w, int x, int y);
// Gas sub-cells in the cell block (0..16).
int CountCellGas(const volcano& w, int x, int y);
int WaterAt(const volcano& w, int sx, int sy);
int GasAt(const volcano& w, int sx, int sy);
int WaterAtCell(const volcano& w, int x, int y, int subX, int subY);
int GasAtCell(const volcano& w, int x, int y, int subX, int subY);
// 1 where no fluid may be: outside the grid, in the crater cone and the rows above it, and
// inside solid cells except their edge sub-cells that face an open neighbour.
int IsFluidBlocked(const volcano& w, int sx, int sy);
// One step of water and gas over the cell rows topRow..bottomRow (clipped to the grid).
int StepFluids(volcano& w, int topRow, int bottomRow);
