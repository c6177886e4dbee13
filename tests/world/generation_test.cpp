/*
 * Tests world generation piece by piece, seeding the random generator by hand before each call.
 * Many checks compare the generator state before and after a call to count the unit draws it took.
 * One extra or missing draw shifts every later value, so these counts matter as much as the cells
 * produced. Later tests generate whole worlds and check their layout rules per mode: normal, hard
 * and challenge. The last tests compare digests for equal and different seeds, and pin the digests
 * and final generator states for fixed seeds.
 */
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "tests/world/world_helpers.h"
#include "world/digest.h"
#include "world/generate.h"
#include "world/tables.h"

using worldtest::CountObjects;
using worldtest::Generated;
using worldtest::UnitDrawsBetween;

namespace {

// The 17-char buffer holds 16 hex digits plus the terminator, the same form as the pinned strings
// below.
std::string Hex(uint64_t d) {
  char s[17];
  FormatDigest(d, s);
  return s;
}

}  // namespace

TEST(Generation, CaveBlobLimitsKeepExtendedPrecision) {
  // Rows 2 and 8 sit one below the plain square because SquareOf(3) is a little above 9.
  struct Case { int r, dx, limit; };
  const Case cases[] = {
      {2, 0, 92}, {2, 1, 82}, {2, -2, 72}, {8, 0, 92}, {8, 1, 82}, {8, 2, 72},
      {5, 0, 120}, {5, 10, 20}, {4, 0, 117}, {3, 0, 108},
      {1, 0, 72}, {9, 3, 42},  // SquareOf(4) below 16 lifts them, still truncating to 72
      {0, 0, 45}, {10, 0, 45},
      {0, 5, -4}, {2, 10, -7},  // truncation goes toward zero
  };
  // Within a row the cases drop by 10 per column of |dx| from the centre. For example, row 5 goes
  // from 120 at dx 0 to 20 at dx 10. The drop is the same for negative dx: row 2 at dx -2 gives
  // 72, as row 8 does at dx 2.
  for (const Case& c : cases) EXPECT_EQ(CaveBlobLimit(c.r, c.dx), c.limit) << c.r << "," << c.dx;
}

TEST(Generation, CellTemplateDrawsThreeWhenOpenAndNineWhenSolid) {
  volcano w(0, 0, -1);
  // A cave-flagged cell is open whatever its open draw gives, and the draw is still made.
  for (int seed = 1; seed <= 20; ++seed) {
    plat::SetRandomSeed(seed);
    const int32_t before = plat::RandomState();
    // The second argument set to 1 is the cave flag. The cell comes out open, yet exactly three
    // draws are still consumed, so the generator stays in step whatever the flag.
    const dirt t = w.MakeCellTemplate(200, 1);
    EXPECT_EQ(t.solid, 0);
    EXPECT_EQ(UnitDrawsBetween(before, plat::RandomState()), 3);
  }
  // Row 200 is open only 5 times in 1000: nearly every seed gives a solid cell.
  int solids = 0;
  for (int seed = 1; seed <= 20; ++seed) {
    plat::SetRandomSeed(seed);
    const int32_t before = plat::RandomState();
    const dirt t = w.MakeCellTemplate(200, 0);
    const int draws = UnitDrawsBetween(before, plat::RandomState());
    // A solid cell takes six more draws than an open one, so the draw count alone shows which path
    // the template took.
    EXPECT_EQ(draws, t.solid ? 9 : 3);
    solids += t.solid;
  }
  // With only 5 in 1000 open at row 200, over 15 solid cells out of 20 still leaves room for a
  // rare open seed.
  EXPECT_GT(solids, 15);
}

