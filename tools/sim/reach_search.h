// A search for the hand-made parts of a demo: the script steps (tools/sim/move_script.h) that
// take the miner alive into a box of cells. It plays candidate steps ahead on world snapshots,
// a beam of the most promising sequences at a time, and keeps only those after which the miner
// also lives through a spell without keys, so that lava let out by a dig has come where it
// comes before a sequence counts as safe. Where the planner's route estimates go wrong (a lake
// out of sight, a band of one-cell lava pockets to drain first), this finds what the world
// itself allows.
#pragma once
#include <string>
#include <vector>

#include "tools/sim/move_script.h"

class volcano;

struct ReachSettings {
  int x0 = 0, x1 = 0, y0 = 0, y1 = 0;  // the box of cells to reach, corners included
  int beam = 48;    // sequences kept after each step
  int depth = 24;   // the most steps in a sequence
  int look = 150;   // ticks without keys the miner must live through after each step (4 times
                    // as many once in the box)
  // Cells the estimate keeps out of, corners included (none by default): where lava out of
  // sight now will flood once it comes into view, say.
  int avoidX0 = 0, avoidX1 = -1, avoidY0 = 0, avoidY1 = -1;
  // An item whose collection also ends the search (-1 for none): the box then marks where it
  // lies, which the estimate leads to.
  int item = -1;
  bool Holds(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
  bool Avoids(int x, int y) const { return x >= avoidX0 && x <= avoidX1 && y >= avoidY0 && y <= avoidY1; }
};

// "X0,X1,Y0,Y1[,beam=N,depth=N,look=N,item=N,avoid=X0:X1:Y0:Y1]" into settings; false (with a message) when malformed.
bool ParseReach(const std::string& arg, ReachSettings& out, std::string& error);

// The steps found from `live` (left as it is, and the globals its tick reads as they were);
// false when no sequence within the depth reaches the box (or collects the item), and then `steps` holds the best
// sequence met (nearest the box by the estimate).
bool SearchReach(const volcano& live, const ReachSettings& s, std::vector<ScriptStep>& steps);

// The search's estimate of the cost of the way from cell (x, y) to the box: open cells cost 1,
// earth 3, rock 12, cells holding about as much lava as kills are closed (and so are the cells
// to avoid), and earth beside such lava costs 30 more (digging it lets the lava out). The box
// itself is never closed for its lava, since an item to collect may lie in a lake. Large when
// there is no way.
int ReachEstimate(const volcano& w, const ReachSettings& s, int x, int y);
