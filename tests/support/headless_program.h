// Start-up of the whole program inside a test: headless platform, no replay on the command line
// (its one argument names no file), optionally the scripted clock, and a working folder of
// the test's own.
#pragma once
#include <cstdint>
#include <memory>

#include "app/program.h"
#include "platform/random.h"
#include "platform/system.h"
#include "screens/game_services.h"
#include "screens/ui_state.h"
#include "world/current.h"
#include "world/volcano.h"
#include "support/scratch_folder.h"

namespace testsupport {

enum class Clock { Real, Scripted };

inline void InitHeadlessPlatform(Clock clock) {
  static char arg0[] = "/nonexistent/magmorra";
  static char* argv[] = {arg0, nullptr};
  plat::SetCommandLine(1, argv);
  plat::InitPlatform(plat::Backend::Headless);
  if (clock == Clock::Scripted) plat::UseScriptedClock(true);
}

// Everything before StartProgram: a scratch folder of the process's own rather than the build
// folder with the player's files in it, the page globals as a fresh process has them (should
// an earlier test of this process have moved them), and the headless platform.
inline void PrepareHeadlessProgram(Clock clock) {
  EnterProcessScratchFolder();
  uiState = 0;
  uiNextState = 0;
  InitHeadlessPlatform(clock);
}

// The program started as a player starts it, but prepared as above.
inline void StartHeadlessProgram(Clock clock) {
  PrepareHeadlessProgram(clock);
  StartProgram();
}

// A live normal run of a fixed seed as the program's world, with no menu page up: where a
// player is once a new game has started.
inline void StartLiveRun(int32_t seed) {
  plat::SetRandomSeed(seed);
  world = std::make_unique<volcano>(0, 0, -1);
  world->Generate();
  world->playbackMode = 0;
  AttachWorldToProgram();
  uiState = command::LeaveMenu;
  uiNextState = 0;
}

}  // namespace testsupport
