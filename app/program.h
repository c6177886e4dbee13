// The game's own entry point and its frame loop.
#pragma once
#include "app/tick_schedule.h"

// Registers the embedded files, builds every global table while the loading screen shows its
// six steps, opens the window, starts the first replay, then runs the frame loop until EXIT or
// until the session is ended from outside (SIGTERM, SIGINT, SIGHUP), which also saves.
[[noreturn]] void RunProgram();

// Start-up without the frame loop (tools and tests run frames themselves).
void StartProgram();
// The first command-line argument that loads as a replay plays at once (the program's own path,
// element 0, is tried too); when none does, the title replay runs behind the title page.
void StartFirstReplay();
// One pass of the frame loop: one displayed frame.
void RunFramePass();

extern TickSchedule tickSchedule;

// MAGMORRA_START=normal|hard|challenge: a live game right after start-up (development aid).
bool StartDevelopmentGame();

