/*
 * Keeps one process-wide keyboard and mouse state, written by the backend through the Input*
 * functions and read by the game through the query functions. Held flags follow the latest up or
 * down event, while press counters grow only on an up-to-down transition and are emptied by the
 * query that reads them. Losing or gaining focus drops held flags but keeps unread presses;
 * ClearKeyboard drops both, for keys only. SDL scancodes reach this state only after
 * VirtualKeyFromScancode maps them through a table built on first use.
 */
#include "platform/input.h"

#include <SDL_scancode.h>

#include <array>
#include <climits>

namespace plat {

namespace {

constexpr int kButtons = 4;  // index 1 left, 2 right, 3 middle

struct InputState {
  std::array<bool, vk::Count> keyHeld{};
  std::array<int, vk::Count> keyPresses{};
  std::array<bool, kButtons> buttonHeld{};
  std::array<int, kButtons> buttonPresses{};
  int mouseX = 0;
  int mouseY = 0;
};

InputState& State() {
  static InputState state;
  return state;
}

// Code 0 is rejected, and VirtualKeyFromScancode returns 0 for unmapped scancodes, so their events
// are dropped here.
bool ValidKey(int code) { return code > 0 && code < vk::Count; }
// Slot 0 of the button arrays is never written, because only 1..3 pass this check.
bool ValidButton(int button) { return button >= 1 && button < kButtons; }

// Saturates at INT_MAX, so a counter left unread for a very long time cannot overflow.
void CountPress(int& count) {
  if (count < INT_MAX) ++count;
}

// Reads and zeroes in one step, so each press is reported once: a second query before the next
// press returns 0.
int TakeCount(int& count) {
  int n = count;
  count = 0;
  return n;
}

// Only held flags are cleared, so a press counted just before focus changed is still returned by
// the next query.
void ReleaseAll(InputState& s) {
  s.keyHeld.fill(false);
  s.buttonHeld.fill(false);
}

// Fixed US layout by physical position, so the direct-dig grid stays a grid on any layout.
std::array<uint8_t, SDL_NUM_SCANCODES> BuildScancodeTable() {
  // Value-initialised, so every scancode not listed below reads 0, the unmapped code.
  std::array<uint8_t, SDL_NUM_SCANCODES> t{};
  for (int i = 0; i < 26; ++i) t[SDL_SCANCODE_A + i] = static_cast<uint8_t>('A' + i);
  // SDL numbers the digit row 1..9 and then 0, so 0 is set on its own; the keypad below follows
  // the same order.
  for (int i = 0; i < 9; ++i) t[SDL_SCANCODE_1 + i] = static_cast<uint8_t>('1' + i);
  t[SDL_SCANCODE_0] = '0';
  // Keypad 1..9 become 97..105 and keypad 0 becomes 96, distinct from the digit-row codes 48..57.
  for (int i = 0; i < 9; ++i) t[SDL_SCANCODE_KP_1 + i] = static_cast<uint8_t>(97 + i);
  t[SDL_SCANCODE_KP_0] = 96;
  for (int i = 0; i < 12; ++i) t[SDL_SCANCODE_F1 + i] = static_cast<uint8_t>(112 + i);
  // F1..F12 take 112..123 and F13..F24 continue at 124..135.
  for (int i = 0; i < 12; ++i) t[SDL_SCANCODE_F13 + i] = static_cast<uint8_t>(124 + i);
  const struct { SDL_Scancode sc; uint8_t vk; } fixed[] = {
      {SDL_SCANCODE_BACKSPACE, 8},     {SDL_SCANCODE_TAB, 9},
      {SDL_SCANCODE_RETURN, 13},       {SDL_SCANCODE_KP_ENTER, 13},
      {SDL_SCANCODE_PAUSE, 19},        {SDL_SCANCODE_CAPSLOCK, 20},
      {SDL_SCANCODE_ESCAPE, 27},       {SDL_SCANCODE_SPACE, 32},
      {SDL_SCANCODE_PAGEUP, 33},       {SDL_SCANCODE_PAGEDOWN, 34},
      {SDL_SCANCODE_END, 35},          {SDL_SCANCODE_HOME, 36},
      {SDL_SCANCODE_LEFT, 37},         {SDL_SCANCODE_UP, 38},
      {SDL_SCANCODE_RIGHT, 39},        {SDL_SCANCODE_DOWN, 40},
      {SDL_SCANCODE_PRINTSCREEN, 44},  {SDL_SCANCODE_INSERT, 45},
      {SDL_SCANCODE_DELETE, 46},       {SDL_SCANCODE_LGUI, 91},
      {SDL_SCANCODE_RGUI, 92},         {SDL_SCANCODE_APPLICATION, 93},
      {SDL_SCANCODE_KP_MULTIPLY, 106}, {SDL_SCANCODE_KP_PLUS, 107},
      {SDL_SCANCODE_KP_MINUS, 109},    {SDL_SCANCODE_KP_PERIOD, 110},
      {SDL_SCANCODE_KP_DIVIDE, 111},   {SDL_SCANCODE_NUMLOCKCLEAR, 144},
      {SDL_SCANCODE_SCROLLLOCK, 145},  {SDL_SCANCODE_LSHIFT, 160},
      {SDL_SCANCODE_RSHIFT, 161},      {SDL_SCANCODE_LCTRL, 162},
      {SDL_SCANCODE_RCTRL, 163},       {SDL_SCANCODE_LALT, 164},
      {SDL_SCANCODE_RALT, 165},        {SDL_SCANCODE_SEMICOLON, 186},
      {SDL_SCANCODE_EQUALS, 187},      {SDL_SCANCODE_COMMA, 188},
      {SDL_SCANCODE_MINUS, 189},       {SDL_SCANCODE_PERIOD, 190},
      {SDL_SCANCODE_SLASH, 191},       {SDL_SCANCODE_GRAVE, 192},
      {SDL_SCANCODE_LEFTBRACKET, 219}, {SDL_SCANCODE_BACKSLASH, 220},
      {SDL_SCANCODE_RIGHTBRACKET, 221}, {SDL_SCANCODE_APOSTROPHE, 222},
      {SDL_SCANCODE_NONUSBACKSLASH, 226},
  };
  for (const auto& f : fixed) t[f.sc] = f.vk;
  return t;
}

}  // namespace

bool KeyIsDown(int code) { return ValidKey(code) && State().keyHeld[code]; }

int KeyPressCount(int code) {
  if (!ValidKey(code)) return 0;
  return TakeCount(State().keyPresses[code]);
}

void ClearKeyboard() {
  InputState& s = State();
  s.keyHeld.fill(false);
  s.keyPresses.fill(0);
}

int MousePosX() { return State().mouseX; }
int MousePosY() { return State().mouseY; }

bool MouseButtonIsDown(int button) { return ValidButton(button) && State().buttonHeld[button]; }

int MouseButtonPressCount(int button) {
  if (!ValidButton(button)) return 0;
  return TakeCount(State().buttonPresses[button]);
}

void InputKeyEvent(int code, bool down, bool isRepeat) {
  if (!ValidKey(code)) return;
  InputState& s = State();
  if (!down) {
    s.keyHeld[code] = false;
    return;
  }
  // A repeat may restore the held flag (after ClearKeyboard or a focus change) but is
  // never a new press.
  if (!isRepeat && !s.keyHeld[code]) CountPress(s.keyPresses[code]);
  s.keyHeld[code] = true;
}

void InputMouseMove(int x, int y) {
  State().mouseX = x;
  State().mouseY = y;
}

void InputMouseButton(int button, bool down) {
  if (!ValidButton(button)) return;
  InputState& s = State();
  // Buttons have no repeat flag; a down event while already held is not counted again.
  if (down && !s.buttonHeld[button]) CountPress(s.buttonPresses[button]);
  s.buttonHeld[button] = down;
}

// The argument is ignored: gaining focus also releases everything, since keys may have changed
// while the window was away.
void InputFocusChanged(bool /*focused*/) { ReleaseAll(State()); }

int VirtualKeyFromScancode(int scancode) {
  static const std::array<uint8_t, SDL_NUM_SCANCODES> table = BuildScancodeTable();
  if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return 0;
  return table[scancode];
}

}  // namespace plat
