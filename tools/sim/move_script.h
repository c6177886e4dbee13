// A scripted player for the headless tool: the planner's moves (tools/sim/plan_moves.h) played
// one after another from a text file, for the parts of a built-in demo that are worked out by
// hand cell by cell. Easier to read and to mend than a file of tick masks, and, like every
// bot, it acts only through the keys. One step per line; '#' starts a comment:
//   MOVE [COUNT]       a move by the name MoveName gives it (walk-left, dig-down, dig-side-right,
//                      dig-up, dig-up-left, jump-right, climb-left, bomb, detonate, time-stop,
//                      jet-left, wait...), played COUNT times in a row (1 to 1000, default 1)
//   idle TICKS         no keys for TICKS ticks
//   keys MASK TICKS    the bot key bits MASK (0 to 2047, tools/sim/bots.h) held for TICKS ticks
//   until-tick T       no keys until the world has run T ticks
//   until-creature X   no keys until the cave's creature stands in column X, or is gone
// After the last step the player holds no keys.
#pragma once
#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "tools/sim/plan_moves.h"

class volcano;

struct ScriptStep {
  enum class Kind { kMove, kIdle, kKeys, kUntilTick, kUntilCreature };
  Kind kind = Kind::kIdle;
  Move move;             // kMove
  long long count = 0;   // kMove: repeats; kIdle, kKeys: ticks; kUntilTick: the tick; kUntilCreature: the column
  uint32_t mask = 0;     // kKeys
  int line = 0;          // in the file, for messages
};

// Reads a whole script; false with `error` ("NAME:LINE: what is wrong") at the first bad line.
bool ParseMoveScript(std::istream& in, const std::string& name, std::vector<ScriptStep>& steps,
                     std::string& error);

// The line of a script that reads back as `step` (for steps a tool works out and prints).
std::string ScriptLine(const ScriptStep& step);

class MoveScript {
 public:
  explicit MoveScript(std::vector<ScriptStep> steps) : steps_(std::move(steps)) {}

  // The keys for the coming tick.
  uint32_t Keys(const volcano& w);
  // Whether every step has been played.
  bool Done() const { return next_ >= steps_.size() && !busy_; }

 private:
  // Starts the next step; false when there is none.
  bool Begin();
  // The keys of the step under way for this tick; false once it is over.
  bool Continue(const volcano& w, uint32_t& keys);

  std::vector<ScriptStep> steps_;
  size_t next_ = 0;
  bool busy_ = false;
  ScriptStep step_;
  long long left_ = 0;  // moves or ticks of the step still to play
  std::unique_ptr<MoveRunner> runner_;
};
