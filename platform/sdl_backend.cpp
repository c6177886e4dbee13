#include "platform/sdl_backend.h"

#include <SDL.h>

#include <cstdio>

#include "platform/input.h"

namespace plat::sdl {

namespace {

SDL_Window* window = nullptr;
SDL_Renderer* renderer = nullptr;
SDL_Texture* texture = nullptr;
bool videoUp = false;
int textureW = 0, textureH = 0;

void DestroyWindow() {
  if (texture) SDL_DestroyTexture(texture);
  if (renderer) SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
  texture = nullptr;
  renderer = nullptr;
  window = nullptr;
}

int GameButton(uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 3;
    default: return 0;
  }
}

}  // namespace

void SetProcessHints() {
  // Without this SDL turns SIGINT and SIGTERM into a quit event, which the game ignores;
  // the game catches them itself (CatchEndRequests) to save before it ends.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
}

bool InitVideo() {
  if (videoUp) return true;
  SetProcessHints();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "Cannot start the video system: %s\n", SDL_GetError());
    return false;
  }
  // Text input is on by default on desktops and lets an input method swallow keys.
  SDL_StopTextInput();
  videoUp = true;
  return true;
}

void ShutdownVideo() {
  DestroyWindow();
  if (videoUp) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  videoUp = false;
}

bool OpenWindow(const std::string& title, int width, int height, bool fullScreen) {
  if (!videoUp) return false;
  if (window && (width != textureW || height != textureH)) DestroyWindow();
  if (!window) {
    Uint32 flags = fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              width, height, flags);
    if (window) renderer = SDL_CreateRenderer(window, -1, 0);  // no vsync: we pace ourselves
    if (renderer) {
      // Letterboxes in full screen and maps the mouse back to the game's pixels.
      SDL_RenderSetLogicalSize(renderer, width, height);
      texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                  SDL_TEXTUREACCESS_STREAMING, width, height);
    }
    if (!texture) {
      std::fprintf(stderr, "Cannot open the window: %s\n", SDL_GetError());
      DestroyWindow();
      return false;
    }
    textureW = width;
    textureH = height;
    SDL_StopTextInput();
    return true;
  }
  if (SDL_SetWindowFullscreen(window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    std::fprintf(stderr, "Cannot switch the display mode: %s\n", SDL_GetError());
    return false;
  }
  return true;
}

bool SetVSync(bool on) {
  return renderer && SDL_RenderSetVSync(renderer, on ? 1 : 0) == 0;
}

void SetTitle(const std::string& title) {
  if (window) SDL_SetWindowTitle(window, title.c_str());
}

void Show(const uint32_t* argb, int width, int height) {
  if (!texture || width != textureW || height != textureH) return;
  SDL_UpdateTexture(texture, nullptr, argb, width * 4);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, texture, nullptr, nullptr);
  SDL_RenderPresent(renderer);
}

void PumpEvents() {
  if (!videoUp) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        InputKeyEvent(VirtualKeyFromScancode(e.key.keysym.scancode), e.type == SDL_KEYDOWN,
                      e.key.repeat != 0);
        break;
      case SDL_MOUSEMOTION:
        InputMouseMove(e.motion.x, e.motion.y);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        InputMouseMove(e.button.x, e.button.y);
        InputMouseButton(GameButton(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) InputFocusChanged(false);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) InputFocusChanged(true);
        break;
      default:
        // SDL_QUIT and window close requests are ignored: the game ends only through
        // its own exit command.
        break;
    }
  }
}

}  // namespace plat::sdl
