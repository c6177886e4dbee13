#include "tools/sim/world_map.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "tools/sim/plan_route.h"
#include "world/items.h"
#include "world/lava_flow.h"
#include "world/objects.h"
#include "world/player.h"
#include "world/volcano.h"

namespace {

// A sub-cell with less than 4 lava never moves it on, so a cell under 16 x 4 holds none that runs.
constexpr int kRunningLava = 64;

bool CellHoldsLava(const volcano& w, int x, int y) {
  constexpr int n = geo::kSubPerCell;
  return w.lava.OrOfBlock(n * x, n * y, n, n) != 0;
}

// Whether an open cell beside (x, y) (left, right, above or below) holds lava that still runs.
bool OpenLavaBeside(const volcano& w, int x, int y) {
  for (auto [dx, dy] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}}) {
    const int nx = x + dx, ny = y + dy;
    if (!geo::CellInside(nx, ny)) continue;
    if (!w.Cell(nx, ny).solid && route::LavaAround(w, nx, ny) >= kRunningLava) return true;
  }
  return false;
}

bool CellHoldsGrains(const volcano& w, int x, int y) {
  for (int j = 0; j < geo::kSubPerCell; ++j)
    for (int i = 0; i < geo::kSubPerCell; ++i)
      if (w.grains[geo::SubIndex(geo::kSubPerCell * x + i, geo::kSubPerCell * y + j)] != 0) return true;
  return false;
}

// 0 for an object the map leaves out (dust, blasts, markers, gifts in flight...).
char ObjectChar(const obj& o) {
  switch (o.kind) {
    case objkind::kArtifact: return o.param == item::kFork ? 'F' : 'A';
    case objkind::kCreature: return 'C';
    case objkind::kEnemy:
    case objkind::kCustomEnemy: return 'e';
    case objkind::kRedEnemy: return 'r';
    case objkind::kLitBomb: return 'B';
    case objkind::kRemoteBomb:
    case objkind::kDetonatedBomb: return 'R';
    case objkind::kChest: return 'H';
    default: return o.kind >= objkind::kOreFirst && o.kind <= objkind::kOreLast ? 'o' : 0;
  }
}

}  // namespace

char WorldMapCell(const volcano& w, int x, int y) {
  const dirt& c = w.Cell(x, y);
  // Rock first: an ore held in rock cannot be dug out until a blast has broken the rock, and
  // the way through is what the map is read for. A nest in rock is shown all the same: the
  // blast that opens a way there leaves its creature waiting in the broken rock.
  if (c.solid && c.rock) {
    if (c.item == cellitem::kNest) return 'm';
    if (c.item == cellitem::kFirstNest) return 'M';
    return '#';
  }
  switch (c.item) {
    case 0: case 1: case 2: case 3: case 4: case 5: return static_cast<char>('0' + c.item);
    case cellitem::kNest: return 'n';
    case cellitem::kFirstNest: return 'N';
    case cellitem::kArtifact: return 'a';
    case cellitem::kGiftBox: return 'g';
    case cellitem::kBonus: return 'b';
    case cellitem::kTreasure: return 'T';
    default: break;
  }
  if (c.solid) {
    if (CellHoldsLava(w, x, y)) return c.unstable ? 'x' : 'X';
    if (c.unstable) return 'u';
    return '%';
  }
  if (CellHoldsLava(w, x, y)) return IsLavaDeadly(w, x, y) ? '~' : '-';
  return CellHoldsGrains(w, x, y) ? ':' : '.';
}

char LavaAmountCell(const volcano& w, int x, int y) {
  const int sum = route::LavaAround(w, x, y);
  const dirt& c = w.Cell(x, y);
  if (sum == 0) {
    if (!c.solid) return '.';
    if (c.rock) return '#';
    return OpenLavaBeside(w, x, y) ? '+' : '%';
  }
  static constexpr char kSteps[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  const int step = sum / 64;
  return kSteps[step < 35 ? step : 35];
}

namespace {

// Rows y0..y1 (clipped to the grid) of one character per cell.
struct MapRows {
  int y0 = 0, y1 = -1;
  std::vector<std::string> rows;

  MapRows(const volcano& w, int from, int to, char (*cell)(const volcano&, int, int))
      : y0(from < 0 ? 0 : from), y1(to > geo::kCellsY - 1 ? geo::kCellsY - 1 : to) {
    for (int y = y0; y <= y1; ++y) {
      std::string line(geo::kCellsX, ' ');
      for (int x = 0; x < geo::kCellsX; ++x) line[static_cast<size_t>(x)] = cell(w, x, y);
      rows.push_back(line);
    }
  }
  void Put(int x, int y, char ch) {
    if (ch != 0 && x >= 0 && x < geo::kCellsX && y >= y0 && y <= y1)
      rows[static_cast<size_t>(y - y0)][static_cast<size_t>(x)] = ch;
  }
  void Print() const {
    for (int y = y0; y <= y1; ++y) std::printf("%4d %s\n", y, rows[static_cast<size_t>(y - y0)].c_str());
  }
};

}  // namespace

void PrintLavaMap(const volcano& w, int y0, int y1) { MapRows(w, y0, y1, LavaAmountCell).Print(); }

void PrintWorldMap(const volcano& w, int y0, int y1, bool objects) {
  MapRows map(w, y0, y1, WorldMapCell);
  if (objects) {
    for (int slot = 0; slot < ObjectScanEnd(w); ++slot)
      if (const obj* o = w.Object(slot)) map.Put(o->cellX, o->cellY, ObjectChar(*o));
    if (w.player) map.Put(w.player->cellX, w.player->cellY, '@');
  }
  map.Print();
}
