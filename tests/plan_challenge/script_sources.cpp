// The scripted player under test (see planner_sources.cpp).
#include "tools/sim/move_script.cpp"
