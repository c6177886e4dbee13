// magmorra-sim run: a live run from a seed whose keys come from a bot or a mask file, fed
// through the keyboard the world reads, with digests at checkpoints, a summary and the end.
#include "tools/sim/run.h"
#include "tools/sim/frame_capture.h"

#include <array>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "files/replay_files.h"
#include "platform/random.h"
#include "tools/sim/bots.h"
#include "tools/sim/tally.h"
#include "world/digest.h"
#include "world/input.h"
#include "world/replay_input.h"
#include "world/tick.h"
#include "world/volcano.h"

namespace {

// The keyboard and sound side of the world for the tool: keys come from the tick's key set,
// sounds are counted, nothing is played.
class SimServices : public SoundCountingServices {
 public:
  uint32_t keys = 0;
  int enterPresses = 0;
  int layout = 0;
  bool playback = false;
  long long playbackQueries = 0;

  bool KeyHeld(int code) override {
    if (playback) ++playbackQueries;
    return BotKeyHeld(keys, layout, code);
  }
  int KeyPresses(int code) override {
    if (playback) ++playbackQueries;
    if (code != vk::kEnter) return 0;
    const int n = enterPresses;
    enterPresses = 0;
    return n;
  }
  int32_t StartKeptSound(int) override { return ++handles_; }

 private:
  int32_t handles_ = 0;
};

bool RunSim(const SimRunOptions& o, bool playback, long long every, long long from, long long to,
            SimRunResult& out) {
  out = SimRunResult{};
  std::unique_ptr<SimBot> bot;
  if (!playback) {
    bot = MakeSimBot(o.bot, static_cast<uint32_t>(o.seed));
    if (!bot) return false;
  }

  SimServices services;
  services.layout = o.keyLayout;
  services.playback = playback;
  plat::SetRandomSeed(o.seed);
  gameSeed = o.seed;
  if (playback) {
    replayCursor = 0;
  } else {
    replayLength = 0;
    replayCursor = 0;
  }
  auto w = std::make_unique<volcano>(o.gameKind, o.hardMode, o.startItem);
  w->Generate();
  w->keyLayout = o.keyLayout;
  w->services = &services;
  if (playback) w->SetPlaybackMode(1);

  RunTally tally;
  using Clock = std::chrono::steady_clock;
  Clock::duration spent{};
  auto checkpoint = [&](long long t) {
    if (every == 1 && (t < from || t > to)) return;
    out.checkpoints.push_back({t, WorldDigest(*w)});
  };
  for (long long t = 1; t <= o.ticks; ++t) {
    const player& p = *w->player;
    const bool alive = p.endCause == 0;
    tally.BeforeTick(*w);
    if (alive) {
      if (!playback) {
        services.keys = bot->Keys(*w);
        services.enterPresses = (services.keys & botkey::kDetonate) != 0 ? 1 : 0;
      }
    }
    const Clock::time_point start = Clock::now();
    TickWorld(*w);
    TickTerrain(*w);
    spent += Clock::now() - start;
    if (playback && t == o.breakPlaybackAt) w->strength -= 1;  // the tool's own self-test
    out.ticksRun = t;
    tally.AfterTick(*w, services);
    if (o.trace.Covers(t)) PrintSimTrace(*w, t);

    const bool endsNow = alive && w->player->endCause != 0;
    if (endsNow) {
      out.endTick = t;
      out.cause = w->player->endCause;
      out.score = w->score;
      out.endDigest = WorldDigest(*w);
      out.checkpoints.push_back({t, out.endDigest});
    } else if (t % every == 0) {
      checkpoint(t);
    }
  }
  if (out.endTick == 0) {
    out.score = w->score;
    out.endDigest = WorldDigest(*w);
  }
  out.keyQueriesInPlayback = services.playbackQueries;
  out.tickSeconds = std::chrono::duration<double>(spent).count();

  out.aliveTicks = tally.AliveTicks();
  out.summary = tally.Result(*w, services);

  if (!playback && !o.frameOut.empty() && !WriteWorldFrame(*w, o.frameOut)) return false;

  if (!playback && !o.saveReplay.empty()) {
    const std::string& path = o.saveReplay;
    replayslot record = RunRecord(*w);
    record.kind = 1;
    record.length = replayLength;
    bool ok;
    if (path.size() >= 4 && path.compare(path.size() - 4, 4, ".kvx") == 0)
      ok = WriteReplayFile(record, path);
    else if ((w->gameKind == 0 && w->hardMode == 0) || o.shortPlain)
      ok = SavePlainReplay(path);
    else  // the short layout has no room for the kind and mode: keep them in the long one
      ok = SaveLongPlainReplay(record, path);
    if (!ok) {
      std::fprintf(stderr, "magmorra-sim: could not write replay '%s'\n", path.c_str());
      return false;
    }
  }
  return true;
}

int RunCommand(const SimArgs& args) {
  SimRunOptions o;
  if (!ParseSimRun(args, "run", o)) return 2;
  SimRunResult r;
  // --every 1 keeps the digest of every tick of the run.
  if (!RunSimLive(o, o.every, 1, o.ticks, r)) return 2;
  PrintSimCheckpoints(r);
  PrintSimSummary(r);
  PrintSimEnd(r);
  std::printf("ticks_per_second %lld\n",
              r.tickSeconds > 0 ? static_cast<long long>(static_cast<double>(r.ticksRun) / r.tickSeconds) : 0LL);
  return 0;
}

SimCommandRegistrar reg("run",
                        "--seed N [--kind normal|hard|challenge] [--start-item K] [--key-layout 0|1]"
                        " (--bot NAME | --bot FIRST>TICKS>NEXT | --masks FILE) [--ticks T] [--every K] [--save-replay FILE [--short-plain]] [--out FRAME.png]"
                        " [--trace FROM:TO[:STEP]]"
                        "  a live run through the keyboard path",
                        RunCommand);

}  // namespace