TEST(Generation, CellTemplateAsksForLavaAndGrainsOfItsBand) {
  volcano normal(0, 0, -1);
  volcano hard(0, 1, -1);
  int lava = 0;
  for (int seed = 1; seed <= 40; ++seed) {
    plat::SetRandomSeed(seed);
    // The template only records its requests in pendingLava and pendingGrains. pendingLava is
    // reset before each seed so each count reflects one call.
    normal.pendingLava = 0;
    normal.MakeCellTemplate(100, 1);  // normal band 3: lava 95 % of amount 99
    lava += normal.pendingLava == 99;
    EXPECT_EQ(normal.pendingGrains, 0);
  }
  // Over 30 of 40 seeds asking for amount 99 fits a 95 % chance.
  EXPECT_GT(lava, 30);
  plat::SetRandomSeed(3);
  hard.MakeCellTemplate(30, 1);  // hard band 1 holds grains
  // Band 1 in hard mode asks for grains; normal band 3 never does.
  EXPECT_EQ(hard.pendingGrains, 1);
}

TEST(Generation, FillLavaPoursOnlyBelowTheConeAndRow5) {
  struct Case { int x, y, amount; bool pours; int draws; };
  const Case cases[] = {
      {16, 4, 50, false, 0},   // rows 0..4
      {16, 5, 50, true, 16},
      {3, 6, 50, false, 0},    // cone(3) = 6: rows up to 6 stay dry
      {3, 7, 50, true, 16},
      {0, 8, 100, false, 0},
      {0, 9, 100, true, 0},    // full cells take no draw
      {10, 300, 255, true, 0},
  };
  for (const Case& c : cases) {
    volcano w(0, 0, -1);
    plat::SetRandomSeed(11);
    const int32_t before = plat::RandomState();
    // FillLava returns 0 in every case. A partial amount takes 16 draws, one per sub-cell of the
    // 4x4 block. An amount of 100 or more fills each sub-cell with 255 and draws nothing.
    EXPECT_EQ(w.FillLava(c.x, c.y, c.amount), 0);
    EXPECT_EQ(UnitDrawsBetween(before, plat::RandomState()), c.draws) << c.x << "," << c.y;
    int filled = 0, max = 0;
    // Cell (x, y) covers lava sub-cells 4x..4x+3 by 4y..4y+3.
    for (int sy = 4 * c.y; sy < 4 * c.y + 4; ++sy) {
      for (int sx = 4 * c.x; sx < 4 * c.x + 4; ++sx) {
        filled += w.lava(sx, sy) > 0;
        max = std::max<int>(max, w.lava(sx, sy));
      }
    }
    if (!c.pours) {
      EXPECT_EQ(filled, 0) << c.x << "," << c.y;
    } else if (c.amount >= 100) {
      EXPECT_EQ(filled, 16);
      EXPECT_EQ(max, 255);
    } else {
      EXPECT_LE(max, c.amount * 10);  // Trunc(u * amount * 5 * 2)
      // More than half the 16 sub-cells must be non-zero, since a draw truncating to zero is rare
      // at amount 50.
      EXPECT_GT(filled, 8);
    }
  }
}

TEST(Generation, PartialLavaIsTheTruncatedDrawAndOverwrites) {
  volcano w(0, 0, -1);
  // A value already in the block must be replaced by the fill, not added to.
  w.lava(40, 40) = 9;
  plat::SetRandomSeed(2024);
  const int32_t before = plat::RandomState();
  w.FillLava(10, 10, 30);
  // Rewinding the generator replays the same draws in the same row-major order. Each expected
  // value is the draw times 300 (amount 30 times 10), truncated and capped at 255.
  plat::SetRandomState(before);
  for (int sy = 40; sy < 44; ++sy)
    for (int sx = 40; sx < 44; ++sx)
      EXPECT_EQ(w.lava(sx, sy), std::min(static_cast<int>(plat::RandomUnit() * 300), 255));
  w.ClearLava(10, 10);
  for (int sy = 40; sy < 44; ++sy)
    for (int sx = 40; sx < 44; ++sx) EXPECT_EQ(w.lava(sx, sy), 0);
  // The cone does not guard the clearing.
  w.lava(64, 0) = 5;
  w.ClearLava(16, 0);
  EXPECT_EQ(w.lava(64, 0), 0);
}

