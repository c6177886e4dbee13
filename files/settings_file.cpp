#include "files/settings_file.h"

std::array<int32_t, kFoundItemFlags> itemsEverFound{};
int32_t keyLayout = 0;
int32_t hardModeUnlocked = 0;

// Reading and writing the progress file is not built yet: every start begins with the
// defaults, and nothing is written at exit.
void LoadSaveFile() {}
void WriteSaveFile() {}
