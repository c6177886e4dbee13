// Bots of the headless tool: scripted players that choose each tick's keys from the world
// state and their own seed. They never touch the shared generator, so the world sees only the
// keys. Test tools, not features.
//
// A bot lives in its own tools/sim/bot_NAME.cpp and registers itself:
//   static SimBotRegistrar reg("name", "what it does", [](const std::string& arg, uint32_t seed)
//       -> std::unique_ptr<SimBot> { return std::make_unique<MyBot>(seed); });
// "--bot name:arg" hands "arg" to the factory.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "world/services.h"

class volcano;

// What a bot holds down for one tick. Bits 0..10 follow the tick input mask (bit 6 is left
// Shift, bit 10 right Shift, bit 9 one press of Enter); bits 16..23 hold direct-dig keys 1..8
// of the world's key layout (up-left, up, up-right, right, down-right, down, down-left, left).
namespace botkey {
constexpr uint32_t kLeft = 1u << 0, kRight = 1u << 1, kUp = 1u << 2, kDown = 1u << 3;
constexpr uint32_t kDig = 1u << 4, kBomb = 1u << 5, kShift = 1u << 6, kJetpack = 1u << 7;
constexpr uint32_t kTimeStop = 1u << 8, kDetonate = 1u << 9, kRightShift = 1u << 10;
constexpr int kDirectShift = 16;
constexpr uint32_t Direct(int n) { return 1u << (kDirectShift + n); }  // n = 0..7
}  // namespace botkey

// Whether a bot holding `keys` holds the key the world asks about (vk:: codes, and the letters
// of the direct-dig keys of key layout `layout`). Enter is a press, not a hold: kDetonate.
bool BotKeyHeld(uint32_t keys, int layout, int vk);

// The keyboard of a world a bot plays ahead on a copy: the keys of the tick being tried, and
// one press of Enter with the detonate bit.
class BotKeyboard : public WorldServices {
 public:
  uint32_t keys = 0;
  int enterPresses = 0;
  int layout = 0;
  // The keys for the coming tick.
  void Hold(uint32_t held);
  bool KeyHeld(int code) override { return BotKeyHeld(keys, layout, code); }
  int KeyPresses(int code) override;
};

class SimBot {
 public:
  virtual ~SimBot() = default;
  // Keys for the coming tick; called once per tick before the tick runs, while the miner lives.
  virtual uint32_t Keys(const volcano& w) = 0;
};

using SimBotFactory = std::unique_ptr<SimBot> (*)(const std::string& arg, uint32_t seed);

struct SimBotRegistrar {
  SimBotRegistrar(const char* name, const char* help, SimBotFactory make);
};

// "name" or "name:arg"; nullptr (with a message on stderr) for an unknown name.
std::unique_ptr<SimBot> MakeSimBot(const std::string& choice, uint32_t seed);
// "name  help" lines of every registered bot, sorted by name.
std::vector<std::string> SimBotList();

// A small generator of the bots' own (xorshift32); never the world's.
class BotRandom {
 public:
  explicit BotRandom(uint32_t seed) : s_(seed != 0 ? seed : 0x9e3779b9u) {}
  uint32_t Next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return s_;
  }
  // 0..n-1 (n > 0).
  uint32_t Below(uint32_t n) { return Next() % n; }

 private:
  uint32_t s_;
};
