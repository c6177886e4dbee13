// The game: start the platform, then hand over to the program, which never returns.
#include <cstdlib>
#include <cstring>

#include "app/command_line.h"
#include "app/program.h"
#include "platform/files.h"
#include "platform/game_folder.h"
#include "platform/system.h"

int main(int argc, char** argv) {
  plat::SetCommandLine(AnchorArguments(argc, argv, plat::WorkingDirectory()));
  // Settings, replays and custom volcanoes are opened relative to the game folder.
  plat::ChangeToGameFolder();
  const char* headless = std::getenv("MAGMORRA_HEADLESS");
  plat::InitPlatform(headless && std::strcmp(headless, "1") == 0 ? plat::Backend::Headless
                                                                 : plat::Backend::Sdl);
  RunProgram();
}
