/*
 * Tests the platform input layer. Key events, mouse events, focus changes and keyboard clears all
 * go in through the Input* calls, ClearKeyboard and InputFocusChanged, and the tests then read the
 * held state and press counts back out. Asking for a press count resets it to zero. Asking whether
 * a key or button is held changes nothing. This state outlives each test, so every test calls
 * ResetInput before it starts. The last test checks the table that turns SDL scancodes into the
 * fixed virtual-key numbers used by the other calls.
 */
#include <gtest/gtest.h>

#include <SDL_scancode.h>

#include "platform/input.h"

using namespace plat;

namespace {

// Puts the input state back to a known start, because each test feeds events into state shared by
// all of them.
void ResetInput() {
  ClearKeyboard();
  InputFocusChanged(true);
  // Asking for a button's press count resets it, so this loop throws away any presses left over
  // from an earlier test.
  for (int b = 1; b <= 3; ++b) MouseButtonPressCount(b);
  InputMouseMove(0, 0);
}

}  // namespace

// Each case runs its sequence of operations on Space and then checks two things: whether Space is
// held, and how many presses were counted since the last query.
TEST(Keys, PressesCountOnlyUpToDownTransitions) {
  enum Op { Down, Repeat, Up, Clear, Blur };
  struct Case {
    const char* name;
    std::vector<Op> ops;
    bool held;
    int presses;
  };
  const Case cases[] = {
      {"one press held with auto-repeat", {Down, Repeat, Repeat}, true, 1},
      {"down-up-down between queries", {Down, Up, Down}, true, 2},
      {"two full presses", {Down, Up, Down, Up}, false, 2},
      {"a second down without an up", {Down, Down}, true, 1},
      {"repeat alone holds but never counts", {Repeat}, true, 0},
      {"clear drops held and pending presses", {Down, Up, Down, Clear}, false, 0},
      {"repeat after clear holds again", {Down, Clear, Repeat}, true, 0},
      {"focus loss releases but keeps the count", {Down, Blur}, false, 1},
      {"a new press after focus loss counts", {Down, Blur, Down}, true, 2},
  };
  for (const Case& c : cases) {
    ResetInput();
    for (Op op : c.ops) {
      switch (op) {
        // The last argument marks an auto-repeat. The cases show that a repeat sets the held flag
        // but never adds a press.
        case Down: InputKeyEvent(vk::Space, true, false); break;
        case Repeat: InputKeyEvent(vk::Space, true, true); break;
        case Up: InputKeyEvent(vk::Space, false, false); break;
        case Clear: ClearKeyboard(); break;
        case Blur: InputFocusChanged(false); break;
      }
    }
    EXPECT_EQ(KeyIsDown(vk::Space), c.held) << c.name;
    EXPECT_EQ(KeyPressCount(vk::Space), c.presses) << c.name;
    // The first query has already reset the count, so asking again straight away must give zero.
    EXPECT_EQ(KeyPressCount(vk::Space), 0) << c.name << ": the query resets the count";
    EXPECT_EQ(KeyIsDown(vk::Space), c.held) << c.name << ": the query leaves held alone";
  }
}

TEST(Keys, KeysAreIndependentAndBadCodesAreIgnored) {
  ResetInput();
  InputKeyEvent(vk::Enter, true, false);
  InputKeyEvent(vk::A + 8, true, false);  // 'I'
  InputKeyEvent(vk::A + 8, false, false);
  // Out-of-range codes, including 0 and vk::Count, never become held and never count a press.
  for (int bad : {-1, 0, vk::Count, 100000}) {
    InputKeyEvent(bad, true, false);
    EXPECT_FALSE(KeyIsDown(bad));
    EXPECT_EQ(KeyPressCount(bad), 0);
  }
  EXPECT_EQ(KeyPressCount(vk::Enter), 1);
  EXPECT_FALSE(KeyIsDown(vk::A + 8));
  EXPECT_EQ(KeyPressCount(vk::A + 8), 1);
  EXPECT_EQ(KeyPressCount(vk::Escape), 0);
  // Pending presses survive until their own key is asked about.
  InputKeyEvent(vk::Enter, false, false);
  InputKeyEvent(vk::Enter, true, false);
  // Losing focus releases Enter, but the press made just before it is still pending, so the query
  // below returns 1.
  InputFocusChanged(false);
  EXPECT_FALSE(KeyIsDown(vk::Enter));
  EXPECT_EQ(KeyPressCount(vk::Enter), 1);
}

