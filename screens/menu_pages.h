// The menu pages: what each value of uiState shows and what its buttons do.
#pragma once

// Draws (unless catchUp is 1) and runs the page of uiState; any other value shows nothing.
void HandleMenuPage(int catchUp);

// The list of installed custom volcanoes, one column, rows 140 pixels apart from y.
void DrawCustomVolcanoes(int x, int y, int catchUp);
// The achievements grid of the normal (showHard 0) or hard set, with the details of the
// hovered badge or the set's point total.
void DrawAchievements(int x, int y, int showHard);
