// "plan": the planning player. It chooses every move by playing candidate moves ahead on
// snapshots of the world and scoring the outcomes (tools/sim/plan_search.h), then plays the
// chosen move through the keyboard like any bot, so what it records is an ordinary replay.
//
//   --bot plan                      down to the iceruption and out through the exit
//   --bot plan:escape,beam=8,depth=3,tail=32
//   --bot plan:items=1+11           fetching the explosive charge and the sacred icon on the way
//   --bot plan:items=1+18           the charge, then the boots it brings (up by the crater's edge)
//   --bot plan:challenge,leave=12   the challenge's goals, then out from goal 12 on
//
// Options: beam (sequences kept per depth), depth (moves per sequence), tail (ticks waited
// after each), lava-tail, climb-shaft, hurry, wait-cost, goal-row, score-weight, item-weight,
// enemy-weight, crush (the value of a gift ore crushed towards the watch; 0, the default, leaves
// the ore crushing untried) with crush-row and crush-to (the rows of the ores sought), leave
// (the goal index from which a challenge run heads for the exit), unban
// (1: a move banned for going round in circles is tried again when all others are deadly;
// off by default, since it changes the recorded demos). A progress line goes to stderr every
// 1,000 ticks (with trace=1, every move).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "tools/sim/bots.h"
#include "tools/sim/plan_moves.h"
#include "tools/sim/plan_search.h"
#include "world/volcano.h"

namespace {

class PlanBot : public SimBot {
 public:
  PlanBot(const PlanSettings& settings, bool trace)
      : planner_(settings), trace_(trace), escaping_(settings.goal == PlanGoal::kEscape),
        unban_(settings.unbanToSurvive != 0) {}
  ~PlanBot() override { Report(true); }

  uint32_t Keys(const volcano& w) override {
    ++tick_;
    uint32_t keys = 0;
    while (!runner_.Next(w, keys)) {
      SteerAround(w);
      const std::vector<Move> banned = Banned(w);
      Move m = planner_.Choose(w, banned);
      // A ban is for going round in circles, not for dying: with unban=1, when every move left
      // kills the miner (a bomb lit beside him, say), the banned ones get their turn again.
      if (unban_ && !banned.empty() && planner_.LastValue() < planvalue::kDead / 2) m = planner_.Choose(w, {});
      Remember(w, m);
      runner_ = MoveRunner(m, w);
      if (trace_) {
        const player& p = *w.player;
        std::fprintf(stderr, "plan t%ld cell %d,%d %s value %lld\n", tick_, p.cellX, p.cellY,
                     MoveName(m).c_str(), static_cast<long long>(planner_.LastValue()));
      }
    }
    last_ = &w;
    if (tick_ % 1000 == 0) Report(false);
    return keys;
  }

 private:
  void Report(bool done) {
    const PlanStats& s = planner_.Stats();
    if (!last_ && !done) return;
    std::fprintf(stderr, "plan %s tick %ld decisions %lld ahead %lld ticks in %.1f s (%.0f ticks/s)",
                 done ? "done" : "at", tick_, s.decisions, s.ticks, s.seconds,
                 s.seconds > 0 ? static_cast<double>(s.ticks) / s.seconds : 0.0);
    if (!done && last_) {
      const volcano& w = *last_;
      std::fprintf(stderr, " cell %d,%d depth %d score %d strength %d%s", w.player->cellX,
                   w.player->cellY, w.maxDepth, w.score, w.strength, w.erupting ? " erupting" : "");
      if (w.currentGoal) std::fprintf(stderr, " goal %d (%d of %d)", w.goalIndex, w.currentGoal->progress, w.currentGoal->amount);
    }
    std::fprintf(stderr, "\n");
  }

  // On the way down the route estimates can hold the miner for ever above ground they price
  // too high to cross (lava pools, rock): when no new depth comes for a long while, he makes
  // for a cell well across the volcano and a few rows up, then tries again from there. (The
  // challenge keeps to its goals: no detours there.)
  static constexpr long kStagnantTicks = 1500;
  static constexpr long kDetourTicks = 1200;
  void SteerAround(const volcano& w) {
    const player& p = *w.player;
    if (w.maxDepth > deepest_) {
      deepest_ = w.maxDepth;
      deepestTick_ = tick_;
    }
    if (planner_.HasDetour()) {
      const CellPos d = planner_.Detour();
      if ((std::abs(p.cellX - d.x) <= 1 && std::abs(p.cellY - d.y) <= 1) || tick_ - detourTick_ > kDetourTicks ||
          w.erupting != 0) {
        planner_.ClearDetour();
        deepestTick_ = tick_;
      }
      return;
    }
    if (!escaping_ || w.erupting != 0 || tick_ - deepestTick_ < kStagnantTicks) return;
    const int x = p.cellX < geo::kCellsX / 2 ? p.cellX + 12 : p.cellX - 12;
    const int y = std::max(p.cellY - 4, 8);
    planner_.SetDetour(x, y);
    detourTick_ = tick_;
    if (trace_) std::fprintf(stderr, "plan t%ld detour to %d,%d\n", tick_, x, y);
  }

