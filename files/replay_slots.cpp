/*
 * Builds the entries of the replay pages: demo entries by index, empty slot entries, and slot
 * entries filled from a replay file's header record. ScanReplaySlots walks the slot numbers in
 * order. For each present file it loads and descrambles the bytes, decodes the header, and stores
 * an entry built from that header at the slot's number. A missing file, or a header that does not
 * decode, gives an empty entry instead. ReplayVolcanoAvailable and the custom volcano header table
 * decide whether a custom run's volcano can be played, and supply its title.
 */
#include "files/replay_slots.h"

#include <algorithm>

#include "files/custom_volcano.h"
#include "files/replay_files.h"
#include "files/scrambler.h"
#include "platform/files.h"
#include "world/volcano.h"

std::array<std::shared_ptr<replayslot>, kReplaySlotTableSize> replaySlots;
std::array<std::shared_ptr<replayslot>, kReplaySlotTableSize> demoSlots;
// Until the settings change it, a scan without `all` covers slots 0..31.
int32_t replaySlotCount = 32;

std::string ReplaySlotPath(int32_t n) { return "replayslot" + std::to_string(n) + ".kvx"; }

bool ReplayVolcanoAvailable(int32_t gameKind, int32_t customVolcanoId) {
  // Only the custom kind looks anything up; it passes when HasId gives a non-zero result for the
  // id.
  return gameKind != gamekind::kCustom || customvolcanoheader::HasId(customVolcanoHeaders, customVolcanoId) != 0;
}

std::shared_ptr<replayslot> replayslot::CreateDemo(int32_t i) {
  auto e = std::make_shared<replayslot>();
  e->kind = 0;
  e->index = i;
  e->volcanoAvailable = 1;
  return e;
}

std::shared_ptr<replayslot> replayslot::CreateEmpty(int32_t n, int32_t length) {
  auto e = std::make_shared<replayslot>();
  e->kind = 1;
  e->index = n;
  e->length = length;
  e->headerValid = 0;
  e->volcanoAvailable = 1;
  return e;
}

std::shared_ptr<replayslot> replayslot::CreateFromHeader(int32_t n, int32_t length,
                                                         const replayslot& record) {
  auto e = std::make_shared<replayslot>();
  e->kind = 1;
  e->index = n;
  e->length = length;
  e->score = record.score;
  // A damaged file's class of 9 shows as 6, and -1 as 0, so the grade letter lookup stays inside
  // "FEDCBAX".
  e->overallClass = std::clamp(record.overallClass, 0, kHighestGrade);
  for (size_t i = 0; i < e->grades.size(); ++i)
    e->grades[i] = std::clamp(record.grades[i], 0, kHighestGrade);
  e->gameKind = record.gameKind;
  e->hard = record.hard;
  e->version = record.version;
  e->logoFlag = record.logoFlag;
  e->customVolcanoId = record.customVolcanoId;
  e->volcanoAvailable = ReplayVolcanoAvailable(record.gameKind, record.customVolcanoId) ? 1 : 0;
  // The title is looked up only for an available custom volcano; otherwise volcanoTitle stays
  // empty.
  if (e->volcanoAvailable && record.gameKind == gamekind::kCustom)
    e->volcanoTitle = customvolcanoheader::FindTitle(customVolcanoHeaders, record.customVolcanoId);
  e->headerValid = 1;
  return e;
}

void ScanReplaySlots(int all) {
  // Clamped so a bad count from the settings never indexes past the table: 300 scans 256 slots, -5
  // scans none.
  const int count = all != 0 ? kReplaySlotTableSize : std::clamp(replaySlotCount, 0, kReplaySlotTableSize);
  for (int n = 0; n < count; ++n) {
    const std::string path = ReplaySlotPath(n);
    std::shared_ptr<replayslot> entry;
    // Only a path for which FileKind gives 1 is loaded; any other result leaves the slot empty.
    if (plat::FileKind(path) == 1) {
      if (plat::BankPtr bank = plat::LoadFileBuffer(path, kMaxReplayFileBytes)) {
        // A checksum mismatch ends the program here, so DecodeReplayHeader only ever sees verified
        // plain bytes.
        DescrambleFileBank(*bank, path);
        ReplayData header;
        if (DecodeReplayHeader(*bank, header))
          entry = replayslot::CreateFromHeader(n, header.length, header.header);
      }
    }
    // Every scanned index gets an entry, so those slots are never null after a scan; an empty one
    // has length 0.
    replaySlots[static_cast<size_t>(n)] = entry ? entry : replayslot::CreateEmpty(n, 0);
  }
}
