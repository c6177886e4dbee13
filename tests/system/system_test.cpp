#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <SDL.h>

#include <cstdlib>

#include "platform/gfx.h"
#include "platform/input.h"
#include "platform/system.h"

using namespace plat;

namespace {

// Clock readings at each of n presents.
std::vector<int32_t> PresentTimes(int n) {
  std::vector<int32_t> t;
  for (int i = 0; i < n; ++i) {
    PresentFrame();
    t.push_back(MillisecondClock());
  }
  return t;
}

class Headless : public ::testing::Test {
 protected:
  void SetUp() override {
    InitPlatform(Backend::Headless);
    ASSERT_EQ(ActiveBackend(), Backend::Headless);
    UseScriptedClock(true);
    ASSERT_TRUE(OpenDisplay(640, 480, 0, 60));
  }
  void TearDown() override {
    SetScriptedInput({});
    SetPresentHook(nullptr);
  }
};

}  // namespace

TEST_F(Headless, SixtyFramesTakeOneSecond) {
  const int32_t start = MillisecondClock();
  std::vector<int32_t> t = PresentTimes(121);
  EXPECT_EQ(t[0], start);  // the first frame is due at once
  for (size_t i = 1; i < t.size(); ++i) {
    int32_t step = t[i] - t[i - 1];
    EXPECT_TRUE(step == 16 || step == 17) << "frame " << i << " took " << step;
  }
  EXPECT_EQ(t[60] - t[0], 1000);
  EXPECT_EQ(t[120] - t[60], 1000);
  EXPECT_EQ(t[90] - t[30], 1000);
}

TEST_F(Headless, ALateFrameDoesNotCatchUp) {
  PresentTimes(5);
  AdvanceClock(100);  // the game stalled for six frames' worth
  const int32_t late = MillisecondClock();
  PresentFrame();
  EXPECT_EQ(MillisecondClock(), late) << "a late frame is shown at once";
  std::vector<int32_t> t = PresentTimes(3);
  EXPECT_GE(t[0] - late, 16) << "no burst of frames to make up the lost time";
  EXPECT_GE(t[1] - t[0], 16);
  // Work that takes part of a frame shortens the wait instead of adding to it.
  AdvanceClock(10);
  PresentFrame();
  EXPECT_LE(MillisecondClock() - t[2], 17);
  // Reopening the display restarts the schedule from now.
  AdvanceClock(500);
  const int32_t reopened = MillisecondClock();
  ASSERT_TRUE(OpenDisplay(640, 480, 0, 60));
  PresentFrame();
  EXPECT_EQ(MillisecondClock(), reopened);
}

TEST_F(Headless, ScriptedClockMovesOnlyWhenAsked) {
  const int32_t t0 = MillisecondClock();
  usleep(20000);
  EXPECT_EQ(MillisecondClock(), t0);
  DelayMillis(250);
  EXPECT_EQ(MillisecondClock(), t0 + 250);
  DelayMillis(0);
  DelayMillis(-5);
  AdvanceClock(-5);
  AdvanceClock(7);
  EXPECT_EQ(MillisecondClock(), t0 + 257);
}

TEST(Clock, RealClockCountsFromProcessStart) {
  UseScriptedClock(false);
  const int32_t t0 = MillisecondClock();
  EXPECT_GE(t0, 0);
  EXPECT_LT(t0, 60 * 60 * 1000);  // counted from start, not from boot
  DelayMillis(20);
  EXPECT_GE(MillisecondClock() - t0, 20);
  UseScriptedClock(true);  // the reading carries over
  EXPECT_GE(MillisecondClock() - t0, 20);
}

TEST_F(Headless, ScriptedInputAppliesAtItsFrameAndHookSeesEachFrame) {
  const int base = PresentedFrameCount();
  ClearKeyboard();
  SetScriptedInput({
      {base + 2, ScriptedEvent::KeyDown, vk::Space},
      {base + 0, ScriptedEvent::MouseMove, 100, 200},
      {base + 0, ScriptedEvent::MouseDown, 1},
      {base + 3, ScriptedEvent::KeyUp, vk::Space},
      {base + 3, ScriptedEvent::KeyDown, vk::Space},
      {base + 4, ScriptedEvent::Blur},
  });
  int hookCalls = 0;
  const uint32_t* seen = nullptr;
  SetPresentHook([&](const uint32_t* argb) {
    ++hookCalls;
    seen = argb;
  });

  PresentFrame();
  EXPECT_EQ(MousePosX(), 100);
  EXPECT_EQ(MousePosY(), 200);
  EXPECT_TRUE(MouseButtonIsDown(1));
  PresentFrame();
  EXPECT_FALSE(KeyIsDown(vk::Space));
  PresentFrame();
  EXPECT_TRUE(KeyIsDown(vk::Space));
  PresentFrame();
  EXPECT_TRUE(KeyIsDown(vk::Space));
  EXPECT_EQ(KeyPressCount(vk::Space), 2);  // up and down again within one frame
  PresentFrame();
  EXPECT_FALSE(KeyIsDown(vk::Space));
  EXPECT_FALSE(MouseButtonIsDown(1));
  EXPECT_EQ(PresentedFrameCount(), base + 5);
  EXPECT_EQ(hookCalls, 5);
  EXPECT_EQ(seen, BackBuffer());
}

