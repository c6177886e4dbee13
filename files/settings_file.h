// The settings and progress file "data/sfd.dat": found items, achievements and options.
#pragma once
#include <array>
#include <cstdint>

constexpr int kFoundItemFlags = 30;
extern std::array<int32_t, kFoundItemFlags> itemsEverFound;
extern int32_t keyLayout;         // direct-dig key layout, 0 or 1
extern int32_t hardModeUnlocked;  // hard mode may be chosen

void LoadSaveFile();
void WriteSaveFile();
