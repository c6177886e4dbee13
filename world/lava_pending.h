// Operations the explosions call that come with a later piece of work (the custom worlds'
// gas). Their bodies are weak do-nothing stand-ins: the real definitions replace them at link
// time.
#pragma once

class volcano;

// Custom worlds' gas in the 16 sub-cells of a cell; 0 and nothing elsewhere.
int CountCellGas(const volcano& w, int x, int y);
int ClearCellGas(volcano& w, int x, int y);
