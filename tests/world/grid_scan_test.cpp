// The grids' block reads (OR of a block, search along a run) must answer exactly as reading
// entry by entry through the accessor would, inside the grid, across its edges and outside.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "world/grid.h"

namespace {

constexpr int kN = 80;  // not a multiple of 8, so word reads meet a ragged end
using Flat = Grid1<uint8_t, kN>;

// Sparse contents with values that word tricks get wrong when done carelessly: 1 next to 0x01
// bits of larger values, 0x80 and 0xFF (high bits), 0x81 (both).
Flat RandomFlat(uint32_t seed) {
  Flat g(0);
  std::mt19937 rng(seed);
  const uint8_t values[] = {1, 1, 1, 2, 0x80, 0x81, 0xFE, 0xFF};
  for (int i = 0; i < kN; ++i)
    if (rng() % 3 == 0) g[i] = values[rng() % 8];
  return g;
}

int NaiveFind(const Flat& g, int i, int end, int step, uint8_t v) {
  for (int k = i; k != end; k += step)
    if (g[k] == v) return k;
  return end;
}

TEST(GridScan, FindFromMatchesAWalkInBothDirectionsOverEveryRange) {
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    const Flat g = RandomFlat(seed);
    for (uint8_t v : {uint8_t{1}, uint8_t{0}, uint8_t{0x81}, uint8_t{0xFF}}) {
      for (int i = -10; i < kN + 10; ++i) {
        for (int end = i; end <= kN + 10; ++end)
          ASSERT_EQ(g.FindFrom(i, end, +1, v), NaiveFind(g, i, end, +1, v))
              << "seed " << seed << " v " << int(v) << " from " << i << " to " << end;
        for (int end = i; end >= -10; --end)
          ASSERT_EQ(g.FindFrom(i, end, -1, v), NaiveFind(g, i, end, -1, v))
              << "seed " << seed << " v " << int(v) << " from " << i << " down to " << end;
      }
    }
  }
}

TEST(GridScan, FindFromSeesTheOutsideValueOutsideTheGrid) {
  Flat ones(1);  // outside reads as 1, inside is filled with 1 too
  for (int i = 0; i < kN; ++i) ones[i] = 0;
  EXPECT_EQ(ones.FindFrom(-3, 5, +1, 1), -3);
  EXPECT_EQ(ones.FindFrom(0, kN + 2, +1, 1), kN);
  EXPECT_EQ(ones.FindFrom(kN + 1, -1, -1, 1), kN + 1);
  EXPECT_EQ(ones.FindFrom(kN - 1, -2, -1, 1), -1);
}

TEST(GridScan, OrOfRunsMatchesEntryByEntryReads) {
  for (uint32_t seed = 1; seed <= 4; ++seed) {
    const Flat g = RandomFlat(seed);
    for (int i = -12; i < kN + 4; ++i)
      for (int n : {1, 3, 4, 8, 9, 17})
        for (int count : {1, 2, 4})
          for (int stride : {0, 5, 16}) {
            uint8_t expect = 0;
            for (int k = 0; k < count; ++k)
              for (int m = 0; m < n; ++m) expect |= g[i + k * stride + m];
            ASSERT_EQ(g.OrOfRuns(i, n, count, stride), expect)
                << "i " << i << " n " << n << " count " << count << " stride " << stride;
          }
  }
}

TEST(GridScan, OrOfBlockMatchesEntryByEntryReadsAndSeesTheOutside) {
  for (uint8_t outside : {uint8_t{0}, uint8_t{0x40}}) {
    Grid2<uint8_t, 13, 7> g(outside);
    std::mt19937 rng(outside + 7u);
    for (int y = 0; y < 7; ++y)
      for (int x = 0; x < 13; ++x) g(x, y) = rng() % 4 == 0 ? static_cast<uint8_t>(1u << (rng() % 8)) : 0;
    for (int y = -3; y < 9; ++y)
      for (int x = -5; x < 15; ++x)
        for (int w : {1, 4, 9, 13})
          for (int h : {1, 2, 4}) {
            uint8_t expect = 0;
            for (int j = 0; j < h; ++j)
              for (int i = 0; i < w; ++i) expect |= static_cast<const decltype(g)&>(g)(x + i, y + j);
            ASSERT_EQ(g.OrOfBlock(x, y, w, h), expect) << x << "," << y << " " << w << "x" << h;
          }
  }
}

TEST(GridScan, ForEachInRunTouchesOnlyEntriesInsideTheGrid) {
  Flat g(7);
  g.ForEachInRun(-4, 10, [](uint8_t& v) { v = static_cast<uint8_t>(v + 1); });
  g.ForEachInRun(kN - 3, 10, [](uint8_t& v) { v = static_cast<uint8_t>(v + 2); });
  for (int i = 0; i < kN; ++i) {
    const int expect = 7 + (i < 6 ? 1 : 0) + (i >= kN - 3 ? 2 : 0);
    EXPECT_EQ(g[i], expect) << i;
  }
  EXPECT_EQ(g[-1], 7);
  EXPECT_EQ(g[kN], 7);
}

}  // namespace
