// Falling grains. So far: pouring them into a cell at generation; the grain step comes later.
#include "world/volcano.h"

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
