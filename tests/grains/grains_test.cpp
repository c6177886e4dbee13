#include <gtest/gtest.h>

#include "tests/grains/grain_world.h"
#include "world/custom_world.h"
#include "world/grains.h"
#include "world/terrain.h"

using graintest::World;

namespace {

// One working grain step: grains move on even ticks only.
void WorkingStep(volcano& w) {
  if (w.ticks % 2 != 0) w.ticks += 1;
  StepGrains(w);
  w.ticks += 2;
}

}  // namespace

TEST(Grains, BlockedSubCellsFollowTheEdgeAndZoneRules) {
  World t;
  t.Open(5, 100, 5, 100);    // one open cell among solid ones
  t.Open(30, 100, 30, 100);  // beside the right wall
  t.Open(0, 3, 0, 3);        // open, but above the crater floor line
  t.Open(16, 0, 16, 1);
  t->lava(21, 402) = 128;
  t->lava(22, 402) = 127;
  struct Case { int sx, sy, blocked; const char* what; };
  const Case cases[] = {
      {20, 401, 0, "open cell"},
      {21, 402, 1, "lava above 127"},
      {22, 402, 0, "lava of 127"},
      {24, 401, 0, "left edge column of a solid cell beside an open one"},
      {25, 401, 1, "inner column of a solid cell"},
      {19, 401, 0, "right edge column of a solid cell beside an open one"},
      {18, 401, 1, "inner column left of the open cell"},
      {15, 401, 1, "right edge column beside a solid cell"},
      {124, 401, 0, "left edge column of the wall beside an open cell"},
      {127, 401, 1, "right edge column of the last column"},
      {4 * 13 + 3, 4 * 181, 0, "free zone, first column and row"},
      {4 * 17 + 3, 4 * 189 + 3, 0, "free zone, last column and row"},
      {4 * 12 + 3, 4 * 181, 1, "left of the free zone"},
      {4 * 18 + 3, 4 * 185, 1, "right of the free zone"},
      {4 * 15 + 3, 4 * 190, 1, "below the free zone"},
      {4 * 15 + 2, 4 * 185, 1, "free zone, not an edge column"},
      {1, 13, 1, "open cell above the crater floor line"},
      {65, 1, 1, "open vent cell of row 0"},
      {65, 5, 0, "open vent cell of row 1"},
      {-1, 401, 1, "negative sub-column"},
      {128, 401, 1, "past the last sub-column"},
      {20, -1, 1, "above the grid"},
      {20, geo::kSubY, 1, "below the grid"},
  };
  for (const Case& c : cases) EXPECT_EQ(IsGrainBlocked(*t, c.sx, c.sy), c.blocked) << c.what;
}

TEST(Grains, OddTicksChangeNothing) {
  World t;
  t.Open(5, 95, 10, 110);
  t.G(29, 385) = 1;
  t->ticks = 7;
  t->grainDirection = 1;
  StepGrains(*t);
  EXPECT_EQ(t.G(29, 385), 1);
  EXPECT_EQ(t.O(29, 385), 0);
  EXPECT_EQ(t->grainDirection, 1);
}

TEST(Grains, LoneGrainFallsOneSubRowPerWorkingStep) {
  World t;
  t.Open(5, 95, 10, 110);
  t.G(29, 385) = 1;
  for (int step = 1; step <= 6; ++step) {
    WorkingStep(*t);
    EXPECT_EQ(t.GrainsInRow(385 + step), std::vector<int>{29}) << step;
    EXPECT_EQ(t.GrainCount(), 1);
  }
  EXPECT_EQ(t->grainDirection, 0);  // flipped six times
}

