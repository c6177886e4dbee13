// Whether SDL's desktop full screen can be trusted on this display. On X11 SDL asks the window
// manager for it (the EWMH full-screen state) and then takes the window to be as large as the
// display whether or not a manager granted it; with none running, the window keeps its size.
#pragma once

struct SDL_Window;

namespace plat::sdl {

// True when the window does not live on X11, or an EWMH manager that offers full screen runs.
bool WindowManagerDoesFullScreen(SDL_Window* window);

}  // namespace plat::sdl
