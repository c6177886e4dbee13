// Display, frame pacing, clock, console and program end, with two backends:
// SDL (a real window, input, the audio device) and headless (an offscreen back buffer,
// silent audio, a scripted clock and scripted input).
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace plat {

enum class Backend { Sdl, Headless };

// Chooses the backend: headless when MAGMORRA_HEADLESS=1 or when asked; SDL otherwise.
// Headless also switches to the scripted clock. A missing display is a fatal error.
void InitPlatform(Backend backend);
Backend ActiveBackend();
void ShutdownPlatform();

// ---- display ----
void SetWindowTitle(const std::string& title);
// Closes the display, if any, and opens a window (depth 0) or full screen (depth 32).
// Resets the drawing state and the frame pacing.
bool OpenDisplay(int width, int height, int depth, int refreshHz, int flags = 0);
int DisplayDepth();
// Shows the back buffer paced to 60 frames a second (16/17 ms, no catch-up when late),
// then pumps window events into the input state.
void PresentFrame(int sync = -1);
// Headless runs and tests: called with the back buffer at each present.
void SetPresentHook(std::function<void(const uint32_t* argb)> hook);

// ---- clock ----
// Milliseconds since the program started (a signed 32-bit count).
int32_t MillisecondClock();
void DelayMillis(int ms);
// Headless: the clock stands still until DelayMillis, PresentFrame's pacing or AdvanceClock moves it.
void UseScriptedClock(bool scripted);
void AdvanceClock(int ms);

// ---- scripted input for headless runs: events applied when PresentFrame reaches a frame ----
// An event for frame F is applied by the PresentFrame call made while PresentedFrameCount()
// reads F (an event for a frame already past, by the next call), after the frame is shown.
struct ScriptedEvent {
  int frame;            // PresentFrame count at which it applies
  enum Kind { KeyDown, KeyUp, MouseMove, MouseDown, MouseUp, Focus, Blur } kind;
  int a = 0, b = 0;     // key code, or x/y, or button
};
void SetScriptedInput(std::vector<ScriptedEvent> events);
int PresentedFrameCount();

// ---- console and program ----
void WriteConsoleLine(const std::string& line);
// Text to standard error, audio closed first, exit code -1. `detail` (say, which file) goes on
// its own line before the text. With a window open both are also shown in an error dialog.
[[noreturn]] void FatalError(const std::string& text, const std::string& detail = {});
[[noreturn]] void EndProgram(int code);
// From this call on SIGTERM, SIGINT and SIGHUP no longer end the process at once: they only
// raise EndRequested, so that the caller's loop can store what must not be lost and then end.
void CatchEndRequests();
bool EndRequested();
// Opens an https address in the system browser without a shell; false when it cannot.
bool OpenWebAddress(const std::string& url);
// The arguments, element 0 being the program's own path.
void SetCommandLine(int argc, char** argv);
void SetCommandLine(std::vector<std::string> args);
const std::vector<std::string>& CommandLine();
// Without its leading and trailing characters of code 32 or below.
std::string StripBlanks(const std::string& text);

}  // namespace plat
