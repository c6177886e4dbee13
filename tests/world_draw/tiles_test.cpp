// Terrain tile choice and the depth tint.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "draw_fixture.h"
#include "world/grains.h"
#include "world/draw/layer_colors.h"

namespace drawtest {
namespace {

// A cell far enough from both wall columns and the grid edges that all four of its neighbours lie
// inside the grid.
constexpr int kX = 10, kY = 300;

// Each case opens some neighbours of (kX, kY), sets the centre cell's unstable flag and stability,
// and names the tile number ChooseTile must return.
struct TileCase {
  const char* name;
  std::vector<std::pair<int, int>> openSeen;  // neighbour offsets made open and seen
  std::vector<std::pair<int, int>> openUnseen;
  int unstable, stability;
  int expected;
};

// The expected numbers follow a side mask of above 1, right 2, left 4 and below 8. A stable cell
// adds the mask to 731, so all four sides open give 731 + 15 = 746. An unstable cell uses a base
// picked by stability: 699 from 500 up (700 with mask 1), 715 for 250 to 499 (716 with mask 1),
// and 683 below 250 (691 with mask 8, 698 with mask 15).
TEST_F(DrawTest, ChooseTileMaskAndStage) {
  const TileCase cases[] = {
      {"closed stable", {}, {}, 0, 1000, 731},
      {"open above", {{0, -1}}, {}, 0, 1000, 732},
      {"open right", {{1, 0}}, {}, 0, 1000, 733},
      {"open left", {{-1, 0}}, {}, 0, 1000, 735},
      {"open below", {{0, 1}}, {}, 0, 1000, 739},
      {"open all round", {{0, -1}, {1, 0}, {-1, 0}, {0, 1}}, {}, 0, 1000, 746},
      {"diagonals do not count", {{1, 1}, {-1, -1}}, {}, 0, 1000, 731},
      {"unseen open sides stay closed", {}, {{0, -1}, {1, 0}, {-1, 0}, {0, 1}}, 0, 1000, 731},
      {"stable ignores stability", {}, {}, 0, 10, 731},
      {"unstable 500", {{0, -1}}, {}, 1, 500, 700},
      {"unstable 499", {{0, -1}}, {}, 1, 499, 716},
      {"unstable 250", {}, {}, 1, 250, 715},
      {"unstable 249", {{0, 1}}, {}, 1, 249, 691},
      {"unstable 0, open all round", {{0, -1}, {1, 0}, {-1, 0}, {0, 1}}, {}, 1, 0, 698},
  };
  for (const TileCase& c : cases) {
    auto w = BareWorld(0, 0, 16, 20);
    // Only neighbours that are both open and seen count toward the mask. The cells emptied by
    // MakeEmpty on the next line stay unseen, so they leave the side closed.
    for (auto [dx, dy] : c.openSeen) OpenSeen(*w, kX + dx, kY + dy);
    for (auto [dx, dy] : c.openUnseen) w->Cell(kX + dx, kY + dy).MakeEmpty();
    w->Cell(kX, kY).unstable = static_cast<uint8_t>(c.unstable);
    w->Cell(kX, kY).stability = c.stability;
    EXPECT_EQ(ChooseTile(*w, kX, kY), c.expected) << c.name;
  }
}

// Columns 0 and 31 are the walls of the 32-column grid. Only their inner neighbour can open a
// side.
TEST_F(DrawTest, ChooseTileWallColumnsLookInwardOnly) {
  auto w = BareWorld(0, 0, 16, 20);
  EXPECT_EQ(ChooseTile(*w, 0, kY), 731);
  EXPECT_EQ(ChooseTile(*w, 31, kY), 731);
  // Above, below and the outside of the grid never open a wall tile.
  for (int x : {0, 31}) {
    OpenSeen(*w, x, kY - 1);
    OpenSeen(*w, x, kY + 1);
  }
  EXPECT_EQ(ChooseTile(*w, 0, kY), 731);
  EXPECT_EQ(ChooseTile(*w, 31, kY), 731);
  // Opening the inner neighbour gives the left wall mask 2 (733) and the right wall mask 4 (735).
  OpenSeen(*w, 1, kY);
  OpenSeen(*w, 30, kY);
  EXPECT_EQ(ChooseTile(*w, 0, kY), 733);   // mask 2: open to the right
  EXPECT_EQ(ChooseTile(*w, 31, kY), 735);  // mask 4: open to the left
}

TEST_F(DrawTest, GrainFilledNeighbourClosesTheSideOnlyInHardAndCustomWorlds) {
  for (int kind : {0, 1, 2}) {
    for (int hard : {0, 1}) {
      for (int occupied : {12, 13}) {
        auto w = BareWorld(kind, hard, 16, 20);
        OpenSeen(*w, kX, kY - 1);
        // Sub-cells are filled row by row across the 4 x 4 block above the centre cell, so 12
        // fills three full rows and 13 adds one more sub-cell.
        for (int i = 0; i < occupied; ++i)
          w->grainOccupancy[geo::SubIndex(4 * kX + i % 4, 4 * (kY - 1) + i / 4)] = 1;
        // More than 12 grains make the open neighbour count as solid, but only in a hard world or
        // in kind 2. Such a neighbour then closes the top side, giving 731 instead of 732.
        const bool filled = occupied > 12 && (hard == 1 || kind == 2);
        EXPECT_EQ(IsTileNeighbourSolid(*w, kX, kY - 1), filled ? 1 : 0)
            << "kind " << kind << " hard " << hard << " occupied " << occupied;
        EXPECT_EQ(ChooseTile(*w, kX, kY), filled ? 731 : 732);
      }
    }
  }
  // Cells outside the grid count as solid; a neighbour in the wall column never wraps.
  auto w = BareWorld(0, 1, 16, 20);
  // The grid is 32 columns by 744 rows, so -1, 32 and 744 fall outside it. IsTileNeighbourSolid
  // treats outside cells as solid, while IsCellGrainFilled reports them as unfilled.
  EXPECT_EQ(IsTileNeighbourSolid(*w, -1, kY), 1);
  EXPECT_EQ(IsTileNeighbourSolid(*w, 32, kY), 1);
  EXPECT_EQ(IsTileNeighbourSolid(*w, 5, -1), 1);
  EXPECT_EQ(IsTileNeighbourSolid(*w, 5, 744), 1);
  EXPECT_EQ(IsCellGrainFilled(*w, -1, kY), 0);
}

struct DepthCase {
  int kind, hard, frozen, row;
  // GetDrawColour hands back these values unclamped. For example, row 255 reads green -190.
  int r, g, b;  // as set, before clamping
};

TEST_F(DrawTest, SetDepthColorPalettes) {
  const DepthCase cases[] = {
      // normal: light orange through red and purple to cyan
      {0, 0, 0, 0, 255, 192, 127},
      {0, 0, 0, 128, 255, 0, 63},
      {0, 0, 0, 255, 255, -190, 0},
      {0, 0, 0, 256, 255, 0, 0},
      {0, 0, 0, 383, 128, 0, 254},
      {0, 0, 0, 384, 127, 0, 255},
      {0, 0, 0, 511, 0, 254, 255},
      {0, 0, 0, 512, 0, 255, 255},
      {0, 0, 0, 743, 0, 255, 255},
      // hard
      {0, 1, 0, 0, 255, 192, 128},
      {0, 1, 0, 63, 129, 129, 128},
      {0, 1, 0, 64, 127, 128, 128},
      {0, 1, 0, 127, 253, 2, 2},
      {0, 1, 0, 128, 255, 0, 0},
      {0, 1, 0, 700, 255, 0, 0},
      // challenge is flat grey, before the frozen state is looked at
      {1, 0, 0, 300, 32, 32, 32},
      {1, 0, 1, 300, 32, 32, 32},
      // the frozen secret tints every row of a normal or hard world
      {0, 0, 1, 10, 128, 255, 255},
      {0, 1, 1, 500, 128, 255, 255},
  };
  for (const DepthCase& c : cases) {
    auto w = BareWorld(c.kind, c.hard, 16, 20);
    w->frozenSecret = c.frozen;
    const int32_t packed = SetDepthColor(*w, c.row);
    int r, g, b;
    plat::GetDrawColour(r, g, b);
    EXPECT_EQ(r, c.r) << "kind " << c.kind << " hard " << c.hard << " row " << c.row;
    EXPECT_EQ(g, c.g) << "kind " << c.kind << " hard " << c.hard << " row " << c.row;
    EXPECT_EQ(b, c.b) << "kind " << c.kind << " hard " << c.hard << " row " << c.row;
    // The packed return value clamps each channel. Row 255's (255, -190, 0) therefore packs as
    // 0xFF0000.
    auto clamp = [](int v) { return v < 0 ? 0 : v > 255 ? 255 : v; };
    EXPECT_EQ(packed, (clamp(c.r) << 16) + (clamp(c.g) << 8) + clamp(c.b)) << "row " << c.row;
  }
}

TEST_F(DrawTest, SetDepthColorUsesTheCustomTableInCustomWorlds) {
  const std::vector<std::optional<layercolors::Key>> keys = {layercolors::Key{0xFF0000, 100}};
  layercolors::UseCustom(keys);
  auto w = BareWorld(2, 0, 16, 20);
  w->frozenSecret = 1;  // the custom table wins over the frozen tint
  // With a single key of red at row 100, row 50 gets half of 255, which is 127 red. Rows past the
  // last key keep its colour.
  EXPECT_EQ(SetDepthColor(*w, 50), 127 << 16);
  EXPECT_EQ(SetDepthColor(*w, 100), 0xFF0000);
  EXPECT_EQ(SetDepthColor(*w, 743), 0xFF0000);
  // Clearing the custom table keeps it from leaking into later tests, which expect the built-in
  // palettes.
  currentLayerColors.reset();
}

}  // namespace
}  // namespace drawtest
