/*
 * Checks the depth colour table built from optional colour keys. Each case builds a 1024-row table
 * and compares probe rows with colours worked out by blending linearly between keys and
 * truncating. Extreme keys and rows outside the table are then tried. Finally, UseCustom must
 * install the shared currentLayerColors table that ApplyDepthColor reads.
 */
#include <gtest/gtest.h>

#include <vector>

#include "world/draw/layer_colors.h"

namespace {

using Key = layercolors::Key;
using Keys = std::vector<std::optional<Key>>;

// Packs the channels as 0xRRGGBB, the form the keys take.
int32_t Rgb(int r, int g, int b) { return (r << 16) + (g << 8) + b; }

}  // namespace

TEST(LayerColors, BlendsBetweenKeysWithTruncatingSteps) {
  struct Probe { int row; LayerColor colour; };
  struct Case { const char* name; Keys keys; std::vector<Probe> probes; };
  // A single key at row 100 blends up from black at row 0: row 50 gives 255 * 50 / 100 = 127.5,
  // truncated to 127. Falling from white, row 1 of 2 lands at 255 - 127 = 128. Row 4 in the
  // same-row case uses the first key: 10 * 4 / 5 = 8.
  const Case cases[] = {
      {"one key fades in from black", {Key{Rgb(255, 0, 0), 100}},
       {{0, {0, 0, 0}}, {50, {127, 0, 0}}, {99, {252, 0, 0}}, {100, {255, 0, 0}}, {1023, {255, 0, 0}}}},
      {"black to white", {Key{0, 0}, Key{Rgb(255, 255, 255), 255}},
       {{0, {0, 0, 0}}, {1, {1, 1, 1}}, {128, {128, 128, 128}}, {255, {255, 255, 255}}, {600, {255, 255, 255}}}},
      {"white to black truncates toward zero", {Key{Rgb(255, 255, 255), 0}, Key{0, 2}},
       {{1, {128, 128, 128}}, {2, {0, 0, 0}}}},
      {"same row: the later key wins", {Key{Rgb(10, 20, 30), 5}, Key{Rgb(40, 50, 60), 5}},
       {{5, {40, 50, 60}}, {9, {40, 50, 60}}, {4, {8, 16, 24}}}},
      {"empty entries are skipped", {std::nullopt, Key{Rgb(0, 0, 200), 10}, std::nullopt},
       {{5, {0, 0, 100}}, {10, {0, 0, 200}}, {11, {0, 0, 200}}}},
      {"no keys", {}, {{0, {0, 0, 0}}, {743, {0, 0, 0}}}},
      {"unsorted keys stop at the first deeper one", {Key{Rgb(100, 0, 0), 50}, Key{Rgb(0, 100, 0), 10}},
       {{20, {40, 0, 0}}, {50, {0, 100, 0}}, {60, {0, 100, 0}}}},
  };
  for (const Case& c : cases) {
    const auto table = layercolors::Build(c.keys, 1024);
    ASSERT_EQ(table->red.size(), 1024u);
    for (const Probe& p : c.probes) {
      const LayerColor got = table->Apply(p.row);
      EXPECT_EQ(got.r, p.colour.r) << c.name << " row " << p.row;
      EXPECT_EQ(got.g, p.colour.g) << c.name << " row " << p.row;
      EXPECT_EQ(got.b, p.colour.b) << c.name << " row " << p.row;
    }
  }
}

// Extreme key rows and a colour of -1 (every bit set) must still give the default colour outside
// rows 0..1023, and a red channel within 0..255 inside.
TEST(LayerColors, HostileKeysAndRowsStaySafe) {
  const Keys keys = {Key{Rgb(255, 255, 255), INT32_MIN}, Key{-1, INT32_MAX}};
  const auto table = layercolors::Build(keys, 1024);
  EXPECT_EQ(table->Apply(-1), (LayerColor{}));
  EXPECT_EQ(table->Apply(1024), (LayerColor{}));
  for (int row : {0, 500, 1023}) {
    const LayerColor c = table->Apply(row);
    EXPECT_GE(c.r, 0);
    EXPECT_LE(c.r, 255);
  }
}

// The table is shared global state. Resetting it first shows the default colour with no table. Row
// 500 of a ramp from row 0 to green 200 at row 1000 gives 200 * 500 / 1000 = 100, and row 1010,
// past the last key, keeps 200.
TEST(LayerColors, UseCustomMakesTheCurrentTable) {
  currentLayerColors.reset();
  EXPECT_EQ(ApplyDepthColor(10), (LayerColor{}));
  const Keys keys = {Key{Rgb(0, 0, 0), 0}, Key{Rgb(0, 200, 0), 1000}};
  layercolors::UseCustom(keys);
  ASSERT_TRUE(currentLayerColors);
  EXPECT_EQ(currentLayerColors->red.size(), 1024u);
  EXPECT_EQ(ApplyDepthColor(500), (LayerColor{0, 100, 0}));
  EXPECT_EQ(ApplyDepthColor(1010), (LayerColor{0, 200, 0}));
}
