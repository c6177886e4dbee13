#include "tools/sim/reach_search.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <queue>
#include <sstream>
#include <unordered_set>
#include <utility>

#include "tools/sim/bots.h"
#include "tools/sim/plan_route.h"
#include "world/player.h"
#include "world/snapshot.h"
#include "world/tick.h"
#include "world/volcano.h"

namespace {

constexpr int kWet = 160;          // lava in a cell (all 16 sub-cells) that the way keeps clear of
constexpr int kFar = 1 << 20;      // the estimate where there is no way
constexpr int kMoveTickLimit = 600;  // a step still under way after this long is dropped
constexpr int kRows = 48;          // rows above and below the miner the estimate looks at

// The candidate steps, each a few script steps: the moves that go somewhere, a bomb (dropped
// and run from), single dig hits (a crack that caves in a moment later, to drain a pocket or
// close a way behind), and waits (for lava let out to settle).
std::vector<std::vector<ScriptStep>> Candidates() {
  auto move = [](MoveKind kind, int dir) {
    ScriptStep s;
    s.kind = ScriptStep::Kind::kMove;
    s.move = Move{kind, dir};
    s.count = 1;
    return std::vector<ScriptStep>{s};
  };
  auto idle = [](long long ticks) {
    ScriptStep s;
    s.kind = ScriptStep::Kind::kIdle;
    s.count = ticks;
    return s;
  };
  std::vector<std::vector<ScriptStep>> out;
  for (int dir : {-1, 1})
    for (MoveKind kind : {MoveKind::kWalk, MoveKind::kDigSide, MoveKind::kClimb, MoveKind::kJump, MoveKind::kDigUp})
      out.push_back(move(kind, dir));
  out.push_back(move(MoveKind::kDigUp, 0));
  out.push_back(move(MoveKind::kDigDown, 0));
  out.push_back(move(MoveKind::kJump, 0));
  out.push_back(move(MoveKind::kBomb, 0));
  const uint32_t dig = botkey::kDig;
  for (uint32_t dir : {botkey::kLeft, botkey::kRight, botkey::kUp, botkey::kUp | botkey::kLeft,
                       botkey::kUp | botkey::kRight, botkey::kDown}) {
    ScriptStep hit;
    hit.kind = ScriptStep::Kind::kKeys;
    hit.mask = dig | dir;
    hit.count = 1;
    out.push_back({hit, idle(24)});
  }
  out.push_back({idle(60)});
  out.push_back({idle(200)});
  return out;
}

struct Node {
  std::shared_ptr<const WorldSnapshot> state;
  std::vector<int> steps;  // indexes into the candidates
  int estimate = 0;        // ReachEstimate from where the steps leave the miner
  long long score = 0;
};

class Search {
 public:
  Search(const volcano& live, const ReachSettings& s) : s_(s), candidates_(Candidates()) {
    keys_.layout = live.keyLayout;
  }

  bool Run(const volcano& live, std::vector<ScriptStep>& out) {
    std::vector<Node> beam{{std::make_shared<const WorldSnapshot>(live), {}, 0, 0}};
    scratch_ = beam[0].state->Restore(keys_);
    const int strength0 = live.strength;
    const long long tick0 = live.ticks;
    std::unordered_set<uint64_t> seen;
    for (int depth = 0; depth < s_.depth && !beam.empty(); ++depth) {
      std::vector<Node> next;
      for (const Node& node : beam) {
        for (int c = 0; c < static_cast<int>(candidates_.size()); ++c) {
          node.state->RestoreInto(*scratch_, keys_);
          if (!Play(candidates_[static_cast<size_t>(c)]) || !seen.insert(Shape(*scratch_)).second) continue;
          const player& p = *scratch_->player;
          Node child{std::make_shared<const WorldSnapshot>(*scratch_), node.steps,
                     ReachEstimate(*scratch_, s_, p.cellX, p.cellY), 0};
          child.steps.push_back(c);
          child.score = Score(*scratch_, child.estimate, strength0, tick0);
          const bool arrived = s_.Holds(p.cellX, p.cellY) ||
                               (s_.item >= 0 && scratch_->items[static_cast<size_t>(s_.item)] != 0);
          if (!LivesThrough(arrived ? 4 * s_.look : s_.look)) continue;
          if (arrived) {
            Write(child, out);
            return true;
          }
          next.push_back(std::move(child));
        }
      }
      std::stable_sort(next.begin(), next.end(), [](const Node& a, const Node& b) { return a.score < b.score; });
      if (static_cast<int>(next.size()) > s_.beam) next.resize(static_cast<size_t>(s_.beam));
      if (!next.empty()) {
        best_ = next.front();
        Report(depth + 1, static_cast<int>(next.size()));
      }
      beam = std::move(next);
    }
    Write(best_, out);
    return false;
  }

