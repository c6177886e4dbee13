#include "tools/sim/plan_route.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "world/grains.h"
#include "world/objects.h"
#include "world/volcano.h"

namespace route {

bool Blocking(const volcano& w, int x, int y) {
  if (x < 0 || x >= geo::kCellsX || y < 0 || y >= geo::kCellsY) return true;
  const dirt& c = w.Cell(x, y);
  return c.solid != 0 || c.rock != 0 || (w.hardMode != 0 && IsCellGrainFilled(w, x, y) != 0);
}

bool Standable(const volcano& w, int x, int y) { return !Blocking(w, x, y) && Blocking(w, x, y + 1); }

bool Owns(const volcano& w, int n) { return w.items[static_cast<size_t>(n)] != 0; }

int LavaAround(const volcano& w, int x, int y) {
  int s = 0;
  for (int sy = 4 * y; sy < 4 * y + 4; ++sy)
    for (int sx = 4 * x; sx < 4 * x + 4; ++sx) s += w.lava(sx, sy);
  return s;
}

int LavaIn(const volcano& w, int x, int y) {
  int s = 0;
  for (int sy = 4 * y; sy < 4 * y + 4; ++sy)
    for (int sx = 4 * x; sx < 4 * x + 3; ++sx) s += w.lava(sx, sy);
  return s;
}

}  // namespace route

namespace {

using route::Blocking;
using route::kExitColumn;
using route::kExitRow;
using route::Owns;

constexpr int kW = geo::kCellsX;
constexpr int kH = geo::kCellsY;
constexpr int kLavaDeadly = 192;
constexpr int kLavaPool = 48;  // lava in a cell that will run on
constexpr int kIceDeadly = 24000;  // a cell this frozen will kill before the miner is through
constexpr int kPathMemory = 12;  // steps of a route looked back on for cells it opened

// Ticks to make the cell passable: 0 open, a dig, a blast, or kNoRoute.
int EnterCost(const volcano& w, const RouteCosts& k, int x, int y) {
  if (!Blocking(w, x, y)) return 0;
  if (x <= 0 || x >= kW - 1 || y <= 0 || y >= kH - 1) return kNoRoute;
  const dirt& c = w.Cell(x, y);
  // Without bombs yet, rock is still reckoned passable (at a price): the charge may come.
  if (c.rock != 0) return Owns(w, 1) ? k.blast : k.blast * 4;
  if (c.solid == 0) return kNoRoute;  // grains: no dig clears them
  return c.unstable != 0 || c.fragile != 0 ? k.digLoose : k.dig;
}

// Ticks added for being in the cell: lava in or beside it, ice, a creature near.
int Danger(const volcano& w, const RouteCosts& k, const std::vector<std::pair<int, int>>& creatures,
           int x, int y) {
  const int lava = route::LavaIn(w, x, y);
  if (lava > kLavaDeadly / 2) return kNoRoute;
  int extra = lava > 0 ? k.nearLava : 0;
  // Lava runs down and sideways: a wall between it and the miner's way must stay shut, and an
  // open cell beside it will not stay dry for long.
  const bool walled = Blocking(w, x, y);
  for (auto [dx, dy] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{-1, -1},
                        std::pair{1, -1}, std::pair{0, 1}}) {
    if (Blocking(w, x + dx, y + dy) || route::LavaAround(w, x + dx, y + dy) <= kLavaPool) continue;
    extra += dy > 0 ? k.nearLava : walled ? k.lavaWall : 4 * k.nearLava;
  }
  const int ice = w.Cell(x, y).ice;
  if (ice > kIceDeadly) return kNoRoute;
  extra += static_cast<int>((static_cast<int64_t>(ice) * k.icePerMille) / 65536);
  for (auto [cx, cy] : creatures) {
    const int d = std::max(std::abs(cx - x), std::abs(cy - y));
    if (d <= 2) extra += d <= 1 ? k.creature : k.creature / 3;
  }
  return extra;
}

int Add(int a, int b) { return a >= kNoRoute || b >= kNoRoute ? kNoRoute : std::min(a + b, kNoRoute); }

}  // namespace

void RouteMap::Reset(int nodes, int statesPerCell, int topRow) {
  topRow_ = topRow;
  best_.assign(static_cast<size_t>(nodes), kNoRoute);
  from_.assign(static_cast<size_t>(nodes), -1);
  guessAt_.assign(static_cast<size_t>(nodes), 0);
  heap_.clear();
  statesPerCell_ = statesPerCell;
  found_ = -1;
}