bool ParseSimRun(const SimArgs& args, const char* command, SimRunOptions& o) {
  o.seed = static_cast<int32_t>(static_cast<uint32_t>(SimIntOption(args, "--seed", 0)));
  const std::string kind = SimOption(args, "--kind", "normal");
  if (kind == "hard") {
    o.hardMode = 1;
  } else if (kind == "challenge") {
    o.gameKind = 1;
  } else if (kind != "normal") {
    std::fprintf(stderr, "magmorra-sim %s: --kind is normal, hard or challenge, not '%s'\n", command,
                 kind.c_str());
    return false;
  }
  const long long item = SimIntOption(args, "--start-item", -1);
  const long long layout = SimIntOption(args, "--key-layout", 0);
  o.ticks = SimIntOption(args, "--ticks", 20000);
  o.every = SimIntOption(args, "--every", 1000);
  o.bot = SimOption(args, "--bot", "");
  const std::string masks = SimOption(args, "--masks", "");
  o.saveReplay = SimOption(args, "--save-replay", "");
  o.frameOut = SimOption(args, "--out", "");
  o.shortPlain = SimHasFlag(args, "--short-plain");
  o.breakPlaybackAt = SimIntOption(args, "--break-playback-at", 0);
  if (!ParseSimTrace(args, command, o.trace)) return false;
  if (item < -1 || item > 31) {
    std::fprintf(stderr, "magmorra-sim %s: --start-item is -1..31\n", command);
    return false;
  }
  if (layout != 0 && layout != 1) {
    std::fprintf(stderr, "magmorra-sim %s: --key-layout is 0 or 1\n", command);
    return false;
  }
  if (o.ticks < 1 || o.ticks > 100000000LL || o.every < 1) {
    std::fprintf(stderr, "magmorra-sim %s: --ticks is 1..100000000 and --every at least 1\n", command);
    return false;
  }
  if (o.bot.empty() == masks.empty()) {
    std::fprintf(stderr, "magmorra-sim %s: give exactly one of --bot NAME and --masks FILE\n", command);
    return false;
  }
  // A mask file is played by the bot that plays mask files.
  if (!masks.empty()) o.bot = "masks:" + masks;
  o.startItem = static_cast<int32_t>(item);
  o.keyLayout = static_cast<int>(layout);
  return true;
}

bool RunSimLive(const SimRunOptions& o, long long every, long long from, long long to, SimRunResult& out) {
  return RunSim(o, false, every, from, to, out);
}

bool RunSimPlayback(const SimRunOptions& o, long long every, long long from, long long to,
                    SimRunResult& out) {
  return RunSim(o, true, every, from, to, out);
}

bool ParseSimTrace(const SimArgs& args, const char* command, SimTraceRange& range) {
  const std::string trace = SimOption(args, "--trace", "");
  if (trace.empty()) return true;
  if (std::sscanf(trace.c_str(), "%lld:%lld:%lld", &range.from, &range.to, &range.step) < 2 || range.step < 1) {
    std::fprintf(stderr, "magmorra-sim %s: --trace wants FROM:TO or FROM:TO:STEP\n", command);
    return false;
  }
  return true;
}

void PrintSimTrace(const volcano& w, long long t) {
  const player& p = *w.player;
  std::printf("trace %lld cell %d %d sub %d %d speed %d %d air %d action %d/%d mask %d end %d\n", t,
              p.cellX, p.cellY, p.subX, p.subY, p.speedX, p.speedY, p.airborne, p.actionActive,
              p.actionFrame, w.input.Mask(), p.endCause);
  // The cave's creature, whose blast gives the fork: where the miner must catch it.
  const obj* c = w.creatureAlive != 0 && w.creatureSlot >= 0 ? w.Object(w.creatureSlot) : nullptr;
  if (c != nullptr) std::printf("   creature %d %d speed %d %d\n", c->cellX, c->cellY, c->speedX, c->speedY);
  if (std::getenv("MZ_TRACE_CELLS")) {
    for (int dy = -2; dy <= 2; ++dy) {
      std::printf("   ");
      for (int dx = -2; dx <= 2; ++dx) {
        const dirt& cell = w.Cell(p.cellX + dx, p.cellY + dy);
        std::printf(" %c%c%4d", cell.solid ? (cell.rock ? '#' : 'S') : '.', cell.unstable ? 'u' : ' ',
                    cell.stability);
      }
      std::printf("\n");
    }
  }
}

std::string SimDigestHex(uint64_t digest) {
  char hex[17];
  FormatDigest(digest, hex);
  return hex;
}

void PrintSimCheckpoints(const SimRunResult& r) {
  for (const SimCheckpoint& c : r.checkpoints)
    std::printf("tick %lld digest %s\n", c.tick, SimDigestHex(c.digest).c_str());
}

void PrintSimSummary(const SimRunResult& r) { PrintSummaryLine(r.summary); }

void PrintSimEnd(const SimRunResult& r) {
  std::printf("end tick %lld cause %d score %d digest %s\n", r.endTick != 0 ? r.endTick : r.ticksRun,
              r.cause, r.score, SimDigestHex(r.endDigest).c_str());
}
