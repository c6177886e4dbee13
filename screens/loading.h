// Screens drawn outside the menu pages: the loading steps, the credits text, the achievement
// badges built at start-up, and the celebration of a 50-point achievement.
#pragma once

void DrawLoadingScreen(int step);
void LoadCredits();
void BuildBadgeImages();
void PlayCelebration();
