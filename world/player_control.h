// Player control: the tick's flags turned into walking, jumping, jetpack, swimming, digs,
// bombs, detonation, the rock burster and time stop; the miner's collisions with the grid.
#pragma once

class volcano;

int ControlPlayer(volcano& w);
// 1 when cell (x, y) stops movement: off the left or top edge, solid or rock, or full of
// grains unless ignoreGrains.
int IsCellBlocking(volcano& w, int x, int y, int ignoreGrains);
int CheckPlayerGround(volcano& w);
int CollidePlayer(volcano& w);
int FireBurster(volcano& w);
int RepeatBurster(volcano& w);
int MarkBursterTargets(volcano& w);
