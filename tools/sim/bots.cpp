// The bot registry and the two basic bots: "dig" and "random[:SEED]".
#include "tools/sim/bots.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>

#include "tools/sim/commands.h"
#include "world/input.h"
#include "world/volcano.h"

namespace {

struct BotEntry {
  std::string help;
  SimBotFactory make;
};

std::map<std::string, BotEntry>& Bots() {
  static std::map<std::string, BotEntry> bots;
  return bots;
}

// Random keys held for random spans of 1..60 ticks; Enter is pressed on a span's first tick
// only. Movement keys are likelier than tools, so the miner gets somewhere.
class RandomBot : public SimBot {
 public:
  explicit RandomBot(uint32_t seed) : rnd_(seed) {}
  uint32_t Keys(const volcano&) override {
    if (left_ <= 0) {
      left_ = 1 + static_cast<int>(rnd_.Below(60));
      keys_ = 0;
      const uint32_t chance[11] = {30, 30, 25, 35, 45, 4, 3, 10, 3, 3, 3};  // percent per bit
      for (int bit = 0; bit < 11; ++bit)
        if (rnd_.Below(100) < chance[bit]) keys_ |= 1u << bit;
      if (rnd_.Below(100) < 8) keys_ |= botkey::Direct(static_cast<int>(rnd_.Below(8)));
      first_ = true;
    }
    left_ -= 1;
    uint32_t k = keys_;
    if (!first_) k &= ~botkey::kDetonate;
    first_ = false;
    return k;
  }

 private:
  BotRandom rnd_;
  uint32_t keys_ = 0;
  int left_ = 0;
  bool first_ = false;
};

// Digs down where it can and sideways where it cannot, turning at rock; drops a bomb now and
// then and runs from it, detonates remote bombs, uses the time stop, the jetpack and the
// burster when it owns them, and sometimes digs with the direct-dig keys.
class DigBot : public SimBot {
 public:
  explicit DigBot(uint32_t seed) : rnd_(seed) {}

  uint32_t Keys(const volcano& w) override {
    const player& p = *w.player;
    auto owns = [&w](int n) { return w.items[static_cast<size_t>(n)] != 0; };
    auto solid = [&w](int x, int y) { return w.Cell(x, y).solid != 0; };
    auto rock = [&w](int x, int y) { return w.Cell(x, y).rock != 0; };
    // Lava in a cell or in the cells below it that the miner would fall through.
    auto lavaAt = [&w](int x, int y) {
      for (int sy = 4 * y; sy < 4 * y + 4; ++sy)
        for (int sx = 4 * x; sx < 4 * x + 4; ++sx)
          if (w.lava(sx, sy) != 0) return true;
      return false;
    };
    auto lavaBelow = [&](int x, int y) {
      for (int d = 0; d < 4; ++d) {
        if (lavaAt(x, y + d)) return true;
        if (w.Cell(x, y + d).solid != 0) return false;
      }
      return false;
    };
    tick_ += 1;
    // Turn away from lava on the side.
    if (lavaBelow(p.cellX + dir_, p.cellY) && !lavaBelow(p.cellX - dir_, p.cellY)) dir_ = -dir_;
    const uint32_t side = dir_ > 0 ? botkey::kRight : botkey::kLeft;

    // Stuck in one cell for long: turn and jump.
    if (p.cellX == lastX_ && p.cellY == lastY_) {
      if (++still_ > 240) {
        still_ = 0;
        dir_ = -dir_;
        flee_ = 20;
      }
    } else {
      still_ = 0;
      lastX_ = p.cellX;
      lastY_ = p.cellY;
    }

    uint32_t k = 0;
    if (flee_ > 0) {
      // Away from a bomb (or out of a pit): walk and jump, with the jetpack when there is one.
      flee_ -= 1;
      k = side | (flee_ % 40 < 20 ? botkey::kDig : botkey::kUp);
      if (owns(20)) k |= botkey::kJetpack;
      return k;
    }
    if (jet_ > 0) {
      jet_ -= 1;
      return botkey::kJetpack | botkey::kUp | (jet_ % 20 < 10 ? side : 0u);
    }

    if (solid(p.cellX, p.cellY + 1) && !rock(p.cellX, p.cellY + 1) && !lavaBelow(p.cellX, p.cellY + 2)) {
      // A direct-dig key now and then: down (X / V).
      k = rnd_.Below(10) == 0 ? botkey::Direct(5) : (botkey::kDown | botkey::kDig);
    } else if (solid(p.cellX, p.cellY + 1)) {
      const int nx = p.cellX + dir_;
      if (rock(nx, p.cellY) || lavaBelow(nx, p.cellY)) {
        dir_ = -dir_;
        k = dir_ > 0 ? botkey::kRight : botkey::kLeft;
      } else if (solid(nx, p.cellY)) {
        k = side | botkey::kDig;
      } else {
        k = side;
      }
    } else {
      k = rnd_.Below(4) == 0 ? side : 0u;  // falling
    }
    // Up-digs only to get out of a pit: a cell dug above caves in on the miner.
    if (still_ > 120 && rnd_.Below(30) == 0) k = botkey::kUp | botkey::kDig | side;

    if (owns(1) && tick_ - lastBomb_ > 300 && rnd_.Below(20) == 0) {
      lastBomb_ = tick_;
      k |= botkey::kBomb;
      flee_ = owns(4) ? 0 : 150;
    }
    if (owns(4) && rnd_.Below(150) == 0) k |= botkey::kDetonate;
    if (owns(0) && w.timeStopped == 0 && w.timeStopRecharge < 1 && rnd_.Below(100) == 0)
      k |= botkey::kTimeStop;
    if (owns(20) && rnd_.Below(400) == 0) jet_ = 40;
    if (owns(8) && rnd_.Below(200) == 0) k |= botkey::kRightShift;
    if (p.bursterActive != 0 && rnd_.Below(3) == 0) k |= botkey::kRightShift;
    return k;
  }

