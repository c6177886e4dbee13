// Sizes and shapes shared by everything that works on the volcano's grids.
#pragma once
#include <cstdint>

namespace geo {

constexpr int kCellsX = 32;
constexpr int kCellsY = 744;
constexpr int kCellPixels = 32;
constexpr int kSubPerCell = 4;  // sub-cells per cell along each axis
constexpr int kSubX = kCellsX * kSubPerCell;  // 128
constexpr int kSubY = kCellsY * kSubPerCell;  // 2976
constexpr int kSubCount = kSubX * kSubY;      // 380,928
constexpr int kObjectSlots = 65536;
constexpr int kItemCount = 32;
constexpr int kStatCount = 16;
constexpr int kVentColumn = 16;

constexpr int Abs(int v) { return v < 0 ? -v : v; }

// Height of the crater slope above the inner floor: 8 at column 0, 0 at the vent.
constexpr int Cone(int x) { return Abs(x - kVentColumn) / 2; }
// The first row of column x below the crater cone: the highest cell there that a dig can open.
constexpr int BelowCone(int x) { return Cone(x) + 2; }
// The crater cone: cells the terrain step keeps in their fixed shape.
constexpr bool InCraterCone(int x, int y) { return y < BelowCone(x); }
// Where the boots (normal mode) and the visitor (hard mode) wait: the right wall's column,
// just below the cone. (Row 8 of it is cone, kept solid rock for ever, and never releases
// what lies in it.)
constexpr int kHighWallX = 30;
constexpr int kHighWallY = BelowCone(kHighWallX);

constexpr bool CellInside(int x, int y) { return x >= 0 && x < kCellsX && y >= 0 && y < kCellsY; }
constexpr bool SubInside(int sx, int sy) { return sx >= 0 && sx < kSubX && sy >= 0 && sy < kSubY; }
// Flat sub-cell index of the grain grids: one sub-row is 128 consecutive entries.
constexpr int SubIndex(int sx, int sy) { return sy * kSubX + sx; }

}  // namespace geo
