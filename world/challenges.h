// The goal logic of challenge games (game kind 1). Outside challenge games none of these
// operations does anything. The points of a completed goal are `mastergoal::Complete`.
#pragma once

class volcano;

// An event of goal kind `kind` happened, worth `amount`, from a boulder when fromRock != 0.
int ReportGoalEvent(volcano& w, int kind, int amount, int fromRock);
// A breaking event of an in-a-row condition happened.
int ResetGoalProgress(volcano& w, int condition);
// The goal logic of one tick; the first step of every game tick.
int TickChallenge(volcano& w);
