// Starting replays: the title background, the demos and slots the player picks, and replay
// files named on the command line. The files themselves are read by files/replay_files.h.
#pragma once
#include <cstdint>
#include <string>

// Loads the replay at `path` (a ".kvx" name is scrambled, any other plain) and starts its
// playback world; 1 loaded, 0 not loaded (nothing changed then). `flag` 0 is the title
// background (and rescans the slots), 1 a replay the player chose.
int PlayReplay(const std::string& path, int flag);
int LoadReplay(const std::string& path, int flag);

// Copies the temporary replay into slot file n (0..255), then restarts the title replay, so
// the slot list shows the new slot at once. A missing or unusable temporary replay writes
// nothing.
void KeepLastReplay(int32_t n);
void SaveLastReplayToSlot(int32_t n);
