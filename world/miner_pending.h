// Operations of the custom worlds that the game tick calls and that no module has declared
// yet. The bodies are weak stand-ins that draw nothing: the real definitions replace them at
// link time.
#pragma once

class volcano;

// The light around the miner in a custom world.
int SetCustomPlayerLight(volcano& w);
// Water and gas at a cell of a custom world (0 elsewhere).
int WaterAtCell(const volcano& w, int x, int y, int subX, int subY);
int GasAtCell(const volcano& w, int x, int y, int subX, int subY);
// The row from which a custom world's iceruption starts (worked out per world).
int CustomIceruptionDepth(const volcano& w);
