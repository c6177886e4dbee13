// libFuzzer target: any byte string as the settings and progress file. Whatever it holds, the
// loader leaves the slot count one of the table's and the version item found, and what it
// accepted writes back to bytes that read back to themselves.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "files/achievements.h"
#include "files/replay_slots.h"
#include "files/settings_file.h"
#include "files/string_crypt.h"
#include "platform/files.h"
#include "world/tables.h"

namespace {

void ResetProgress() {
  for (auto& a : achievements)
    if (a) a->unlocked = a->announced = 0;
  itemsEverFound.fill(0);
  keyLayout = hardModeSetting = hardModeUnlocked = 0;
  replaySlotChoice = 1;
  replaySlotCount = tables::replaySlotChoices[1];
  reservedSetting1 = reservedSetting2 = 0;
}

void Read(const std::vector<uint8_t>& bytes) {
  plat::StreamPtr in = plat::OpenBufferStream(std::make_shared<plat::Bank>(bytes));
  ReadSaveFile(*in);
}

bool SlotCountIsAChoice() {
  for (int32_t c : tables::replaySlotChoices)
    if (c == replaySlotCount) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Achievement texts of our own: only the flags matter here.
  std::vector<std::string> texts;
  for (int i = 0; i < kAchievementCount; ++i)
    texts.insert(texts.end(), {"T" + std::to_string(i), "D" + std::to_string(i), "1", ""});
  const std::vector<uint8_t> bytes = EncodeCryptArray(texts);
  BuildAchievements(ParseCryptArray(bytes.data(), bytes.size(), StringCryptKeyValue()));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ResetProgress();
  Read(std::vector<uint8_t>(data, data + size));
  if (!SlotCountIsAChoice() || itemsEverFound[21] != 1) __builtin_trap();
  if (replaySlotCount != tables::replaySlotChoices[static_cast<size_t>(replaySlotChoice)]) __builtin_trap();

  const std::vector<uint8_t> written = EncodeSaveFile();
  ResetProgress();
  Read(written);
  if (EncodeSaveFile() != written) __builtin_trap();
  return 0;
}
