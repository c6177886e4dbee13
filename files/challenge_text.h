// The texts of a custom volcano's list entry: its challenge text and its id label.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "files/custom_volcano.h"

// The challenge text from the word indexes and the criteria's numbers, lines split by "/".
// A word index beyond its list gives "Invalid challenge!", as does a text whose connectors
// never end it. The fourth criterion's connector is read from the same list as the second's
// and third's, so "." (0) ends the text there too.
std::string FormatChallengeText(const std::array<uint8_t, kVolcanoChallengeWords>& words,
                                const std::array<int32_t, kVolcanoChallengeNumbers>& numbers);

// "ID#" + the last four characters of the id in decimal.
std::string VolcanoIdLabel(int32_t id);