 private:
  // Plays one candidate on the scratch world; false when the miner dies in it, it takes too
  // long, or it does nothing at all.
  bool Play(const std::vector<ScriptStep>& steps) {
    MoveScript script(steps);
    const long long start = scratch_->ticks;
    while (true) {
      keys_.Hold(script.Keys(*scratch_));
      if (script.Done()) break;
      TickWorld(*scratch_);
      TickTerrain(*scratch_);
      if (scratch_->player->endCause != 0 || scratch_->ticks - start > kMoveTickLimit) return false;
    }
    return scratch_->ticks > start;
  }

  // Lower is better: the way still to go first, then the strength spent (below 0 the
  // iceruption may start at any tick), then the time taken.
  static long long Score(const volcano& w, int estimate, int strength0, long long tick0) {
    return 100LL * estimate + 2LL * (strength0 - w.strength) + (w.ticks - tick0) / 20;
  }

  bool LivesThrough(int ticks) {
    keys_.Hold(0);
    for (int t = 0; t < ticks; ++t) {
      TickWorld(*scratch_);
      TickTerrain(*scratch_);
      if (scratch_->player->endCause != 0) return false;
    }
    return true;
  }

  // Where the miner stands and which cells round him are dug or cracked: two sequences that
  // leave these alike are taken for one.
  uint64_t Shape(const volcano& w) const {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    const player& p = *w.player;
    mix(static_cast<uint64_t>(p.cellX));
    mix(static_cast<uint64_t>(p.cellY));
    for (int y = p.cellY - 10; y <= p.cellY + 6; ++y)
      for (int x = 0; x < geo::kCellsX; ++x) {
        const dirt& c = w.Cell(x, y);
        mix(static_cast<uint64_t>(c.solid * 2 + c.unstable));
      }
    return h;
  }

  // A line on stderr after each step of the search, since a deep one takes minutes: where the
  // best sequence so far leaves the miner.
  void Report(int depth, int kept) const {
    const volcano& w = best_.state->World();
    std::fprintf(stderr, "reach: depth %d, %d kept, best at %d,%d (estimate %d, strength %d)\n", depth, kept,
                 w.player->cellX, w.player->cellY, best_.estimate, w.strength);
  }

  void Write(const Node& node, std::vector<ScriptStep>& out) const {
    out.clear();
    for (int c : node.steps)
      for (const ScriptStep& step : candidates_[static_cast<size_t>(c)]) out.push_back(step);
  }

  const ReachSettings& s_;
  std::vector<std::vector<ScriptStep>> candidates_;
  BotKeyboard keys_;
  std::unique_ptr<volcano> scratch_;
  Node best_;
};

// "X0:X1:Y0:Y1" into the box to avoid.
bool ParseAvoid(const std::string& text, ReachSettings& out) {
  int v[4] = {};
  char tail = 0;
  if (std::sscanf(text.c_str(), "%d:%d:%d:%d%c", &v[0], &v[1], &v[2], &v[3], &tail) != 4) return false;
  if (v[0] > v[1] || v[2] > v[3]) return false;
  out.avoidX0 = v[0], out.avoidX1 = v[1], out.avoidY0 = v[2], out.avoidY1 = v[3];
  return true;
}

}  // namespace

