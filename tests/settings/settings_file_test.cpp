#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "files/achievements.h"
#include "files/replay_slots.h"
#include "files/settings_file.h"
#include "files/string_crypt.h"
#include "platform/files.h"
#include "screens/ui_state.h"
#include "support/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

CryptArray Sources() {
  std::vector<std::string> texts;
  for (int i = 0; i < kAchievementCount; ++i) {
    // Appended rather than "T" + std::to_string(i), which sets off a false -Wrestrict in GCC 12.
    const std::string n = std::to_string(i);
    texts.push_back(std::string("T").append(n));
    texts.push_back(std::string("D").append(n));
    texts.push_back("2");
    texts.push_back("");
  }
  std::vector<uint8_t> bytes = EncodeCryptArray(texts);
  return ParseCryptArray(bytes.data(), bytes.size(), StringCryptKeyValue());
}

class SettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch_ = std::make_unique<testsupport::ScratchFolder>("mz-settings");
    fs::create_directories("data");
    ResetProgress();
  }
  void TearDown() override { scratch_.reset(); }
  static void ResetProgress() {
    BuildAchievements(Sources());
    itemsEverFound.fill(0);
    keyLayout = 0;
    hardModeSetting = 0;
    hardModeUnlocked = 0;
    replaySlotChoice = 1;
    reservedSetting1 = reservedSetting2 = 0;
  }
  static std::vector<int32_t> FileWords() {
    std::ifstream in(kSettingsPath, std::ios::binary);
    std::vector<int32_t> words;
    int32_t w;
    while (in.read(reinterpret_cast<char*>(&w), 4)) words.push_back(w);
    return words;
  }
  static void WriteWords(const std::vector<int32_t>& words) {
    std::ofstream out(kSettingsPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(words.data()), static_cast<std::streamsize>(words.size() * 4));
  }
  std::unique_ptr<testsupport::ScratchFolder> scratch_;
};

TEST_F(SettingsFileTest, WriteThenLoadRestoresProgressAndOptions) {
  itemsEverFound[0] = itemsEverFound[1] = itemsEverFound[6] = 1;
  achievements[10]->unlocked = 1;
  achievements[40]->unlocked = 1;
  keyLayout = 1;
  hardModeSetting = 1;
  hardModeUnlocked = 2;
  replaySlotChoice = 3;
  reservedSetting1 = 77;
  reservedSetting2 = -5;
  WriteSaveFile();
  EXPECT_EQ(itemsEverFound[21], 1);
  const std::vector<int32_t> words = FileWords();
  ASSERT_EQ(words.size(), 307u);
  EXPECT_EQ(words[0], 1 + 2 + 64);  // the item sum
  EXPECT_EQ(words[1 + 21], 0);      // the version item is stored as 0
  EXPECT_EQ(words[31], 1 << (10 - 6));  // the achievement sum: 40 lies outside it
  // The options in their stored order, the format word 4 among them, then twelve zeros.
  EXPECT_EQ(std::vector<int32_t>(words.begin() + 288, words.begin() + 295),
            (std::vector<int32_t>{3, 4, 1, 1, 2, 77, -5}));
  EXPECT_EQ(std::count(words.begin() + 295, words.end(), 0), 12);

  ResetProgress();
  LoadSaveFile();
  EXPECT_EQ(itemsEverFound[0], 1);
  EXPECT_EQ(itemsEverFound[6], 1);
  EXPECT_EQ(itemsEverFound[21], 1);
  EXPECT_EQ(achievements[10]->unlocked, 1);
  EXPECT_EQ(achievements[10]->announced, 1);  // no pop-up again for stored achievements
  EXPECT_EQ(achievements[40]->unlocked, 1);
  EXPECT_EQ(keyLayout, 1);
  EXPECT_EQ(hardModeSetting, 1);
  EXPECT_EQ(hardModeUnlocked, 2);
  EXPECT_EQ(replaySlotChoice, 3);
  EXPECT_EQ(replaySlotCount, 128);
  EXPECT_EQ(reservedSetting1, 77);
  EXPECT_EQ(reservedSetting2, -5);
}

TEST_F(SettingsFileTest, OnlyAchievementsSixToThirtyFiveAreGuarded) {
  WriteSaveFile();
  std::vector<int32_t> words = FileWords();
  words[32 + 40] = 1;  // achievement 40: outside the sum, accepted
  WriteWords(words);
  LoadSaveFile();
  EXPECT_EQ(achievements[40]->unlocked, 1);

  ResetProgress();
  words[32 + 10] = 1;  // achievement 10 without fixing the sum: everything is cleared
  WriteWords(words);
  LoadSaveFile();
  EXPECT_EQ(achievements[10]->unlocked, 0);
  EXPECT_EQ(achievements[40]->unlocked, 0);
}

TEST_F(SettingsFileTest, DamagedAndShortFiles) {
  // Only the item block: items restored, the rest keeps its defaults.
  WriteWords({67, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  LoadSaveFile();
  EXPECT_EQ(itemsEverFound[6], 1);
  EXPECT_EQ(replaySlotChoice, 1);

  // A flag stored as 2 counts twice its weight; a wrong sum clears every item.
  ResetProgress();
  std::vector<int32_t> twice(31, 0);
  twice[0] = 2 * 4;
  twice[1 + 2] = 2;
  WriteWords(twice);
  LoadSaveFile();
  EXPECT_EQ(itemsEverFound[2], 2);
  ResetProgress();
  twice[0] = 5;
  WriteWords(twice);
  LoadSaveFile();
  EXPECT_EQ(itemsEverFound[2], 0);
  EXPECT_EQ(itemsEverFound[21], 1);

  // Options the menus can never set keep the current ones: a slot choice past the table, a dig
  // layout the options page would show as the other one, and a difficulty other than normal or
  // hard (its runs would record replays no reader accepts).
  ResetProgress();
  WriteSaveFile();
  std::vector<int32_t> words = FileWords();
  words[288] = 99;
  words[290] = 7;
  words[291] = 2;
  WriteWords(words);
  LoadSaveFile();
  EXPECT_EQ(replaySlotChoice, 1);
  EXPECT_EQ(keyLayout, 0);
  EXPECT_EQ(hardModeSetting, 0);

  // No file at all: defaults.
  ResetProgress();
  fs::remove(kSettingsPath);
  LoadSaveFile();
  EXPECT_EQ(itemsEverFound[21], 1);
  EXPECT_EQ(keyLayout, 0);
}

}  // namespace
