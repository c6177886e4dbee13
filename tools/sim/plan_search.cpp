#include "tools/sim/plan_search.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "tools/sim/bots.h"
#include "world/items.h"
#include "world/objects.h"
#include "world/snapshot.h"
#include "world/tick.h"
#include "world/volcano.h"

namespace {

constexpr int kFuse = 249;            // a lit bomb's age at its blast
constexpr int kDetonatedFuse = 8;
constexpr int kBombReach = 4;         // bombs farther than this do not hold up the wait
constexpr int kLavaWatch = 48;       // lava near the miner worth a longer look
constexpr int kStuck = 60000;         // ticks reckoned for a goal without a route
constexpr int64_t kEscapedValue = planvalue::kEscaped;
constexpr int64_t kDeadValue = planvalue::kDead;
constexpr int64_t kMilli = planvalue::kMilli;

int OwnedItems(const volcano& w) {
  int n = 0;
  for (int i = 0; i <= 20; ++i) n += w.items[static_cast<size_t>(i)] != 0;
  return n;
}

// The lava within two cells of the miner, the nearer the more.
int LavaNear(const volcano& w) {
  const player& p = *w.player;
  int sum = 0;
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx) {
      const int x = p.cellX + dx, y = p.cellY + dy;
      if (x < 0 || x >= geo::kCellsX || y < 0 || y >= geo::kCellsY) continue;
      sum += route::LavaAround(w, x, y) * (3 - std::max(std::abs(dx), std::abs(dy)));
    }
  return sum;
}

// Ticks to wait after a sequence so that a bomb near the miner has gone off.
int TailTicks(const volcano& w, const PlanSettings& s) {
  const player& p = *w.player;
  int ticks = s.tail;
  for (int slot = 0, end = ObjectScanEnd(w); slot < end; ++slot) {
    const obj* o = w.Object(slot);
    if (!o || std::abs(o->cellX - p.cellX) > kBombReach || std::abs(o->cellY - p.cellY) > kBombReach) continue;
    if (o->kind == objkind::kLitBomb) ticks = std::max(ticks, kFuse - o->age + 4);
    if (o->kind == objkind::kDetonatedBomb) ticks = std::max(ticks, kDetonatedFuse - o->age + 4);
  }
  // Lava near the miner runs on after the moves: watch it long enough to see where to.
  // (The challenge, timed, does not stop to look.)
  if (s.goal == PlanGoal::kEscape && LavaNear(w) > kLavaWatch) ticks = std::max(ticks, s.lavaTail);
  return std::min(ticks, s.maxTail);
}

// Ticks of danger from the creatures that could walk (or fall) to the miner within a few
// cells: the nearer by their way, the more. A creature behind earth is no danger.
int CreatureThreat(const volcano& w, int weight) {
  constexpr int kSteps = 5, kAwake = 50;
  const player& p = *w.player;
  int threat = 0;
  for (int slot = 0, end = ObjectScanEnd(w); slot < end; ++slot) {
    const obj* o = w.Object(slot);
    if (!o || o->age < kAwake ||
        (o->kind != objkind::kEnemy && o->kind != objkind::kRedEnemy && o->kind != objkind::kCustomEnemy))
      continue;
    if (std::max(std::abs(o->cellX - p.cellX), std::abs(o->cellY - p.cellY)) > kSteps) continue;
    // Breadth first over open cells: sideways and down, and up one row for the red ones,
    // which jump at the miner.
    int steps = -1;
    uint8_t seen[2 * kSteps + 1][2 * kSteps + 1] = {};
    auto mark = [&](int x, int y) -> bool {
      const int i = x - o->cellX + kSteps, j = y - o->cellY + kSteps;
      if (i < 0 || j < 0 || i > 2 * kSteps || j > 2 * kSteps || seen[i][j] || route::Blocking(w, x, y)) return false;
      seen[i][j] = 1;
      return true;
    };
    mark(o->cellX, o->cellY);
    std::vector<std::pair<int, int>> now = {{o->cellX, o->cellY}}, next;
    for (int step = 0; step <= kSteps && steps < 0 && !now.empty(); ++step) {
      next.clear();
      for (auto [x, y] : now) {
        if (x == p.cellX && y == p.cellY) {
          steps = step;
          break;
        }
        for (auto [dx, dy] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
          if (dy < 0 && o->kind == objkind::kEnemy) continue;
          if (mark(x + dx, y + dy)) next.emplace_back(x + dx, y + dy);
        }
      }
      std::swap(now, next);
    }
    if (steps >= 0) threat += (kSteps + 1 - steps) * weight;
  }
  return threat;
}