bool ParseReach(const std::string& arg, ReachSettings& out, std::string& error) {
  std::stringstream words(arg);
  std::string word;
  std::vector<int> corners;
  std::map<std::string, int*> options = {
      {"beam", &out.beam}, {"depth", &out.depth}, {"look", &out.look}, {"item", &out.item}};
  while (std::getline(words, word, ',')) {
    const size_t eq = word.find('=');
    const std::string key = eq == std::string::npos ? "" : word.substr(0, eq);
    const std::string value = eq == std::string::npos ? word : word.substr(eq + 1);
    if (key == "avoid") {
      if (!ParseAvoid(value, out)) {
        error = "reach avoid is X0:X1:Y0:Y1, not '" + value + "'";
        return false;
      }
      continue;
    }
    char* end = nullptr;
    const long v = std::strtol(value.c_str(), &end, 10);
    if (value.empty() || *end != '\0' || v < 0 || v > 100000) {
      error = "reach wants numbers, not '" + word + "'";
      return false;
    }
    if (key.empty()) {
      corners.push_back(static_cast<int>(v));
    } else if (auto it = options.find(key); it != options.end()) {
      *it->second = static_cast<int>(v);
    } else {
      error = "unknown reach option '" + key + "'";
      return false;
    }
  }
  if (corners.size() != 4 || corners[0] > corners[1] || corners[2] > corners[3] || out.beam < 1 ||
      out.depth < 1 || out.item > 31) {
    error = "reach is X0,X1,Y0,Y1 (a box of cells), beam and depth of 1 or more, an item 0 to 31";
    return false;
  }
  out.x0 = corners[0], out.x1 = corners[1], out.y0 = corners[2], out.y1 = corners[3];
  return true;
}

bool SearchReach(const volcano& live, const ReachSettings& s, std::vector<ScriptStep>& steps) {
  const WorldSnapshot root(live);
  Search search(live, s);
  const bool found = search.Run(live, steps);
  root.RestoreGlobals();  // the generator and the replay buffer as the live run left them
  return found;
}

int ReachEstimate(const volcano& w, const ReachSettings& s, int px, int py) {
  const int top = std::max(py - kRows, 0), bottom = std::min(py + kRows, geo::kCellsY - 1);
  const int rows = bottom - top + 1;
  auto wet = [&w](int x, int y) { return route::LavaAround(w, x, y) >= kWet; };
  // What entering cell (x, y) costs; -1 for closed.
  auto cost = [&](int x, int y) {
    if (x < 1 || x > geo::kCellsX - 2 || y < top || y > bottom || s.Avoids(x, y)) return -1;
    // The box stays open even in lava: it may mark where an item lies in a lake.
    if (wet(x, y) && !s.Holds(x, y)) return -1;
    const dirt& c = w.Cell(x, y);
    if (c.solid == 0) return 1;
    int k = c.rock != 0 ? 12 : 3;
    for (auto [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}})
      if (wet(x + dx, y + dy)) k += 30;
    return k;
  };
  std::vector<int> dist(static_cast<size_t>(geo::kCellsX * rows), kFar);
  auto at = [&](int x, int y) -> int& { return dist[static_cast<size_t>((y - top) * geo::kCellsX + x)]; };
  using Entry = std::pair<int, std::pair<int, int>>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;
  for (int y = std::max(s.y0, top); y <= std::min(s.y1, bottom); ++y)
    for (int x = std::max(s.x0, 0); x <= std::min(s.x1, geo::kCellsX - 1); ++x)
      if (cost(x, y) >= 0) {
        at(x, y) = 0;
        queue.push({0, {x, y}});
      }
  // From the box outwards. The miner walks the other way, so stepping out from (x, y) to a
  // neighbour adds what (x, y) costs him to enter.
  while (!queue.empty()) {
    const auto [d, cell] = queue.top();
    queue.pop();
    const auto [x, y] = cell;
    if (d > at(x, y)) continue;
    for (auto [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
      const int nx = x + dx, ny = y + dy;
      if (cost(nx, ny) < 0) continue;
      const int nd = d + cost(x, y);
      if (nd < at(nx, ny)) {
        at(nx, ny) = nd;
        queue.push({nd, {nx, ny}});
      }
    }
  }
  return px >= 0 && px < geo::kCellsX ? std::min(at(px, py), kFar) : kFar;
}
