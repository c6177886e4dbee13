#include "platform/system.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/audio.h"
#include "platform/gfx.h"
#include "platform/input.h"
#include "platform/sdl_backend.h"

extern char** environ;

namespace plat {

namespace {

int64_t MonotonicNs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// The clock counts from process start; nothing depends on its absolute value.
int64_t StartNs() {
  static const int64_t start = MonotonicNs();
  return start;
}
[[maybe_unused]] const int64_t kStartTouch = StartNs();

bool EnvFlag(const char* name) {
  const char* v = std::getenv(name);
  return v && std::strcmp(v, "1") == 0;
}

struct SystemState {
  Backend backend = Backend::Headless;
  bool initialised = false;
  std::string title;
  int depth = 0;
  bool displayOpen = false;
  // Pacing, in clock milliseconds.
  int64_t due = 0;
  int carry = 0;
  // Full screen may flip on the vertical blank instead (opt-in, see FullScreenFlipProbe).
  bool probingVBlank = false;
  bool vblankPaced = false;
  int64_t probeStart = 0;
  int64_t lastFlip = -1;
  int steadyFlips = 0;
  // Scripted clock and input.
  bool scriptedClock = false;
  int64_t scriptedNow = 0;
  std::vector<ScriptedEvent> script;
  size_t scriptNext = 0;
  int presented = 0;
  std::function<void(const uint32_t*)> presentHook;
  std::vector<std::string> commandLine;
};

SystemState& Sys() {
  static SystemState s;
  return s;
}

// Set by the signal handler, read by the frame loop: a handler may do nothing more.
volatile std::sig_atomic_t endRequested = 0;

void OnEndSignal(int) { endRequested = 1; }

int64_t RealMs() { return (MonotonicNs() - StartNs()) / 1000000; }

int64_t NowMs() { return Sys().scriptedClock ? Sys().scriptedNow : RealMs(); }

// Waits until the clock reads `until`; the scripted clock jumps there instead.
void WaitUntilMs(int64_t until) {
  SystemState& s = Sys();
  if (s.scriptedClock) {
    s.scriptedNow = std::max(s.scriptedNow, until);
    return;
  }
  int64_t targetNs = StartNs() + until * 1000000;
  timespec ts{static_cast<time_t>(targetNs / 1000000000), static_cast<long>(targetNs % 1000000000)};
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
  }
}

void ResetPacing() {
  SystemState& s = Sys();
  s.due = NowMs();
  s.carry = 0;
  s.probingVBlank = false;
  s.vblankPaced = false;
  s.lastFlip = -1;
  s.steadyFlips = 0;
}

// Full screen with MAGMORRA_VSYNC=1: during the first second flips wait for the vertical blank
// alone; if three flips in a row take 16 ms give or take 1 ms the display keeps flipping on the
// blank, otherwise it is paced like a window. Off by default because a blank-synchronised flip
// can stall while the window is hidden on some compositors.
// The probe reads the same clock as the pacing (the scripted one in tests), so its verdict can
// be checked without depending on how busy the machine is.
void StartVBlankProbe(bool fullScreen) {
  SystemState& s = Sys();
  bool want = fullScreen && s.backend == Backend::Sdl && EnvFlag("MAGMORRA_VSYNC");
  s.probingVBlank = want && sdl::SetVSync(true);
  if (!s.probingVBlank) sdl::SetVSync(false);
  s.probeStart = NowMs();
}

void StopVBlankPacing() {
  SystemState& s = Sys();
  s.probingVBlank = false;
  s.vblankPaced = false;
  s.due = NowMs();
  sdl::SetVSync(false);
}

void FullScreenFlipProbe() {
  SystemState& s = Sys();
  if (!s.probingVBlank && !s.vblankPaced) return;
  int64_t t = NowMs();
  int64_t interval = s.lastFlip >= 0 ? t - s.lastFlip : -1;
  s.lastFlip = t;
  if (s.vblankPaced) {
    // The blank stopped holding flips back (display changed, compositor dropped it).
    if (interval >= 0 && interval < 12) StopVBlankPacing();
    return;
  }
  if (interval >= 0) s.steadyFlips = interval >= 15 && interval <= 17 ? s.steadyFlips + 1 : 0;
  if (s.steadyFlips >= 3) {
    s.probingVBlank = false;
    s.vblankPaced = true;
  } else if (t - s.probeStart >= 1000) {
    StopVBlankPacing();
  }
}

void ApplyScriptedEvents(int frame) {
  SystemState& s = Sys();
  while (s.scriptNext < s.script.size() && s.script[s.scriptNext].frame <= frame) {
    const ScriptedEvent& e = s.script[s.scriptNext++];
    switch (e.kind) {
      case ScriptedEvent::KeyDown: InputKeyEvent(e.a, true, false); break;
      case ScriptedEvent::KeyUp: InputKeyEvent(e.a, false, false); break;
      case ScriptedEvent::MouseMove: InputMouseMove(e.a, e.b); break;
      case ScriptedEvent::MouseDown: InputMouseButton(e.a, true); break;
      case ScriptedEvent::MouseUp: InputMouseButton(e.a, false); break;
      case ScriptedEvent::Focus: InputFocusChanged(true); break;
      case ScriptedEvent::Blur: InputFocusChanged(false); break;
    }
  }
}

}  // namespace