void RouteMap::Found(int node, int cost) {
  found_ = node;
  (void)cost;
}

std::string RouteMap::LastRoute(int steps) const {
  std::vector<int> nodes;
  for (int n = found_; n >= 0 && nodes.size() < best_.size(); n = from_[static_cast<size_t>(n)])
    nodes.push_back(n);
  std::string out;
  for (size_t i = nodes.size(); i-- > 0 && steps-- > 0;) {
    const int n = nodes[i], cell = n / statesPerCell_;
    char step[48];
    if (statesPerCell_ == 12)
      std::snprintf(step, sizeof step, " %d,%d/%d:%d", cell % kW, cell / kW + topRow_, n % statesPerCell_ / 3,
                    best_[static_cast<size_t>(n)] - guessAt_[static_cast<size_t>(n)]);
    else
      std::snprintf(step, sizeof step, " %d,%d:%d", cell % kW, cell / kW + topRow_,
                    best_[static_cast<size_t>(n)] - guessAt_[static_cast<size_t>(n)]);
    out += step;
  }
  return out;
}

void RouteMap::NoteCreatures(const volcano& w) {
  constexpr int kAwake = 50;
  creatures_.clear();
  for (int slot = 0, end = ObjectScanEnd(w); slot < end; ++slot) {
    const obj* o = w.Object(slot);
    if (o && o->age >= kAwake &&
        (o->kind == objkind::kEnemy || o->kind == objkind::kRedEnemy || o->kind == objkind::kCustomEnemy))
      creatures_.emplace_back(o->cellX, o->cellY);
  }
}

int RouteMap::RouteFirstRise() const {
  // The second node of the route (the first is where the miner stands or lands).
  int second = -1, first = found_;
  while (first >= 0 && from_[static_cast<size_t>(first)] >= 0) {
    second = first;
    first = from_[static_cast<size_t>(first)];
  }
  if (second < 0) return 0;
  auto row = [this](int node) { return node / statesPerCell_ / kW + topRow_; };
  const int rise = row(first) - row(second);
  if (rise <= 0) return 0;
  // A dig-step costs a dig on top of its jump: a shaft with no ledge in reach.
  const int ticks = best_[static_cast<size_t>(second)] - guessAt_[static_cast<size_t>(second)] -
                    (best_[static_cast<size_t>(first)] - guessAt_[static_cast<size_t>(first)]);
  return ticks > costs_.jumpTwo + costs_.nearLava ? 3 : rise;
}

void RouteMap::Push(int node, int cost, int from) {
  if (cost >= best_[static_cast<size_t>(node)]) return;
  best_[static_cast<size_t>(node)] = cost;
  from_[static_cast<size_t>(node)] = from;
  heap_.push_back({cost, node});
  std::push_heap(heap_.begin(), heap_.end(), [](const Entry& a, const Entry& b) {
    return a.cost != b.cost ? a.cost > b.cost : a.node > b.node;
  });
}

bool RouteMap::Pop(int& node, int& cost) {
  auto later = [](const Entry& a, const Entry& b) {
    return a.cost != b.cost ? a.cost > b.cost : a.node > b.node;
  };
  while (!heap_.empty()) {
    std::pop_heap(heap_.begin(), heap_.end(), later);
    const Entry e = heap_.back();
    heap_.pop_back();
    if (e.cost != best_[static_cast<size_t>(e.node)]) continue;  // a stale entry
    node = e.node;
    cost = e.cost;
    return true;
  }
  return false;
}

// States (x, y, s): s rows straight down since the last step aside, 3 when no more may follow.
// Costs are kept as A* priorities (cost + rows left x fall), so the search stops early.
// States (x, y, s, d): s rows straight down since the last step aside (3: too deep to jump
// out of, a ledge to dig on the way back), d the side of that step (0 none, 1 right, 2 left).
// A step straight back the way the last one came would make a ledge of a dead end: not taken.
// Costs are kept as A* priorities (cost + rows left at the cheapest), so the search stops early.
int RouteMap::Descend(const volcano& w, int row, int shaft) {
  return Descend(w, w.player->cellX, w.player->cellY, row, shaft);
}

