// The command line names replay files to play at start-up.
#pragma once
#include <string>
#include <vector>

// The game runs from its own folder, but a replay named on the command line is meant from the
// folder it was started in: each relative argument is anchored there before the folder
// changes. Absolute paths and embedded names ("incbin::...") stay as they are.
std::vector<std::string> AnchorArguments(int argc, char** argv, const std::string& startFolder);