TEST_F(Headless, OpeningTheDisplayResetsTheDrawingState) {
  SetBlendMode(3);
  SetDrawColour(1, 2, 3);
  BackBuffer()[123] = 0xffffffff;
  ASSERT_TRUE(OpenDisplay(640, 480, 32, 60));
  EXPECT_EQ(DisplayDepth(), 32);
  EXPECT_EQ(GetBlendMode(), 1);
  int r, g, b;
  GetDrawColour(r, g, b);
  EXPECT_EQ(r + g + b, 3 * 255);
  EXPECT_EQ(BackBuffer()[123] & 0xffffff, 0u);
  ASSERT_TRUE(OpenDisplay(640, 480, 0, 60));
  EXPECT_EQ(DisplayDepth(), 0);
  EXPECT_FALSE(OpenDisplay(800, 600, 0, 60));  // one fixed back buffer
}

TEST(Console, StripBlanksAndCommandLine) {
  const std::pair<std::string, std::string> cases[] = {
      {"  abc  ", "abc"},
      {std::string("\t\r\n\x01 a b \x20\0", 10), "a b"},
      {"", ""},
      {"   ", ""},
      {"\xa0x\xa0", "\xa0x\xa0"},  // only codes 32 and below are blanks
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(StripBlanks(in), out) << in;

  char a0[] = "/bin/game", a1[] = "replay 1.kvx", a2[] = "";
  char* argv[] = {a0, a1, a2, nullptr};
  SetCommandLine(3, argv);
  EXPECT_EQ(CommandLine(), (std::vector<std::string>{"/bin/game", "replay 1.kvx", ""}));
}

TEST(Console, WebAddressesAreCheckedAndOnlyLoggedHeadless) {
  setenv("MAGMORRA_HEADLESS", "1", 1);
  for (const char* bad : {"", "http://example.org", "-https://example.org", "https://",
                          "https://a b", "https://a\nb", "file:///etc/passwd", "HTTPS://x"})
    EXPECT_FALSE(OpenWebAddress(bad)) << bad;
  testing::internal::CaptureStderr();
  EXPECT_TRUE(OpenWebAddress("https://example.org/a?b=c&d=$(true)"));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("https://example.org/a?b=c&d=$(true)"),
            std::string::npos);
}

TEST(ConsoleDeathTest, FatalErrorExitsWithMinusOne) {
  EXPECT_EXIT(FatalError("ERROR - SOUND #12\nSound data missing"), testing::ExitedWithCode(255),
              "ERROR - SOUND #12\nSound data missing");
  EXPECT_EXIT(EndProgram(3), testing::ExitedWithCode(3), "");
}

TEST(ConsoleDeathTest, ClosedStandardOutputDoesNotKill) {
  EXPECT_EXIT(
      {
        InitPlatform(Backend::Headless);
        int fds[2];
        if (pipe(fds) != 0) std::_Exit(2);
        close(fds[0]);
        dup2(fds[1], 1);
        for (int i = 0; i < 3; ++i) WriteConsoleLine("trace line");
        std::_Exit(0);
      },
      testing::ExitedWithCode(0), "");
}

// The real SDL backend on SDL's dummy video driver, each case in its own process.
class SdlDeathTest : public ::testing::Test {
 protected:
  static void StartSdl() {
    unsetenv("MAGMORRA_HEADLESS");
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    InitPlatform(Backend::Sdl);
    if (ActiveBackend() != Backend::Sdl) std::_Exit(3);
  }
  // Full screen with the blank probe on (MAGMORRA_VSYNC=1), its flips timed by the scripted clock.
  static void OpenFullScreenProbingOnTheScriptedClock() {
    setenv("MAGMORRA_VSYNC", "1", 1);
    StartSdl();
    UseScriptedClock(true);
    if (!OpenDisplay(640, 480, 32, 60)) std::_Exit(4);
  }
};

TEST_F(SdlDeathTest, WindowPumpsKeysAndIgnoresCloseRequests) {
  EXPECT_EXIT(
      {
        StartSdl();
        SetWindowTitle("Magmorra Zude V1.1 C");
        if (!OpenDisplay(640, 480, 0, 60)) std::_Exit(4);
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = SDL_SCANCODE_LSHIFT;
        SDL_PushEvent(&e);
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        PresentFrame();
        if (!KeyIsDown(vk::LeftShift) || KeyPressCount(vk::LeftShift) != 1) std::_Exit(5);
        e.key.repeat = 1;
        SDL_PushEvent(&e);
        SDL_Event focus{};
        focus.type = SDL_WINDOWEVENT;
        focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        SDL_PushEvent(&focus);
        PresentFrame();
        if (KeyIsDown(vk::LeftShift) || KeyPressCount(vk::LeftShift) != 0) std::_Exit(6);
        if (!OpenDisplay(640, 480, 32, 60) || DisplayDepth() != 32) std::_Exit(7);
        PresentFrame();
        std::_Exit(0);  // still running after the quit request
      },
      testing::ExitedWithCode(0), "");
}

