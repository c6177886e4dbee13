#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plan_challenge/earth_fixture.h"
#include "platform/random.h"
#include "tools/sim/move_script.h"
#include "tools/sim/reach_search.h"
#include "world/replay_input.h"

namespace {

ReachSettings Box(int x0, int x1, int y0, int y1) {
  ReachSettings s;
  s.x0 = x0, s.x1 = x1, s.y0 = y0, s.y1 = y1;
  return s;
}

void Pour(EarthFixture& f, int x, int y) {  // an open cell full of lava
  f.Open(x, y);
  f.w->FillLava(x, y, 100);
}

// A corridor of earth up column 10 through rock, from the miner at (10, 45) to the box (10, 40):
// each cell on the way costs what it takes to get through, earth beside lava costs more, since
// digging it lets the lava out, and lava closes a cell.
TEST(ReachSearch, TheEstimateCostsEachCellOfTheWayAndKeepsClearOfLava) {
  struct Case {
    const char* what;
    void (*lay)(EarthFixture&);
    int cost;
  };
  const Case cases[] = {
      {"earth", [](EarthFixture&) {}, 5 * 3},
      {"dug", [](EarthFixture& f) { f.OpenColumn(10, 40, 44); }, 5 * 1},
      {"rock on the way", [](EarthFixture& f) { f.Cell(10, 42).rock = 1; }, 4 * 3 + 12},
      {"lava beside", [](EarthFixture& f) { Pour(f, 11, 43); }, 5 * 3 + 30},
      {"lava across the way", [](EarthFixture& f) { for (int x = 1; x <= 30; ++x) Pour(f, x, 42); }, 1 << 20},
      // The box itself stays open: an item to collect may lie in a lake.
      {"the box full of lava", [](EarthFixture& f) { Pour(f, 10, 40); }, 3 + 3 + 3 + (3 + 30) + 1},
  };
  for (const Case& c : cases) {
    EarthFixture f;
    for (int y = 38; y <= 47; ++y)
      for (int x = 1; x <= 30; ++x) f.Cell(x, y).rock = x != 10;
    f.Open(10, 45);
    f.PlaceMiner(10, 45);
    c.lay(f);
    EXPECT_EQ(ReachEstimate(*f.w, Box(10, 10, 40, 40), 10, 45), c.cost) << c.what;
    // A row to avoid across the whole width: no way at all.
    ReachSettings across = Box(10, 10, 40, 40);
    across.avoidX0 = 0, across.avoidX1 = 31, across.avoidY0 = across.avoidY1 = 42;
    EXPECT_EQ(ReachEstimate(*f.w, across, 10, 45), 1 << 20) << c.what;
  }
}

// Two rows up and two across in plain earth: two climbs. The search plays ahead on copies
// and leaves the live run as it was, the shared generator and the replay buffer included, so
// what it found plays the same on the live world.
TEST(ReachSearch, FindsTheStepsIntoTheBoxWithoutTouchingTheLiveRun) {
  EarthFixture f;
  f.Open(10, 50);
  f.PlaceMiner(10, 50);
  ReachSettings s = Box(12, 12, 48, 48);
  s.beam = 6, s.depth = 3, s.look = 30;
  plat::SetRandomState(4321);
  const int32_t length = replayLength;
  const int64_t ticks = f.w->ticks;
  std::vector<ScriptStep> steps;
  ASSERT_TRUE(SearchReach(*f.w, s, steps));
  EXPECT_EQ(plat::RandomState(), 4321);
  EXPECT_EQ(replayLength, length);
  EXPECT_EQ(f.w->ticks, ticks);
  EXPECT_EQ(f.p().cellY, 50);

  MoveScript script(steps);
  for (int t = 0; t < 1000 && !script.Done(); ++t) f.Tick(script.Keys(*f.w));
  EXPECT_EQ(f.p().cellX, 12);
  EXPECT_EQ(f.p().cellY, 48);
  EXPECT_EQ(f.p().endCause, 0);
}

// With an item to collect, collecting it ends the search as well as reaching the box.
TEST(ReachSearch, CollectingTheItemAlsoEndsTheSearch) {
  EarthFixture f;
  f.Open(10, 50, 13, 50);
  f.PlaceMiner(10, 50);
  f.w->PlaceArtifact(13, 50, 9);
  ReachSettings s = Box(13, 13, 45, 45);  // out of reach within the depth
  s.beam = 6, s.depth = 3, s.look = 30, s.item = 9;
  std::vector<ScriptStep> steps;
  ASSERT_TRUE(SearchReach(*f.w, s, steps));
  MoveScript script(steps);
  for (int t = 0; t < 1000 && !script.Done(); ++t) f.Tick(script.Keys(*f.w));
  EXPECT_NE(f.w->items[9], 0);
}

// Rock all round the box, and nothing among the steps breaks rock: no way, and the best
// sequence met is given instead, with the live run again untouched.
TEST(ReachSearch, ABoxWalledInRockIsNotReached) {
  EarthFixture f;
  f.Open(10, 50);
  f.PlaceMiner(10, 50);
  for (int y = 44; y <= 48; ++y)
    for (int x = 12; x <= 16; ++x) f.Cell(x, y).rock = 1;
  f.Open(14, 46);
  ReachSettings s = Box(14, 14, 46, 46);
  s.beam = 4, s.depth = 2, s.look = 10;
  plat::SetRandomState(99);
  std::vector<ScriptStep> steps;
  EXPECT_FALSE(SearchReach(*f.w, s, steps));
  EXPECT_FALSE(steps.empty());
  EXPECT_EQ(plat::RandomState(), 99);
}

TEST(ReachSearch, SettingsAreReadAndBadOnesNamed) {
  ReachSettings s;
  std::string error;
  ASSERT_TRUE(ParseReach("21,29,94,107,beam=8,depth=30,item=17,avoid=13:19:95:114", s, error)) << error;
  EXPECT_EQ(std::vector<int>({s.x0, s.x1, s.y0, s.y1, s.beam, s.depth, s.look, s.item}),
            std::vector<int>({21, 29, 94, 107, 8, 30, 150, 17}));
  EXPECT_TRUE(s.Avoids(13, 95) && s.Avoids(19, 114));
  EXPECT_FALSE(s.Avoids(20, 100) || s.Avoids(15, 94));
  for (const char* bad : {"1,2,3", "1,2,3,4,5", "5,2,3,4", "1,2,3,x", "1,2,3,4,wide=3", "1,2,3,4,beam=0",
                          "1,2,3,4,avoid=1:2:3", "1,2,3,4,avoid=4:2:3:5", "1,2,3,4,avoid=1:2:3:4x",
                          "1,2,3,4,item=32"}) {
    ReachSettings t;
    EXPECT_FALSE(ParseReach(bad, t, error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

}  // namespace
