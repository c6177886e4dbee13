// The advisor box of the HUD. The world holds its state; hints are marked once per world.
// Messages, per-frame timers and drawing come with the HUD.
#pragma once
#include <array>
#include <cstdint>
#include <string>

class volcano;

struct info {
  int32_t hintIndex = 0;
  int32_t hoverHint = 0;
  int32_t hintTimer = 300;  // a new advisor opens with hint 0
  int32_t hoverTimer = 0;
  std::string messageTitle;  // byte strings, like the game's text tables
  std::string messageText;
  int32_t messageTimer = 0;
  int32_t showDetails = 0;
  float alpha = 0;
  std::array<int32_t, 32> shown{};

  // Once per world per number: n becomes the hover hint. Numbers outside the table are ignored.
  int SetHoverHint(int n);
  // Once per world per number: shows text n for 300 frames, cutting a message short.
  int ShowHint(int n);
};

// The hints whose conditions hold this tick (normal game kind only), once per world each.
int ShowHints(volcano& w);
