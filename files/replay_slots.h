// Entries of the replay pages (the six built-in demos and the numbered slot files), and the
// header record of a replay file: one type serves both, as the writer takes the same fields
// that a slot shows.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

struct replayslot {
  int32_t kind = 0;    // 0 built-in demo, 1 slot file
  int32_t index = 0;   // demo 0..5 or slot 0..255
  int32_t length = 0;  // ticks; 0 for an empty slot
  int32_t score = 0;
  int32_t overallClass = 0;
  std::array<int32_t, 3> grades{};  // score, depth, item
  int32_t headerValid = 0;          // built from a slot file's header
  int32_t version = 0;              // 4 for runs of this program
  int32_t hard = 0;
  int32_t gameKind = 0;  // 0 normal, 1 challenge, 2 custom volcano
  int32_t logoFlag = 0;  // draws the entry with the demos' logo watermark
  int32_t customVolcanoId = 0;
  int32_t volcanoAvailable = 0;  // the run's custom volcano (if any) can be played
  std::string volcanoTitle;
  int32_t startItem = 0;  // only used when the record is a file header

  static std::shared_ptr<replayslot> CreateDemo(int32_t i);
  static std::shared_ptr<replayslot> CreateEmpty(int32_t n, int32_t length);
  // Copies the header fields except startItem. The grades and the class are clamped to the
  // letters "FEDCBAX" (0..6), since they only serve for display and may come from any file.
  static std::shared_ptr<replayslot> CreateFromHeader(int32_t n, int32_t length,
                                                      const replayslot& record);
};

constexpr int kReplaySlotTableSize = 256;
constexpr int32_t kHighestGrade = 6;  // 'X'

// Both tables hold none until filled: demoSlots[0..5] at start-up, replaySlots by the scan.
extern std::array<std::shared_ptr<replayslot>, kReplaySlotTableSize> replaySlots;
extern std::array<std::shared_ptr<replayslot>, kReplaySlotTableSize> demoSlots;
// Slots the replay pages show (one of replaySlotChoices); later scans cover only these.
extern int32_t replaySlotCount;

// "replayslot" + n + ".kvx"
std::string ReplaySlotPath(int32_t n);

// Rebuilds replaySlots[0 .. count-1] from the slot files, count being all 256 when `all` is
// not 0, else replaySlotCount. A slot file whose checksum does not match ends the program
// with "Corrupted data file"; one whose header cannot describe a replay shows as empty.
void ScanReplaySlots(int all);

// Whether the slot pages offer a replay of this game kind naming this custom volcano: a custom
// run (game kind 2) needs a volcano of that id installed; every other kind is available.
bool ReplayVolcanoAvailable(int32_t gameKind, int32_t customVolcanoId);