TEST(Generation, FillGrainsPutsEightAboveRow72AndSixteenFromIt) {
  volcano w(0, 1, -1);
  // Cell (3, 71) spans sub-cells 12..15 by 284..287 and fills only its upper two sub-rows: 8
  // grains. Cell (5, 72) fills all 16 sub-cells of 20..23 by 288..291.
  w.FillGrains(3, 71);
  w.FillGrains(5, 72);
  int upper = 0, lower = 0;
  for (int j = 0; j < 4; ++j) {
    for (int i = 0; i < 4; ++i) {
      const bool top = j < 2;
      EXPECT_EQ(w.grains[geo::SubIndex(12 + i, 284 + j)], top ? 1 : 0);
      upper += w.grains[geo::SubIndex(12 + i, 284 + j)];
      lower += w.grains[geo::SubIndex(20 + i, 288 + j)];
    }
  }
  EXPECT_EQ(upper, 8);
  EXPECT_EQ(lower, 16);
}

TEST(Generation, HardWorldGrainsFollowTheParityRule) {
  // The fourth argument is the start item.
  auto w = Generated(4242, 0, 1, 6);
  int grainCells = 0;
  for (int y = 0; y < geo::kCellsY; ++y) {
    for (int x = 1; x < 31; ++x) {
      int n = 0;
      for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) n += w->grains[geo::SubIndex(4 * x + i, 4 * y + j)];
      if (n == 0) continue;
      ++grainCells;
      EXPECT_EQ(n, y >= 72 ? 16 : 8) << x << "," << y;
      // Up to row 72 grains wait for a cell of even x + y; below it every grain cell is the
      // open cell that asked for them.
      if (y <= 72) {
        // Row 72 itself is included in the parity check even though it holds 16 grains.
        EXPECT_EQ((x + y) % 2, 0) << x << "," << y;
      } else if (y < 169) {
        EXPECT_EQ(w->Cell(x, y).solid, 0) << x << "," << y;
      }
    }
  }
  // Requiring over 100 grain cells makes sure the checks above actually ran on many cells.
  EXPECT_GT(grainCells, 100);
  // Normal and challenge worlds hold no grains.
  for (int kind : {0, 1}) {
    auto n = Generated(4242, kind, 0);
    for (size_t i = 0; i < n->grains.size(); ++i) ASSERT_EQ(n->grains.data()[i], 0);
  }
}

TEST(Generation, WaitingGrainsLandInSolidCellsAndDeepGrainCellsDrawTheirOres) {
  // Above row 73 grains that miss the parity wait for the next inner cell, which may be solid;
  // below it the open cell takes its grains and draws ore 2 (1 in 8), then ore 4 (1 in 15).
  auto w = Generated(4242, 0, 1, 6);
  int solidTakers = 0, deepGrainCells = 0, ore2 = 0, ore4 = 0;
  for (int y = 24; y < 169; ++y) {  // the grain bands above the treasure chamber
    for (int x = 1; x < 31; ++x) {
      const dirt& c = w->Cell(x, y);
      // Testing only the top-left sub-cell is enough, because both the 8 and the 16 patterns fill
      // it.
      const bool grains = w->grains[geo::SubIndex(4 * x, 4 * y)] != 0;
      if (y <= 72) {
        solidTakers += grains && c.solid;
        continue;
      }
      // Nest cells are left out of both the empty-cell check and the ore counts.
      if (c.item == cellitem::kNest || c.item == cellitem::kFirstNest) continue;
      if (!grains) {
        // An open deep cell without grains must hold no item.
        if (!c.solid) EXPECT_EQ(c.item, -1) << x << "," << y;
        continue;
      }
      ++deepGrainCells;
      ore2 += c.item == 2;
      ore4 += c.item == 4;
      EXPECT_TRUE(c.item == -1 || c.item == 2 || c.item == 4) << x << "," << y;
    }
  }
  EXPECT_GT(solidTakers, 10);
  ASSERT_GT(deepGrainCells, 300);
  // Ore 2 stays only when the later ore 4 draw misses: 1/8 × 14/15 = 14/120 of the cells. Ore 4
  // keeps its 1/15. Both counts may be off by one twentieth of the cells.
  EXPECT_NEAR(ore2, deepGrainCells * 14 / 120, deepGrainCells / 20);
  EXPECT_NEAR(ore4, deepGrainCells / 15, deepGrainCells / 20);
}

