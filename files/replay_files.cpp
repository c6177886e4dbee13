#include "files/replay_files.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>

#include "files/custom_volcano.h"
#include "files/scrambler.h"
#include "platform/random.h"
#include "platform/system.h"
#include "world/custom_world.h"
#include "world/volcano.h"

namespace {

constexpr int32_t kMaxRun = 65535;
constexpr const char* kLongPlainVolcanoPath = "customvolcano.lcn";

bool EndsWith(const std::string& s, const char* suffix) {
  const std::string t(suffix);
  return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

bool IsScrambledName(const std::string& path) { return EndsWith(path, kScrambledReplaySuffix); }

bool IsEmbeddedName(const std::string& path) {
  return plat::NormalisePath(path).rfind(plat::kEmbeddedPrefix, 0) == 0;
}

// Little-endian; bytes past the end read as 0, as the game's streams do.
int32_t WordAt(const plat::Bank& b, int64_t offset) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(b.GetByte(offset + i)) << (8 * i);
  return static_cast<int32_t>(v);
}

uint16_t HalfAt(const plat::Bank& b, int64_t offset) {
  return static_cast<uint16_t>(b.GetByte(offset) | b.GetByte(offset + 1) << 8);
}

void Put32(std::vector<uint8_t>& out, int32_t value) {
  const auto v = static_cast<uint32_t>(value);
  out.insert(out.end(), {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8),
                         static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 24)});
}

void Put16(std::vector<uint8_t>& out, uint32_t value) {
  out.insert(out.end(), {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)});
}

int32_t ClampedLength(int32_t length, size_t available) {
  return static_cast<int32_t>(std::min<int64_t>(std::clamp(length, 0, kReplayCapacity),
                                                static_cast<int64_t>(available)));
}

void PutHeader(std::vector<uint8_t>& out, const replayslot& r, int32_t ticks, int32_t seed) {
  for (int32_t w : {-ticks, seed, r.score, r.overallClass, r.grades[0], r.grades[1], r.grades[2],
                    0, r.gameKind, r.hard, r.version, r.logoFlag, r.startItem, r.customVolcanoId,
                    0, 0})
    Put32(out, w);
}

// The run must not be lost to a missing "data" folder.
void MakeParentFolder(const std::string& path) {
  const std::filesystem::path parent = std::filesystem::path(plat::NormalisePath(path)).parent_path();
  if (parent.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(parent, ec);
}

bool WriteScrambled(plat::Bank payload, const std::string& path) {
  ScrambleBank(payload);
  MakeParentFolder(path);
  if (plat::WriteFileAtomically(path, payload.Bytes())) {
    plat::WriteConsoleLine("kvx replay saved");
    return true;
  }
  plat::WriteConsoleLine("error saving file");
  return false;
}

std::span<const int32_t> ReplayBuffer() { return {replayInput.data(), replayInput.size()}; }

// The definition a custom run's replay is built from. A replay naming no volcano (id 0 or
// less) or the one loaded last plays on the loaded one; any other is read from `file`, where
// `idMustMatch` asks that the file still hold the volcano of that id. None when it cannot be
// had; the shared generator is then left as it was (a new definition draws its default id).
std::shared_ptr<customvolcano> ReplayVolcano(int32_t id, const std::string& file, bool idMustMatch) {
  if (id <= 0 || id == customVolcanoId) return customVolcano;
  if (file.empty()) return nullptr;
  const int32_t state = plat::RandomState();
  auto def = std::make_shared<customvolcano>();
  if (def->Load(file) && (!idMustMatch || def->id == id)) return def;
  plat::SetRandomState(state);
  return nullptr;
}

// The plain layouts' size check: a file fits when it holds the short layout of w0 ticks or the
// long layout of -w0. Prints the "replaysize =" line when it fits neither.
bool PlainSizeFits(int64_t size, int32_t w0) {
  const int64_t q = size / 4;
  if (q - 2 == w0 || q - kReplayHeaderWords == -int64_t{w0}) return true;
  plat::WriteConsoleLine("replaysize =" + std::to_string(size) + "  replaylen =" + std::to_string(w0));
  return false;
}

// A plain file too large for any replay is never loaded; its first word still goes through the
// size check, so the line says what was found there.
void CheckOversizedPlainFile(const std::string& path, int64_t size) {
  if (plat::StreamPtr s = plat::OpenRead(path)) {
    PlainSizeFits(size, s->ReadI32());
    s->Close();
  }
}

std::optional<ReplayData> ReadScrambled(const std::string& path) {
  plat::BankPtr bank = plat::LoadFileBuffer(path, kMaxReplayFileBytes);
  if (!bank) return std::nullopt;
  DescrambleFileBank(*bank, path);
  return DecodeReplayPayload(*bank);
}

}  // namespace

