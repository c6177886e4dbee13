// Building worlds from custom definitions: layers, ores, caves, veins and alternatives, the
// hostile values a file can hold, and whole runs that must replay bit for bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <string>
#include <vector>

#include "custom_world/custom_fixture.h"
#include "player/miner_fixture.h"
#include "world/digest.h"
#include "world/input.h"
#include "world/replay_input.h"
#include "world/tick.h"

namespace {

using namespace customtest;

// Every definition built here has id 4242, and its layers take 32 rows unless told otherwise.
customworlddef Def(std::vector<customworlddef::Layer> layers, int rows = 32) {
  customworlddef d;
  d.id = 4242;
  d.layers = std::move(layers);
  d.rowsPerLayer = rows;
  return d;
}

customworlddef::Layer With(std::initializer_list<std::pair<int, int32_t>> values) {
  // Columns not named stay 0; a key given twice keeps its later value.
  customworlddef::Layer L{};
  for (auto [k, v] : values) L[static_cast<size_t>(k)] = v;
  return L;
}

int OpenCells(const volcano& w, int y0, int y1) {
  int n = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = 1; x <= 30; ++x) n += w.Cell(x, y).solid == 0;
  return n;
}

TEST(CustomBuild, FrameOfEveryWorld) {
  customworlddef d = Def({});
  d.startStrength = 1234;
  auto w = Build(d);
  for (int y = 0; y < geo::kCellsY; ++y)
    for (int x : {0, 31}) ASSERT_TRUE(w->Cell(x, y).solid && w->Cell(x, y).rock) << x << "," << y;
  // The start shaft is open at these cells, the cell below it at (16, 5) is rock, and the miner
  // stands at (16, 4).
  for (auto [x, y] : {std::pair{16, 2}, std::pair{16, 3}, std::pair{14, 4}, std::pair{18, 4}})
    EXPECT_EQ(w->Cell(x, y).solid, 0);
  EXPECT_EQ(w->Cell(16, 5).rock, 1);
  // Without layers the rest is plain solid dirt.
  EXPECT_EQ(w->Cell(5, 300).solid, 1);
  EXPECT_EQ(w->Cell(5, 300).rock, 0);
  EXPECT_EQ(w->Cell(5, 300).item, -1);
  ASSERT_TRUE(w->player && w->seismograph && w->special && w->info);
  EXPECT_EQ(w->player->cellX, 16);
  EXPECT_EQ(w->player->cellY, 4);
  EXPECT_EQ(w->strength, 1234);
  EXPECT_EQ(w->minimapDepth, 12);
  EXPECT_FALSE(w->minimapImage.Empty());
  EXPECT_EQ(CustomVolcanoIdOf(*w), 4242);
  EXPECT_EQ(F(*w).scanDirection, 1);
}

TEST(CustomBuild, OpenChanceAndCaveBlob) {
  const auto solidTop = customworlddef::Layer{};
  // An open chance of 500 opens all 30 by 32 cells of the second layer (rows 32 to 63); rows 64
  // on, with no layer, stay solid.
  auto all = Build(Def({solidTop, With({{customlayer::kOpen, 500}})}));
  EXPECT_EQ(OpenCells(*all, 32, 63), 30 * 32);
  EXPECT_EQ(OpenCells(*all, 64, 95), 0);

  auto none = Build(Def({solidTop, With({{customlayer::kOpen, 0}})}));
  EXPECT_EQ(OpenCells(*none, 32, 63), 0);

  for (int seed : {1, 2, 3, 4, 5}) {
    auto w = Build(Def({solidTop, With({{customlayer::kBlob, 1}})}), seed);
    // Some centre c (6..25) has row 4 of the layer open, and nothing opens as far as
    // |x - c| + 2 |r - 4| >= 16 from it.
    bool found = false;
    for (int c = 6; c <= 25 && !found; ++c) {
      if (w->Cell(c, 36).solid != 0) continue;
      bool inside = true;
      for (int r = 0; r < 32; ++r)
        for (int x = 1; x <= 30; ++x)
          if (w->Cell(x, 32 + r).solid == 0 && geo::Abs(x - c) + 2 * geo::Abs(r - 4) >= 16) inside = false;
      found = inside;
    }
    EXPECT_TRUE(found) << seed;
    EXPECT_GT(OpenCells(*w, 32, 63), 10) << seed;
  }
}