// ---- platform ----

void InitPlatform(Backend backend) {
  SystemState& s = Sys();
  // A closed pipe on standard output must not kill the game mid-save.
  signal(SIGPIPE, SIG_IGN);
  sdl::SetProcessHints();  // also for the audio device, whichever backend draws
  if (EnvFlag("MAGMORRA_HEADLESS")) backend = Backend::Headless;
  if (backend == Backend::Sdl && !sdl::InitVideo()) FatalError("Cannot open a display");
  s.backend = backend;
  s.initialised = true;
  // Headless runs are deterministic: the clock moves only when the game waits.
  if (backend == Backend::Headless) UseScriptedClock(true);
}

Backend ActiveBackend() { return Sys().backend; }

void ShutdownPlatform() {
  SystemState& s = Sys();
  if (s.backend == Backend::Sdl) sdl::ShutdownVideo();
  s.displayOpen = false;
  s.initialised = false;
}

// ---- display ----

void SetWindowTitle(const std::string& title) {
  Sys().title = title;
  if (Sys().backend == Backend::Sdl) sdl::SetTitle(title);
}

bool OpenDisplay(int width, int height, int depth, int /*refreshHz*/, int /*flags*/) {
  SystemState& s = Sys();
  // The renderer draws into one fixed-size back buffer.
  if (width != kScreenWidth || height != kScreenHeight) return false;
  if (s.backend == Backend::Sdl && !sdl::OpenWindow(s.title, width, height, depth != 0))
    return false;
  s.depth = depth;
  s.displayOpen = true;
  ResetDrawState();
  ResetPacing();
  if (s.backend == Backend::Sdl) StartVBlankProbe(depth != 0);
  return true;
}

int DisplayDepth() { return Sys().depth; }

void PresentFrame(int /*sync*/) {
  SystemState& s = Sys();
  if (!s.vblankPaced && !s.probingVBlank) {
    int64_t t = NowMs();
    if (t < s.due)
      WaitUntilMs(s.due);
    else
      s.due = t;  // late: start again from now, no catch-up
    // 16 ms plus 1 ms on 40 of every 60 frames: 60 frames take 1000 ms.
    s.due += 16;
    s.carry += 40;
    if (s.carry >= 60) {
      s.carry -= 60;
      s.due += 1;
    }
  }

  const uint32_t* pixels = BackBuffer();
  if (s.backend == Backend::Sdl && s.displayOpen) {
    sdl::Show(pixels, kScreenWidth, kScreenHeight);
    FullScreenFlipProbe();
  }
  if (s.presentHook) s.presentHook(pixels);

  ApplyScriptedEvents(s.presented);
  ++s.presented;
  if (s.backend == Backend::Sdl) sdl::PumpEvents();
}