TEST(Generation, StartShaftWallsAndBonus) {
  struct Case { int kind, hard; int bonusX, bonusY; };
  // The hard bonus lies below the crater cone: a bonus in the cone could never be let out.
  const Case cases[] = {{0, 0, 16, 5}, {0, 1, 30, 9}, {1, 0, -1, -1}};
  for (const Case& c : cases) {
    auto w = Generated(77, c.kind, c.hard);
    // The shaft (16, 2..4) and the row-4 span from 14 to 18 are open and hold no item in every
    // mode, with rock at (16, 5) below.
    for (auto [x, y] : {std::pair{16, 2}, {16, 3}, {16, 4}, {14, 4}, {15, 4}, {17, 4}, {18, 4}}) {
      EXPECT_EQ(w->Cell(x, y).solid, 0) << x << "," << y;
      EXPECT_EQ(w->Cell(x, y).item, -1) << x << "," << y;
    }
    EXPECT_EQ(w->Cell(16, 5).solid, 1);
    EXPECT_EQ(w->Cell(16, 5).rock, 1);
    for (int y = 0; y < geo::kCellsY; ++y) {
      for (int x : {0, 31}) {
        // ASSERT stops at the first broken wall cell rather than reporting the full height of both
        // columns.
        ASSERT_EQ(w->Cell(x, y).solid, 1);
        ASSERT_EQ(w->Cell(x, y).rock, 1);
      }
    }
    int bonuses = 0;
    for (int y = 0; y < geo::kCellsY; ++y)
      for (int x = 0; x < geo::kCellsX; ++x) bonuses += w->Cell(x, y).item == cellitem::kBonus;
    if (c.bonusX < 0) {
      EXPECT_EQ(bonuses, 0);
    } else {
      EXPECT_EQ(bonuses, 1);
      EXPECT_EQ(w->Cell(c.bonusX, c.bonusY).item, cellitem::kBonus);
      // The bonus cell must lie outside the crater cone.
      EXPECT_FALSE(geo::InCraterCone(c.bonusX, c.bonusY));
    }
    ASSERT_TRUE(w->player);
    EXPECT_EQ(w->player->cellX, 16);
    EXPECT_EQ(w->player->cellY, 4);
    EXPECT_EQ(w->minimapDepth, 12);
  }
}

TEST(Generation, CaveFlaggedCellsAreOpen) {
  for (int hard : {0, 1}) {
    auto w = Generated(31337, 0, hard);
    int caves = 0;
    // Rows from 6 down are checked here; row 5 is checked on its own below, at the creature cave's
    // column.
    for (int y = 6; y < geo::kCellsY; ++y) {
      for (int x = 1; x < 31; ++x) {
        if (!w->caveMap(x, y)) continue;
        ++caves;
        EXPECT_EQ(w->Cell(x, y).solid, 0) << x << "," << y;
      }
    }
    // More than 100 cave cells shows the cave map was actually filled.
    EXPECT_GT(caves, 100);
    // The creature cave also opens a cell in row 5.
    EXPECT_EQ(w->caveMap(w->creatureCaveX, 5), 1);
  }
}

