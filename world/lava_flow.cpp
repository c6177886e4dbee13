#include "world/lava_flow.h"

#include <cstdint>

#include "platform/random.h"
#include "world/volcano.h"

namespace {

inline int Enter(const volcano& w, int sx, int sy) {
  const int cx = sx / 4;
  const int cy = sy / 4;
  if (w.Cell(cx, cy).solid) return 0;
  if (sx % 4 == 3) return w.Cell(cx + 1, cy).solid ? 0 : 1;
  if (sy % 4 == 3) return w.Cell(cx, cy + 1).solid ? 0 : 1;
  return 1;
}

// The most that may move into a sub-cell in one step.
inline int Room(const volcano& w, int sx, int sy) {
  const int r = (255 - static_cast<int>(w.lava(sx, sy))) / 2;
  return r > 0 ? r : 0;
}

inline int Min(int a, int b) { return a < b ? a : b; }

inline void Move(volcano& w, int fromX, int fromY, int toX, int toY, int m) {
  w.lava(fromX, fromY) = static_cast<uint8_t>(w.lava(fromX, fromY) - m);
  w.lava(toX, toY) = static_cast<uint8_t>(w.lava(toX, toY) + m);
}

// Whether the flow works cell (x, y): the border cells of the grid never flow.
constexpr bool FlowsAt(int x, int y) { return x > 0 && x < geo::kCellsX - 1 && y > 0 && y < geo::kCellsY - 1; }

// The flow of a cell that holds lava; see Flow. Kept out of line so that the common case, a
// cell without lava, costs its callers no more than the test.
template <int dir>
[[gnu::noinline]] void FlowCell(volcano& w, int x, int y) {
  // Tested again here, where it tells the compiler that every sub-cell and cell this touches
  // lies inside its grid, so the accessors' bounds checks fold away.
  if (!FlowsAt(x, y)) return;
  const int first = dir > 0 ? 4 * x : 4 * x + 3;
  for (int sy = 4 * y; sy < 4 * y + 4; ++sy) {
    for (int i = 0; i < 4; ++i) {
      const int sx = first + dir * i;
      int v = w.lava(sx, sy);
      if (v < 4) continue;  // too little to move, and no draw for it

      if (Enter(w, sx, sy + 1)) Move(w, sx, sy, sx, sy + 1, Min(v / 4, Room(w, sx, sy + 1)));

      v = w.lava(sx, sy);
      const int share1 = v / 2;
      const int share2 = v - share1;
      const int side1 = sx - dir;
      const int side2 = sx + dir;
      if (Enter(w, side1, sy) && 2 * share1 > w.lava(side1, sy))
        Move(w, sx, sy, side1, sy, Min(share1 / 4, Room(w, side1, sy)));
      if (Enter(w, side2, sy) && 2 * share2 > w.lava(side2, sy))
        Move(w, sx, sy, side2, sy, Min(share2 / 4, Room(w, side2, sy)));

      // The rise is judged by the sub-cell the lava leaves, so it can lift lava into the
      // bottom row of a solid cell above.
      const long double u = plat::RandomUnit();  // RandomReal(0, 1), the same value
      if (u < 0.125L && w.lava(sx, sy) > 64 && Enter(w, sx, sy))
        Move(w, sx, sy, sx, sy - 1, Min(w.lava(sx, sy), Room(w, sx, sy - 1)));
    }
  }
}

// One flow pass over a cell. dir is +1 (left to right: the first, smaller share goes left) or
// -1 (right to left: the first share goes right).
template <int dir>
void Flow(volcano& w, int x, int y) {
  if (!FlowsAt(x, y)) return;
  // Only a sub-cell holding 4 or more moves lava or draws: a cell without one is left as it is.
  if ((w.lava.OrOfBlock(4 * x, 4 * y, 4, 4) & ~3) == 0) return;
  FlowCell<dir>(w, x, y);
}

}  // namespace

int FlowLavaLeftToRight(volcano& w, int x, int y) {
  Flow<+1>(w, x, y);
  return 0;
}

int FlowLavaRightToLeft(volcano& w, int x, int y) {
  Flow<-1>(w, x, y);
  return 0;
}

int CanLavaEnter(const volcano& w, int sx, int sy) { return Enter(w, sx, sy); }

void SwapCellLava(volcano& w, int x1, int y1, int x2, int y2) {
  for (int j = 0; j < 4; ++j) {
    for (int i = -1; i < 4; ++i) {
      const int ax = 4 * x1 + i, ay = 4 * y1 + j;
      const int bx = 4 * x2 + i, by = 4 * y2 + j;
      // A pair with one side outside the grid stays as it is, so no lava is lost.
      if (!geo::SubInside(ax, ay) || !geo::SubInside(bx, by)) continue;
      const uint8_t t = w.lava(ax, ay);
      w.lava(ax, ay) = w.lava(bx, by);
      w.lava(bx, by) = t;
    }
  }
}

int SumCellLava(volcano& w, int x, int y, int quiet) { return w.SumCellLava(x, y, quiet); }

int IsLavaDeadly(const volcano& w, int x, int y) {
  int s = 0;
  for (int sy = 4 * y; sy < 4 * y + 4; ++sy)
    for (int sx = 4 * x; sx < 4 * x + 3; ++sx) s += w.lava(sx, sy);
  return s > 192 ? 1 : 0;
}
