// The command line names replay files to play at start-up.
#pragma once
#include <string>
#include <vector>

// The game runs from its own folder, but a replay named on the command line from a shell is
// meant from the folder the game was started in. A relative argument that names a file there is
// anchored to that folder before the folder changes; any other argument is kept, so a bare slot
// name ("replayslot1.kvx") is still found beside the program. Embedded names ("incbin::...")
// are kept too.
std::vector<std::string> AnchorArguments(int argc, char** argv, const std::string& startFolder);
