// replay FILE: plays a replay file headless, as the game would, and prints the same end line
// as the live run that recorded it; with --summary also the summary line of that run. With
// --out FRAME.png it draws the last tick played; with --frames K as well, every K-th tick
// into FRAME_TTTTTT.png, to watch a replay as pictures. --map Y0:Y1 prints those rows of the
// world as text after the last tick played (tools/sim/world_map.h), and with --lava how much
// lava each of those cells holds; --save-masks FILE writes
// the masks of the ticks played as the "COUNT MASK" lines that `run --masks` reads, so a run
// can be taken up at any tick and played on by hand.
#include <cstdio>
#include <string>
#include <memory>

#include "files/replay_files.h"
#include "platform/files.h"
#include "screens/playback.h"
#include "tools/sim/commands.h"
#include "tools/sim/frame_capture.h"
#include "tools/sim/run.h"
#include "tools/sim/tally.h"
#include "tools/sim/world_map.h"
#include "world/current.h"
#include "world/digest.h"
#include "world/replay_input.h"
#include "world/terrain.h"
#include "world/tick.h"

namespace {

// "Y0:Y1" into the rows to print; false when malformed.
bool ParseRows(const std::string& text, int& y0, int& y1) {
  int used = 0;
  return std::sscanf(text.c_str(), "%d:%d%n", &y0, &y1, &used) == 2 && text[static_cast<size_t>(used)] == '\0' &&
         y0 >= 0 && y0 <= y1 && y1 < geo::kCellsY;
}

int RunReplay(const SimArgs& args) {
  if (args.empty() || args[0].rfind("--", 0) == 0) {
    std::fprintf(stderr, "magmorra-sim replay: name a replay file\n");
    return 2;
  }
  const std::string path = args[0];
  RegisterEmbeddedFiles();  // so the built-in demos play by their "incbin::" names
  if (LoadReplay(path, 1) == 0 || !world) {
    std::fprintf(stderr, "magmorra-sim replay: '%s' does not load\n", path.c_str());
    return 1;
  }
  // By default play the recorded ticks and a little beyond, so the end is reached.
  const long long ticks = SimIntOption(args, "--ticks", static_cast<long long>(replayLength) + 600);
  volcano& w = *world;
  SoundCountingServices sounds;  // a playback reads no keys: this only counts
  w.services = &sounds;
  RunTally tally;
  const std::string out = SimOption(args, "--out", "");
  const long long frameEvery = SimIntOption(args, "--frames", 0);
  SimTraceRange trace;
  if (!ParseSimTrace(args, "replay", trace)) return 2;
  const std::string mapRows = SimOption(args, "--map", "");
  int mapFrom = 0, mapTo = -1;
  if (!mapRows.empty() && !ParseRows(mapRows, mapFrom, mapTo)) {
    std::fprintf(stderr, "magmorra-sim replay: --map wants rows Y0:Y1 within 0..%d\n", geo::kCellsY - 1);
    return 2;
  }
  const std::string masksOut = SimOption(args, "--save-masks", "");
  long long played = 0;
  const std::string stem = out.size() > 4 && out.substr(out.size() - 4) == ".png" ? out.substr(0, out.size() - 4) : out;
  auto frameAt = [&](long long t) {
    char name[32];
    std::snprintf(name, sizeof name, "_%06lld.png", t);
    return WriteWorldFrame(w, stem + name);
  };
  long long endTick = 0;
  uint64_t endDigest = 0;
  int cause = 0, score = 0;
  for (long long t = 1; t <= ticks; ++t) {
    const bool alive = w.player->endCause == 0;
    played = t;
    tally.BeforeTick(w);
    TickWorld(w);
    TickTerrain(w);
    tally.AfterTick(w, sounds);
    if (trace.Covers(t)) PrintSimTrace(w, t);
    if (!out.empty() && frameEvery > 0 && t % frameEvery == 0 && !frameAt(t)) return 1;
    if (alive && w.player->endCause != 0) {
      endTick = t;
      cause = w.player->endCause;
      score = w.score;
      endDigest = WorldDigest(w);
      break;
    }
  }
  if (endTick == 0) {
    score = w.score;
    endDigest = WorldDigest(w);
  }
  if (!out.empty() && !WriteWorldFrame(w, out)) return 1;
  // A playback reads its masks from the start of the buffer, one per tick, up to its length.
  if (!masksOut.empty() && !WriteMaskFile(masksOut, replayInput.data(), played < replayLength ? played : replayLength))
    return 1;
  if (mapTo >= mapFrom) {
    // The volcano's strength says how near the iceruption is: it starts at random below 0.
    // The view is where the ground moves: cracks outside it hold, lava outside its rows stands.
    const ViewWindow view = TerrainWindow(w);
    std::printf("map tick %lld miner %d %d strength %d erupting %d view %d-%d %d-%d\n", played,
                w.player->cellX, w.player->cellY, w.strength, w.erupting, view.x0, view.x1, view.y0,
                view.y1);
    PrintWorldMap(w, mapFrom, mapTo, true);
    if (SimHasFlag(args, "--lava")) {
      std::printf("lava tick %lld\n", played);
      PrintLavaMap(w, mapFrom, mapTo);
    }
  }
  if (SimHasFlag(args, "--summary")) PrintSummaryLine(tally.Result(w, sounds));
  std::printf("end tick %lld cause %d score %d digest %s\n", endTick != 0 ? endTick : ticks, cause,
              score, SimDigestHex(endDigest).c_str());
  return 0;
}

SimCommandRegistrar reg("replay", "FILE [--ticks T] [--summary] [--out FRAME.png [--frames K]] [--trace FROM:TO[:STEP]] [--map Y0:Y1 [--lava]] [--save-masks FILE]  play a replay file headless to its end", RunReplay);

}  // namespace
