// The planning player's moves under test (see planner_sources.cpp).
#include "tools/sim/plan_moves.cpp"
