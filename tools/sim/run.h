// The determinism harness shared by "run" and "verify": a live run fed through the keyboard
// path from a bot or a mask file, and the playback of what it recorded in a fresh world.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tools/sim/commands.h"

class volcano;

// The ticks --trace FROM:TO[:STEP] prints: every STEP-th from FROM to TO (none by default).
struct SimTraceRange {
  long long from = 0, to = -1, step = 1;
  bool Covers(long long t) const { return t >= from && t <= to && (t - from) % step == 0; }
};
// Reads --trace from args; false (with a message naming the command) when it is malformed.
bool ParseSimTrace(const SimArgs& args, const char* command, SimTraceRange& range);

struct SimRunOptions {
  int32_t seed = 0;
  int gameKind = 0, hardMode = 0;
  int32_t startItem = -1;
  int keyLayout = 0;
  std::string bot;        // "name", "name:arg" or a relay "FIRST>TICKS>NEXT" (--masks F: "masks:F")
  std::string saveReplay;
  bool shortPlain = false;  // the two-word plain layout even for other kinds (built-in demos)
  std::string frameOut;  // PNG of the frame the game shows after the last tick
  long long ticks = 20000;
  long long every = 1000;
  SimTraceRange trace;  // ticks whose miner state is printed
  long long breakPlaybackAt = 0;  // changes the playback after this tick: verify must catch it
};

// Reads the options; prints a message naming the command and returns false when they are bad.
bool ParseSimRun(const SimArgs& args, const char* command, SimRunOptions& out);

// The first `count` masks as the "COUNT MASK" lines the masks bot (--masks) reads, equal masks
// in a row joined into one line; false (with a message) when the file cannot be written.
bool WriteMaskFile(const std::string& path, const int32_t* masks, long long count);

struct SimCheckpoint {
  long long tick;
  uint64_t digest;
};

struct SimRunResult {
  std::vector<SimCheckpoint> checkpoints;  // every K ticks and the tick the run ended
  long long ticksRun = 0;
  long long aliveTicks = 0;                 // ticks that began with the miner alive
  long long endTick = 0;                    // 0: the run did not end
  int cause = 0;
  int score = 0;
  uint64_t endDigest = 0;                   // at the end tick, or after the last tick
  std::vector<std::pair<std::string, std::string>> summary;  // the "summary" line, at the end
  long long keyQueriesInPlayback = 0;       // must stay 0: a playback never reads keys
  double tickSeconds = 0;                   // time spent in the ticks themselves
};

// Runs `ticks` ticks; after the end the world goes on without input, as behind the end panel.
// Checkpoints every `every` ticks; with every = 1, only ticks within [from, to] are kept.
// A live run resets and fills the replay buffer; a playback reads it from the start.
bool RunSimLive(const SimRunOptions& o, long long every, long long from, long long to,
                SimRunResult& out);
bool RunSimPlayback(const SimRunOptions& o, long long every, long long from, long long to,
                    SimRunResult& out);

std::string SimDigestHex(uint64_t digest);
// The "trace" line of tick t: the miner's cell, motion and keys (and the cave's creature; with
// MZ_TRACE_CELLS set, the cells round him).
void PrintSimTrace(const volcano& w, long long t);
void PrintSimCheckpoints(const SimRunResult& r);
void PrintSimSummary(const SimRunResult& r);
void PrintSimEnd(const SimRunResult& r);
