// The moves of the planning player: short controllers that hold keys for a few ticks (walk a
// cell, dig one, jump onto a ledge, drop a bomb and get clear of it...) and end by themselves.
// The planner tries them ahead on copies of the world; the bot then plays the chosen one on
// the live world, where it presses the very same keys, tick for tick.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class volcano;

enum class MoveKind {
  kWait,        // no keys for a while, or until landed
  kWalk,        // one cell sideways
  kDigSide,     // the cell beside
  kDigDown,     // the cell below, then fall into it
  kDigUp,       // the cell above (dir 0) or above beside
  kJump,        // up, onto a ledge beside (dir -1, 1) or straight (0)
  kBomb,        // a bomb at the miner's cell, then away along a path out of its blast
  kDetonate,    // the oldest remote bomb
  kTimeStop,    // the watch
  kJet,         // the jetpack, up (and sideways)
  kClimb,       // a step up through earth: the cell above, the one above beside, then the jump
  kCrushOre,    // one hit on the gift ore beside, then a bomb whose blast drops the earth above on it
};

struct Move {
  MoveKind kind = MoveKind::kWait;
  int dir = 0;  // -1 left, 0, 1 right
  friend bool operator==(const Move&, const Move&) = default;
};

std::string MoveName(const Move& m);

// Every move worth trying from the world as it stands, in a fixed order; from row
// `crushFromRow` down, also the ore crushing that earns the falling-block gift (while it is
// still to come).
constexpr int kNoOreCrushing = 1 << 30;
std::vector<Move> CandidateMoves(const volcano& w, int crushFromRow = kNoOreCrushing);

// Whether the gift ore beside the miner (dir -1 or 1) can be crushed from where he stands: the
// ore cell is earth on firm ground, the cell above it plain earth, a bomb may be dropped, and
// there is a way out of its blast, or two cells of earth behind him to dig one.
bool CanCrushOre(const volcano& w, int dir);

struct CellPos {
  int x = 0, y = 0;
  friend bool operator==(const CellPos&, const CellPos&) = default;
};

// The shortest way (walking, falling, jumping; no digging) from the miner's cell to a cell
// outside the blast square of radius `radius` around (bx, y); empty when there is none.
std::vector<CellPos> EscapePath(const volcano& w, int bx, int by, int radius);

// The nearest cell round the miner to stand in beside a gift ore that can be crushed (the ore
// on firm ground under plain earth, in rows minRow..maxRow, no lava round it or round the
// stand); false when none lies within reach.
bool FindCrushSpot(const volcano& w, int minRow, int maxRow, CellPos& spot);

class MoveRunner {
 public:
  MoveRunner() = default;
  MoveRunner(const Move& m, const volcano& w);

  // The keys for the coming tick; false when the move is over. A move always lasts a tick.
  bool Next(const volcano& w, uint32_t& keys);
  const Move& move() const { return move_; }
  int Ticks() const { return ticks_; }

 private:
  bool Over(const volcano& w) const;
  uint32_t Keys(const volcano& w);
  uint32_t FollowPath(const volcano& w);
  uint32_t JumpKeys(const volcano& w);
  uint32_t ClimbKeys(const volcano& w);
  uint32_t CrushKeys(const volcano& w);

  Move move_;
  bool active_ = false;
  int ticks_ = 0;
  int startX_ = 0, startY_ = 0;
  int targetX_ = 0, targetY_ = 0;
  bool wasAirborne_ = false;
  bool released_ = false;
  int jumpTick_ = -1;  // the tick the jump was pressed
  int stage_ = 0;      // of a climbing step: 0 dig above, 1 dig beside, 2 jump; of an ore
                       // crushing: 0 the hit, 1 its action running out, 2 the bomb and away
  std::vector<CellPos> path_;
  size_t pathIndex_ = 1;
};
