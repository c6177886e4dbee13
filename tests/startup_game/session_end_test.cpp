// A session ended from outside (logging out, a shutdown, Ctrl+C, kill) while the real frame loop
// runs: the progress of the session is stored as by EXIT and the program ends cleanly.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/program.h"
#include "files/achievements.h"
#include "files/settings_file.h"
#include "platform/system.h"
#include "support/headless_program.h"

namespace fs = std::filesystem;

namespace {

constexpr int kSettingsWords = 307;
constexpr size_t kItemBlock = 1, kAchievementSum = 31, kAchievementBlock = 32;

// The death test's child runs the test body again in a fresh process; it must find the
// parent's folder, so the folder is handed down in the environment.
fs::path SessionFolder() {
  constexpr const char* kVariable = "MZ_SESSION_END_DIR";
  if (const char* dir = std::getenv(kVariable)) return dir;
  std::string pattern = (fs::temp_directory_path() / "mz_session_end_XXXXXX").string();
  if (!mkdtemp(pattern.data())) return {};
  setenv(kVariable, pattern.c_str(), 1);
  return pattern;
}

std::vector<int32_t> ReadWords(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<int32_t> words;
  int32_t w;
  while (in.read(reinterpret_cast<char*>(&w), 4)) words.push_back(w);
  return words;
}

// A file from an earlier session: item 2 found, nothing achieved.
void WriteEarlierSession(const fs::path& path) {
  std::vector<int32_t> words(kSettingsWords, 0);
  words[0] = 1 << 2;
  words[kItemBlock + 2] = 1;
  words[1152 / 4] = 1;  // replay slot choice
  words[1156 / 4] = 4;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(words.data()), kSettingsWords * 4);
}

// Starts the game headless, makes some progress on the title, then receives `sig`.
[[noreturn]] void RunSessionEndedBy(int sig, const fs::path& folder) {
  fs::current_path(folder);
  testsupport::InitHeadlessPlatform(testsupport::Clock::Real);
  plat::SetPresentHook([sig](const uint32_t*) {
    const int frame = plat::PresentedFrameCount();
    if (frame == 20) {
      itemsEverFound[5] = 1;
      achievements[10]->unlocked = 1;
      std::raise(sig);
    }
    if (frame == 200) std::_Exit(9);  // the loop never acted on the signal
  });
  RunProgram();
}

class SessionEndDeathTest : public ::testing::TestWithParam<int> {};

TEST_P(SessionEndDeathTest, StoresTheProgressWholeAndEndsWithStatusZero) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const int sig = GetParam();
  const fs::path folder = SessionFolder();
  ASSERT_FALSE(folder.empty());
  fs::remove_all(folder / "data");
  fs::create_directories(folder / "data");
  const fs::path settings = folder / "data" / "sfd.dat";
  WriteEarlierSession(settings);

  EXPECT_EXIT(RunSessionEndedBy(sig, folder), testing::ExitedWithCode(0), "");

  const std::vector<int32_t> words = ReadWords(settings);
  ASSERT_EQ(words.size(), static_cast<size_t>(kSettingsWords));
  EXPECT_EQ(words[0], (1 << 2) | (1 << 5));  // the item sum over what is stored
  EXPECT_EQ(words[kItemBlock + 2], 1);        // loaded at start and kept
  EXPECT_EQ(words[kItemBlock + 5], 1);        // found in this session
  EXPECT_EQ(words[kAchievementSum], 1 << (10 - 6));
  EXPECT_EQ(words[kAchievementBlock + 10], 1);
  EXPECT_EQ(words[1156 / 4], 4);
  // Renamed into place: no temporary file is left beside it.
  size_t files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder / "data")) ++files;
  EXPECT_EQ(files, 1u);
  fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Signals, SessionEndDeathTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const testing::TestParamInfo<int>& info) {
                           return std::string(info.param == SIGTERM  ? "Terminate"
                                              : info.param == SIGINT ? "Interrupt"
                                                                     : "HangUp");
                         });

}  // namespace
