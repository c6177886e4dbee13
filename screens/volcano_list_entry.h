// One entry of the custom volcano page: a framed box with the volcano's id, version, title,
// subtitle and challenge text.
#pragma once
#include "files/custom_volcano.h"

constexpr int kVolcanoEntryWidth = 520;
constexpr int kVolcanoEntryHoverHeight = 100;  // the frame is 120 high; its foot never reacts

// Draws the entry with its top-left corner at (x, y). Returns mouseClicked when the mouse is
// strictly inside the top 520 x 100 pixels, else 0. Leaves the built-in font, alpha 1 and
// blend mode 1.
int DrawVolcanoEntry(int x, int y, const customvolcanoheader& header);
