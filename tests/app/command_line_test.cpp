// Replay files named on the command line still name the same files once the game has moved to
// its own folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "platform/files.h"

namespace {

namespace fs = std::filesystem;

TEST(CommandLine, RelativeReplayStillOpensAfterTheFolderChanges) {
  const fs::path start = fs::temp_directory_path() / ("mz_cmdline_" + std::to_string(::getpid()));
  fs::create_directories(start / "runs");
  std::ofstream(start / "runs" / "best.kvx") << "r";
  const std::string before = plat::WorkingDirectory();

  ASSERT_TRUE(plat::ChangeDirectory(start.string()));
  std::ofstream(start / "magmorra") << "m";
  char a0[] = "./magmorra", a1[] = "runs/best.kvx", a2[] = "/abs/x.kvx",
       a3[] = "incbin::demo_00.dat", a4[] = "", a5[] = "replayslot1.kvx", a6[] = "runs";
  char* argv[] = {a0, a1, a2, a3, a4, a5, a6, nullptr};
  const std::vector<std::string> args = AnchorArguments(7, argv, plat::WorkingDirectory());
  ASSERT_TRUE(plat::ChangeToProgramDirectory());

  EXPECT_EQ(plat::FileKind(args[1]), 1);  // before anchoring, the program's folder was searched
  EXPECT_EQ(fs::path(args[0]).filename(), "magmorra");
  EXPECT_TRUE(fs::path(args[0]).is_absolute());
  EXPECT_EQ(args[2], "/abs/x.kvx");
  EXPECT_EQ(args[3], "incbin::demo_00.dat");  // an embedded name opens from anywhere
  EXPECT_EQ(args[4], "");
  EXPECT_EQ(args[5], "replayslot1.kvx");  // no such file here: a slot beside the program
  EXPECT_EQ(args[6], "runs");             // a folder is no replay

  ASSERT_TRUE(plat::ChangeDirectory(before));
  fs::remove_all(start);
}

}  // namespace
