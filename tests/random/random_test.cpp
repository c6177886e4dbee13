/*
 * Checks the platform generator: its state steps exactly as std::minstd_rand, each unit real uses
 * two steps and combines their bits, seeding keeps the low 31 bits but replaces values that would
 * leave the generator stuck at 0, and the real and integer ranges map one unit real onto their
 * bounds in either order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/random.h"

using namespace plat;

TEST(Random, UpdateFollowsMinimalStandardGenerator) {
  SetRandomSeed(12345);
  std::minstd_rand reference(12345);
  for (int i = 0; i < 100000; ++i) {
    long double u = RandomUnit();
    (void)u;
    // Each RandomUnit advances the state twice, so the reference steps twice as well and only its
    // second value has to match the state.
    uint32_t a = reference(), b = reference();
    (void)a;
    ASSERT_EQ(static_cast<uint32_t>(RandomState()), b) << "at draw " << i;
  }
}

// Seed 0, and seeds whose low 31 bits equal the modulus 0x7fffffff (as 0x7fffffff and -1 do),
// would leave minstd_rand stuck at 0, so they become 0x1234; 0x80000005 loses its top bit and
// gives 5.
TEST(Random, SeedingKeepsLow31BitsAndAvoidsFixedPoints) {
  struct Case { int32_t seed; int32_t state; };
  const Case cases[] = {
      {0, 0x1234}, {0x7fffffff, 0x1234}, {-1, 0x1234}, {1, 1},
      {static_cast<int32_t>(0x80000005u), 5}, {0x12345678, 0x12345678},
  };
  for (const Case& c : cases) {
    SetRandomSeed(c.seed);
    EXPECT_EQ(RandomState(), c.state) << "seed " << c.seed;
  }
}

TEST(Random, UnitRealIsExactFormula) {
  SetRandomSeed(99);
  for (int i = 0; i < 1000; ++i) {
    int32_t before = RandomState();
    long double u = RandomUnit();
    // Restoring the state lets the reference start from the same point; the RandomUnit call below
    // moves it on again, so each pass tests a new state.
    SetRandomState(before);
    std::minstd_rand r(static_cast<uint32_t>(before));
    uint32_t s1 = r(), s2 = r();
    // The first step masked to 0x1FFFFFFC stays below 2^29, and the second step masked and divided
    // by 2^27 stays below 4, which fills the two cleared low bits; dividing the sum by 2^29
    // therefore gives a value in [0, 1).
    long double expect = ((s1 & 0x1FFFFFFCu) + (s2 & 0x1FFFFFF8u) / 134217728.0L) / 536870912.0L;
    ASSERT_EQ(u, expect);
    RandomUnit();
    ASSERT_GE(u, 0.0L);
    ASSERT_LT(u, 1.0L);
  }
}

TEST(Random, RangesFollowBothOrderings) {
  // With the same state, (min, max) and (max, min) give mirrored results of one draw.
  for (int i = 0; i < 2000; ++i) {
    SetRandomSeed(777 + i);
    int32_t s = RandomState();
    long double u = RandomUnit();
    SetRandomState(s);
    // Both orders of the bounds give the same low + u * span.
    EXPECT_EQ(RandomReal(2, 10), 2 + u * 8);
    SetRandomState(s);
    EXPECT_EQ(RandomReal(10, 2), 2 + u * 8);
    SetRandomState(s);
    EXPECT_EQ(RandomReal(-5, 0), -5 + u * 5);  // RandomReal(a, 0) with a < 0 is a + u * -a
    SetRandomState(s);
    // An integer range truncates u times its count of values, 3 for 0..2 and 6 for -2..3, and a
    // range of a single value returns that value.
    EXPECT_EQ(RandomInt(0, 2), static_cast<int32_t>(static_cast<double>(u) * 3.0));
    SetRandomState(s);
    EXPECT_EQ(RandomInt(3, -2), -2 + static_cast<int32_t>(static_cast<double>(u) * 6.0));
    SetRandomState(s);
    EXPECT_EQ(RandomInt(4, 4), 4);
  }
}

// Over 10000 draws every value from -2 to 2 must appear, so neither end of an inclusive range is
// left out.
TEST(Random, IntegerRangeCoversBothEnds) {
  SetRandomSeed(5);
  bool seen[5] = {};
  for (int i = 0; i < 10000; ++i) {
    int32_t v = RandomInt(-2, 2);
    ASSERT_GE(v, -2);
    ASSERT_LE(v, 2);
    seen[v + 2] = true;
  }
  for (bool s : seen) EXPECT_TRUE(s);
}
