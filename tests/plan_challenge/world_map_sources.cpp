// The text map of the headless tool (see planner_sources.cpp).
#include "tools/sim/world_map.cpp"
