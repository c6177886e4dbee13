// The headless tool is not a library: the planner's sources under test are built in here.
#include "tools/sim/plan_challenge.cpp"
