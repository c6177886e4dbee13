// magmorra-sim verify: a live run, then the playback of its recorded masks in a fresh world;
// the digests must agree at every checkpoint, and the run must end the same way.
#include <cstdio>
#include <map>

#include "tools/sim/run.h"
#include "world/replay_input.h"
#include "world/input.h"

namespace {

// Re-runs both sides with a digest on every tick of (from, to] and returns the first tick
// that differs, or -1 when the window agrees this time.
long long FirstDifferentTick(const SimRunOptions& o, long long from, long long to) {
  SimRunResult live, back;
  if (!RunSimLive(o, 1, from + 1, to, live) || !RunSimPlayback(o, 1, from + 1, to, back)) return -1;
  std::map<long long, uint64_t> played;
  for (const SimCheckpoint& c : back.checkpoints) played[c.tick] = c.digest;
  for (const SimCheckpoint& c : live.checkpoints) {
    auto it = played.find(c.tick);
    if (it == played.end() || it->second != c.digest) return c.tick;
  }
  return -1;
}

int Fail(const char* what) {
  std::printf("verify FAILED: %s\n", what);
  return 1;
}

int VerifyCommand(const SimArgs& args) {
  SimRunOptions o;
  if (!ParseSimRun(args, "verify", o)) return 2;
  SimRunResult live, back;
  if (!RunSimLive(o, o.every, 0, 0, live)) return 2;
  const int32_t recorded = replayLength;
  if (live.aliveTicks <= kReplayRecordLimit && recorded != live.aliveTicks) {
    std::printf("verify FAILED: recorded %d masks for %lld alive ticks\n", recorded, live.aliveTicks);
    return 1;
  }
  if (!RunSimPlayback(o, o.every, 0, 0, back)) return 2;

  const size_t n = live.checkpoints.size() < back.checkpoints.size() ? live.checkpoints.size()
                                                                     : back.checkpoints.size();
  for (size_t i = 0; i < n; ++i) {
    const SimCheckpoint& a = live.checkpoints[i];
    const SimCheckpoint& b = back.checkpoints[i];
    if (a.tick == b.tick && a.digest == b.digest) continue;
    const long long lo = i == 0 ? 0 : live.checkpoints[i - 1].tick;
    const long long hi = a.tick > b.tick ? a.tick : b.tick;
    const long long first = FirstDifferentTick(o, lo, hi);
    std::printf("verify FAILED: mismatch at tick %lld (checkpoint %lld: live %s, playback %s)\n",
                first > 0 ? first : hi, a.tick, SimDigestHex(a.digest).c_str(),
                SimDigestHex(b.digest).c_str());
    return 1;
  }
  if (live.checkpoints.size() != back.checkpoints.size())
    return Fail("the playback ran a different number of checkpoints");
  if (live.endTick != back.endTick || live.cause != back.cause || live.score != back.score)
    return Fail("the playback ended differently");
  if (back.keyQueriesInPlayback != 0) return Fail("the playback read the keyboard");
  if (back.aliveTicks != live.aliveTicks) return Fail("the playback had a different number of alive ticks");
  // Every recorded mask was read once, and the cursor wrapped back to 0 after the last one.
  if (recorded > 0 && live.aliveTicks <= kReplayRecordLimit && replayCursor != 0)
    return Fail("the replay cursor did not wrap after the last recorded mask");

  PrintSimCheckpoints(back);
  PrintSimSummary(back);
  PrintSimEnd(back);
  std::printf("verify ok: %zu checkpoints, %d masks\n", back.checkpoints.size(), recorded);
  std::printf("ticks_per_second %lld\n",
              back.tickSeconds > 0 ? static_cast<long long>(static_cast<double>(back.ticksRun) / back.tickSeconds)
                                   : 0LL);
  return 0;
}

SimCommandRegistrar reg("verify",
                        "(options of run)  a live run, then its playback; digests must agree",
                        VerifyCommand);

}  // namespace
