// Full screen on a real X server with no window manager (Xvfb, skipped where it is not
// installed): the window must really cover the display, the picture must be letterboxed in it,
// and the pointer must land on the game pixel drawn under it.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "platform/gfx.h"
#include "platform/input.h"
#include "platform/system.h"

extern char** environ;

namespace {

constexpr int kDisplayW = 1280, kDisplayH = 1024;

// An Xvfb server of its own, on the first free display number.
class Xvfb {
 public:
  Xvfb() {
    int fds[2];
    if (pipe(fds) != 0) return;
    const std::string fd = std::to_string(fds[1]);
    const std::string screen = std::to_string(kDisplayW) + "x" + std::to_string(kDisplayH) + "x24";
    std::string args[] = {"Xvfb", "-displayfd", fd, "-screen", "0", screen, "-nolisten", "tcp"};
    char* argv[] = {args[0].data(), args[1].data(), args[2].data(), args[3].data(), args[4].data(),
                    args[5].data(), args[6].data(), args[7].data(), nullptr};
    const bool started = posix_spawnp(&pid_, "Xvfb", nullptr, nullptr, argv, environ) == 0;
    close(fds[1]);
    if (!started) pid_ = 0;
    // Xvfb writes its display number once it takes connections.
    std::string number;
    pollfd ready{fds[0], POLLIN, 0};
    char c = 0;
    while (pid_ && poll(&ready, 1, 10000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n')
      number += c;
    close(fds[0]);
    if (!number.empty()) name_ = ":" + number;
  }
  ~Xvfb() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  const std::string& name() const { return name_; }

 private:
  pid_t pid_ = 0;
  std::string name_;
};

bool XvfbInstalled() {
  for (const char* dir : {"/usr/bin/", "/usr/local/bin/", "/bin/"})
    if (access((std::string(dir) + "Xvfb").c_str(), X_OK) == 0) return true;
  return false;
}

// Presents frames until `done` holds, for at most two seconds of frames.
bool PresentUntil(const std::function<bool()>& done) {
  for (int i = 0; i < 120; ++i) {
    plat::PresentFrame();
    if (done()) return true;
  }
  return false;
}

struct Geometry {
  int x = 0, y = 0, w = 0, h = 0;
};

// What the X server says, not what SDL believes.
Geometry RealGeometry(Display* x, Window w) {
  XWindowAttributes a{};
  XGetWindowAttributes(x, w, &a);
  Window child;
  int rx = 0, ry = 0;
  XTranslateCoordinates(x, w, DefaultRootWindow(x), 0, 0, &rx, &ry, &child);
  return {rx, ry, a.width, a.height};
}

unsigned long ScreenPixel(Display* x, int px, int py) {
  XImage* image = XGetImage(x, DefaultRootWindow(x), px, py, 1, 1, AllPlanes, ZPixmap);
  if (!image) return 1;
  const unsigned long value = XGetPixel(image, 0, 0) & 0xFFFFFF;
  XDestroyImage(image);
  return value;
}

// A left-button event as the server would report it at window point (wx, wy).
void SendButton(Display* x, Window w, int type, int wx, int wy, int rootX, int rootY) {
  XEvent e{};
  e.xbutton = {type, 0, True, x, w, DefaultRootWindow(x), None, CurrentTime, wx, wy, rootX, rootY,
               type == ButtonPress ? 0u : static_cast<unsigned>(Button1Mask), Button1, True};
  XSendEvent(x, w, True, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &e);
  XSync(x, False);
}

void FillWhite() {
  plat::SetDrawColour(255, 255, 255);
  plat::FillRect(0, 0, 640, 480);
}

// Runs in the death test's own process: every failure is its own exit status.
[[noreturn]] void CheckFullScreenWithoutManager(const std::string& display) {
  setenv("DISPLAY", display.c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  unsetenv("MAGMORRA_HEADLESS");
  plat::InitPlatform(plat::Backend::Sdl);
  if (!plat::OpenDisplay(640, 480, 0, 60)) std::_Exit(3);
  SDL_Window* window = SDL_GetWindowFromID(1);
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info)) std::_Exit(4);
  const Window xw = info.info.x11.window;
  Display* x = XOpenDisplay(display.c_str());
  if (!x) std::_Exit(4);
  // FULLSCREEN is clicked: the display changes while the button is down over game pixel
  // (60, 380), and the pointer does not move after it.
  const bool windowShown = PresentUntil([&] { return RealGeometry(x, xw).w == 640; });
  const Geometry windowed = RealGeometry(x, xw);
  const int rootX = windowed.x + 60, rootY = windowed.y + 380;
  XWarpPointer(x, None, DefaultRootWindow(x), 0, 0, 0, 0, rootX, rootY);
  XSync(x, False);
  if (!windowShown ||
      !PresentUntil([] { return plat::MousePosX() == 60 && plat::MousePosY() == 380; }))
    std::_Exit(12);
  SendButton(x, xw, ButtonPress, 60, 380, rootX, rootY);
  if (!PresentUntil([] { return plat::MouseButtonPressCount(1) == 1; })) std::_Exit(13);

  if (!plat::OpenDisplay(640, 480, 32, 60)) std::_Exit(5);
  FillWhite();
  // Nothing grants full screen here: the window itself must grow over the display.
  const bool covers = PresentUntil([&] {
    const Geometry g = RealGeometry(x, xw);
    return g.x == 0 && g.y == 0 && g.w == kDisplayW && g.h == kDisplayH;
  });
  if (!covers) std::_Exit(6);
  int sdlW = 0, sdlH = 0;
  SDL_GetWindowSize(window, &sdlW, &sdlH);
  if (sdlW != kDisplayW || sdlH != kDisplayH) std::_Exit(7);
  // 1280 x 1024: the picture is 1280 x 960 from y 32, black above and below it.
  const bool letterboxed = PresentUntil([&] {
    return ScreenPixel(x, 640, 16) == 0 && ScreenPixel(x, 640, 1010) == 0 &&
           ScreenPixel(x, 2, 34) == 0xFFFFFF && ScreenPixel(x, 1277, 990) == 0xFFFFFF;
  });
  if (!letterboxed) std::_Exit(8);
  // The window grew under the still pointer: it now stands over another game pixel, where
  // the next click must act, not on FULLSCREEN again.
  SendButton(x, xw, ButtonRelease, rootX, rootY, rootX, rootY);
  const int stillX = rootX / 2, stillY = (rootY - 32) / 2;
  if (!PresentUntil([&] { return plat::MousePosX() == stillX && plat::MousePosY() == stillY; }))
    std::_Exit(14);
  SendButton(x, xw, ButtonPress, rootX, rootY, rootX, rootY);
  if (!PresentUntil([] { return plat::MouseButtonPressCount(1) == 1; })) std::_Exit(15);
  if (plat::MousePosX() != stillX || plat::MousePosY() != stillY) std::_Exit(16);
  SendButton(x, xw, ButtonRelease, rootX, rootY, rootX, rootY);
  // FULLSCREEN on the title is at game pixel (60, 380).
  XWarpPointer(x, None, DefaultRootWindow(x), 0, 0, 0, 0, 121, 32 + 761);
  XSync(x, False);
  if (!PresentUntil([] { return plat::MousePosX() == 60 && plat::MousePosY() == 380; }))
    std::_Exit(9);

  if (!plat::OpenDisplay(640, 480, 0, 60)) std::_Exit(10);
  const bool windowAgain = PresentUntil([&] {
    const Geometry g = RealGeometry(x, xw);
    return g.w == 640 && g.h == 480;
  });
  std::_Exit(windowAgain ? 0 : 11);
}

TEST(X11FullScreenDeathTest, WithoutAWindowManagerCoversTheDisplayAndMapsThePointer) {
  if (!XvfbInstalled()) GTEST_SKIP() << "Xvfb is not installed";
  Xvfb server;
  ASSERT_FALSE(server.name().empty());
  EXPECT_EXIT(CheckFullScreenWithoutManager(server.name()), testing::ExitedWithCode(0), "");
}

}  // namespace
