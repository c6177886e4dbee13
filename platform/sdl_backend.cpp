#include "platform/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/input.h"
#include "platform/letterbox.h"
#include "platform/x11_full_screen.h"

namespace plat::sdl {

namespace {

SDL_Window* window = nullptr;
SDL_Renderer* renderer = nullptr;
SDL_Texture* texture = nullptr;
bool videoUp = false;
int textureW = 0, textureH = 0;
bool coveringDisplay = false;  // full screen done by hand (see CoverDisplay)

// SDL learns where the pointer is from motion only: when the window moves or grows under a
// pointer that stands still (the full-screen switch made by a click), SDL keeps the old window
// point, and its button events carry it. Until the next motion this shift, from SDL's point to
// the true one, corrects them, so a click acts on what is drawn under the pointer.
int stillShiftX = 0, stillShiftY = 0;

void DestroyWindow() {
  if (texture) SDL_DestroyTexture(texture);
  if (renderer) SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
  texture = nullptr;
  renderer = nullptr;
  window = nullptr;
}

bool CreateWindow(const std::string& title, int width, int height) {
  window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                            height, 0);
  if (window) renderer = SDL_CreateRenderer(window, -1, 0);  // no vsync: we pace ourselves
  if (renderer)
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                width, height);
  if (!texture) {
    std::fprintf(stderr, "Cannot open the window: %s\n", SDL_GetError());
    DestroyWindow();
    return false;
  }
  textureW = width;
  textureH = height;
  coveringDisplay = false;
  stillShiftX = stillShiftY = 0;
  SDL_StopTextInput();
  return true;
}

// Full screen without a window manager to grant it: a borderless window as large as the display.
bool CoverDisplay() {
  SDL_Rect bounds;
  const int display = SDL_GetWindowDisplayIndex(window);
  if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &bounds) != 0) return false;
  SDL_SetWindowBordered(window, SDL_FALSE);
  SDL_SetWindowPosition(window, bounds.x, bounds.y);
  SDL_SetWindowSize(window, bounds.w, bounds.h);
  SDL_RaiseWindow(window);
  coveringDisplay = true;
  return true;
}

void UncoverDisplay() {
  const int display = std::max(SDL_GetWindowDisplayIndex(window), 0);
  SDL_SetWindowSize(window, textureW, textureH);
  SDL_SetWindowBordered(window, SDL_TRUE);
  SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                        SDL_WINDOWPOS_CENTERED_DISPLAY(display));
  coveringDisplay = false;
}

bool SetFullScreen(bool on) {
  if (coveringDisplay) UncoverDisplay();
  if (!on) return SDL_SetWindowFullscreen(window, 0) == 0;
  if (WindowManagerDoesFullScreen(window))
    return SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
  return CoverDisplay();
}

// Window coordinates to game pixels, through the rectangle Show draws the picture in.
PicturePoint PointerInGame(int x, int y) {
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  return AreaToPicture(LetterboxRect(w, h, textureW, textureH), textureW, textureH, x, y);
}

void MovePointer(int x, int y) {
  const PicturePoint p = PointerInGame(x, y);
  InputMouseMove(p.x, p.y);
}

// After a move or a size change the picture has moved under a pointer that stood still.
void RemapStillPointer() {
  if (SDL_GetMouseFocus() != window) return;
  int x = 0, y = 0;
  SDL_GetMouseState(&x, &y);
  stillShiftX = stillShiftY = 0;
  // Only X11 tells where the pointer really is; elsewhere SDL's point is all there is.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && std::strcmp(driver, "x11") == 0) {
    int globalX = 0, globalY = 0, windowX = 0, windowY = 0;
    SDL_GetGlobalMouseState(&globalX, &globalY);
    SDL_GetWindowPosition(window, &windowX, &windowY);
    stillShiftX = globalX - windowX - x;
    stillShiftY = globalY - windowY - y;
  }
  MovePointer(x + stillShiftX, y + stillShiftY);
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

void ShowFatalError(const std::string& title, const std::string& text) {
  if (!videoUp) return;  // no display: standard error is all there is
  DestroyWindow();
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
}

bool OpenWindow(const std::string& title, int width, int height, bool fullScreen) {
  if (!videoUp) return false;
  if (window && (width != textureW || height != textureH)) DestroyWindow();
  if (!window && !CreateWindow(title, width, height)) return false;
  if (!SetFullScreen(fullScreen)) {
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
  // The drawable's own size, read every frame: whatever size the window really has now.
  int outW = 0, outH = 0;
  if (SDL_GetRendererOutputSize(renderer, &outW, &outH) != 0)
    SDL_GetWindowSize(window, &outW, &outH);
  const ScreenRect r = LetterboxRect(outW, outH, width, height);
  const SDL_Rect target{r.x, r.y, r.w, r.h};
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, texture, nullptr, &target);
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
        stillShiftX = stillShiftY = 0;
        MovePointer(e.motion.x, e.motion.y);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        MovePointer(e.button.x + stillShiftX, e.button.y + stillShiftY);
        InputMouseButton(GameButton(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) InputFocusChanged(false);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) InputFocusChanged(true);
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            e.window.event == SDL_WINDOWEVENT_MOVED)
          RemapStillPointer();
        break;
      default:
        // SDL_QUIT and window close requests are ignored: the game ends only through
        // its own exit command (or a signal to end the session, see CatchEndRequests).
        break;
    }
  }
}

}  // namespace plat::sdl