TEST(Generation, VeinsStartWithAFirstNestThatStaysOne) {
  volcano w(0, 0, -1);
  // A default-filled world, so every item and rock mark found afterwards comes from the two
  // hand-placed nests or the vein.
  for (int y = 0; y < geo::kCellsY; ++y)
    for (int x = 0; x < geo::kCellsX; ++x) w.Cell(x, y) = dirt{};
  // Open every other row so that the boulder mark can be seen to spare open cells.
  for (int y = 90; y < 130; y += 2)
    for (int x = 1; x < 31; ++x) w.Cell(x, y).solid = 0;
  w.Cell(15, 101).item = cellitem::kFirstNest;
  w.Cell(17, 99).item = cellitem::kFirstNest;
  plat::SetRandomSeed(555);
  // A vein started at (16, 100) with argument 60, from a fixed seed.
  w.ScatterVein(16, 100, 60);
  int firsts = 0, nests = 0;
  for (int y = 0; y < geo::kCellsY; ++y) {
    for (int x = 0; x < geo::kCellsX; ++x) {
      const dirt& c = w.Cell(x, y);
      firsts += c.item == cellitem::kFirstNest;
      nests += c.item == cellitem::kNest;
      // No nest may sit in wall column 0 or 31, or in row 0.
      if (c.item == cellitem::kNest || c.item == cellitem::kFirstNest) {
        EXPECT_GT(x, 0);
        EXPECT_LT(x, 31);
        EXPECT_GT(y, 0);
      }
      if (!c.solid) {
        EXPECT_EQ(c.rock, 0) << x << "," << y;
      }
      // A blasted cell must always be rock, and an open cell never rock, so the vein's marks
      // cannot turn the open rows into rock.
      if (c.blasted) {
        EXPECT_EQ(c.rock, 1) << x << "," << y;
      }
    }
  }
  EXPECT_EQ(w.Cell(15, 101).item, cellitem::kFirstNest);
  EXPECT_EQ(w.Cell(17, 99).item, cellitem::kFirstNest);
  // The two hand-placed first nests must survive, and the vein may add at most one first nest of
  // its own.
  EXPECT_GE(firsts, 2);
  EXPECT_LE(firsts, 3);
  EXPECT_GT(nests, 10);
}

TEST(Generation, VeinsAtTheEdgesWriteNothingOutside) {
  volcano w(0, 0, -1);
  for (int y = 0; y < geo::kCellsY; ++y)
    for (int x = 0; x < geo::kCellsX; ++x) w.Cell(x, y) = dirt{};
  plat::SetRandomSeed(8);
  // Veins from (1, 1) and (30, 742) reach toward the walls and row 0. The asserts below require
  // that neither writes an item there.
  w.ScatterVein(1, 1, 200);
  w.ScatterVein(30, 742, 200);
  for (int y = 0; y < geo::kCellsY; ++y) {
    for (int x : {0, 31}) ASSERT_EQ(w.Cell(x, y).item, -1);
  }
  for (int x = 0; x < geo::kCellsX; ++x) ASSERT_EQ(w.Cell(x, 0).item, -1);
  // The four items add up to -4 only if all four cells stay empty, so at least one cell next to
  // the start must hold an item.
  EXPECT_NE(w.Cell(1, 1).item + w.Cell(2, 2).item + w.Cell(1, 2).item + w.Cell(2, 1).item, -4);
}

TEST(Generation, HardModeStartItems) {
  struct Case { int startItem; int owned; int strength; };
  // Start items 6 and 1 are kept and give strength 5000. Items 19, -1 and 40 all end as 19, with
  // strength 6000.
  const Case cases[] = {{-1, 19, 6000}, {19, 19, 6000}, {6, 6, 5000}, {1, 1, 5000}, {40, 19, 6000}};
  for (const Case& c : cases) {
    auto w = Generated(123, 0, 1, c.startItem);
    SCOPED_TRACE(c.startItem);
    EXPECT_EQ(w->strength, c.strength);
    EXPECT_EQ(w->chosenStartItem, c.owned);
    EXPECT_EQ(w->countdownTicks, 4139);
    EXPECT_EQ(w->countdownActive, 0);
    int owned = 0;
    // Exactly one item flag is set, and it is the chosen one.
    for (uint8_t f : w->items) owned += f;
    EXPECT_EQ(owned, 1);
    EXPECT_EQ(w->items[static_cast<size_t>(c.owned)], 1);
    const dirt& t = w->Cell(15, 187);
    if (c.owned == 19) {
      EXPECT_EQ(CountObjects(*w, objkind::kTreasure), 1);
      EXPECT_EQ(t.solid, 0);
      EXPECT_EQ(t.item, -1);
      // The treasure rests on the rock floor of row 188 between two rock cells, above a lava
      // lake; pillars stand on every even row of columns 5 and 25.
      for (auto [x, y] : {std::pair{13, 187}, {17, 187}, {13, 188}, {15, 188}, {17, 188},
                          {15, 200}, {5, 170}, {25, 216}}) {
        EXPECT_EQ(w->Cell(x, y).rock, 1) << x << "," << y;
        EXPECT_EQ(w->Cell(x, y).solid, 1) << x << "," << y;
      }
      for (auto [x, y] : {std::pair{5, 171}, {14, 187}, {12, 188}, {18, 188}, {1, 169}, {30, 217}})
        EXPECT_EQ(w->Cell(x, y).solid, 0) << x << "," << y;
      for (int y = 169; y <= 217; ++y) {
        for (int x = 1; x <= 30; ++x) {
          EXPECT_EQ(w->Cell(x, y).item, -1);
          // Lava is sampled at sub-cell (4x+1, 4y+1) of each cell: 255 below row 195 and none from
          // there up to row 169.
          EXPECT_EQ(w->lava(4 * x + 1, 4 * y + 1), y > 195 ? 255 : 0) << x << "," << y;
        }
      }
    } else {
      EXPECT_EQ(CountObjects(*w, objkind::kTreasure), 0);
      // Without item 19, cell (15, 187) is solid, not rock, and holds the treasure as a cell item
      // instead of an object.
      EXPECT_EQ(t.solid, 1);
      EXPECT_EQ(t.rock, 0);
      EXPECT_EQ(t.item, cellitem::kTreasure);
    }
  }
}

