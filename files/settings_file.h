// The settings and progress file "data/sfd.dat": which items were ever found, which
// achievements are achieved, and a few options. Read once at start-up, written by "EXIT".
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/files.h"

constexpr int kFoundItemFlags = 30;
constexpr const char* kSettingsPath = "data/sfd.dat";

extern std::array<int32_t, kFoundItemFlags> itemsEverFound;  // entry 21 (the version) is 1 in memory
extern int32_t keyLayout;         // direct-dig key layout, 0 or 1
extern int32_t hardModeSetting;   // the options page's difficulty for new games, 0 or 1
extern int32_t hardModeUnlocked;  // 0 locked, 1 just unlocked, 2 unlocked and the notice shown
extern int32_t replaySlotChoice;  // index 0..4 into the replay slot counts
extern int32_t reservedSetting1, reservedSetting2;  // kept as read, written back unchanged

// The file's two weighted sums, in wrapping 32-bit arithmetic.
int32_t ItemSum(const std::array<int32_t, kFoundItemFlags>& items);
int32_t AchievementSum();

// Reads kSettingsPath, if there is one; a block whose sum does not match is cleared (the
// items, the achievements); a slot count choice outside the table, or a dig layout or a
// difficulty other than 0 or 1, is ignored.
void LoadSaveFile();
// The same from the bytes of a settings file.
void ReadSaveFile(plat::Stream& in);
// Writes kSettingsPath whole, replacing the old file only once the new one is complete.
void WriteSaveFile();
// The bytes WriteSaveFile writes.
std::vector<uint8_t> EncodeSaveFile();
