// The run's achievement checks of the game tick, the escape outcome and the record-run flag.
#pragma once

class volcano;

// Early in every tick: the escape-in-lava and the frozen-heart checks.
int RunChecksFirst(volcano& w);
// Right after them (and the hard-mode gifts), before the miner moves: grades, score, depth,
// escape checks and the record run.
int RunChecksSecond(volcano& w);
// After the objects' rules, only when something was killed this tick; adds the tick's kills
// to killTotal.
int RunKillChecks(volcano& w);
// On every tick the miner is past the iceruption threshold (normal kind).
int RunIceruptionChecks(volcano& w);
// When the volcano's strength has run down to -1000 before any iceruption.
int RunStrengthCheck(volcano& w);
