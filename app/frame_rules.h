// Two rules of the frame loop, apart from the keyboard and the pages: the keys that speed up
// or take over a replay, and whether a finished run is offered for saving.
#pragma once
#include "app/tick_schedule.h"

class volcano;

// The playback keys held this frame.
struct PlaybackKeys {
  bool enter = false;      // fast forward: a tick every millisecond
  bool backspace = false;  // fast forward: as many ticks as the catch-up allows
  bool zero = false;       // take the replay over
};

// The keys act only on a replay the player chose (playback mode 2): the tick period follows
// Enter (before Backspace), and '0' cuts the recording at the cursor and makes the run live.
// Everywhere else the period is the normal one.
void ApplyPlaybackKeys(volcano& w, TickSchedule& schedule, const PlaybackKeys& keys);

// A finished run opens the save page when it was live (a taken-over replay included), did not
// hold the sacred icon unless it is a record run, and was not abandoned from the pause page.
bool SavingAllowed(const volcano& w);