void SetPresentHook(std::function<void(const uint32_t* argb)> hook) {
  Sys().presentHook = std::move(hook);
}

// ---- clock ----

int32_t MillisecondClock() {
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(NowMs())));
}

void DelayMillis(int ms) {
  if (ms <= 0) return;
  WaitUntilMs(NowMs() + ms);
}

void UseScriptedClock(bool scripted) {
  SystemState& s = Sys();
  if (scripted == s.scriptedClock) return;
  // Carry the current reading over so the clock never jumps on the switch.
  if (scripted) s.scriptedNow = RealMs();
  s.scriptedClock = scripted;
}

void AdvanceClock(int ms) {
  if (ms > 0 && Sys().scriptedClock) Sys().scriptedNow += ms;
}

// ---- scripted input ----

void SetScriptedInput(std::vector<ScriptedEvent> events) {
  SystemState& s = Sys();
  std::stable_sort(events.begin(), events.end(),
                   [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.frame < b.frame; });
  s.script = std::move(events);
  s.scriptNext = 0;
}

int PresentedFrameCount() { return Sys().presented; }

// ---- console and program ----

void WriteConsoleLine(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
  std::clearerr(stdout);  // a closed pipe must not silence later lines
}

void FatalError(const std::string& text, const std::string& detail) {
  // The audio thread must stop before exit() tears down what it reads.
  CloseAudio();
  std::fflush(stdout);
  if (!detail.empty()) std::fprintf(stderr, "%s\n", detail.c_str());
  std::fprintf(stderr, "%s\n", text.c_str());
  std::fflush(stderr);
  if (Sys().backend == Backend::Sdl) {
    const std::string title = Sys().title.empty() ? std::string("Magmorra Zude") : Sys().title;
    sdl::ShowFatalError(title, detail.empty() ? text : detail + "\n" + text);
  }
  std::exit(-1);
}

void EndProgram(int code) {
  CloseAudio();
  ShutdownPlatform();
  std::fflush(stdout);
  std::exit(code);
}

void CatchEndRequests() {
  struct sigaction action {};
  action.sa_handler = OnEndSignal;
  sigemptyset(&action.sa_mask);
  // Restarted calls: a signal must not make a file read or write fail halfway.
  action.sa_flags = SA_RESTART;
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &action, nullptr);
}

bool EndRequested() { return endRequested != 0; }

bool OpenWebAddress(const std::string& url) {
  if (url.compare(0, 8, "https://") != 0 || url.size() == 8) return false;
  for (unsigned char c : url)
    if (c <= 32 || c == 127) return false;
  if (EnvFlag("MAGMORRA_HEADLESS")) {
    std::fprintf(stderr, "Open web address: %s\n", url.c_str());
    return true;
  }
  // The browser is started directly with an argument array: no shell ever sees the address.
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawnattr_init(&attr);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);
  std::string prog = "xdg-open", arg = url;
  char* argv[] = {prog.data(), arg.data(), nullptr};
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, "xdg-open", &actions, &attr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  if (rc != 0) return false;
  // Reap it in the background so no zombie is left and the game never waits.
  std::thread([pid] {
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

void SetCommandLine(int argc, char** argv) {
  std::vector<std::string>& args = Sys().commandLine;
  args.clear();
  for (int i = 0; i < argc && argv && argv[i]; ++i) args.emplace_back(argv[i]);
}

void SetCommandLine(std::vector<std::string> args) { Sys().commandLine = std::move(args); }

const std::vector<std::string>& CommandLine() { return Sys().commandLine; }

std::string StripBlanks(const std::string& text) {
  size_t b = 0, e = text.size();
  while (b < e && static_cast<unsigned char>(text[b]) <= 32) ++b;
  while (e > b && static_cast<unsigned char>(text[e - 1]) <= 32) --e;
  return text.substr(b, e - b);
}

}  // namespace plat
