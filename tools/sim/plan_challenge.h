// The planning player's aim in a challenge game: the timed goals one after another. An
// outcome is worth the goals it completed, then what it counted toward the current one, then
// how near the route estimates put the miner to the next thing that goal wants: an ore of
// the wanted kind (from boulders or beneath a row when the goal says so), a creature or the
// nest that would release one, the goal's row; the exit once he is done.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/sim/plan_moves.h"
#include "tools/sim/plan_route.h"

class volcano;
struct mastergoal;

struct ChallengeWeights {  // ticks
  int goal = 100000;      // a goal completed: more than any way to the next one
  int progress = 10000;   // the whole count of a goal, before it completes
  int lava = 400;         // lava in the miner's cell (twice) or pooled in an open cell beside or above
  int farthest = 60000;   // a target farther than this (or out of reach) counts as this far
  int leaveAt = 100;      // the goal index from which the miner heads for the exit
  // Value of one point of the volcano's strength spent (blasts, digs, shaking), in
  // thousandths of a tick, in place of the way to the goal: with nothing left in reach, the
  // miner wears the volcano down until the iceruption ends the run the game's own way. 0
  // plays the goals.
  int drain = 0;
};

namespace challenge {

// The cells the goal wants the miner in, nearest first by a straight-line guess, at most
// `limit` of them: ores it counts (in their cells or out), creatures it counts (or their
// nests while none is out). Empty for the depth and escape goals, which have no such cells.
std::vector<CellPos> Targets(const volcano& w, const mastergoal& goal, int limit);

// Whether an ore of code `code` counts for the goal at all, where it lies (`row`, from rock).
bool OreCounts(const mastergoal& goal, int code, int row, bool fromRock);

}  // namespace challenge

class ChallengeAim {
 public:
  // The aim for one choice made from `root`, the live world.
  ChallengeAim(const volcano& root, const ChallengeWeights& weights);

  // The value of `w` after `elapsed` ticks of moves and `waited` more, in thousandths of a
  // tick; `hurry` is what a tick spent costs (thousandths), `danger` ticks of creature threat.
  int64_t Value(const volcano& w, int elapsed, int waited, int hurry, int danger);

  bool Leaving(const volcano& w) const;

 private:
  int TicksToAim(const volcano& w);

  ChallengeWeights weights_;
  int32_t rootTotal_ = 0;
  int32_t rootIndex_ = 0;
  int32_t rootScore_ = 0;
  int32_t rootStrength_ = 0;
  RouteMap routes_;
  RouteMap straightDown_;  // no staircase kept for the way back: the depth goals are timed
};