TEST(Grains, GrainOnAFloorSlidesToTheWallAndBackEachStep) {
  World t;
  t.Open(5, 98, 10, 100);  // sub-columns 20..43, floor below sub-row 403
  t.G(29, 403) = 1;
  // d = +1: it slides into the free left edge column of the wall (44), finds the next column
  // blocked and steps back one.
  WorkingStep(*t);
  EXPECT_EQ(t.GrainsInRow(403), std::vector<int>{43});
  for (int sx = 29; sx <= 44; ++sx) EXPECT_EQ(t.O(sx, 403), 2) << sx;
  // d = -1: the other way, into the free right edge column of the left wall (19) and back.
  WorkingStep(*t);
  EXPECT_EQ(t.GrainsInRow(403), std::vector<int>{20});
  EXPECT_EQ(t.O(44, 403), 1);  // left two steps' marks decay one per step
  EXPECT_EQ(t.O(20, 403), 2);
  EXPECT_EQ(t.GrainCount(), 1);
}

TEST(Grains, GrainSlidingOverAGapStopsAndThenFalls) {
  World t;
  t.Open(5, 98, 10, 100);
  t.Open(9, 101, 9, 103);  // a hole in the floor at sub-columns 36..39
  t.G(29, 403) = 1;
  WorkingStep(*t);
  // It stops at the first sub-cell with nothing under it: the free right edge column (35) of
  // the solid cell beside the hole.
  EXPECT_EQ(t.GrainsInRow(403), std::vector<int>{35});
  WorkingStep(*t);
  EXPECT_EQ(t.GrainsInRow(404), std::vector<int>{35});
}

TEST(Grains, ShaftFillsFromTheBottomAndCountsAsFilled) {
  World t;
  t.Open(7, 90, 7, 100);
  for (int y = 93; y <= 95; ++y) t->FillGrains(7, y);  // 48 grains, inside the window
  for (int i = 0; i < 60; ++i) WorkingStep(*t);
  EXPECT_EQ(t.GrainCount(), 48);
  EXPECT_EQ(IsCellGrainFilled(*t, 7, 100), 1);
  EXPECT_EQ(IsCellGrainFilled(*t, 7, 99), 1);
  EXPECT_EQ(IsCellGrainFilled(*t, 7, 97), 0);
  EXPECT_EQ(IsCellGrainFilled(*t, 7, 94), 0);  // the grains have left; the marks have decayed
}

TEST(Grains, WindowNearTheBottomKeepsGrainsInsideTheGrid) {
  World t(gamekind::kNormal, 1, geo::kCellsY - 1);
  t.Open(5, geo::kCellsY - 6, 10, geo::kCellsY - 1);
  t->FillGrains(7, geo::kCellsY - 4);
  t.G(21, geo::kSubY - 1) = 1;  // on the last sub-row: nothing below it but the outside
  for (int i = 0; i < 40; ++i) WorkingStep(*t);
  EXPECT_EQ(t.GrainCount(), 17);
  int bottom = 0;
  for (int sy = geo::kSubY - 4; sy < geo::kSubY; ++sy) bottom += static_cast<int>(t.GrainsInRow(sy).size());
  EXPECT_EQ(bottom, 17);  // everything came down onto the last cell row
}

TEST(Grains, MeltingAddsLavaCountsAndClearsTheItem) {
  World t;
  t.Open(5, 100, 6, 100);
  const int sy = 401;
  const int lava[4] = {0, 4, 5, 200};
  for (int i = 0; i < 4; ++i) {
    t.G(20 + i, sy) = 1;
    t->lava(20 + i, sy) = static_cast<uint8_t>(lava[i]);
  }
  t->Cell(5, 100).item = 2;
  t.G(24, sy) = 1;  // next cell: not in lava
  t->Cell(6, 100).item = 3;

  MeltGrainsInLava(*t, 5, 100);
  EXPECT_EQ(t.GrainsInRow(sy), (std::vector<int>{20, 21, 24}));
  EXPECT_EQ(t->lava(22, sy), 133);
  EXPECT_EQ(t->lava(23, sy), 255);
  EXPECT_EQ(t->lava(21, sy), 4);
  EXPECT_EQ(t->grainsMelted, 2);
  EXPECT_EQ(t->Cell(5, 100).item, -1);
  MeltGrainsInLava(*t, 6, 100);
  EXPECT_EQ(t->Cell(6, 100).item, 3);  // no grain melted there

  // An explosion melts every grain, lava or not.
  MeltCellGrains(*t, 5, 100);
  EXPECT_EQ(t.GrainsInRow(sy), std::vector<int>{24});
  EXPECT_EQ(t->lava(20, sy), 128);
  EXPECT_EQ(t->lava(21, sy), 132);
  EXPECT_EQ(t->grainsMelted, 4);
  MeltCellGrains(*t, -1, 100);  // outside: nothing, no crash
  MeltGrainsInLava(*t, 5, geo::kCellsY);
  EXPECT_EQ(t->grainsMelted, 4);
}