// Where the object lies whose blast gives the artifact of item n: the chest (15), the creature
// of the cave (17); false when there is none.
bool FindHolder(const volcano& w, int n, int& x, int& y) {
  const int32_t kind = n == 15 ? objkind::kChest : n == 17 ? objkind::kCreature : -1;
  for (int slot = 0, end = ObjectScanEnd(w); kind >= 0 && slot < end; ++slot) {
    const obj* o = w.Object(slot);
    if (o && o->kind == kind) {
      x = o->cellX, y = o->cellY;
      return true;
    }
  }
  return false;
}

// Where the artifact of item n lies: its object, or the cell it waits in; false when nowhere.
bool FindArtifact(const volcano& w, int n, int& x, int& y) {
  for (int slot = 0, end = ObjectScanEnd(w); slot < end; ++slot) {
    const obj* o = w.Object(slot);
    if (o && o->kind == objkind::kArtifact && o->param == n) {
      x = o->cellX, y = o->cellY;
      return true;
    }
  }
  for (int cy = 0; cy < geo::kCellsY; ++cy)
    for (int cx = 0; cx < geo::kCellsX; ++cx) {
      const dirt& c = w.Cell(cx, cy);
      if (c.item == cellitem::kArtifact && c.itemParam == n) {
        x = cx, y = cy;
        return true;
      }
    }
  return false;
}

// For the leaf trace: the cells round the miner, a row a line (R rock, # earth, u cracked
// earth, L lava, . open, @ the miner).
void TraceCellsAround(const volcano& w) {
  const player& p = *w.player;
  for (int y = p.cellY - 3; y <= p.cellY + 2; ++y) {
    std::fprintf(stderr, "    |");
    for (int x = p.cellX - 3; x <= p.cellX + 3; ++x) {
      char c = '?';
      if (x >= 0 && x < geo::kCellsX && y >= 0 && y < geo::kCellsY) {
        const dirt& cell = w.Cell(x, y);
        c = cell.rock ? 'R' : cell.solid ? (cell.unstable ? 'u' : '#') : route::LavaIn(w, x, y) > 0 ? 'L' : '.';
        if (x == p.cellX && y == p.cellY) c = '@';
      }
      std::fputc(c, stderr);
    }
    std::fprintf(stderr, "|\n");
  }
}

struct Root {
  int32_t score = 0;
  int items = 0;
  int crushedOre = 0;
};

struct Node {
  std::unique_ptr<WorldSnapshot> state;  // after the moves
  Move first;
  int elapsed = 0;
  int64_t value = 0;
  int64_t firstValue = 0;  // the value after the first move alone
};

// Of two sequences that end alike, the one that gets on first is better: a share of the
// first move's own value decides, so that the miner never puts off what pays.
int64_t SequenceValue(int64_t end, int64_t first) { return end + first / 4; }

}  // namespace

struct Planner::Impl {
  BotKeyboard keys;
  std::unique_ptr<volcano> scratch;
  RouteMap routes;

  void Tick(uint32_t k) {
    keys.Hold(k);
    TickWorld(*scratch);
    TickTerrain(*scratch);
  }
};

Planner::Planner(const PlanSettings& settings) : impl_(new Impl), settings_(settings) {
  RouteCosts costs;
  costs.climbShaft = settings.climbShaft;
  impl_->routes = RouteMap(costs);
}
Planner::~Planner() { delete impl_; }

