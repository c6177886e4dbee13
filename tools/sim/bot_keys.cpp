// The bot keyboard: the keys a bot holds, answered to the world as the platform's keys.
#include "tools/sim/bots.h"

#include "world/input.h"

// Answers whether the platform key code is held: the named keys map to single bits, and any other
// code is looked up in the letter table, where letter i is held when botkey::Direct(i) is set.
bool BotKeyHeld(uint32_t keys, int layout, int code) {
  auto has = [keys](uint32_t bit) { return (keys & bit) != 0; };
  switch (code) {
    case vk::kLeft: return has(botkey::kLeft);
    case vk::kRight: return has(botkey::kRight);
    case vk::kUp: return has(botkey::kUp);
    case vk::kDown: return has(botkey::kDown);
    case vk::kSpace: return has(botkey::kDig);
    case vk::kLeftControl: return has(botkey::kBomb);
    case vk::kLeftShift: return has(botkey::kShift);
    case vk::kRightShift: return has(botkey::kRightShift);
    case vk::kS: return has(botkey::kJetpack);
    case vk::kTab: return has(botkey::kTimeStop);
    default: break;
  }
  static constexpr char kLayouts[2][9] = {"QWEDCXZA", "ERTGBVCD"};
  // Layout 1 picks the second row; every other value falls back to the first.
  const int l = layout == 1 ? 1 : 0;
  for (int i = 0; i < 8; ++i)
    if (kLayouts[l][i] == code && has(botkey::Direct(i))) return true;
  return false;
}

// Only Enter is counted; reading the count clears it, so a second call before the next Hold
// returns 0.
int BotKeyboard::KeyPresses(int code) {
  if (code != vk::kEnter) return 0;
  const int n = enterPresses;
  enterPresses = 0;
  return n;
}

void BotKeyboard::Hold(uint32_t held) {
  keys = held;
  // Each Hold resets the count, so the detonate bit gives at most one Enter press, replacing any
  // unread one.
  enterPresses = (held & botkey::kDetonate) != 0 ? 1 : 0;
}
