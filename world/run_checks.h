// The run's achievement checks of the game tick, the escape outcome and the record-run flag.
#pragma once

class volcano;

// Game tick step 6: the escape-in-lava and the frozen-heart checks.
int RunChecksFirst(volcano& w);
// Game tick step 8: grades, score, depth, escape checks and the record run.
int RunChecksSecond(volcano& w);
// Game tick step 15: the kill checks (only when something was killed this tick); adds the
// tick's kills to killTotal.
int RunKillChecks(volcano& w);
// Game tick step 21, on every tick the miner is past the iceruption threshold (normal kind).
int RunIceruptionChecks(volcano& w);
// Game tick step 22: the strength achievement.
int RunStrengthCheck(volcano& w);
