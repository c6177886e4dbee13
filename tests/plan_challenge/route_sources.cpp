// The route estimates the challenge aim builds on (see planner_sources.cpp).
#include "tools/sim/plan_route.cpp"
