// Start-up's first replay: the first command-line argument that loads plays at once, printed
// with "success load"; with none, the title replay runs behind the title page.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/program.h"
#include "files/replay_files.h"
#include "platform/system.h"
#include "screens/ui_state.h"
#include "world/current.h"
#include "world/replay_input.h"
#include "support/headless_program.h"

namespace {

// Standard output without the size lines of the plain-replay check (embedded files have no size).
std::string TracedArguments(const std::string& out) {
  std::string kept;
  size_t at = 0;
  while (at < out.size()) {
    const size_t end = out.find('\n', at);
    const std::string line = out.substr(at, end == std::string::npos ? end : end + 1 - at);
    if (line.rfind("replaysize =", 0) != 0) kept += line;
    at = end == std::string::npos ? out.size() : end + 1;
  }
  return kept;
}

struct Case {
  const char* name;
  std::vector<std::string> args;
  std::vector<std::string> printed;  // what standard output shows, in order
  int playbackMode;                  // 2 a replay plays, 1 the title background
  int uiState;
  const char* replayPlayed;
};

TEST(CommandLineReplay, FirstLoadableArgumentPlaysOrTheTitleRuns) {
  testsupport::StartHeadlessProgram(testsupport::Clock::Scripted);
  const std::string self = "/nonexistent/magmorra";
  const Case cases[] = {
      {"no arguments", {self}, {self}, 1, page::Title, "incbin::REPLMAIN.dat"},
      {"one replay",
       {self, "incbin::demo_01.dat"},
       {self, "incbin::demo_01.dat", "success load"},
       2, command::LeaveMenu, "incbin::demo_01.dat"},
      {"only the first of two",
       {self, "/nonexistent/a.kvx", "incbin::demo_02.dat", "incbin::demo_03.dat"},
       {self, "/nonexistent/a.kvx", "incbin::demo_02.dat", "success load"},
       2, command::LeaveMenu, "incbin::demo_02.dat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world.reset();
    uiState = page::Title;
    plat::SetCommandLine(c.args);
    testing::internal::CaptureStdout();
    StartFirstReplay();
    std::string expected;
    for (const std::string& line : c.printed) expected += line + "\n";
    EXPECT_EQ(TracedArguments(testing::internal::GetCapturedStdout()), expected);
    ASSERT_TRUE(world);
    EXPECT_EQ(world->playbackMode, c.playbackMode);
    EXPECT_EQ(uiState, c.uiState);
    const std::optional<PlayableReplay> played = ReadPlayableReplay(c.replayPlayed);
    ASSERT_TRUE(played);
    EXPECT_EQ(gameSeed, played->data.seed);
    EXPECT_EQ(replayLength, played->data.length);
  }
}

}  // namespace