TEST(CustomBuild, OresRockAndTheTopRows) {
  using namespace customlayer;
  struct Case {
    customworlddef::Layer layer;
    int item, rock;
    const char* what;
  };
  // Per the cases, a negative ore value puts the ore in rock and a positive one never does,
  // whatever the rock chance; a later ore column overwrites an earlier one, and INT_MIN counts as
  // negative.
  const Case cases[] = {
      {With({{2, -500}}), 2, 1, "negative ore: in rock"},
      {With({{2, 500}, {kRock, 250}}), 2, 0, "positive ore: never rock, whatever the rock draw"},
      {With({{1, 500}, {3, -500}}), 3, 1, "a later ore overwrites an earlier one"},
      {With({{0, INT_MIN}}), 0, 1, "INT_MIN"},
      {With({{kRock, 250}}), -1, 1, "rock chance only"},
  };
  for (const Case& c : cases) {
    customworlddef::Layer L = c.layer;
    // Fragile 500 is added to every case, so every solid cell checked must be fragile.
    L[kFragile] = 500;
    auto w = Build(Def({L}));
    for (int y = 0; y < 32; ++y)
      for (int x = 1; x <= 30; ++x) {
        const dirt& cell = w->Cell(x, y);
        if (cell.solid == 0 || (y <= 5 && x >= 14 && x <= 18)) continue;  // the start shaft
        ASSERT_EQ(cell.fragile, 1) << c.what;
        // Rows 0 to 5 get neither ore nor rock, whatever the layer says.
        if (y <= 5) {
          ASSERT_EQ(cell.item, -1) << c.what << " row " << y;
          ASSERT_EQ(cell.rock, 0) << c.what << " row " << y;
        } else {
          ASSERT_EQ(cell.item, c.item) << c.what << " at " << x << "," << y;
          ASSERT_EQ(cell.rock, c.rock) << c.what << " at " << x << "," << y;
        }
      }
  }
}

TEST(CustomBuild, PoursFluidsLavaAndGrainsIntoOpenCells) {
  using namespace customlayer;
  auto w = Build(Def({{}, With({{kOpen, 500}, {kWater, 3}, {kGas, -1}, {kLava, 900}, {kGrains, 2}})}));
  // Coordinates from here on are sub-cells: water 3 must fill exactly three units over sub-columns
  // 40 to 42 of row 160, with none at 43.
  EXPECT_EQ(CountCellGas(*w, 10, 40), 16);
  EXPECT_EQ(WaterAt(*w, 40, 160) + WaterAt(*w, 41, 160) + WaterAt(*w, 42, 160), 3);
  EXPECT_EQ(WaterAt(*w, 43, 160), 0);
  EXPECT_EQ(w->lava(41, 161), 255);
  EXPECT_EQ(w->grains[geo::SubIndex(40, 160)], 1);
  EXPECT_EQ(w->grains[geo::SubIndex(42, 160)], 0);
}

TEST(CustomBuild, AlternativesSkipDefinitionsWithoutTakingRows) {
  using namespace customlayer;
  const auto open = With({{kOpen, 500}});
  // With alternatives 1 nothing is skipped: all three definitions are built.
  EXPECT_EQ(Build(Def({With({{kAlternatives, 1}}), open, open}))->custom->builtLayers, 3);

  // One solid layer that skips 0, 1 or 2 of the three open ones after it: the layers built
  // follow each other without gaps.
  std::set<int> seen;
  for (int seed = 1; seed <= 30; ++seed) {
    // Each layer is 10 rows; over 30 seeds the test expects to see all of 2, 3 and 4 built layers.
    auto w = Build(Def({With({{kAlternatives, 3}}), open, open, open}, 10), seed);
    const int built = w->custom->builtLayers;
    seen.insert(built);
    ASSERT_GE(built, 2);
    ASSERT_LE(built, 4);
    // The open layers follow the solid first one without gaps: with 3 built, rows 10 to 29 hold
    // 600 open cells and rows 30 to 39 none.
    EXPECT_EQ(OpenCells(*w, 10, 10 * built - 1), 30 * 10 * (built - 1)) << seed;
    EXPECT_EQ(OpenCells(*w, 10 * built, 10 * built + 9), 0) << seed;
  }
  EXPECT_EQ(seen.size(), 3u);
}