TEST(Generation, NormalModeChestArtifactsAndCreature) {
  // Seeds 66 and 139 draw artifact 1 next to the chest, so it moves two columns right.
  std::vector<int> seeds = {66, 139};
  for (int seed = 1; seed <= 30; ++seed) seeds.push_back(seed);
  for (int seed : seeds) {
    auto w = Generated(seed, 0, 0);
    SCOPED_TRACE(seed);
    ASSERT_EQ(w->chestState, 1);
    ASSERT_GE(w->chestX, 1);
    ASSERT_LE(w->chestX, 30);
    ASSERT_GE(w->chestY, 10);
    ASSERT_LE(w->chestY, 39);
    // Each artifact found is recorded as its itemParam and its cell.
    std::vector<std::tuple<int, int, int>> artifacts;  // param, x, y
    for (int y = 0; y < geo::kCellsY; ++y)
      for (int x = 0; x < geo::kCellsX; ++x)
        if (w->Cell(x, y).item == cellitem::kArtifact) artifacts.emplace_back(w->Cell(x, y).itemParam, x, y);
    // Artifact 9 may land on artifact 1's cell; every other draw leaves all three.
    ASSERT_GE(artifacts.size(), 2u);
    ASSERT_LE(artifacts.size(), 3u);
    for (auto [param, x, y] : artifacts) {
      if (param == 11) {
        EXPECT_EQ(x, 16);
        EXPECT_EQ(y, 143);
        // Artifact 11 always lies open at (16, 143).
        EXPECT_EQ(w->Cell(x, y).solid, 0);
      } else if (param == 1) {
        EXPECT_EQ(w->Cell(x, y).rock, 0);
        // Artifact 1 is never on rock, and never in the 3x3 block centred on the chest.
        EXPECT_FALSE(std::abs(x - w->chestX) < 2 && std::abs(y - w->chestY) < 2);
        if (seed == 66 || seed == 139) {
          EXPECT_EQ(x, w->chestX + 2);
          EXPECT_EQ(x, 9);  // past the 4..8 that the draw can give
        }
      } else {
        EXPECT_EQ(param, 9);
        EXPECT_GE(x, 22);
        EXPECT_LE(x, 27);
        EXPECT_GE(y, 44);
        EXPECT_LE(y, 58);
      }
    }
    // Exactly two objects: the chest in slot 0 and the creature in slot 1.
    ASSERT_EQ(w->objectCount, 2);
    const obj* chest = w->Object(0);
    ASSERT_TRUE(chest);
    EXPECT_EQ(chest->kind, objkind::kChest);
    EXPECT_EQ(chest->cellX, w->chestX);
    EXPECT_EQ(chest->cellY, w->chestY);
    EXPECT_EQ(chest->subX, 30);
    EXPECT_EQ(chest->param, 0);
    ASSERT_EQ(w->creatureSlot, 1);
    const obj* creature = w->Object(1);
    EXPECT_EQ(creature->kind, objkind::kCreature);
    EXPECT_EQ(creature->cellX, w->creatureCaveX);
    // The creature starts in row 101 of its cave column in normal mode; in hard mode it starts in
    // row 125.
    EXPECT_EQ(creature->cellY, 101);
    EXPECT_EQ(w->creatureAlive, 1);
    EXPECT_EQ(w->heartY, 69);
    EXPECT_GE(w->heartX, 6);
    EXPECT_LE(w->heartX, 25);
  }
}

