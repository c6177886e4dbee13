// Where the game keeps the player's files: settings and progress (data/sfd.dat), the last run
// (data/temprepl.kvx), the saved replays (replayslotN.kvx) and the custom volcanoes
// (volcanoes/*.lcn). All of them are opened by names relative to this folder.
//
// Earlier versions kept them beside the program, inside the build folder, where a clean
// rebuild (rm -rf build) threw them away. Now they live in the user's data folder, and the
// first start of this version copies what the program's folder held over to it.
#pragma once
#include <string>

namespace plat {

// The game folder named by the environment: $MAGMORRA_HOME when it is set, else
// $XDG_DATA_HOME/magmorra, else $HOME/.local/share/magmorra. Empty or null values are skipped,
// and so are relative ones for XDG_DATA_HOME and HOME (the XDG rules ignore them). Empty when
// none of them names a folder.
std::string GameFolderFrom(const char* magmorraHome, const char* xdgDataHome, const char* home);

// Makes `folder` (with its parents) and its "data" and "volcanoes" subfolders. Unless it
// already holds a settings file, copies the player's files that `oldFolder` holds into it,
// never replacing a file that is there; the settings file comes last, so an interrupted copy
// is taken up again at the next start. False when the folder cannot be made.
bool PrepareGameFolder(const std::string& folder, const std::string& oldFolder);

// Makes the game folder of the environment the working directory, prepared as above; with no
// usable game folder, the program's own folder as before. False when neither works.
bool ChangeToGameFolder();

}  // namespace plat