TEST(CustomBuild, VeinsEnemiesAndGiftBoxes) {
  using namespace customlayer;
  // A vein-or-enemy value of -1 places one enemy with a gift box on its cell, inside the second
  // layer (rows 32 to 63), on an open cell that is not rock.
  auto w = Build(Def({{}, With({{kVeinOrEnemy, -1}})}));
  int enemyX = -1, enemyY = -1, gifts = 0;
  for (int s = 0; s < geo::kObjectSlots; ++s)
    if (const obj* o = w->Object(s)) {
      if (o->kind == objkind::kCustomEnemy) enemyX = o->cellX, enemyY = o->cellY;
      if (o->kind == objkind::kGiftBox) {
        ++gifts;
        EXPECT_EQ(o->cellX, enemyX);
        EXPECT_EQ(o->cellY, enemyY);
      }
    }
  EXPECT_EQ(gifts, 1);
  ASSERT_GE(enemyY, 32);
  EXPECT_LT(enemyY, 64);
  EXPECT_EQ(w->Cell(enemyX, enemyY).solid, 0);
  EXPECT_EQ(w->Cell(enemyX, enemyY).rock, 0);

  auto nests = [](const volcano& v) {
    int n = 0, first = 0;
    for (int y = 0; y < geo::kCellsY; ++y)
      for (int x = 0; x < geo::kCellsX; ++x) {
        n += v.Cell(x, y).item == cellitem::kNest || v.Cell(x, y).item == cellitem::kFirstNest;
        first += v.Cell(x, y).item == cellitem::kFirstNest;
      }
    // The pair's first member is the count of both nest kinds together, second the first nests
    // alone; the checks below use the total.
    return std::pair{n, first};
  };
  auto v = Build(Def({{}, With({{kVeinOrEnemy, 4}})}), 9);
  EXPECT_GE(nests(*v).first, 1);
  EXPECT_LE(nests(*v).first, 5);
  // A vein size no file means is cut, so the build ends.
  auto huge = Build(Def({{}, With({{kVeinOrEnemy, INT_MAX}})}));
  EXPECT_GT(nests(*huge).first, 5);
}

TEST(CustomBuild, IceruptionDepthFromTheLayersBuilt) {
  struct Case {
    int layers, rows, depth, expected;
  };
  // A positive depth is used as it stands; otherwise it is (built layers - 1) × rows: 3 × 20 gives
  // 40 and 0 layers give -20, and the expected 600 for 4 × 300 means only three layers fit in the
  // grid.
  for (const Case c : {Case{3, 20, 0, 40}, Case{3, 20, -7, 40}, Case{3, 20, 77, 77}, Case{0, 20, 0, -20},
                       Case{1, 32, 0, 0}, Case{4, 300, 0, 600}, Case{3, 0, 0, 0}, Case{0, 0, -4, 0}}) {
    customworlddef d = Def(std::vector<customworlddef::Layer>(static_cast<size_t>(c.layers)), c.rows);
    d.iceruptionDepth = c.depth;
    auto w = Build(d);
    EXPECT_EQ(CustomIceruptionDepth(*w), c.expected) << c.layers << " x " << c.rows;
  }
}

TEST(CustomBuild, HostileSizesStayInsideTheGrid) {
  struct Case {
    int layers, rows, built, rowsTaken;
  };
  // Layers of no rows all sit at row 0, and no more of them are built than the grid has rows.
  for (const Case c : {Case{3, 500, 2, 500}, Case{2000, 1, 744, 1}, Case{5, 0, 5, 0}, Case{2000, 0, 744, 0},
                       Case{5, -9, 5, 0}, Case{3, INT_MAX, 1, 744}, Case{2, INT_MIN, 2, 0}}) {
    customworlddef::Layer L{};
    // Every column at INT_MIN except an open chance of 500, so each layer built opens its rows,
    // and alternatives 0.
    L.fill(INT_MIN);
    L[customlayer::kOpen] = 500;
    L[customlayer::kAlternatives] = 0;
    customworlddef d = Def(std::vector<customworlddef::Layer>(static_cast<size_t>(c.layers), L), c.rows);
    auto w = Build(d);
    EXPECT_EQ(w->custom->builtLayers, c.built) << c.layers << " x " << c.rows;
    EXPECT_EQ(w->custom->rowsPerLayer, c.rowsTaken) << c.layers << " x " << c.rows;
    // When the layers take rows, layer 0 opens (10, 1); with no rows taken it stays solid.
    EXPECT_EQ(w->Cell(10, 1).solid, c.rowsTaken == 0 ? 1 : 0) << c.layers << " x " << c.rows;
  }
  // Every column at its extremes, alternatives included.
  for (int32_t v : {INT_MIN, INT_MAX, -1}) {
    customworlddef::Layer L{};
    L.fill(v);
    auto w = Build(Def({L, L, L}, 200));
    EXPECT_GE(w->custom->builtLayers, 1) << v;
  }
}

