// magmorra-sim generate: a volcano from a seed, its summary and its state digest.
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "platform/random.h"
#include "tools/sim/commands.h"
#include "tools/sim/world_map.h"
#include "world/digest.h"
#include "world/volcano.h"

namespace {

// Parses the options, seeds the platform generator, builds and generates the world, then prints
// the summary, the places and the digest lines. Returns 2 on a bad --kind or --start-item, before
// anything is generated.
int RunGenerate(const SimArgs& args) {
  const long long seed = SimIntOption(args, "--seed", 0);
  const std::string kind = SimOption(args, "--kind", "normal");
  const long long startItem = SimIntOption(args, "--start-item", -1);
  int gameKind = 0, hardMode = 0;
  // hard keeps game kind 0 and sets hard mode; challenge is game kind 1 without hard mode.
  if (kind == "hard") {
    hardMode = 1;
  } else if (kind == "challenge") {
    gameKind = 1;
  } else if (kind != "normal") {
    std::fprintf(stderr, "magmorra-sim generate: --kind is normal, hard or challenge, not '%s'\n",
                 kind.c_str());
    return 2;
  }
  // -1 is passed on to the volcano unchanged as the start item; any value outside -1..31 is
  // refused.
  if (startItem < -1 || startItem > 31) {
    std::fprintf(stderr, "magmorra-sim generate: --start-item is -1..31\n");
    return 2;
  }

  // The seed wraps to 32 bits through uint32_t before the signed cast, so --seed 4294967297 seeds
  // the same as --seed 1.
  plat::SetRandomSeed(static_cast<int32_t>(static_cast<uint32_t>(seed)));
  auto world = std::make_unique<volcano>(gameKind, hardMode, static_cast<int32_t>(startItem));
  world->Generate();

  if (SimHasFlag(args, "--map")) PrintWorldMap(*world, 0, geo::kCellsY - 1, false);

  long long rock = 0, dirtCells = 0, open = 0, ores[6] = {}, lava = 0, grains = 0;
  for (int y = 0; y < geo::kCellsY; ++y) {
    for (int x = 0; x < geo::kCellsX; ++x) {
      const dirt& c = world->Cell(x, y);
      if (!c.solid) ++open;
      else if (c.rock) ++rock;
      else ++dirtCells;
      // Items 0..5 count as ores in every cell, open or solid; any other item value is left out.
      if (c.item >= 0 && c.item < 6) ++ores[c.item];
    }
  }
  // Counts the nonzero entries of the raw lava and grain buffers, one per entry, whatever their
  // layout.
  for (size_t i = 0; i < world->lava.size(); ++i) lava += world->lava.data()[i] != 0;
  for (size_t i = 0; i < world->grains.size(); ++i) grains += world->grains.data()[i] != 0;
  std::map<int, long long> kinds;
  // std::map keeps the kinds sorted, so the objects_kind fields print in rising kind order and the
  // line is stable for the same world.
  for (int slot = 0; slot < geo::kObjectSlots; ++slot)
    if (const obj* o = world->Object(slot)) ++kinds[o->kind];

  std::printf("summary rock %lld dirt %lld open %lld", rock, dirtCells, open);
  for (int k = 0; k < 6; ++k) std::printf(" ore%d %lld", k, ores[k]);
  std::printf(" lava_subcells %lld grains %lld", lava, grains);
  for (const auto& [k, n] : kinds) std::printf(" objects_kind%d %lld", k, n);
  std::printf("\n");
  // Where what the run's artifacts hide in lies: the chest, the creature's cave, the heart.
  std::printf("places chest %d %d creature %d %d heart %d %d\n", world->chestX, world->chestY,
              world->creatureCaveX, world->creatureCaveY, world->heartX, world->heartY);
  // Sized for 16 characters and a terminating null.
  char hex[17];
  FormatDigest(WorldDigest(*world), hex);
  std::printf("digest %s\n", hex);
  return 0;
}

SimCommandRegistrar reg("generate",
                        "--seed N [--kind normal|hard|challenge] [--start-item K] [--map]"
                        "  generate a volcano",
                        RunGenerate);

}  // namespace