// Buttons 1 to 3 are tracked. Buttons 0 and 4 are ignored, as the checks at 292, 293 and 300 show.
TEST(Mouse, ButtonsCountPressesAndFocusReleasesThem) {
  ResetInput();
  InputMouseMove(639, 479);
  EXPECT_EQ(MousePosX(), 639);
  EXPECT_EQ(MousePosY(), 479);
  InputMouseButton(1, true);
  InputMouseButton(1, true);  // still held: not a new press
  InputMouseButton(1, false);
  InputMouseButton(1, true);
  InputMouseButton(3, true);
  InputMouseButton(0, true);
  InputMouseButton(4, true);
  EXPECT_TRUE(MouseButtonIsDown(1));
  EXPECT_FALSE(MouseButtonIsDown(2));
  EXPECT_TRUE(MouseButtonIsDown(3));
  EXPECT_FALSE(MouseButtonIsDown(0));
  EXPECT_FALSE(MouseButtonIsDown(4));
  EXPECT_EQ(MouseButtonPressCount(1), 2);
  EXPECT_EQ(MouseButtonPressCount(1), 0);
  // Losing focus releases every held button. Button 3's press was never queried, so it still reads
  // 1.
  InputFocusChanged(false);
  EXPECT_FALSE(MouseButtonIsDown(1));
  EXPECT_FALSE(MouseButtonIsDown(3));
  EXPECT_EQ(MouseButtonPressCount(3), 1);
  EXPECT_EQ(MouseButtonPressCount(4), 0);
  // The keyboard clear leaves the mouse alone.
  InputMouseButton(2, true);
  ClearKeyboard();
  EXPECT_TRUE(MouseButtonIsDown(2));
}

TEST(Keys, ScancodesMapToFixedUsVirtualKeys) {
  // Return and keypad Enter both map to 13. Unknown, negative and out-of-range scancodes map to 0.
  const std::pair<int, int> cases[] = {
      {SDL_SCANCODE_BACKSPACE, 8}, {SDL_SCANCODE_TAB, 9},        {SDL_SCANCODE_RETURN, 13},
      {SDL_SCANCODE_KP_ENTER, 13}, {SDL_SCANCODE_ESCAPE, 27},    {SDL_SCANCODE_SPACE, 32},
      {SDL_SCANCODE_PAGEUP, 33},   {SDL_SCANCODE_PAGEDOWN, 34},  {SDL_SCANCODE_END, 35},
      {SDL_SCANCODE_HOME, 36},     {SDL_SCANCODE_LEFT, 37},      {SDL_SCANCODE_UP, 38},
      {SDL_SCANCODE_RIGHT, 39},    {SDL_SCANCODE_DOWN, 40},      {SDL_SCANCODE_INSERT, 45},
      {SDL_SCANCODE_DELETE, 46},   {SDL_SCANCODE_0, 48},         {SDL_SCANCODE_1, 49},
      {SDL_SCANCODE_9, 57},        {SDL_SCANCODE_A, 65},         {SDL_SCANCODE_I, 73},
      {SDL_SCANCODE_S, 83},        {SDL_SCANCODE_Z, 90},         {SDL_SCANCODE_KP_0, 96},
      {SDL_SCANCODE_KP_1, 97},     {SDL_SCANCODE_KP_9, 105},     {SDL_SCANCODE_F1, 112},
      {SDL_SCANCODE_F12, 123},     {SDL_SCANCODE_LSHIFT, 160},   {SDL_SCANCODE_RSHIFT, 161},
      {SDL_SCANCODE_LCTRL, 162},   {SDL_SCANCODE_RCTRL, 163},    {SDL_SCANCODE_LALT, 164},
      {SDL_SCANCODE_RALT, 165},    {SDL_SCANCODE_UNKNOWN, 0},    {-1, 0},
      {SDL_NUM_SCANCODES, 0},      {1 << 30, 0},
  };
  for (auto [scancode, code] : cases) EXPECT_EQ(VirtualKeyFromScancode(scancode), code) << scancode;
  // Shift, Control and Alt are only ever their left and right codes.
  for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc) {
    int code = VirtualKeyFromScancode(sc);
    EXPECT_TRUE(code != 16 && code != 17 && code != 18) << "scancode " << sc;
  }
}
