// The SDL side of the display: one window, one streaming texture, the event pump.
// Only system.cpp calls these.
#pragma once
#include <cstdint>
#include <string>

namespace plat::sdl {

// Must run before any SDL subsystem starts (the audio device included).
void SetProcessHints();
bool InitVideo();  // false (with the reason on standard error) when there is no display
void ShutdownVideo();
// Creates the window on first use; afterwards switches between window and full screen: the
// desktop's full screen through the window manager, or a borderless window covering the display
// where no manager offers it.
bool OpenWindow(const std::string& title, int width, int height, bool fullScreen);
bool SetVSync(bool on);  // false when the renderer cannot
void SetTitle(const std::string& title);
// Scales the picture to the window's real size, letterboxed; the pointer is mapped back alike.
void Show(const uint32_t* argb, int width, int height);
// Feeds keys, mouse and focus to the input state; close requests are ignored.
void PumpEvents();
// Closes the window (leaving full screen) and shows `text` in an error dialog until it is
// dismissed: a player who started the game from a desktop sees why it ends.
void ShowFatalError(const std::string& title, const std::string& text);

}  // namespace plat::sdl
