// Route estimates of the planning player: how many ticks the miner needs from where he is to
// his goal over the cell grid as it stands, digging, blasting, walking, falling and jumping.
// The planner scores the end of every look-ahead with them, so they favour what pays later:
// on the way down a staircase the miner can climb again (never more than two rows straight
// down without a step aside), on the way up the ledges he can jump to.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "world/geometry.h"

class volcano;

struct RouteCosts {  // ticks
  int walk = 20;       // one cell sideways
  int fall = 18;       // one row down (a fall from rest takes 25 ticks, longer ones less a row)
  int jumpOne = 40;    // up one row onto a ledge beside
  int jumpTwo = 48;    // up two rows onto a ledge beside
  int climbBack = 24;  // a row gone down, for the way back up the staircase left behind
  int climbShaft = 90;  // ... a row of shaft with no ledge in reach: one to dig on the way up
  int dig = 24;        // a cell of earth: two hits
  int digLoose = 12;   // a cracked (unstable) or fragile cell: one hit
  int digUp = 30;      // digging above the miner, where a cracked cell falls on him
  int blast = 320;     // rock, with bombs: drop, retreat, wait out the fuse, come back
  int nearLava = 60;   // a cell beside lava, which may run in
  int lavaWall = 1500;  // opening a cell that holds lava back
  int icePerMille = 0;  // per 1/1000 of full ice in a cell (set while the ice spreads)
  int creature = 150;  // a cell next to an awake creature (a third of it two cells away)
  int jetRow = 12;     // one row up on the jetpack
};

// One tick count for "no way".
constexpr int kNoRoute = 1 << 28;

// The scale every goal of the planner scores on (a thousandth of a tick is its unit), so that
// sequences of either goal compare alike.
namespace planvalue {
constexpr int64_t kEscaped = int64_t{1} << 50;
constexpr int64_t kDead = -(int64_t{1} << 50);
constexpr int64_t kMilli = 1000;
}  // namespace planvalue

class RouteMap {
 public:
  explicit RouteMap(RouteCosts costs = {}) : costs_(costs) {}

  // Ticks until the miner (or one standing at x, y) is out through the exit at the top.
  int Climb(const volcano& w);
  int Climb(const volcano& w, int x, int y);
  // Ticks until the miner is in cell (tx, ty), any way: down, sideways or up.
  int Reach(const volcano& w, int tx, int ty);
  // Rows the way found by the last Climb or Reach rises at its first step (0 when it starts
  // sideways or down, 3 when the miner must dig a ledge first): how deep a shaft he is in.
  int FirstRise() const { return firstRise_; }
  // Ticks until the miner (or one at x, y) stands in row `row` or below, keeping his way
  // back climbable, and back up the staircase he leaves to where he is (Climb counts the rest
  // of the way). `shaft` is FirstRise of the Climb from the same place.
  int Descend(const volcano& w, int row, int shaft);
  int Descend(const volcano& w, int x, int y, int row, int shaft);

  const RouteCosts& Costs() const { return costs_; }
  // The cells of the last route found, from the miner on ("x,y" and the ticks to there).
  std::string LastRoute(int steps) const;

 private:
  struct Entry {
    int cost;
    int node;
  };
  void Reset(int nodes, int statesPerCell, int topRow);
  void Push(int node, int cost, int from);
  bool Pop(int& node, int& cost);
  void Found(int node, int cost);
  void NoteCreatures(const volcano& w);
  int RouteFirstRise() const;
  // The way over the grid from (x0, y0) to the exit (tx < 0) or to cell (tx, ty).
  int Search(const volcano& w, int x0, int y0, int tx, int ty);

  RouteCosts costs_;
  std::vector<int> best_;
  std::vector<int> from_;
  std::vector<int> guessAt_;  // the A* guess each priority holds, to give back plain ticks
  int statesPerCell_ = 1;
  int topRow_ = 0;  // row of node 0
  int found_ = -1;
  int firstRise_ = 0;
  std::vector<Entry> heap_;
  std::vector<std::pair<int, int>> creatures_;  // cells of the awake creatures
};

// Facts about cells the planner and its moves share.
namespace route {
// The exit: the vent column, any row above this one.
constexpr int kExitColumn = geo::kVentColumn, kExitRow = 4;
// The miner owns item n.
bool Owns(const volcano& w, int n);
// Stops the miner: outside the grid, solid, rock or full of grains.
bool Blocking(const volcano& w, int x, int y);
// Open, with something under it to stand on.
bool Standable(const volcano& w, int x, int y);
// The lava measure of the cell (what burns the miner above 192).
int LavaIn(const volcano& w, int x, int y);
// All the lava of the cell's sixteen sub-cells.
int LavaAround(const volcano& w, int x, int y);
}  // namespace route
