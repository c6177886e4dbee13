// Drawing for the headless tool: the game's sprites and fonts on the headless backend, and
// the frame the game would show for a world, written as a PNG.
#pragma once
#include <string>

class volcano;

// Once per process: headless display, embedded files, sprite table and fonts.
bool PrepareHeadlessDrawing();
// Draws the world as the game shows it and writes the frame; false (with a message) on failure.
bool WriteWorldFrame(volcano& w, const std::string& path);
