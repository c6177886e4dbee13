// Replay files: a run is its seed plus one tick input mask per alive tick.
//
// Three layouts, all 32-bit little-endian integers:
//   scrambled  (slot files, the temporary replay): the scrambled form of a 16-word header
//              (word 0 = -ticks) followed by run-length pairs (u16 run, u16 mask)
//   short plain (the built-in demos, the title replay): ticks, seed, one word per tick
//   long plain (read from the command line): the 16-word header, then one word per tick
// A ".kvx" name always means the scrambled layout.
//
// Every reader treats its file as hostile and changes nothing of the game: it returns what it
// read, and screens/playback.h starts the playback world from it. A scrambled file whose
// checksum does not match ends the program with "Corrupted data file", like every scrambled
// file the game reads.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "files/replay_slots.h"
#include "platform/files.h"
#include "world/replay_input.h"

class volcano;

struct customvolcano;

constexpr const char* kTempReplayPath = "data/temprepl.kvx";
constexpr const char* kTitleReplayPath = "incbin::REPLMAIN.dat";
constexpr const char* kMasterDemoPath = "incbin::demo_05.dat";  // plays the master challenge
constexpr const char* kScrambledReplaySuffix = ".kvx";

constexpr int kReplayHeaderWords = 16;
constexpr int64_t kReplayHeaderBytes = 4 * kReplayHeaderWords;
constexpr int32_t kReplayVersion = 4;
// Start items a header may name: -1 (none) and the item numbers 0..20.
constexpr int32_t kLowestStartItem = -1, kHighestStartItem = 20;
// No legal replay file is larger: the long plain layout at full capacity, or a scrambled
// payload of one pair per tick plus its checksum word, whichever is more.
constexpr int64_t kMaxReplayFileBytes = 4 * (int64_t{kReplayCapacity} + kReplayHeaderWords) + 4;

// A replay read from a file, not yet played.
struct ReplayData {
  int32_t length = 0;  // 0 .. kReplayCapacity
  int32_t seed = 0;
  bool hasHeader = false;  // the 16-word layouts; `header` holds its fields
  replayslot header;
  int32_t gameKind = 0;  // what the playback world is built as
  int32_t hard = 0;
  std::vector<int32_t> masks;  // `length` entries
};

// ---- writing, and the slot files ----

// The header of the run that world `w` plays (or has just ended): its score (a challenge's with
// its bonuses, as its end panel shows it), grades, kind, mode, start item and custom volcano.
replayslot RunRecord(const volcano& w);

// Writes the scrambled layout of the replay buffer (replayLength masks, gameSeed) with the
// record's header fields. Prints "wrote:" + run + "-" + mask for every pair but the last, then
// "kvx replay saved" or "error saving file". Creates a missing parent folder; the file is
// replaced atomically, so a failed write leaves the previous file as it was.
bool WriteReplayFile(const replayslot& record, const std::string& path);
bool SaveReplay(const replayslot& record, const std::string& path);
// Writes the short plain layout of the replay buffer, printing nothing. Refuses a ".kvx" name
// (every reader takes those as scrambled) and returns false then.
bool SavePlainReplay(const std::string& path);
// The long plain layout: the record's 16-word header, then one word per tick.
bool SaveLongPlainReplay(const replayslot& record, const std::string& path);

// Copies the temporary replay into slot file n (0..255), always scrambled. A missing or
// unusable temporary replay writes nothing (false).
bool CopyTempReplayToSlot(int32_t n);
// 1 rescans all 256 slot files, 0 the first replaySlotCount.
void RefreshReplaySlots(int all);

// ---- the layouts in memory (also what the fuzz target drives) ----

// The plain payload of the scrambled layout; prints the "wrote:" lines. Encodes
// min(length, masks.size()) ticks (length clamped to 0 .. kReplayCapacity); with no tick the
// single pair holds the first mask, or 0 when `masks` is empty.
plat::Bank EncodeReplayPayload(const replayslot& record, int32_t length, int32_t seed,
                               std::span<const int32_t> masks);
// The 16 header words at the start of `bytes` into `out` (length, seed and the header
// record); false when the bytes are too few or a value is out of range.
bool DecodeReplayHeader(const plat::Bank& bytes, ReplayData& out);
// A descrambled payload: header, then runs that must fill the tick count exactly.
std::optional<ReplayData> DecodeReplayPayload(const plat::Bank& payload);
// A short or long plain file of `size` bytes (-1 for embedded files, whose size goes
// unchecked; the bytes present still bound the count). Prints the "replaysize =" line when
// the size fits neither layout. `masterDemo` makes a short replay play the master challenge.
std::optional<ReplayData> DecodePlainReplay(const plat::Bank& bytes, int64_t size, bool masterDemo);
// Reads any replay file by its name, changing nothing.
std::optional<ReplayData> ReadReplayFile(const std::string& path);

// A replay ready to play: what its file holds and, for a custom run, the definition its world
// is built from.
struct PlayableReplay {
  ReplayData data;
  std::shared_ptr<customvolcano> volcano;  // game kind 2 only
};
// Reads a replay by its name (a ".kvx" name is scrambled) with the custom volcano it needs:
// the one loaded last when the replay names it, else the installed file of that id (scrambled)
// or "customvolcano.lcn" beside the program (long plain). Changes nothing of the game; none
// when the replay or its volcano cannot be had, the shared generator then left as it was.
std::optional<PlayableReplay> ReadPlayableReplay(const std::string& path);
