// The game folder: which one the environment names, and the one-time copy of the player's files
// from the program's folder, where older versions kept them.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files.h"
#include "platform/game_folder.h"
#include "support/scratch_folder.h"

using namespace plat;
namespace fs = std::filesystem;

namespace {

// The table fixes the order of choice: a non-empty first argument is returned as given, even when
// relative; otherwise an absolute second argument gets "magmorra" appended; otherwise an absolute
// third argument gets ".local/share/magmorra" appended; a relative or empty value is passed over,
// and when nothing is left the result is the empty string.
TEST(GameFolder, ChosenFromTheEnvironment) {
  struct Case {
    // A nullptr field is an unset variable; want is the exact path expected back, or empty when no
    // folder can be chosen.
    const char *magmorraHome, *xdg, *home, *want;
  } cases[] = {
      {"/srv/mz", "/x", "/home/a", "/srv/mz"},                    // an explicit folder wins
      {"rel/mz", nullptr, nullptr, "rel/mz"},                     // and may be relative
      {"", "/x/share", "/home/a", "/x/share/magmorra"},           // empty counts as unset
      {nullptr, "/x/share", "/home/a", "/x/share/magmorra"},
      {nullptr, "x/share", "/home/a", "/home/a/.local/share/magmorra"},  // relative XDG: ignored
      {nullptr, "", "/home/a", "/home/a/.local/share/magmorra"},
      {nullptr, nullptr, "home/a", ""},                           // relative HOME: ignored
      {nullptr, nullptr, nullptr, ""},
  };
  for (const Case& c : cases) {
    // The failure message prints "-" for each unset input, so the failing row can be found in the
    // table.
    EXPECT_EQ(GameFolderFrom(c.magmorraHome, c.xdg, c.home), c.want)
        << (c.magmorraHome ? c.magmorraHome : "-") << " " << (c.xdg ? c.xdg : "-") << " "
        << (c.home ? c.home : "-");
  }
}

// The fixture builds a scratch tree in which old_ plays the program's folder, already holding its
// data and volcanoes subfolders. new_ plays the game folder under home/.local/share/magmorra;
// SetUp never creates new_, so each test starts with it missing unless the test writes into it.
class GameFolderCopy : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = root_ / "build";
    new_ = root_ / "home" / ".local" / "share" / "magmorra";
    fs::create_directories(old_ / "data");
    fs::create_directories(old_ / "volcanoes");
  }
  // Missing parent folders are created first, so a test can place files inside new_ before
  // PrepareGameFolder has made it.
  static void Write(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }
  // The whole file is read as raw bytes; a missing file reads as an empty string.
  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  testsupport::ScratchFolder scratch_{"mz-gamefolder"};
  // Members initialise in declaration order, so scratch_ exists before root_ asks it for its path.
  const fs::path root_ = scratch_.Path();
  fs::path old_, new_;
};

// Only the player's files are expected to arrive: the settings and last-run replay under data,
// numbered replay slots with one and two digits, the custom volcano and whatever is in volcanoes.
// The program itself and the build files must stay behind.
TEST_F(GameFolderCopy, TheFirstStartCopiesThePlayersFilesAndLeavesTheOldOnes) {
  Write(old_ / "data" / "sfd.dat", "settings");
  Write(old_ / "data" / "temprepl.kvx", "last run");
  Write(old_ / "replayslot1.kvx", "slot 1");
  Write(old_ / "replayslot12.kvx", "slot 12");
  Write(old_ / "customvolcano.lcn", "custom");
  Write(old_ / "volcanoes" / "mine.lcn", "mine");
  Write(old_ / "magmorra", "the program");
  Write(old_ / "CMakeCache.txt", "build files");

  ASSERT_TRUE(PrepareGameFolder(new_.string(), old_.string()));

  EXPECT_EQ(Read(new_ / "data" / "sfd.dat"), "settings");
  EXPECT_EQ(Read(new_ / "data" / "temprepl.kvx"), "last run");
  EXPECT_EQ(Read(new_ / "replayslot1.kvx"), "slot 1");
  EXPECT_EQ(Read(new_ / "replayslot12.kvx"), "slot 12");
  EXPECT_EQ(Read(new_ / "customvolcano.lcn"), "custom");
  EXPECT_EQ(Read(new_ / "volcanoes" / "mine.lcn"), "mine");
  EXPECT_FALSE(fs::exists(new_ / "magmorra"));  // only the player's files
  EXPECT_FALSE(fs::exists(new_ / "CMakeCache.txt"));
  // No file with a .part ending may be left in data once the copy succeeds.
  EXPECT_FALSE(fs::exists(new_ / "data" / "sfd.dat.part"));
  EXPECT_EQ(Read(old_ / "data" / "sfd.dat"), "settings");  // copied, not moved
}