TEST(Generation, HardModeChestComesFromTheCaveMap) {
  auto w = Generated(2718, 0, 1);
  EXPECT_EQ(w->chestState, 2);
  EXPECT_EQ(w->chestY, 77);
  EXPECT_EQ(w->caveMap(w->chestX, 5), 1);
  const obj* chest = w->Object(1);  // after the treasure
  ASSERT_TRUE(chest);
  EXPECT_EQ(chest->kind, objkind::kChest);
  EXPECT_EQ(chest->param, 1);
  EXPECT_EQ(chest->cellX, w->chestX);
  EXPECT_EQ(w->Object(w->creatureSlot)->cellY, 125);
  int artifacts = 0;
  for (int y = 0; y < geo::kCellsY; ++y)
    for (int x = 0; x < geo::kCellsX; ++x) artifacts += w->Cell(x, y).item == cellitem::kArtifact;
  // Hard worlds place no artifact cells at all.
  EXPECT_EQ(artifacts, 0);
}

TEST(Generation, ChallengeWorld) {
  auto w = Generated(9001, 1, 0);
  EXPECT_EQ(w->objectCount, 0);
  // No slot among the first 16 holds an object.
  for (int s = 0; s < 16; ++s) EXPECT_FALSE(w->Object(s));
  EXPECT_EQ(w->heartX, 0);
  EXPECT_EQ(w->heartY, 0);
  EXPECT_EQ(w->creatureCaveX, 0);
  EXPECT_EQ(w->creatureCaveY, 0);
  EXPECT_EQ(w->chestState, 0);
  for (int i = 0; i < geo::kItemCount; ++i)
    EXPECT_EQ(w->items[static_cast<size_t>(i)], (i == 1 || i == 6 || i == 9 || i == 10) ? 1 : 0) << i;
  EXPECT_EQ(w->strength, 3000);
  ASSERT_TRUE(w->currentGoal);
  EXPECT_EQ(w->currentGoal->kind, 7);
  EXPECT_EQ(w->currentGoal->amount, 32);
  EXPECT_EQ(w->currentGoal->timeLeft, 0);
  EXPECT_EQ(w->goalIndex, 0);
  EXPECT_EQ(w->levelBanner, -200);
  for (int y = 0; y < geo::kCellsY; ++y)
    for (int x = 0; x < geo::kCellsX; ++x) {
      const int item = w->Cell(x, y).item;
      // Apart from empty, items 0..5 and the vein items 24 and 25 are the only ones a challenge
      // world holds.
      ASSERT_TRUE(item == -1 || (item >= 0 && item <= 5) || item == 24 || item == 25) << x << "," << y;
    }
}

TEST(Generation, ChallengeBandsDecideTheCells) {
  // Band 4 (rows 128..159) holds no rock, no lava and only gold; rows below 160 only iron,
  // silver and gold.
  auto w = Generated(64, 1, 0);
  for (int y = 128; y < geo::kCellsY; ++y) {
    for (int x = 1; x < 31; ++x) {
      const dirt& c = w->Cell(x, y);
      if (c.item == 24 || c.item == 25) continue;  // veins reach row 324
      if (y < 160) {
        EXPECT_EQ(c.rock, 0) << x << "," << y;
        EXPECT_TRUE(c.item == -1 || c.item == 2) << x << "," << y;
      } else if (y >= 192) {
        // Rows 160 to 191 are not checked; the item limit applies only from row 192.
        EXPECT_TRUE(c.item >= -1 && c.item <= 2) << x << "," << y;
      }
    }
  }
  // Only the bands above row 128 ask for lava.
  for (int sy = 128 * 4; sy < geo::kSubY; ++sy)
    for (int sx = 0; sx < geo::kSubX; ++sx) ASSERT_EQ(w->lava(sx, sy), 0) << sx << "," << sy;
}