class TraceLines : public WorldServices {
 public:
  std::vector<std::string> lines;
  // Keeps each traced line in call order.
  void Trace(const char* line) override { lines.emplace_back(line); }
};

TEST(CustomBuild, TracesEveryDefinitionReadIncludingSkippedOnes) {
  TraceLines trace;
  plat::SetRandomSeed(3);
  volcano w(gamekind::kCustom, 0, -1);
  w.services = &trace;
  customworlddef::Layer a{};
  a[0] = -5;
  a[customlayer::kAlternatives] = 1;
  BuildCustomWorld(w, Def({a, {}}));
  ASSERT_EQ(trace.lines.size(), 2u);
  // Each of the 32 columns is written as "-" and its value, so -5 becomes "--5".
  std::string expected = "--5";
  for (int k = 1; k < 32; ++k) expected += k == customlayer::kAlternatives ? "-1" : "-0";
  EXPECT_EQ(trace.lines[0], expected);
}

TEST(CustomBuild, PlayerLightAndIceDivisors) {
  struct Case {
    int32_t base;
    bool torch;
    int32_t light;
  };
  for (const Case c : {Case{180, false, 180}, Case{180, true, 255}, Case{-40, false, -40},
                       Case{INT_MAX, true, INT_MAX}, Case{INT_MAX - 10, true, INT_MAX}}) {
    customworlddef d = Def({});
    d.lightBase = c.base;
    auto w = Build(d);
    w->items[6] = c.torch ? 1 : 0;
    SetCustomPlayerLight(*w);
    EXPECT_EQ(w->Cell(16, 4).light, c.light) << c.base << " " << c.torch;
  }
  customworlddef d = Def({});
  d.iceDivisorOpen = 0;
  // Both divisors are kept as given, zero and negative alike.
  d.iceDivisorBlocked = -3;
  auto w = Build(d);
  EXPECT_EQ(CustomIceDivisorOpen(*w), 0);
  EXPECT_EQ(CustomIceDivisorBlocked(*w), -3);
}

// The light rules take up to 80 from a neighbour's light: a light base near the bottom of the
// range must stay dark rather than wrap round to the brightest light.
TEST(CustomBuild, TheDarkestLightBaseLightsNothing) {
  auto brightestAround = [](int32_t base) {
    customworlddef d = Def({});
    d.lightBase = base;
    auto w = Build(d);
    // Row 30 is below the rows the sky lights, so the light there comes from the base and the
    // light rules alone.
    w->Cell(16, 30).solid = 0;  // below the rows the sky lights
    w->player->cellY = 30;
    minertest::FakeServices quiet;
    w->services = &quiet;
    // replayLength is global; clearing it starts these ticks with an empty recording.
    replayLength = 0;
    for (int t = 0; t < 3; ++t) {
      TickWorld(*w);
      TickTerrain(*w);
    }
    int32_t brightest = INT32_MIN;  // around the miner, his own cell aside
    for (int y = 20; y < 40; ++y)
      for (int x = 0; x < geo::kCellsX; ++x)
        if (x != w->player->cellX || y != w->player->cellY) brightest = std::max(brightest, w->Cell(x, y).light);
    return brightest;
  };
  // Results equal to those for -1000 show that the lowest bases, INT_MIN + 40 included, didn't
  // wrap to bright light.
  EXPECT_EQ(brightestAround(INT_MIN), brightestAround(-1000));
  EXPECT_EQ(brightestAround(INT_MIN + 40), brightestAround(-1000));
}