// ---- layouts ----

plat::Bank EncodeReplayPayload(const replayslot& record, int32_t length, int32_t seed,
                               std::span<const int32_t> masks) {
  const int32_t n = ClampedLength(length, masks.size());
  std::vector<uint8_t> out;
  out.reserve(static_cast<size_t>(kReplayHeaderBytes) + 64);
  PutHeader(out, record, n, seed);
  int32_t value = masks.empty() ? 0 : masks[0];
  int32_t run = 0;
  for (int32_t i = 0; i < n; ++i) {
    const int32_t m = masks[static_cast<size_t>(i)];
    if (m != value || run == kMaxRun) {
      plat::WriteConsoleLine("wrote:" + std::to_string(run) + "-" + std::to_string(value));
      Put16(out, static_cast<uint32_t>(run));
      Put16(out, static_cast<uint32_t>(value) & 0xFFFF);
      run = 0;
    }
    value = m;
    ++run;
  }
  Put16(out, static_cast<uint32_t>(run));
  Put16(out, static_cast<uint32_t>(value) & 0xFFFF);
  return plat::Bank(std::move(out));
}

bool DecodeReplayHeader(const plat::Bank& bytes, ReplayData& out) {
  if (static_cast<int64_t>(bytes.Size()) < kReplayHeaderBytes) return false;
  int32_t w[kReplayHeaderWords];
  for (int i = 0; i < kReplayHeaderWords; ++i) w[i] = WordAt(bytes, 4 * i);
  // Word 0 is minus the tick count; INT_MIN and positive values describe no replay.
  if (w[0] > 0 || w[0] < -kReplayCapacity) return false;
  replayslot r;
  r.length = -w[0];
  r.score = w[2];
  r.overallClass = w[3];
  r.grades = {w[4], w[5], w[6]};
  r.gameKind = w[8];
  r.hard = w[9];
  r.version = w[10];
  r.logoFlag = w[11];
  r.startItem = w[12];
  r.customVolcanoId = w[13];
  // The world indexes its hint, item and offer tables by these.
  if (r.gameKind < gamekind::kNormal || r.gameKind > gamekind::kCustom) return false;
  if (r.hard != 0 && r.hard != 1) return false;
  if (r.startItem < kLowestStartItem || r.startItem > kHighestStartItem) return false;
  out.length = r.length;
  out.seed = w[1];
  out.gameKind = r.gameKind;
  out.hard = r.hard;
  out.hasHeader = true;
  out.header = std::move(r);
  return true;
}

std::optional<ReplayData> DecodeReplayPayload(const plat::Bank& payload) {
  ReplayData d;
  if (!DecodeReplayHeader(payload, d)) return std::nullopt;
  d.masks.assign(static_cast<size_t>(d.length), 0);
  const auto size = static_cast<int64_t>(payload.Size());
  int64_t at = kReplayHeaderBytes;
  int32_t filled = 0;
  // Runs must fill the count exactly: stop when the bytes run out, refuse an overshoot.
  // Pairs after the last tick (a zero-tick replay's single pair) are left unread.
  while (filled < d.length && at + 4 <= size) {
    const int32_t run = HalfAt(payload, at);
    const int32_t value = HalfAt(payload, at + 2);
    if (run > d.length - filled) return std::nullopt;
    std::fill_n(d.masks.begin() + filled, run, value);
    filled += run;
    at += 4;
  }
  if (filled != d.length) return std::nullopt;
  return d;
}

std::optional<ReplayData> DecodePlainReplay(const plat::Bank& bytes, int64_t size, bool masterDemo) {
  const int32_t w0 = WordAt(bytes, 0);
  if (!PlainSizeFits(size, w0) && size >= 0) return std::nullopt;
  // The layout follows the sign of the first word, whichever size check matched.
  ReplayData d;
  int64_t first;
  if (w0 < 0) {
    if (!DecodeReplayHeader(bytes, d)) return std::nullopt;
    first = kReplayHeaderBytes;
  } else {
    if (w0 > kReplayCapacity) return std::nullopt;
    d.length = w0;
    d.seed = WordAt(bytes, 4);
    d.gameKind = masterDemo ? gamekind::kChallenge : gamekind::kNormal;
    d.hard = 0;
    first = 8;
  }
  // Embedded files skip the size check, so the masks must still be there.
  if (first + 4 * int64_t{d.length} > static_cast<int64_t>(bytes.Size())) return std::nullopt;
  d.masks.resize(static_cast<size_t>(d.length));
  for (int32_t i = 0; i < d.length; ++i) d.masks[static_cast<size_t>(i)] = WordAt(bytes, first + 4 * i);
  return d;
}