int RouteMap::Descend(const volcano& w, int x0, int y0, int row, int shaft) {
  constexpr int kStates = 4 * 3;
  const RouteCosts& k = costs_;
  if (y0 >= row) return 0;
  const int top = std::max(0, y0 - 12), bottom = std::min(kH - 1, row);
  auto node = [top](int x, int y, int s, int d) { return (((y - top) * kW) + x) * kStates + s * 3 + d; };
  auto guess = [&](int y) { return (row - y) * (k.fall + k.climbBack); };
  Reset(kW * (bottom - top + 1) * kStates, kStates, top);
  NoteCreatures(w);
  auto push = [&](int n, int y, int c, int from) {
    guessAt_[static_cast<size_t>(n)] = guess(y);
    Push(n, c + guess(y), from);
  };
  push(node(x0, y0, std::clamp(shaft, 0, 3), 0), y0, 0, -1);
  int n = 0, pri = 0;
  while (Pop(n, pri)) {
    const int state = n % kStates, cell = n / kStates, x = cell % kW, y = cell / kW + top;
    const int s = state / 3, d = state % 3;
    const int cost = pri - guess(y);
    if (y >= row) {
      Found(n, cost);
      return cost;
    }
    const bool supported = Blocking(w, x, y + 1);
    // Down: dug, or fallen into. A row of shaft deeper than a jump costs a ledge to dig on the
    // way back. (Natural hollows beside are not counted as ledges: many lead nowhere.)
    if (y + 1 <= bottom) {
      const int enter = EnterCost(w, k, x, y + 1);
      const int ns = std::min(s + 1, 3);
      if (enter < kNoRoute) {
        const int back = ns <= 2 ? k.climbBack : k.climbShaft;
        const int c = Add(Add(cost, enter + k.fall + back), Danger(w, k, creatures_, x, y + 1));
        if (c < kNoRoute) push(node(x, y + 1, ns, 0), y + 1, c, n);
      }
    }
    if (!supported) continue;  // falling: no step aside
    for (int dx : {-1, 1}) {
      const int side = dx > 0 ? 1 : 2;
      if (d != 0 && d != side) continue;  // straight back
      const int nx = x + dx;
      const int enter = EnterCost(w, k, nx, y);
      // There and back again: the way up retraces the staircase.
      const int c = Add(Add(cost, Add(enter, 2 * k.walk)), enter < kNoRoute ? Danger(w, k, creatures_, nx, y) : 0);
      // The cell left behind is the ledge of the rows below, if it can be climbed out of.
      if (c < kNoRoute) push(node(nx, y, s <= 2 ? 0 : 3, side), y, c, n);
      // Up onto a ledge beside, to go round what lies below (lava, rock).
      for (int h = 1; h <= 2 && y - h >= top; ++h) {
        if (Blocking(w, x, y - h)) break;
        if (!route::Standable(w, nx, y - h)) continue;
        const int up = Add(cost, Add(2 * (h == 1 ? k.jumpOne : k.jumpTwo), Danger(w, k, creatures_, nx, y - h)));
        if (up < kNoRoute) push(node(nx, y - h, 0, 0), y - h, up, n);
      }
    }
  }
  return kNoRoute;
}

int RouteMap::Climb(const volcano& w) { return Climb(w, w.player->cellX, w.player->cellY); }
int RouteMap::Climb(const volcano& w, int x, int y) { return Search(w, x, y, -1, 0); }
int RouteMap::Reach(const volcano& w, int tx, int ty) {
  return Search(w, w.player->cellX, w.player->cellY, tx, ty);
}

