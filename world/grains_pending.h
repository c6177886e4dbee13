// Operations of the custom worlds that the grains and the iceruption read and that no module
// has declared yet. Their bodies are weak stand-ins: the real definitions replace them at link
// time.
#pragma once

class volcano;

// Custom worlds: 1 where sub-cell (sx, sy) holds water, else 0 (0 outside custom worlds).
int WaterAt(const volcano& w, int sx, int sy);
// Custom worlds: the loaded volcano's ice spread divisors for open cells and for solid or
// grain-filled cells.
int CustomIceDivisorOpen(const volcano& w);
int CustomIceDivisorBlocked(const volcano& w);
