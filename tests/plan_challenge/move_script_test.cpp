#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "plan_challenge/earth_fixture.h"
#include "tools/sim/move_script.h"
#include "world/objects.h"

namespace {

bool Parse(const std::string& text, std::vector<ScriptStep>& steps, std::string& error) {
  std::istringstream in(text);
  return ParseMoveScript(in, "fetch.script", steps, error);
}

TEST(MoveScript, StepsAreReadByTheMovesOwnNames) {
  std::vector<ScriptStep> steps;
  std::string error;
  ASSERT_TRUE(Parse("# the way down\n"
                    "dig-down 3   # three rows\n"
                    "\n"
                    "walk-left\n"
                    "dig-up-right 2\n"
                    "bomb\n"
                    "idle 40\n"
                    "keys 6 10\n"
                    "until-tick 9000\n"
                    "until-creature 14\n",
                    steps, error))
      << error;
  ASSERT_EQ(steps.size(), 8u);
  EXPECT_EQ(steps[0].move, (Move{MoveKind::kDigDown, 0}));
  EXPECT_EQ(steps[0].count, 3);
  EXPECT_EQ(steps[0].line, 2);
  EXPECT_EQ(steps[1].move, (Move{MoveKind::kWalk, -1}));
  EXPECT_EQ(steps[1].count, 1);
  EXPECT_EQ(steps[2].move, (Move{MoveKind::kDigUp, 1}));
  EXPECT_EQ(steps[3].move, (Move{MoveKind::kBomb, 0}));
  EXPECT_EQ(steps[4].kind, ScriptStep::Kind::kIdle);
  EXPECT_EQ(steps[5].kind, ScriptStep::Kind::kKeys);
  EXPECT_EQ(steps[5].mask, 6u);
  EXPECT_EQ(steps[5].count, 10);
  EXPECT_EQ(steps[6].count, 9000);
  EXPECT_EQ(steps[7].kind, ScriptStep::Kind::kUntilCreature);
  EXPECT_EQ(steps[7].line, 10);
}

// What a tool prints for the steps it works out reads back as the same steps.
TEST(MoveScript, PrintedStepsReadBackAsThemselves) {
  const std::string text = "dig-down 3\nwalk-left\ndig-up-right 2\nbomb\nidle 40\nkeys 6 10\nuntil-tick 9000\nuntil-creature 14\n";
  std::vector<ScriptStep> steps, again;
  std::string error, printed;
  ASSERT_TRUE(Parse(text, steps, error)) << error;
  for (const ScriptStep& step : steps) printed += ScriptLine(step) + "\n";
  EXPECT_EQ(printed, text);
  ASSERT_TRUE(Parse(printed, again, error)) << error;
  ASSERT_EQ(again.size(), steps.size());
  for (size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(again[i].kind, steps[i].kind);
    EXPECT_EQ(again[i].move, steps[i].move);
    EXPECT_EQ(again[i].count, steps[i].count);
    EXPECT_EQ(again[i].mask, steps[i].mask);
  }
}

// The scripts kept with the tool read cleanly: a typo in one that no run plays in CI (the
// long fetches are played by hand) shows here, not at the end of a long relay.
TEST(MoveScript, EveryScriptKeptWithTheToolReads) {
  const std::filesystem::path folder = std::filesystem::path(MZ_SOURCE_DIR) / "tools/sim/scripts";
  int read = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".script") continue;
    std::ifstream in(entry.path());
    std::vector<ScriptStep> steps;
    std::string error;
    EXPECT_TRUE(ParseMoveScript(in, entry.path().filename().string(), steps, error)) << error;
    EXPECT_FALSE(steps.empty()) << entry.path();
    ++read;
  }
  EXPECT_GE(read, 2);
}

TEST(MoveScript, ABadLineIsNamedWithItsNumber) {
  const char* const bad[] = {
      "dig-sideways",      // no such move
      "walk-left 0",       // counts from 1
      "walk-left 1001",    // up to 1000
      "walk-left 2x",      // not a number
      "walk-left 2 3",     // one count only
      "idle",              // ticks wanted
      "idle -5",           //
      "keys 2048 10",      // beyond the eleven key bits
      "keys 6",            // ticks wanted
      "until-creature 32", // past the wall
      "until-tick",        //
  };
  for (const char* line : bad) {
    std::vector<ScriptStep> steps;
    std::string error;
    EXPECT_FALSE(Parse(std::string("walk-right\n") + line + "\n", steps, error)) << line;
    EXPECT_EQ(error.rfind("fetch.script:2: ", 0), 0u) << error;
  }
}

// A script played in plain earth from an open cell.
struct ScriptFixture : EarthFixture {
  ScriptFixture() {
    Open(10, 50);
    PlaceMiner(10, 50);
  }
  // Plays `ticks` ticks of the script; returns the keys it gave.
  std::vector<uint32_t> Play(const std::string& text, int ticks) {
    std::vector<ScriptStep> steps;
    std::string error;
    std::istringstream in(text);
    EXPECT_TRUE(ParseMoveScript(in, "t", steps, error)) << error;
    MoveScript script(steps);
    std::vector<uint32_t> given;
    for (int t = 0; t < ticks; ++t) {
      given.push_back(script.Keys(*w));
      Tick(given.back());
    }
    done = script.Done();
    return given;
  }
  bool done = false;
};

TEST(MoveScript, MovesPlayOneAfterAnotherThenTheKeysRestAsWritten) {
  ScriptFixture f;
  // Enter (a detonation, with no remote bomb to set off) marks where the digging ends.
  const std::vector<uint32_t> keys = f.Play("dig-down 2\nkeys 512 1\nidle 5\nkeys 2 3\n", 400);
  EXPECT_EQ(f.p().cellY, 52);  // two rows dug and fallen through
  EXPECT_EQ(f.p().cellX, 10);
  EXPECT_TRUE(f.done);
  size_t last = keys.size();
  while (last > 0 && keys[last - 1] == 0) --last;
  ASSERT_GE(last, 9u);
  EXPECT_EQ(std::vector<uint32_t>(keys.begin() + (last - 9), keys.begin() + last),
            (std::vector<uint32_t>{512, 0, 0, 0, 0, 0, 2, 2, 2}));
  EXPECT_NE(std::count(keys.begin(), keys.begin() + (last - 9), botkey::kDown | botkey::kDig), 0);
}

TEST(MoveScript, WaitingStepsHoldNoKeysUntilTheirMomentAndPassAtOnceWhenItHasCome) {
  ScriptFixture f;
  f.w->ticks = 100;
  const std::vector<uint32_t> keys = f.Play("until-tick 110\nuntil-creature 3\nkeys 1 2\n", 14);
  // No creature in this world: its wait is over before it begins.
  EXPECT_EQ(keys, (std::vector<uint32_t>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0}));
  EXPECT_TRUE(f.done);
}

}  // namespace