// States (x, y, d): d is the side of a dig-step that just dug the cell above where it began
// (0 none, 1 right, 2 left). That cell was the floor of the ledge back the other way, so the
// next step may not turn straight back onto it.
int RouteMap::Search(const volcano& w, int x0, int y0, int tx, int ty) {
  constexpr int kStates = 3;
  const RouteCosts& k = costs_;
  const bool exit = tx < 0;
  const bool jet = Owns(w, 20);
  const int goalRow = exit ? kExitRow : ty;
  auto guess = [&](int y) { return std::max(0, y - goalRow) * (k.jumpTwo / 2); };
  Reset(kW * kH * kStates, kStates, 0);
  NoteCreatures(w);
  firstRise_ = 3;
  // A miner in the air is counted from where he would land.
  int start = 0;
  while (y0 + 1 < kH && !Blocking(w, x0, y0 + 1) && start < 40 * k.fall && !(x0 == tx && y0 == ty)) {
    ++y0;
    start += k.fall;
  }
  auto node = [](int x, int y, int d) { return (y * kW + x) * kStates + d; };
  guessAt_[static_cast<size_t>(node(x0, y0, 0))] = guess(y0);
  Push(node(x0, y0, 0), start + guess(y0), -1);
  int n = 0, pri = 0;
  while (Pop(n, pri)) {
    const int d = n % kStates, x = n / kStates % kW, y = n / kStates / kW;
    const int cost = pri - guess(y);
    if (exit ? (x == kExitColumn && y <= kExitRow) : (x == tx && y == ty)) {
      Found(n, cost);
      firstRise_ = RouteFirstRise();
      return cost + (exit && y == kExitRow ? k.digLoose : 0);
    }
    auto reach = [&](int nx, int ny, int nd, int c) {
      if (c >= kNoRoute) return;
      guessAt_[static_cast<size_t>(node(nx, ny, nd))] = guess(ny);
      Push(node(nx, ny, nd), c + guess(ny), n);
    };
    // Whether the way to this node has opened cell (fx, fy): passed through it, or dug or
    // jumped through it on a step up. Such a cell is no floor for a ledge any more, whatever
    // the grid still says.
    auto opened = [&](int fx, int fy) {
      int cur = n;
      for (int steps = 0; cur >= 0 && steps < kPathMemory; ++steps) {
        const int cx = cur / kStates % kW, cy = cur / kStates / kW;
        if (cx == fx && cy == fy) return true;
        const int prev = from_[static_cast<size_t>(cur)];
        if (prev < 0) break;
        const int px = prev / kStates % kW, py = prev / kStates / kW;
        if (cy < py && fx == px && fy >= cy && fy < py) return true;
        cur = prev;
      }
      return false;
    };
    // Falls from (nx, ny) to the ground, the target row stopping it.
    auto land = [&](int nx, int ny, int c) {
      while (c < kNoRoute && ny + 1 < kH && !Blocking(w, nx, ny + 1) && !(nx == tx && ny == ty)) {
        ++ny;
        c = Add(c, Add(k.fall, Danger(w, k, creatures_, nx, ny)));
      }
      reach(nx, ny, 0, c);
    };
    // Dig down (away from the exit it only serves targets below).
    if (!exit) {
      const int enter = Blocking(w, x, y + 1) ? EnterCost(w, k, x, y + 1) : kNoRoute;
      if (enter < kNoRoute) land(x, y + 1, Add(cost, Add(enter + k.fall, Danger(w, k, creatures_, x, y + 1))));
    }
    // With the jetpack: up through open cells, straight or slanting, without landing.
    if (jet && !Blocking(w, x, y - 1)) {
      reach(x, y - 1, 0, Add(cost, Add(k.jetRow, Danger(w, k, creatures_, x, y - 1))));
      for (int dx : {-1, 1})
        if (!Blocking(w, x + dx, y - 1) && !Blocking(w, x + dx, y))
          reach(x + dx, y - 1, 0, Add(cost, Add(k.jetRow + k.walk / 2, Danger(w, k, creatures_, x + dx, y - 1))));
    }
    for (int dx : {-1, 1}) {
      const int nx = x + dx;
      const bool back = d == (dx > 0 ? 2 : 1);  // straight back onto the dug floor
      // Walk (digging the cell beside when it is earth), then fall to the ground.
      const int enter = EnterCost(w, k, nx, y);
      if (enter < kNoRoute) land(nx, y, Add(cost, Add(enter, Add(k.walk, Danger(w, k, creatures_, nx, y)))));
      // Jump one or two rows up onto the ledge beside.
      for (int h = 1; h <= 2; ++h) {
        if (Blocking(w, x, y - h)) break;
        if (!route::Standable(w, nx, y - h) || (h == 1 && back) || opened(nx, y - h + 1)) continue;
        reach(nx, y - h, 0, Add(cost, Add(h == 1 ? k.jumpOne : k.jumpTwo, Danger(w, k, creatures_, nx, y - h))));
      }
      // Dig the cell up beside (and the one above first, when it is earth), then jump there.
      const int above = Blocking(w, x, y - 1) ? EnterCost(w, k, x, y - 1) : 0;
      const int side = EnterCost(w, k, nx, y - 1);
      if (!back && above < kNoRoute && side > 0 && side < kNoRoute && Blocking(w, nx, y) && !opened(nx, y)) {
        const int up = above > 0 ? k.digUp + above : 0;
        reach(nx, y - 1, above > 0 ? (dx > 0 ? 1 : 2) : 0,
              Add(cost, Add(up + side + k.jumpOne, Danger(w, k, creatures_, nx, y - 1))));
      }
    }
  }
  return kNoRoute;
}