// A settings file already in the game folder makes PrepareGameFolder copy nothing. It neither
// overwrites that file nor brings over files the game folder lacks.
TEST_F(GameFolderCopy, NothingIsCopiedOnceTheGameFolderHoldsSettings) {
  Write(old_ / "data" / "sfd.dat", "old settings");
  Write(old_ / "replayslot2.kvx", "old slot");
  Write(new_ / "data" / "sfd.dat", "new settings");

  ASSERT_TRUE(PrepareGameFolder(new_.string(), old_.string()));

  EXPECT_EQ(Read(new_ / "data" / "sfd.dat"), "new settings");
  EXPECT_FALSE(fs::exists(new_ / "replayslot2.kvx"));
}

TEST_F(GameFolderCopy, AnInterruptedCopyIsTakenUpWithoutReplacingWhatArrived) {
  // A start that stopped before the settings file: the slot came over and was since replaced.
  Write(old_ / "data" / "sfd.dat", "settings");
  // The new folder has a slot but no settings file, which is the situation a start leaves when it
  // stops before copying settings.
  Write(old_ / "replayslot1.kvx", "old slot");
  Write(old_ / "replayslot3.kvx", "slot 3");
  Write(new_ / "replayslot1.kvx", "newer slot");

  ASSERT_TRUE(PrepareGameFolder(new_.string(), old_.string()));

  // Files already in the new folder are kept; only the missing ones are copied in.
  EXPECT_EQ(Read(new_ / "replayslot1.kvx"), "newer slot");
  EXPECT_EQ(Read(new_ / "replayslot3.kvx"), "slot 3");
  EXPECT_EQ(Read(new_ / "data" / "sfd.dat"), "settings");
}

// With an old folder that does not exist, preparation still succeeds and creates empty volcanoes
// and data subfolders. Naming the same folder twice succeeds and leaves its files alone. An empty
// path, or a path that names a regular file, makes it return false.
TEST_F(GameFolderCopy, AFreshFolderGetsItsSubfoldersAndTheSameFolderIsLeftAsItIs) {
  const fs::path empty = root_ / "nothing-here";
  ASSERT_TRUE(PrepareGameFolder(new_.string(), empty.string()));
  EXPECT_TRUE(fs::is_directory(new_ / "volcanoes"));
  EXPECT_TRUE(fs::is_empty(new_ / "volcanoes"));
  EXPECT_TRUE(fs::is_directory(new_ / "data"));

  Write(old_ / "data" / "sfd.dat", "settings");
  ASSERT_TRUE(PrepareGameFolder(old_.string(), old_.string()));
  EXPECT_EQ(Read(old_ / "data" / "sfd.dat"), "settings");

  EXPECT_FALSE(PrepareGameFolder("", old_.string()));
  Write(root_ / "a-file", "x");
  EXPECT_FALSE(PrepareGameFolder((root_ / "a-file").string(), old_.string()));  // not a folder
}

// ChangeToGameFolder takes the folder from MAGMORRA_HOME and makes it the working directory, with
// the volcanoes subfolder present there.
TEST_F(GameFolderCopy, TheGameMovesIntoTheFolderTheEnvironmentNames) {
  const std::string before = WorkingDirectory();
  ASSERT_EQ(setenv("MAGMORRA_HOME", new_.c_str(), 1), 0);
  EXPECT_TRUE(ChangeToGameFolder());
  // Both sides are made canonical, so the same folder written in two ways, for example through a
  // link, still compares equal.
  EXPECT_EQ(fs::canonical(WorkingDirectory()), fs::canonical(new_));
  EXPECT_TRUE(fs::is_directory("volcanoes"));
  ASSERT_EQ(unsetenv("MAGMORRA_HOME"), 0);
  // The variable is removed and the working directory restored, so later tests that use relative
  // paths are unaffected.
  ASSERT_TRUE(ChangeDirectory(before));
}

}  // namespace
