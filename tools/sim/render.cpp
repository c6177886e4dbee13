// magmorra-sim render: the frame the game would show for a freshly generated volcano.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/files.h"
#include "platform/gfx.h"
#include "platform/random.h"
#include "platform/system.h"
#include "tools/sim/commands.h"
#include "tools/sim/frame_capture.h"
#include "world/draw/shell_assets.h"
#include "world/tick.h"
#include "world/draw/sprites.h"
#include "world/draw/world_draw.h"
#include "world/volcano.h"

namespace {

int RunRender(const SimArgs& args) {
  const long long seed = SimIntOption(args, "--seed", 0);
  const std::string kind = SimOption(args, "--kind", "normal");
  const long long ticks = SimIntOption(args, "--ticks", 0);
  const std::string out = SimOption(args, "--out", "");
  int gameKind = gamekind::kNormal, hardMode = 0;
  if (kind == "hard") {
    hardMode = 1;
  } else if (kind == "challenge") {
    gameKind = gamekind::kChallenge;
  } else if (kind != "normal") {
    std::fprintf(stderr, "magmorra-sim render: --kind is normal, hard or challenge, not '%s'\n",
                 kind.c_str());
    return 2;
  }
  if (out.empty()) {
    std::fprintf(stderr, "magmorra-sim render: --out FILE.png is required\n");
    return 2;
  }
  if (ticks < 0) {
    std::fprintf(stderr, "magmorra-sim render: --ticks must not be negative\n");
    return 2;
  }
  if (!PrepareHeadlessDrawing()) return 1;

  plat::SetRandomSeed(static_cast<int32_t>(static_cast<uint32_t>(seed)));
  auto world = std::make_unique<volcano>(gameKind, hardMode, -1);
  world->Generate();
  // Preview aids for looking at the art, not frames the game shows: --row puts the miner on
  // another row, --reveal marks every cell seen and lit, as if explored.
  const long long row = SimIntOption(args, "--row", world->player->cellY);
  if (row < 0 || row >= geo::kCellsY) {
    std::fprintf(stderr, "magmorra-sim render: --row is 0..%d\n", geo::kCellsY - 1);
    return 2;
  }
  world->player->cellY = static_cast<int32_t>(row);
  if (SimHasFlag(args, "--reveal")) {
    for (int y = 0; y < geo::kCellsY; ++y)
      for (int x = 0; x < geo::kCellsX; ++x) {
        dirt& c = world->Cell(x, y);
        c.seen = 1;
        c.light = std::max(c.light, 200);
      }
  }

  // A live run with no keys held: the world's default services read no keyboard.
  for (long long t = 0; t < ticks; ++t) {
    TickWorld(*world);
    TickTerrain(*world);
  }
  if (!WriteWorldFrame(*world, out)) return 1;
  return 0;
}

SimCommandRegistrar reg("render",
                        "--seed N [--kind normal|hard|challenge] [--ticks T] [--row R] [--reveal] --out FILE.png"
                        "  draw the frame the game shows after T ticks without input",
                        RunRender);

}  // namespace
