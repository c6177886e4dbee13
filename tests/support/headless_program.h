// Start-up of the whole program inside a test: headless platform, no replay on the command line
// (its one argument names no file), optionally the scripted clock.
#pragma once
#include "platform/system.h"

namespace testsupport {

enum class Clock { Real, Scripted };

inline void InitHeadlessPlatform(Clock clock) {
  static char arg0[] = "/nonexistent/magmorra";
  static char* argv[] = {arg0, nullptr};
  plat::SetCommandLine(1, argv);
  plat::InitPlatform(plat::Backend::Headless);
  if (clock == Clock::Scripted) plat::UseScriptedClock(true);
}

}  // namespace testsupport
