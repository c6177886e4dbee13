#include "platform/x11_full_screen.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <vector>
#endif

namespace plat::sdl {

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

// A manager that has gone can leave its check window's id behind: reading a property of a
// destroyed window is an X error, which must not end the game.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

// The 32-bit items of a window property of the given type; none when it is missing or unreadable.
std::vector<unsigned long> ReadProperty(Display* display, Window window, const char* name,
                                        Atom type) {
  std::vector<unsigned long> items;
  const Atom property = XInternAtom(display, name, False);
  Atom actualType = None;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, property, 0, 1024, False, type, &actualType, &format,
                         &count, &remaining, &data) == Success &&
      data) {
    if (actualType == type && format == 32) {
      const auto* values = reinterpret_cast<const unsigned long*>(data);
      items.assign(values, values + count);
    }
    XFree(data);
  }
  return items;
}

bool ManagerOffersFullScreen(Display* display) {
  const Window root = DefaultRootWindow(display);
  // A running manager names its check window on the root window and on that window itself.
  const std::vector<unsigned long> onRoot =
      ReadProperty(display, root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
  if (onRoot.empty()) return false;
  const std::vector<unsigned long> onCheck =
      ReadProperty(display, onRoot[0], "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
  if (onCheck.empty() || onCheck[0] != onRoot[0]) return false;
  const Atom fullScreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
  for (unsigned long atom : ReadProperty(display, root, "_NET_SUPPORTED", XA_ATOM))
    if (atom == fullScreen) return true;
  return false;
}

}  // namespace

bool WindowManagerDoesFullScreen(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  Display* display = info.info.x11.display;
  XSync(display, False);
  XErrorHandler previous = XSetErrorHandler(IgnoreXError);
  const bool offered = ManagerOffersFullScreen(display);
  XSync(display, False);  // any error of the queries arrives while they are still ignored
  XSetErrorHandler(previous);
  return offered;
}

#else

bool WindowManagerDoesFullScreen(SDL_Window*) { return true; }

#endif

}  // namespace plat::sdl