// A volcano with everything a custom run meets: lava, grains, water, gas, caves, nests,
// enemies with gift boxes, ores and alternatives.
customworlddef Rich() {
  using namespace customlayer;
  // Five layers of 12 rows each.
  return Def({With({{kOpen, 120}, {0, 60}, {kWater, 6}, {kFragile, 40}}),
              With({{kOpen, 150}, {kBlob, 1}, {kGas, 16}, {1, -40}, {kVeinOrEnemy, -1}, {kRock, 60}}),
              With({{kOpen, 200}, {kWater, -1}, {kLava, 180}, {kGrains, 8}, {kAlternatives, 2}}),
              With({{kOpen, 250}, {kGas, 4}, {kWater, 4}, {kVeinOrEnemy, 6}}),
              With({{kOpen, 100}, {kLava, 60}, {2, 30}, {5, -20}})},
             12);
}

class ScriptedKeys : public minertest::FakeServices {
 public:
  void Next(uint32_t& state) {
    // The held keys stay unchanged for span_ more calls.
    if (span_-- > 0) return;
    // A linear congruential step; the arithmetic wraps modulo 2^32.
    state = state * 1664525u + 1013904223u;
    // The top five bits give a span of 0 to 31 calls.
    span_ = static_cast<int>(state >> 27);
    held.clear();
    static const int keys[] = {37, 39, 38, 40, 32, 162, 160, 161};
    for (size_t i = 0; i < std::size(keys); ++i)
      if ((i < 5 && (state >> i) % 3 == 0) || (state >> (i + 7)) % 11 == 0) held.insert(keys[i]);
    if ((i_++ % 9) == 0) held.insert(40);  // dig down often: the fluids are below
  }

 private:
  int span_ = 0;
  int i_ = 0;
};

// Builds Rich() from seed and runs ticks ticks, live with scripted keys or replaying the last
// recording. It returns a digest every 100 ticks and counts in alive the ticks the miner had no
// end cause.
std::vector<uint64_t> RunCustom(int seed, bool playback, int ticks, int& alive) {
  plat::SetRandomSeed(seed);
  auto w = std::make_unique<volcano>(gamekind::kCustom, 0, -1);
  BuildCustomWorld(*w, Rich());
  ScriptedKeys keys;
  w->services = &keys;
  if (playback) {
    // Playback reads the recording from its start; a live run clears it so it records only this
    // run.
    w->SetPlaybackMode(2);
    replayCursor = 0;
  } else {
    replayLength = 0;
  }
  for (int item : {0, 2, 3, 18}) w->items[static_cast<size_t>(item)] = 1;
  std::vector<uint64_t> digests;
  // The script state comes from the seed, so live runs with one seed press the same keys; playback
  // never calls Next.
  uint32_t script = static_cast<uint32_t>(seed);
  const std::vector<uint8_t> water0(F(*w).water.data(), F(*w).water.data() + F(*w).water.size());
  alive = 0;
  for (int t = 1; t <= ticks; ++t) {
    if (w->player->endCause == 0) {
      ++alive;
      if (!playback) keys.Next(script);
    }
    TickWorld(*w);
    TickTerrain(*w);
    // A digest every 100 ticks: 1500 ticks give 15.
    if (t % 100 == 0) digests.push_back(WorldDigest(*w));
  }
  const std::vector<uint8_t> water1(F(*w).water.data(), F(*w).water.data() + F(*w).water.size());
  EXPECT_NE(water0, water1);  // the water has moved
  return digests;
}

TEST(CustomBuild, SameSeedSameWorldAndRunsReplay) {
  EXPECT_EQ(WorldDigest(*Build(Rich(), 11)), WorldDigest(*Build(Rich(), 11)));
  EXPECT_NE(WorldDigest(*Build(Rich(), 11)), WorldDigest(*Build(Rich(), 12)));

  for (int seed : {31, 32}) {
    int aliveLive = 0, aliveBack = 0;
    const auto live = RunCustom(seed, false, 1500, aliveLive);
    // One input is recorded for each tick the miner was alive.
    EXPECT_EQ(replayLength, aliveLive);
    const auto back = RunCustom(seed, true, 1500, aliveBack);
    // Playback must reproduce every digest of the live run.
    EXPECT_EQ(live, back) << seed;
    EXPECT_EQ(aliveLive, aliveBack) << seed;
  }
}

}  // namespace