std::optional<ReplayData> ReadReplayFile(const std::string& path) {
  if (IsScrambledName(path)) return ReadScrambled(path);
  if (const int64_t size = plat::FileSize(path); size > kMaxReplayFileBytes) {
    CheckOversizedPlainFile(path, size);
    return std::nullopt;
  }
  plat::BankPtr bank = plat::LoadFileBuffer(path, kMaxReplayFileBytes);
  if (!bank) return std::nullopt;
  const int64_t size = IsEmbeddedName(path) ? -1 : static_cast<int64_t>(bank->Size());
  return DecodePlainReplay(*bank, size, path == kMasterDemoPath);
}

// ---- writing ----

bool WriteReplayFile(const replayslot& record, const std::string& path) {
  return WriteScrambled(EncodeReplayPayload(record, replayLength, gameSeed, ReplayBuffer()), path);
}

replayslot RunRecord(const volcano& w) {
  replayslot record;
  const int64_t score = w.gameKind == 1 ? int64_t{w.score} + w.challengeTotal : w.score;
  record.score = static_cast<int32_t>(static_cast<uint32_t>(score));
  record.overallClass = w.overallClass;
  record.grades = w.grades;
  record.gameKind = w.gameKind;
  record.hard = w.hardMode;
  record.version = 4;
  record.logoFlag = 0;
  record.startItem = w.chosenStartItem;  // as the run applied it: 19 for a hard start without one
  record.customVolcanoId = w.gameKind == 2 ? CustomVolcanoIdOf(w) : 0;
  return record;
}

bool SaveReplay(const replayslot& record, const std::string& path) { return WriteReplayFile(record, path); }

bool SavePlainReplay(const std::string& path) {
  // A plain file under a ".kvx" name would be read as scrambled and stop the game as corrupt.
  if (IsScrambledName(path)) return false;
  const int32_t n = ClampedLength(replayLength, replayInput.size());
  std::vector<uint8_t> out;
  out.reserve(8 + 4 * static_cast<size_t>(n));
  Put32(out, n);
  Put32(out, gameSeed);
  for (int32_t i = 0; i < n; ++i) Put32(out, replayInput[static_cast<size_t>(i)]);
  return plat::WriteFileAtomically(path, out);
}

bool SaveLongPlainReplay(const replayslot& record, const std::string& path) {
  if (IsScrambledName(path)) return false;
  const int32_t n = ClampedLength(replayLength, replayInput.size());
  std::vector<uint8_t> out;
  out.reserve(static_cast<size_t>(kReplayHeaderBytes) + 4 * static_cast<size_t>(n));
  PutHeader(out, record, n, gameSeed);
  for (int32_t i = 0; i < n; ++i) Put32(out, replayInput[static_cast<size_t>(i)]);
  return plat::WriteFileAtomically(path, out);
}

// ---- reading for playback ----

std::optional<PlayableReplay> ReadPlayableReplay(const std::string& path) {
  std::optional<ReplayData> d = ReadReplayFile(path);
  if (!d) return std::nullopt;
  PlayableReplay r;
  // Only a custom run's world is built from a volcano; other kinds ignore the id.
  if (d->gameKind == gamekind::kCustom) {
    const int32_t id = d->hasHeader ? d->header.customVolcanoId : 0;
    // A slot file names an installed volcano; a long plain replay's volcano is the file
    // beside the program, whatever id that file holds.
    r.volcano = IsScrambledName(path)
                    ? ReplayVolcano(id, customvolcanoheader::FindPath(customVolcanoHeaders, id), true)
                    : ReplayVolcano(id, kLongPlainVolcanoPath, false);
    if (!r.volcano) return std::nullopt;
  }
  r.data = std::move(*d);
  return r;
}

// ---- slots ----

bool CopyTempReplayToSlot(int32_t n) {
  if (n < 0 || n >= kReplaySlotTableSize) return false;
  plat::BankPtr bank = plat::LoadFileBuffer(kTempReplayPath, kMaxReplayFileBytes);
  if (!bank) return false;
  DescrambleFileBank(*bank, kTempReplayPath);
  // Re-encoded rather than copied, so only a replay that reads back whole reaches a slot,
  // and always in the scrambled layout that the slot scan expects.
  const std::optional<ReplayData> d = DecodeReplayPayload(*bank);
  return d && WriteScrambled(EncodeReplayPayload(d->header, d->length, d->seed, d->masks),
                             ReplaySlotPath(n));
}

void RefreshReplaySlots(int all) { ScanReplaySlots(all); }