 private:
  BotRandom rnd_;
  int dir_ = 1;
  long tick_ = 0, lastBomb_ = 0;
  int flee_ = 0, jet_ = 0, still_ = 0;
  int lastX_ = -1, lastY_ = -1;
};

SimBotRegistrar randomBot("random", "random keys held for random spans (random:SEED)",
                          [](const std::string& arg, uint32_t seed) -> std::unique_ptr<SimBot> {
                            uint32_t s = seed;
                            if (!arg.empty()) s = static_cast<uint32_t>(std::strtoul(arg.c_str(), nullptr, 0));
                            return std::make_unique<RandomBot>(s * 2654435761u + 1);
                          });
SimBotRegistrar digBot("dig", "digs down and sideways, bombs, time stop, jetpack, burster",
                       [](const std::string& arg, uint32_t seed) -> std::unique_ptr<SimBot> {
                         uint32_t s = seed;
                         if (!arg.empty()) s = static_cast<uint32_t>(std::strtoul(arg.c_str(), nullptr, 0));
                         return std::make_unique<DigBot>(s * 2246822519u + 7);
                       });

// "FIRST>T>NEXT": FIRST plays the first T ticks of the run, NEXT the rest. A run recorded in
// stages, each bot with settings of its own (the challenge's goals, then the way out).
class RelayBot : public SimBot {
 public:
  RelayBot(std::unique_ptr<SimBot> first, long long handOver, std::unique_ptr<SimBot> next)
      : first_(std::move(first)), next_(std::move(next)), handOver_(handOver) {}
  uint32_t Keys(const volcano& w) override { return played_++ < handOver_ ? first_->Keys(w) : next_->Keys(w); }

 private:
  std::unique_ptr<SimBot> first_, next_;
  long long handOver_;
  long long played_ = 0;  // ticks played so far: the run asks once per tick while the miner lives
};

std::unique_ptr<SimBot> MakeRelayBot(const std::string& choice, uint32_t seed) {
  const size_t a = choice.find('>'), b = choice.find('>', a + 1);
  char* end = nullptr;
  const std::string ticks = b == std::string::npos ? "" : choice.substr(a + 1, b - a - 1);
  const long long handOver = std::strtoll(ticks.c_str(), &end, 10);
  if (ticks.empty() || *end != '\0' || handOver < 0) {
    std::fprintf(stderr, "magmorra-sim: a bot relay is FIRST>TICKS>NEXT, not '%s'\n", choice.c_str());
    return nullptr;
  }
  std::unique_ptr<SimBot> first = MakeSimBot(choice.substr(0, a), seed);
  std::unique_ptr<SimBot> next = first ? MakeSimBot(choice.substr(b + 1), seed) : nullptr;
  if (!next) return nullptr;
  return std::make_unique<RelayBot>(std::move(first), handOver, std::move(next));
}

}  // namespace

SimBotRegistrar::SimBotRegistrar(const char* name, const char* help, SimBotFactory make) {
  Bots()[name] = BotEntry{help, make};
}

std::unique_ptr<SimBot> MakeSimBot(const std::string& choice, uint32_t seed) {
  if (choice.find('>') != std::string::npos) return MakeRelayBot(choice, seed);
  const size_t colon = choice.find(':');
  const std::string name = choice.substr(0, colon);
  const std::string arg = colon == std::string::npos ? "" : choice.substr(colon + 1);
  auto it = Bots().find(name);
  if (it == Bots().end()) {
    std::fprintf(stderr, "magmorra-sim: unknown bot '%s'; bots:\n", name.c_str());
    for (const std::string& line : SimBotList()) std::fprintf(stderr, "  %s\n", line.c_str());
    return nullptr;
  }
  return it->second.make(arg, seed);
}

std::vector<std::string> SimBotList() {
  std::vector<std::string> lines;
  for (const auto& [name, entry] : Bots()) lines.push_back(name + "  " + entry.help);
  return lines;
}

namespace {

int ListBots(const SimArgs&) {
  for (const std::string& line : SimBotList()) std::printf("%s\n", line.c_str());
  return 0;
}

SimCommandRegistrar listBots("bots", " the bots run and verify can play", ListBots);

}  // namespace