TEST(Generation, MinimapPictureIsTransparentPaleYellow) {
  auto w = Generated(1, 0, 0);
  ASSERT_FALSE(w->minimapImage.Empty());
  // Eight frames of 32 by 1488 pixels each.
  EXPECT_EQ(w->minimapImage.pixels.size(), 32u * 1488u * 8u);
  const uint32_t* f0 = w->minimapImage.Frame(0);
  const uint32_t* f1 = w->minimapImage.Frame(1);
  for (int i = 0; i < 32 * 1488; ++i) {
    ASSERT_EQ(f0[i], 0x00FFFFB3u);
    ASSERT_EQ(f1[i], 0u);
  }
}

TEST(Generation, ResetsWidgetsAndDrawsTheEpitaphLast) {
  auto w = Generated(4321, 0, 0);
  ASSERT_TRUE(w->special);
  EXPECT_EQ(w->special->energy, 65536);
  EXPECT_EQ(w->special->angle, 180.0f);
  EXPECT_EQ(w->special->radius, 8.0f);
  ASSERT_TRUE(w->seismograph);
  // The reading and the ring both start at -1, before the first Update.
  EXPECT_EQ(w->seismograph->reading, -1);
  EXPECT_EQ(w->seismograph->ring[98], -1);
  ASSERT_TRUE(w->info);
  EXPECT_EQ(w->info->hintTimer, 300);
  EXPECT_GE(w->player->idlePose, 0);
  EXPECT_LE(w->player->idlePose, 2);
  EXPECT_GE(w->epitaphVariant, 0);
  EXPECT_LE(w->epitaphVariant, 3);
}

TEST(Generation, SameSeedSameWorldAndSequence) {
  for (auto [kind, hard] : {std::pair{0, 0}, {0, 1}, {1, 0}}) {
    auto a = Generated(2468, kind, hard);
    const int32_t stateA = plat::RandomState();
    auto b = Generated(2468, kind, hard);
    // The generator must end in the same state too, so the same seed takes the same number of
    // draws.
    EXPECT_EQ(plat::RandomState(), stateA);
    EXPECT_EQ(WorldDigest(*a), WorldDigest(*b));
    EXPECT_EQ(a->epitaphVariant, b->epitaphVariant);
    auto c = Generated(2469, kind, hard);
    // Seeds one apart must give different digests.
    EXPECT_NE(WorldDigest(*a), WorldDigest(*c));
  }
}

// Pinned worlds: any change to the order or arithmetic of a draw changes these, and with them
// every stored replay and demo. The generator's state after generation is pinned on its own,
// so a digest that changes because the world gained state is told apart from changed draws.
TEST(Generation, PinnedDigests) {
  struct Case { int32_t seed; int kind, hard, startItem; int32_t stateAfter; const char* digest; };
  const Case cases[] = {
      {12345, 0, 0, -1, 891072153, "c43288a07fd40a91"},
      {12345, 0, 1, -1, 2009592277, "31ee2ae63766262f"},
      {12345, 1, 0, -1, 269910538, "504a5317a8482955"},
      {4242, 0, 1, 6, 1915726400, "e203e674551f8ec7"},
  };
  for (const Case& c : cases) {
    auto w = Generated(c.seed, c.kind, c.hard, c.startItem);
    EXPECT_EQ(plat::RandomState(), c.stateAfter) << c.seed << " kind " << c.kind << " hard " << c.hard;
    // The digest is compared in hex, so a failure prints it in the same form as the stored
    // strings.
    EXPECT_EQ(Hex(WorldDigest(*w)), c.digest) << c.seed << " kind " << c.kind << " hard " << c.hard;
  }
}