// The first window the backend opened (the tests open one per process).
SDL_Window* GameWindow() {
  for (Uint32 id = 1; id < 16; ++id)
    if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
  return nullptr;
}

uint32_t ShownPixel(SDL_Window* window, int x, int y) {
  uint32_t px = 0;
  const SDL_Rect at{x, y, 1, 1};
  SDL_RenderReadPixels(SDL_GetRenderer(window), &at, SDL_PIXELFORMAT_ARGB8888, &px, 4);
  return px & 0xFFFFFF;
}

void PointerAt(SDL_Window* window, int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = SDL_GetWindowID(window);
  e.motion.x = x;
  e.motion.y = y;
  SDL_PushEvent(&e);
  PresentFrame();
}

TEST_F(SdlDeathTest, PictureAndPointerFollowTheWindowsRealSize) {
  EXPECT_EXIT(
      {
        StartSdl();
        if (!OpenDisplay(640, 480, 0, 60)) std::_Exit(4);
        SDL_Window* window = GameWindow();
        if (!window) std::_Exit(5);
        SetDrawColour(255, 255, 255);
        FillRect(0, 0, 640, 480);
        // 1000 x 400: the picture is 533 x 400 from x 233, black bars beside it.
        SDL_SetWindowSize(window, 1000, 400);
        PresentFrame();
        if (ShownPixel(window, 100, 200) != 0 || ShownPixel(window, 900, 200) != 0) std::_Exit(6);
        if (ShownPixel(window, 240, 5) != 0xFFFFFF || ShownPixel(window, 760, 395) != 0xFFFFFF)
          std::_Exit(7);
        PointerAt(window, 233 + 266, 200);
        if (MousePosX() != 320 || MousePosY() != 240) std::_Exit(8);
        PointerAt(window, 100, 200);  // on a bar: left of the picture, on no button
        if (MousePosX() >= 0) std::_Exit(9);
        // Full screen on the driver's 1024 x 768 desktop: the whole area, 1.6 to one.
        if (!OpenDisplay(640, 480, 32, 60)) std::_Exit(10);
        FillRect(0, 0, 640, 480);  // reopening cleared the back buffer
        PresentFrame();
        if (ShownPixel(window, 1023, 767) != 0xFFFFFF) std::_Exit(11);
        PointerAt(window, 96, 608);
        if (MousePosX() != 60 || MousePosY() != 380) std::_Exit(12);
        std::_Exit(0);
      },
      testing::ExitedWithCode(0), "");
}

TEST_F(SdlDeathTest, InterruptAndTerminateStillEndTheProcess) {
  for (int sig : {SIGINT, SIGTERM}) {
    EXPECT_EXIT(
        {
          StartSdl();
          OpenDisplay(640, 480, 0, 60);
          PresentFrame();
          raise(sig);
          PresentFrame();
          std::_Exit(0);
        },
        testing::KilledBySignal(sig), "")
        << "signal " << sig;
  }
}

// The full-screen blank probe on the scripted clock: flips that come back at once make it give
// up after a second and pace in software; flips held 16 ms apart make it trust the blank, until
// one comes back at once.
TEST_F(SdlDeathTest, FullScreenFallsBackToSoftwarePacingWithoutARealBlank) {
  EXPECT_EXIT(
      {
        OpenFullScreenProbingOnTheScriptedClock();
        const int32_t start = MillisecondClock();
        while (MillisecondClock() - start < 1100) {
          DelayMillis(7);  // nothing holds the flip: it comes back as soon as the frame is drawn
          PresentFrame();
        }
        const int32_t paced = MillisecondClock();
        for (int i = 0; i < 6; ++i) PresentFrame();
        std::_Exit(MillisecondClock() - paced >= 5 * 16 ? 0 : 5);
      },
      testing::ExitedWithCode(0), "");
}

TEST_F(SdlDeathTest, FullScreenTrustsABlankThatHoldsFlipsUntilOneComesBackAtOnce) {
  EXPECT_EXIT(
      {
        OpenFullScreenProbingOnTheScriptedClock();
        for (int i = 0; i < 5; ++i) {
          DelayMillis(16);  // the blank holding each flip
          PresentFrame();
        }
        // Trusted: the game does not wait on top of the blank.
        int32_t before = MillisecondClock();
        PresentFrame();
        if (MillisecondClock() != before) std::_Exit(5);
        // That flip came back at once, so software pacing takes over again.
        before = MillisecondClock();
        for (int i = 0; i < 6; ++i) PresentFrame();
        std::_Exit(MillisecondClock() - before >= 5 * 16 ? 0 : 6);
      },
      testing::ExitedWithCode(0), "");
}
