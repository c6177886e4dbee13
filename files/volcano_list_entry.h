// One entry of the custom volcano page: a framed box with the volcano's id, version, title,
// subtitle and challenge text.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "files/custom_volcano.h"

constexpr int kVolcanoEntryWidth = 520;
constexpr int kVolcanoEntryHoverHeight = 100;  // the frame is 120 high; its foot never reacts

// Draws the entry with its top-left corner at (x, y). Returns mouseClicked when the mouse is
// strictly inside the top 520 x 100 pixels, else 0. Leaves the built-in font, alpha 1 and
// blend mode 1.
int DrawVolcanoEntry(int x, int y, const customvolcanoheader& header);

// The challenge text from the word indexes and the criteria's numbers, lines split by "/".
// A word index beyond its list gives "Invalid challenge!", as does a text whose connectors
// never end it. The fourth criterion's connector is read from the same list as the second's
// and third's, so "." (0) ends the text there too.
std::string FormatChallengeText(const std::array<uint8_t, kVolcanoChallengeWords>& words,
                                const std::array<int32_t, kVolcanoChallengeNumbers>& numbers);

// "ID#" + the last four characters of the id in decimal.
std::string VolcanoIdLabel(int32_t id);
