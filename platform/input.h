// Polled keyboard and mouse state. Keys are Windows virtual-key codes (Shift, Control and
// Alt as their left/right codes 160..165). Presses are counted on the up-to-down transition,
// auto-repeat is not counted, and a query resets the count.
#pragma once
#include <cstdint>

namespace plat {

namespace vk {
constexpr int Backspace = 8, Tab = 9, Enter = 13, Escape = 27, Space = 32;
constexpr int Left = 37, Up = 38, Right = 39, Down = 40;
constexpr int Digit0 = 48;
constexpr int A = 65;  // 'A' .. 'Z' are 65 .. 90
constexpr int LeftShift = 160, RightShift = 161, LeftControl = 162, RightControl = 163;
constexpr int LeftAlt = 164, RightAlt = 165;
constexpr int Count = 256;
}  // namespace vk

bool KeyIsDown(int vk);
int KeyPressCount(int vk);
void ClearKeyboard();  // held keys and pending presses
int MousePosX();
int MousePosY();
bool MouseButtonIsDown(int button);  // 1 left, 2 right, 3 middle
int MouseButtonPressCount(int button);

// Fed by the backends (SDL events, or scripted input in headless runs and tests).
void InputKeyEvent(int vk, bool down, bool isRepeat);
void InputMouseMove(int x, int y);
void InputMouseButton(int button, bool down);
void InputFocusChanged(bool focused);  // either way, releases every key and button
// The virtual-key code of an SDL scancode (fixed US layout), 0 when unmapped.
int VirtualKeyFromScancode(int scancode);

}  // namespace plat
