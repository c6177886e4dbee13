// Texts and small data files: the credits, the achievement table and the provisional replays.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

struct AchievementText {
  int id = 0;
  int points = 0;
  std::string title;
  std::string description;
};

constexpr int kAchievementSlots = 256;
constexpr size_t kMaxTitleLength = 40;
constexpr size_t kMaxDescriptionLength = 75;
constexpr int kMaxCreditLines = 32;

// Reads the readable table ("number | points | title | description" lines, '#' comments).
// Every problem found (bad number, points, length, '/', duplicate, missing entry) is added
// to errors; the table is usable only when errors stays empty.
std::vector<AchievementText> ParseAchievementTable(const std::string& text, std::vector<std::string>& errors);
// True for the numbers the game uses: 0-47 and 64-90.
bool IsUsedAchievement(int id);

// 1,024 entries: 4i title, 4i+1 description, 4i+2 decimal points, 4i+3 empty.
std::vector<std::string> AchievementEntries(const std::vector<AchievementText>& table);

// A short plain replay: [n][seed][n masks], little-endian int32.
struct PlainReplay {
  int32_t seed = 0;
  std::vector<int32_t> masks;
};
std::vector<uint8_t> EncodePlainReplay(const PlainReplay& replay);
// Provisional title run (index -1) and demos 0-5: a seed and a short scripted input.
PlainReplay ProvisionalReplay(int index);

// Writes info.txt, achievement.dat, REPLMAIN.dat and demo_00..05.dat from the data folder.
bool WriteTexts(const std::string& dataDir, const std::string& outDir);

}  // namespace assetgen
