// Development aid: MAGMORRA_START=normal|hard|challenge starts a live game straight after
// start-up, skipping the menus. It is an environment variable because command-line arguments
// are replays.
#include <cstdlib>
#include <cstring>
#include <memory>

#include "app/program.h"
#include "files/settings_file.h"
#include "platform/random.h"
#include "platform/system.h"
#include "screens/ui_state.h"
#include "world/current.h"
#include "world/replay_input.h"

bool StartDevelopmentGame() {
  const char* kind = std::getenv("MAGMORRA_START");
  if (!kind || !*kind) return false;
  int32_t newKind = 0, newHard = 0;
  if (std::strcmp(kind, "hard") == 0)
    newHard = 1;
  else if (std::strcmp(kind, "challenge") == 0)
    newKind = 1;
  else if (std::strcmp(kind, "normal") != 0)
    return false;
  gameKind = newKind;
  hardMode = newHard;
  gameSeed = plat::MillisecondClock();
  plat::SetRandomSeed(gameSeed);
  replayLength = 0;
  replayCursor = 0;
  world = std::make_unique<volcano>(newKind, newHard, newHard ? 19 : 0);
  world->Generate();
  world->playbackMode = 0;
  uiState = command::LeaveMenu;
  uiNextState = 0;
  return true;
}
