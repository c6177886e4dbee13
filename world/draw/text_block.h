// Multi-line text blocks and the small text formats shared by the HUD and the menus.
#pragma once
#include <cstdint>
#include <string>

// Lines split at "/" (a "\" then shows as "/"), each centred on x for a drawing scale of
// scaleX, 12 pixels apart; drawn twice, the second one pixel to the right, to thicken the
// strokes. The current font, colour, blend and scale apply; the factors only place the lines.
void DrawTextBlock(const std::string& text, int x, int y, int scaleX, int scaleY);
// The same with real arithmetic, which also centres one line vertically on y.
void DrawTextBlockScaled(const std::string& text, int x, int y, float scaleX, float scaleY);
// Ticks at 60 a second as MM:SS, with "H:" in front from one hour on; below 0 reads 00:00.
std::string FormatTime(int32_t ticks);
// Three grades (0..6) as their letters from "FEDCBAX"; "XXX" reads "MAX".
std::string FormatClassString(const int32_t grades[3]);
