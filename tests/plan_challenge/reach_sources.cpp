// The search for a way into a box of cells, and the bot keyboard it plays ahead with (see
// planner_sources.cpp).
#include "tools/sim/bot_keys.cpp"
#include "tools/sim/reach_search.cpp"