  // A move chosen again and again in the same cell means the miner goes round in circles (the
  // route estimates cannot see everything a dig changes): after a few times it is not tried
  // first there for a while, so the next best gets its turn.
  struct Choice {
    long tick;
    int x, y;
    Move move;
  };
  static constexpr long kMemoryTicks = 1500;
  static constexpr int kRepeats = 3;
  static constexpr int kWaitRepeats = 24;
  static constexpr int kNeverBanned = 1 << 30;  // the challenge: walled in, waiting is all there is

  std::vector<Move> Banned(const volcano& w) const {
    std::vector<Move> banned;
    const player& p = *w.player;
    for (const Choice& c : recent_) {
      if (c.x != p.cellX || c.y != p.cellY) continue;
      int n = 0;
      for (const Choice& o : recent_) n += o.x == c.x && o.y == c.y && o.move == c.move;
      // Waiting may take a while (a fuse burns for 250 ticks), but not for ever, and hardly
      // at all with the ice coming up.
      const int waits = !escaping_ ? kNeverBanned : w.erupting != 0 ? kRepeats : kWaitRepeats;
      const int repeats = c.move.kind == MoveKind::kWait ? waits : kRepeats;
      if (n >= repeats && std::find(banned.begin(), banned.end(), c.move) == banned.end())
        banned.push_back(c.move);
    }
    return banned;
  }
  void Remember(const volcano& w, const Move& m) {
    while (!recent_.empty() && recent_.front().tick < tick_ - kMemoryTicks) recent_.erase(recent_.begin());
    recent_.push_back({tick_, w.player->cellX, w.player->cellY, m});
  }

  Planner planner_;
  MoveRunner runner_;
  std::vector<Choice> recent_;
  bool trace_;
  bool escaping_;
  bool unban_;
  long tick_ = 0;
  int deepest_ = 0;
  long deepestTick_ = 0;
  long detourTick_ = 0;
  const volcano* last_ = nullptr;
};

// "escape,beam=8,..." into settings; false (with a message) for anything unknown.
bool ParsePlan(const std::string& arg, PlanSettings& s, bool& trace) {
  std::map<std::string, int*> numbers = {
      {"beam", &s.beam},           {"depth", &s.depth},       {"tail", &s.tail},
      {"lava-tail", &s.lavaTail},  {"climb-shaft", &s.climbShaft}, {"goal-row", &s.goalRow},
      {"score-weight", &s.scoreWeight}, {"item-weight", &s.itemWeight}, {"hurry", &s.hurry},
      {"enemy-weight", &s.enemyWeight}, {"wait-cost", &s.waitCost}, {"unban", &s.unbanToSurvive},
      {"leave", &s.challenge.leaveAt}, {"lava-weight", &s.challenge.lava}, {"drain", &s.challenge.drain},
      {"crush", &s.crushWeight},   {"crush-row", &s.crushRow}, {"crush-to", &s.crushTo},
  };
  std::stringstream words(arg);
  std::string word;
  while (std::getline(words, word, ',')) {
    if (word.empty()) continue;
    const size_t eq = word.find('=');
    if (eq == std::string::npos) {
      if (word == "escape" || word == "challenge") {
        s.goal = word == "escape" ? PlanGoal::kEscape : PlanGoal::kChallenge;
        continue;
      }
      std::fprintf(stderr, "magmorra-sim: plan goal is escape or challenge, not '%s'\n", word.c_str());
      return false;
    }
    const std::string key = word.substr(0, eq), value = word.substr(eq + 1);
    if (key == "items") {  // "items=1+11": the artifacts to fetch first, in order
      std::stringstream list(value);
      std::string item;
      while (std::getline(list, item, '+')) {
        char* itemEnd = nullptr;
        const long n = std::strtol(item.c_str(), &itemEnd, 10);
        if (item.empty() || *itemEnd != '\0' || n < 0 || n > 20) {
          std::fprintf(stderr, "magmorra-sim: plan items are item numbers 0..20 joined by '+'\n");
          return false;
        }
        s.items.push_back(static_cast<int>(n));
      }
      continue;
    }
    char* end = nullptr;
    const long v = std::strtol(value.c_str(), &end, 10);
    if (value.empty() || *end != '\0') {
      std::fprintf(stderr, "magmorra-sim: plan option %s wants a number\n", key.c_str());
      return false;
    }
    if (key == "trace") {
      trace = v != 0;
      s.traceLeaves = v > 1;
    } else if (auto it = numbers.find(key); it != numbers.end()) {
      *it->second = static_cast<int>(v);
    } else {
      std::fprintf(stderr, "magmorra-sim: unknown plan option '%s'\n", key.c_str());
      return false;
    }
  }
  if (s.beam < 1 || s.depth < 1 || s.tail < 0) {
    std::fprintf(stderr, "magmorra-sim: plan wants beam and depth of 1 or more\n");
    return false;
  }
  return true;
}

SimBotRegistrar planBot("plan", "looks ahead on world snapshots (plan:escape|challenge,beam=N,depth=N,tail=N)",
                        [](const std::string& arg, uint32_t) -> std::unique_ptr<SimBot> {
                          PlanSettings settings;
                          bool trace = false;
                          if (!ParsePlan(arg, settings, trace)) return nullptr;
                          return std::make_unique<PlanBot>(settings, trace);
                        });

}  // namespace
