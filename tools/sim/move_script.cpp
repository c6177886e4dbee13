/*
 * Turns script text into steps and plays them back one tick at a time. ParseMoveScript reads a
 * stream line by line into ScriptStep values, and ScriptLine writes a step back in the same form.
 * MoveScript::Keys walks the steps in order: Begin loads the next step, and Continue produces that
 * tick's keys until the step ends. Each repeat of a move runs through a MoveRunner made afresh for
 * it. Once all steps are spent, the script holds no keys.
 */
#include "tools/sim/move_script.h"

#include <sstream>
#include <utility>

#include "world/objects.h"
#include "world/volcano.h"

namespace {

constexpr long long kMaxRepeats = 1000;
constexpr long long kMaxTicks = 1000000000LL;
constexpr MoveKind kScriptMoves[] = {
    MoveKind::kWait,     MoveKind::kWalk,     MoveKind::kDigSide, MoveKind::kDigDown,
    MoveKind::kDigUp,    MoveKind::kJump,     MoveKind::kBomb,    MoveKind::kDetonate,
    MoveKind::kTimeStop, MoveKind::kJet,      MoveKind::kClimb,   MoveKind::kCrushOre,
};

// The move MoveName calls `name`; false for none.
bool MoveNamed(const std::string& name, Move& out) {
  // Tries all three directions of each script move, so any name MoveName writes for them matches.
  // The first match in list order wins.
  for (MoveKind kind : kScriptMoves)
    for (int dir = -1; dir <= 1; ++dir) {
      const Move m{kind, dir};
      if (MoveName(m) == name) {
        out = m;
        return true;
      }
    }
  return false;
}

// The next word as a number within lo..hi.
bool Number(std::istringstream& words, long long lo, long long hi, long long& out) {
  // Fails alike on a missing word, a non-number or an out-of-range value.
  return (words >> out) && out >= lo && out <= hi;
}

bool ParseLine(const std::string& text, ScriptStep& step, std::string& what) {
  std::istringstream words(text);
  std::string word;
  words >> word;
  bool ok = true;
  if (word == "idle") {
    step.kind = ScriptStep::Kind::kIdle;
    ok = Number(words, 1, kMaxTicks, step.count);
    // Set whether or not parsing fails; the caller reads it only when ParseLine returns false.
    what = "idle wants TICKS (1 or more)";
  } else if (word == "keys") {
    long long mask = 0;
    step.kind = ScriptStep::Kind::kKeys;
    // The mask is limited to bits 0..10, the tick input bits, so direct-dig bits cannot be given
    // this way.
    ok = Number(words, 0, 0x7FF, mask) && Number(words, 1, kMaxTicks, step.count);
    step.mask = static_cast<uint32_t>(mask);
    what = "keys wants MASK (0 to 2047) and TICKS (1 or more)";
  } else if (word == "until-tick") {
    step.kind = ScriptStep::Kind::kUntilTick;
    ok = Number(words, 0, kMaxTicks, step.count);
    what = "until-tick wants a tick";
  } else if (word == "until-creature") {
    step.kind = ScriptStep::Kind::kUntilCreature;
    ok = Number(words, 0, 31, step.count);
    what = "until-creature wants a column (0 to 31)";
  } else if (MoveNamed(word, step.move)) {
    step.kind = ScriptStep::Kind::kMove;
    step.count = 1;
    std::string rest;
    if (words >> rest) {
      std::istringstream count(rest);
      // The count is read as its own word, so '5x' is refused: the peek must find the word's end
      // right after the digits.
      ok = Number(count, 1, kMaxRepeats, step.count) && count.peek() == EOF;
    }
    what = "a move may be followed by a count (1 to 1000)";
  } else {
    what = "unknown step '" + word + "'";
    return false;
  }
  std::string extra;
  // A line with any word left over fails, e.g. 'idle 5 6'.
  return ok && !(words >> extra);
}

}  // namespace

bool ParseMoveScript(std::istream& in, const std::string& name, std::vector<ScriptStep>& steps,
                     std::string& error) {
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    const size_t hash = text.find('#');
    // Everything from '#' on is a comment. A line left empty, or holding only spaces, tabs or a
    // carriage return, is skipped but still counted for error messages.
    if (hash != std::string::npos) text.resize(hash);
    if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
    ScriptStep step;
    step.line = line;
    std::string what;
    if (!ParseLine(text, step, what)) {
      error = name + ":" + std::to_string(line) + ": " + what;
      return false;
    }
    steps.push_back(step);
  }
  return true;
}

std::string ScriptLine(const ScriptStep& step) {
  const std::string count = std::to_string(step.count);
  switch (step.kind) {
    case ScriptStep::Kind::kMove:
      // A count of 1 is written as the bare move name, which parses back to count 1.
      return step.count == 1 ? MoveName(step.move) : MoveName(step.move) + " " + count;
    case ScriptStep::Kind::kIdle:
      return "idle " + count;
    case ScriptStep::Kind::kKeys:
      return "keys " + std::to_string(step.mask) + " " + count;
    case ScriptStep::Kind::kUntilTick:
      return "until-tick " + count;
    case ScriptStep::Kind::kUntilCreature:
      return "until-creature " + count;
  }
  return "";
}

uint32_t MoveScript::Keys(const volcano& w) {
  // A step may be over before it presses anything (a creature already in place, a tick
  // already reached): go on to the next within the same tick.
  while (busy_ || Begin()) {
    uint32_t keys = 0;
    if (Continue(w, keys)) return keys;
    busy_ = false;
  }
  return 0;
}

bool MoveScript::Begin() {
  // Past the last step there is nothing to begin, so Keys returns 0 from then on.
  if (next_ >= steps_.size()) return false;
  step_ = steps_[next_++];
  left_ = step_.count;
  // Drops any runner left from the previous step, so a move step always starts with a fresh one.
  runner_.reset();
  busy_ = true;
  return true;
}

bool MoveScript::Continue(const volcano& w, uint32_t& keys) {
  switch (step_.kind) {
    case ScriptStep::Kind::kMove:
      while (left_ > 0) {
        // A runner is made on the tick its repeat starts, from the world as it is then. When Next
        // returns false that repeat is over, and the loop starts the next repeat within the same
        // tick.
        if (!runner_) runner_ = std::make_unique<MoveRunner>(step_.move, w);
        if (runner_->Next(w, keys)) return true;
        runner_.reset();
        --left_;
      }
      return false;
    case ScriptStep::Kind::kIdle:
    case ScriptStep::Kind::kKeys:
      // Each call uses one tick of the count; the call after the last tick ends the step, and Keys
      // moves on within that same tick.
      if (left_ <= 0) return false;
      --left_;
      keys = step_.kind == ScriptStep::Kind::kKeys ? step_.mask : 0u;
      return true;
    case ScriptStep::Kind::kUntilTick:
      keys = 0;
      // Holds no keys until the world's tick count reaches the target; a target already reached
      // ends the step at once.
      return w.ticks < step_.count;
    case ScriptStep::Kind::kUntilCreature: {
      const obj* c = w.creatureSlot >= 0 ? w.Object(w.creatureSlot) : nullptr;
      keys = 0;
      // Waits while the creature slot holds a creature standing outside the column. No creature
      // slot, or a slot holding something else, ends the wait at once.
      return c != nullptr && c->kind == objkind::kCreature && c->cellX != step_.count;
    }
  }
  return false;
}