TEST(Grains, CellCountsAsFilledAboveTwelveOccupiedSubCells) {
  struct Case { int gameKind, hardMode, occupied, filled; };
  const Case cases[] = {
      {gamekind::kNormal, 1, 13, 1}, {gamekind::kNormal, 1, 12, 0},
      {gamekind::kCustom, 0, 13, 1}, {gamekind::kNormal, 0, 16, 0},
      {gamekind::kChallenge, 0, 16, 0},
  };
  for (const Case& c : cases) {
    World t(c.gameKind, c.hardMode);
    for (int k = 0; k < c.occupied; ++k) t.O(4 * 5 + k % 4, 4 * 100 + k / 4) = 1;
    EXPECT_EQ(IsCellGrainFilled(*t, 5, 100), c.filled) << c.gameKind << " " << c.hardMode << " " << c.occupied;
  }
  World t;
  EXPECT_EQ(IsCellGrainFilled(*t, -1, 100), 0);
  EXPECT_EQ(IsCellGrainFilled(*t, 5, geo::kCellsY), 0);
}

// Grains lying in lava above 4 melt as the terrain step works the lava rows: every row in hard
// mode, only the left-to-right rows in a custom world that is not hard. Each grain sits with
// its lava in the bottom sub-row of a sealed cell, so the lava cannot leave before the melt.
TEST(Grains, TerrainStepMeltsGrainsInItsLavaRows) {
  struct Case { int gameKind, hardMode, lava, timeStopped; bool meltsFirst, meltsSecond; };
  const Case cases[] = {
      {gamekind::kNormal, 1, 5, 0, true, true},
      {gamekind::kCustom, 0, 5, 0, true, false},  // the second row runs right to left
      {gamekind::kNormal, 1, 4, 0, false, false},
      {gamekind::kNormal, 1, 200, 1, false, false},
  };
  for (const Case& c : cases) {
    World t(c.gameKind, c.hardMode);
    if (c.gameKind == gamekind::kCustom) t->custom = std::make_unique<customworld>();
    t.Open(1, 100);  // the miner's cell
    t->ticks = 1;    // an odd tick: the grains hold still
    t->timeStopped = c.timeStopped;
    t->terrainRowToggle = 0;  // the window's first row runs left to right, the next right to left
    const ViewWindow v = ViewWindowAt(t->player->CameraX(), t->player->CameraY());
    const int sub[2][2] = {{4 * 20 + 1, 4 * v.y0 + 3}, {4 * 22 + 1, 4 * v.y0 + 7}};
    for (const auto& s : sub) {
      t.Open(s[0] / 4, s[1] / 4);
      t.G(s[0], s[1]) = 1;
      t->lava(s[0], s[1]) = static_cast<uint8_t>(c.lava);
    }
    TickTerrain(*t);
    const char* what = c.timeStopped ? "time stopped" : c.gameKind == gamekind::kCustom ? "custom" : "hard";
    EXPECT_EQ(t.G(sub[0][0], sub[0][1]), c.meltsFirst ? 0 : 1) << what << " lava " << c.lava;
    EXPECT_EQ(t.G(sub[1][0], sub[1][1]), c.meltsSecond ? 0 : 1) << what << " lava " << c.lava;
    EXPECT_EQ(t->grainsMelted, int{c.meltsFirst} + int{c.meltsSecond}) << what;
  }
}
