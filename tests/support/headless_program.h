// Start-up of the whole program inside a test: headless platform, no replay on the command line
// (its one argument names no file), optionally the scripted clock.
#pragma once
#include <cstdint>
#include <memory>

#include "platform/random.h"
#include "platform/system.h"
#include "screens/game_services.h"
#include "screens/ui_state.h"
#include "world/current.h"
#include "world/volcano.h"

namespace testsupport {

enum class Clock { Real, Scripted };

inline void InitHeadlessPlatform(Clock clock) {
  static char arg0[] = "/nonexistent/magmorra";
  static char* argv[] = {arg0, nullptr};
  plat::SetCommandLine(1, argv);
  plat::InitPlatform(plat::Backend::Headless);
  if (clock == Clock::Scripted) plat::UseScriptedClock(true);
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