Move Planner::Choose(const volcano& live, const std::vector<Move>& banned) {
  const auto started = std::chrono::steady_clock::now();
  Impl& m = *impl_;
  const PlanSettings& s = settings_;
  m.keys.layout = live.keyLayout;
  const WorldSnapshot root(live);
  if (!m.scratch) m.scratch = root.Restore(m.keys);
  const Root start{live.score, OwnedItems(live), live.fallingOreCount};
  const bool crushing = s.crushWeight > 0 && live.items[0] == 0;
  const bool turnedAtRoot = live.erupting != 0 || live.maxDepth >= s.goalRow;

  // What the run asks of the miner from a place he must visit first: the way up to the exit
  // from there, and before that down to the goal row and back if he has not turned yet.
  auto restFrom = [&](int x, int y) {
    const int up = m.routes.Climb(live, x, y);
    if (turnedAtRoot) return up;
    return std::min(up + m.routes.Descend(live, x, y, s.goalRow, m.routes.FirstRise()), kNoRoute);
  };

  // The item to fetch now, and what the run asks of the miner from where it lies.
  // An artifact still held by what a blast must break (the chest, the cave's creature) makes
  // that the target, and breaking it is worth half an item.
  int target = -1, targetRest = 0;
  bool holderTarget = false;
  bool targetInRock = false;  // its artifact waits in a rock cell: only a bomb opens that
  for (int n : s.items) {
    int x = 0, y = 0;
    if (n < 0 || n > 31 || live.items[static_cast<size_t>(n)] != 0) continue;
    if (!FindArtifact(live, n, x, y)) {
      if (!FindHolder(live, n, x, y)) continue;
      holderTarget = true;
    }
    target = n;
    targetInRock = !holderTarget && live.Cell(x, y).rock != 0;
    targetRest = restFrom(x, y);
    break;
  }
  // With no item to fetch, a gift ore to crush is the target (until the second is crushed).
  CellPos crushSpot{};
  const bool crushTarget = crushing && target < 0 && live.fallingOreCount < 2 &&
                           FindCrushSpot(live, s.crushRow, s.crushTo > 0 ? s.crushTo : s.goalRow - 1, crushSpot);
  const int crushRest = crushTarget ? restFrom(crushSpot.x, crushSpot.y) : 0;
  std::optional<ChallengeAim> challenge;
  if (s.goal == PlanGoal::kChallenge) challenge.emplace(live, s.challenge);
  // The value of the scratch world after `elapsed` ticks of moves (and `waited` more).
  auto evaluate = [&](int elapsed, int waited) -> int64_t {
    const volcano& w = *m.scratch;
    if (challenge) return challenge->Value(w, elapsed, waited, s.hurry, CreatureThreat(w, s.enemyWeight));
    const int cause = w.player->endCause;
    const bool turned = w.erupting != 0 || w.maxDepth >= s.goalRow;
    // Out before the goal row is as bad as dead: the run is over either way.
    if (cause == endcause::kEscaped && turned) return kEscapedValue - elapsed * kMilli + w.score;
    if (cause != 0) return kDeadValue + (elapsed + waited) * kMilli;
    // Going down: the way to the goal row and back up to here, then up from here to the exit.
    // With an item to fetch first: the way to it, then all that from there.
    int remaining = 0, tx = 0, ty = 0;
    int64_t broken = 0;
    if (hasDetour_) {
      remaining = std::min(m.routes.Reach(w, detour_.x, detour_.y), kNoRoute);
    } else if (holderTarget && w.items[static_cast<size_t>(target)] == 0 && FindHolder(w, target, tx, ty)) {
      remaining = std::min(m.routes.Reach(w, tx, ty) + targetRest, kNoRoute);
    } else if (target >= 0 && w.items[static_cast<size_t>(target)] == 0 && FindArtifact(w, target, tx, ty)) {
      remaining = std::min(m.routes.Reach(w, tx, ty) + targetRest, kNoRoute);
      // What was broken open on the way to it counts: the holder, or the rock round it (a
      // blast costs about the time the route estimates reckon for it, so without a share of
      // the item the miner would stand beside it for ever).
      if (holderTarget) broken = s.itemWeight / 2;
      if (targetInRock && w.Cell(tx, ty).rock == 0) broken = s.itemWeight / 4;
    } else if (crushTarget && w.fallingOreCount == start.crushedOre) {
      remaining = std::min(m.routes.Reach(w, crushSpot.x, crushSpot.y) + crushRest, kNoRoute);
    } else {
      remaining = m.routes.Climb(w);
      if (!turned)
        remaining = std::min(remaining + m.routes.Descend(w, s.goalRow, m.routes.FirstRise()), kNoRoute);
    }
    // No way to the goal from here (lava across it, say): the way out at least, so the miner
    // backs off and tries elsewhere; with none either, away from the lava near him.
    if (remaining >= kNoRoute) remaining = kStuck + m.routes.Climb(w);
    if (remaining >= kNoRoute) remaining = 2 * kStuck + LavaNear(w);
    remaining += CreatureThreat(w, s.enemyWeight);
    return -static_cast<int64_t>(elapsed) * s.hurry - static_cast<int64_t>(remaining) * kMilli +
           static_cast<int64_t>(w.score - start.score) * s.scoreWeight +
           static_cast<int64_t>(OwnedItems(w) - start.items) * s.itemWeight + broken +
           (crushing ? static_cast<int64_t>(w.fallingOreCount - start.crushedOre) * s.crushWeight : 0);
  };
  auto wait = [&]() {
    // In flight on the jetpack the next move keeps him up: a wait would only drop him.
    if (m.scratch->items[20] != 0 && m.scratch->player->airborne != 0) return 0;
    const int ticks = TailTicks(*m.scratch, s);
    int waited = 0;
    while (waited < ticks && m.scratch->player->endCause == 0) {
      m.Tick(0);
      ++waited;
    }
    stats_.ticks += waited;
    return waited;
  };

  Move best{MoveKind::kWait, 0};
  int64_t bestValue = kDeadValue - 1;
  std::vector<Node> frontier;
  frontier.push_back(Node{nullptr, Move{}, 0, 0, 0});
  for (int d = 1; d <= s.depth && !frontier.empty(); ++d) {
    std::vector<Node> next;
    for (const Node& parent : frontier) {
      const WorldSnapshot& from = parent.state ? *parent.state : root;
      from.RestoreInto(*m.scratch, m.keys);
      std::vector<Move> moves = CandidateMoves(*m.scratch, crushing ? s.crushRow : kNoOreCrushing);
      if (d == 1) {
        std::vector<Move> allowed;
        for (const Move& mv : moves)
          if (std::find(banned.begin(), banned.end(), mv) == banned.end()) allowed.push_back(mv);
        if (!allowed.empty()) moves = std::move(allowed);
      }
      if (s.traceLeaves) {
        const player& p = *m.scratch->player;
        std::fprintf(stderr, "  from %d,%d sub %d,%d air %d action %d:", p.cellX, p.cellY, p.subX, p.subY,
                     p.airborne, p.actionActive);
        for (const Move& mv : moves) std::fprintf(stderr, " %s", MoveName(mv).c_str());
        std::fprintf(stderr, "\n");
      }
      for (size_t i = 0; i < moves.size(); ++i) {
        if (i > 0) from.RestoreInto(*m.scratch, m.keys);
        ++stats_.restores;
        MoveRunner runner(moves[i], *m.scratch);
        int elapsed = parent.elapsed;
        uint32_t k = 0;
        while (runner.Next(*m.scratch, k)) {
          m.Tick(k);
          ++elapsed;
          if (m.scratch->player->endCause != 0) break;
        }
        stats_.ticks += elapsed - parent.elapsed;
        const Move first = d == 1 ? moves[i] : parent.first;
        const bool ended = m.scratch->player->endCause != 0;
        if (ended || d == s.depth) {
          const int waited = ended ? 0 : wait();
          const int64_t end = evaluate(elapsed, waited);
          int64_t value = SequenceValue(end, d == 1 ? end : parent.firstValue);
          // Waiting first must be worth it: otherwise "wait, then act" ties with "act" for ever.
          if (first.kind == MoveKind::kWait) value -= static_cast<int64_t>(s.waitCost) * kMilli;
          if (s.traceLeaves) {
            const player& p = *m.scratch->player;
            const int climb = m.routes.Climb(*m.scratch);
            const std::string up = m.routes.LastRoute(5);
            const int down = m.routes.Descend(*m.scratch, s.goalRow, m.routes.FirstRise());
            TraceCellsAround(*m.scratch);
            std::fprintf(stderr, "  leaf %s%s%s -> %d,%d end %d elapsed %d waited %d value %lld\n"
                         "    climb %d:%s\n    down %d:%s\n",
                         MoveName(first).c_str(), d > 1 ? " " : "", d > 1 ? MoveName(moves[i]).c_str() : "",
                         p.cellX, p.cellY, p.endCause, elapsed, waited, static_cast<long long>(value), climb,
                         up.c_str(), down, m.routes.LastRoute(8).c_str());
          }
          if (value > bestValue) {
            bestValue = value;
            best = first;
          }
          continue;
        }
        const int64_t value = evaluate(elapsed, 0);
        if (static_cast<int>(next.size()) >= s.beam && value <= next.back().value) continue;
        Node child{std::make_unique<WorldSnapshot>(*m.scratch), first, elapsed, value,
                   d == 1 ? value : parent.firstValue};
        auto at = std::upper_bound(next.begin(), next.end(), value,
                                   [](int64_t v, const Node& n) { return v > n.value; });
        next.insert(at, std::move(child));
        if (static_cast<int>(next.size()) > s.beam) next.pop_back();
      }
    }
    frontier = std::move(next);
  }
  root.RestoreGlobals();
  lastValue_ = bestValue;
  ++stats_.decisions;
  stats_.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  return best;
}
