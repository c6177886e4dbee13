#include "files/settings_file.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "files/achievements.h"
#include "files/replay_slots.h"
#include "platform/files.h"
#include "world/tables.h"

std::array<int32_t, kFoundItemFlags> itemsEverFound{};
int32_t keyLayout = 0;
int32_t hardModeSetting = 0;
int32_t hardModeUnlocked = 0;
int32_t replaySlotChoice = 1;
int32_t reservedSetting1 = 0, reservedSetting2 = 0;

namespace {

constexpr int kVersionItem = 21;  // stands for the game itself: always found
constexpr int kFirstSummedAchievement = 6;
constexpr int kLastSummedAchievement = 35;

uint32_t Weighted(int32_t value, int bit) { return static_cast<uint32_t>(value) << bit; }

void WriteInt(std::vector<uint8_t>& out, int32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
}

// The table is built at start-up; a missing entry reads as not achieved.
int32_t Unlocked(size_t n) { return achievements[n] ? achievements[n]->unlocked : 0; }

void RestoreAchievementFlags(plat::Stream& in) {
  const int32_t stored = in.ReadI32();
  for (auto& a : achievements)
    if (a && !in.AtEnd()) a->unlocked = in.ReadI32();
  if (AchievementSum() != stored) {
    for (auto& a : achievements)
      if (a) a->unlocked = 0;
    return;
  }
  for (auto& a : achievements) {
    if (!a) continue;
    a->announced = a->unlocked;
    if (a->unlocked != 0) a->Decode(0);
    a->hidden = (a->hidden != 0 && a->unlocked == 0) ? 1 : 0;
    a->secretDescription = (a->secretDescription != 0 && a->unlocked == 0) ? 1 : 0;
  }
}

void RestoreSettings(plat::Stream& in) {
  const int32_t choice = in.ReadI32();
  // A choice outside the table would index past it: keep the one we have.
  if (choice >= 0 && choice < static_cast<int32_t>(tables::replaySlotChoices.size())) {
    replaySlotChoice = choice;
    replaySlotCount = tables::replaySlotChoices[static_cast<size_t>(choice)];
  }
  in.ReadI32();  // the format's version word
  // Two dig layouts exist; another value would show one on the options page and play the other.
  if (const int32_t layout = in.ReadI32(); layout == 0 || layout == 1) keyLayout = layout;
  // Only normal and hard exist: any other difficulty would start a run whose replay no reader
  // accepts. Keep the one we have.
  if (const int32_t difficulty = in.ReadI32(); difficulty == 0 || difficulty == 1)
    hardModeSetting = difficulty;
  hardModeUnlocked = in.ReadI32();
  reservedSetting1 = in.ReadI32();
  reservedSetting2 = in.ReadI32();
  for (int i = 0; i < 9; ++i)
    if (!in.AtEnd()) in.ReadI32();
}

}  // namespace

int32_t ItemSum(const std::array<int32_t, kFoundItemFlags>& items) {
  uint32_t sum = 0;
  for (int i = 0; i < kFoundItemFlags; ++i)
    sum += Weighted(i == kVersionItem ? 0 : items[static_cast<size_t>(i)], i);
  return static_cast<int32_t>(sum);
}

int32_t AchievementSum() {
  uint32_t sum = 0;
  for (int j = kFirstSummedAchievement; j <= kLastSummedAchievement; ++j)
    sum += Weighted(Unlocked(static_cast<size_t>(j)), j - kFirstSummedAchievement);
  return static_cast<int32_t>(sum);
}

void ReadSaveFile(plat::Stream& in) {
  const int32_t storedItems = in.ReadI32();
  std::array<int32_t, kFoundItemFlags> items{};
  for (auto& flag : items) flag = in.ReadI32();
  itemsEverFound = ItemSum(items) == storedItems ? items : std::array<int32_t, kFoundItemFlags>{};
  if (!in.AtEnd()) RestoreAchievementFlags(in);
  if (!in.AtEnd()) RestoreSettings(in);
  itemsEverFound[kVersionItem] = 1;
}

void LoadSaveFile() {
  if (plat::StreamPtr in = plat::OpenRead(kSettingsPath)) {
    ReadSaveFile(*in);
    in->Close();
  }
  itemsEverFound[kVersionItem] = 1;
}

std::vector<uint8_t> EncodeSaveFile() {
  itemsEverFound[kVersionItem] = 0;
  std::vector<uint8_t> out;
  out.reserve(307 * 4);
  WriteInt(out, ItemSum(itemsEverFound));
  for (int32_t flag : itemsEverFound) WriteInt(out, flag);
  WriteInt(out, AchievementSum());
  for (size_t n = 0; n < achievements.size(); ++n) WriteInt(out, Unlocked(n));
  for (int32_t v : {replaySlotChoice, 4, keyLayout, hardModeSetting, hardModeUnlocked,
                    reservedSetting1, reservedSetting2})
    WriteInt(out, v);
  for (int i = 0; i < 12; ++i) WriteInt(out, 0);
  itemsEverFound[kVersionItem] = 1;
  return out;
}

void WriteSaveFile() {
  const std::vector<uint8_t> out = EncodeSaveFile();
  // The progress must not be lost for want of the folder.
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(kSettingsPath).parent_path(), ignored);
  // Written whole under a temporary name, then renamed: a crash never leaves half a file.
  plat::WriteFileAtomically(kSettingsPath, out);
}
