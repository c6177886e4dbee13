// The last stage of a world frame: the live HUD while the run goes on, or the end panel once
// it has ended. Nothing here changes simulation state; the only world data written is the
// advisor's and the rising challenge level banner (both drawing-only).
#pragma once
#include <cstdint>
#include <string>

class volcano;
struct player;

// The HUD frame, then the live HUD or the end panel; nothing during the title background
// replay. Leaves the built-in font, scale (1, 1) and the full clip.
void DrawHud(volcano& w);

// The parts of the stage, for tests.
void DrawHudFrame(const volcano& w);
void DrawLiveHud(volcano& w);
void DrawEndPanel(volcano& w);
// The icons of the placed remote bombs, oldest at (x, y), the rest growing to the left.
int DrawRemoteBombIcons(const volcano& w, int x, int y);
// The miner's end-of-run sprite (no pickup lift).
int PlayerDrawDeath(const player& p);

// The word for the volcano's strength in the replay details.
const char* StrengthWord(const volcano& w);
// The replay details line shown by the advisor during a playback.
std::string ReplayDetails(const volcano& w);
// The score the live HUD shows: the challenge total in challenge games, else the score,
// doubled while the treasure is taken.
int64_t HudScore(const volcano& w);
// The final score of the end panel: the score, plus the challenge total in challenge games.
int64_t FinalScore(const volcano& w);

// The challenge texts of the top-left corner: goal or banner lines and the time left.
struct ChallengeLines {
  std::string first, second, time;
  bool showSecond = false, showTime = false;
  bool banner = false;  // a completed-mission banner (drawn in green instead of orange)
};
ChallengeLines ChallengeTexts(const volcano& w);

// Whether the countdown shows, and the ticks it shows.
bool CountdownShown(const volcano& w, int32_t& ticks);
// The green channel of the countdown's pulse for a tick count.
int CountdownPulse(int32_t ticks);
