/*
 * Reads custom volcano files. A whole file is loaded and descrambled into a byte bank, then a
 * Reader walks it field by field, recording whether a failure came from running out of bytes or
 * from a length out of bounds. customvolcanoheader::Decode reads only the header, while
 * customvolcano::Decode reads the header and body into a copy and commits it only on success.
 * ListFolder keeps only files whose whole body decodes, and the Find helpers look headers up by
 * id. Reasons for failure come back as text through optional why pointers.
 */
#include "files/custom_volcano.h"

#include <cstdio>
#include <utility>

#include "files/scrambler.h"
#include "platform/random.h"
#include "platform/system.h"

std::vector<std::shared_ptr<customvolcanoheader>> customVolcanoHeaders;
std::shared_ptr<customvolcano> customVolcano;
int32_t customVolcanoId = 0;

namespace {

// Smallest stored size of one element of each list, in count order: a count that the bytes
// left cannot hold means the file ends early.
constexpr int64_t kMinElementBytes[6] = {8, 24, 4, 8, 12, 20};
constexpr const char* kListNames[6] = {"colours",           "messages",           "raw buffers",
                                       "sound replacements", "image replacements", "ambient tracks"};
// The settings are a fixed block of 64 ints (256 bytes). It is checked as a whole before any is
// read, so the reads inside ReadBody need no checks of their own.
constexpr int64_t kSettingsInts = 64;

// Reads the payload's fields and remembers why a read failed: the bytes ran out (the file ends
// early), or a length in them is out of bounds.
class Reader {
 public:
  explicit Reader(plat::Stream& s) : s_(s) {}

  plat::Stream& Stream() { return s_; }
  int64_t Left() const { return s_.Size() - s_.Position(); }
  bool Ended() const { return ended_; }
  // False, marking the end of the bytes, when fewer than n are left.
  bool Has(int64_t n) { return Left() >= n || End(); }

  // When fewer than 4 bytes remain, nothing is read and out is left untouched.
  bool Int(int32_t& out) {
    if (!Has(4)) return false;
    out = s_.ReadI32();
    return true;
  }
  // A length of 0 .. cap whose bytes are all there.
  bool Length(int32_t& n, int64_t cap) { return Int(n) && n >= 0 && n <= cap && Has(n); }
  bool Text(std::string& out) {
    int32_t n = 0;
    // Texts are capped at kMaxVolcanoTextBytes, and Length also confirms the bytes are present, so
    // ReadFixedString never runs past the end.
    if (!Length(n, kMaxVolcanoTextBytes)) return false;
    out = s_.ReadFixedString(n);
    return true;
  }
  // A length of 0 gives an empty bank, not null, so an empty field is not taken as a failed read.
  // A short ReadBytes gives null without marking the reader as ended.
  plat::BankPtr Sized() {
    int32_t n = 0;
    if (!Length(n, INT32_MAX)) return nullptr;
    auto bank = std::make_shared<plat::Bank>(static_cast<size_t>(n));
    if (n > 0 && s_.ReadBytes(*bank, 0, n) != static_cast<size_t>(n)) return nullptr;
    return bank;
  }

 private:
  // Returns false so that Has can end with it in one expression; once set, ended_ stays true.
  bool End() {
    ended_ = true;
    return false;
  }
  plat::Stream& s_;
  bool ended_ = false;
};

// A stream over bytes the caller keeps alive; it is only read.
plat::StreamPtr ReadStreamOver(const plat::Bank& bytes) {
  // The aliasing constructor with an empty owner gives a pointer that owns nothing, so the bank
  // must outlive the stream.
  return plat::OpenBufferStream(plat::BankPtr(std::shared_ptr<void>(), const_cast<plat::Bank*>(&bytes)));
}

void SetWhy(std::string* why, std::string text) {
  if (why) *why = std::move(text);
}

bool Fail(std::string& why, std::string text) {
  why = std::move(text);
  return false;
}

// Why a read in the part named `where` failed.
bool FailIn(std::string& why, const Reader& r, const std::string& where) {
  // Ended tells the two failures apart: if Has ever ran short, the bytes ran out. Any other failed
  // read in that part was a length outside its bounds.
  return Fail(why, r.Ended() ? "the file ends in its " + where : "bad length in its " + where);
}

struct HeaderFields {
  int32_t id = 0, seed = 0, headerNumber = 0;
  std::string title, subtitle, versionText;
  std::array<uint8_t, kVolcanoChallengeWords> words{};
  std::array<int32_t, kVolcanoChallengeNumbers> numbers{};
};

bool ReadHeader(Reader& r, HeaderFields& h, std::string& why) {
  // Field order: id, seed, title, subtitle, header number, version text, the challenge word bytes,
  // then the challenge numbers as ints. Has checks all the word bytes at once, so the ReadU8 loop
  // needs no per-byte check.
  if (!r.Int(h.id) || !r.Int(h.seed) || !r.Text(h.title) || !r.Text(h.subtitle) ||
      !r.Int(h.headerNumber) || !r.Text(h.versionText) || !r.Has(kVolcanoChallengeWords))
    return FailIn(why, r, "header");
  for (auto& w : h.words) w = r.Stream().ReadU8();
  for (auto& n : h.numbers)
    if (!r.Int(n)) return FailIn(why, r, "header");
  return true;
}

std::optional<color> ReadColor(Reader& r) {
  color c;
  if (!r.Int(c.rgb) || !r.Int(c.depth)) return std::nullopt;
  return c;
}

std::optional<msg> ReadMsg(Reader& r) {
  msg m;
  if (!r.Int(m.param1) || !r.Int(m.param2) || !r.Text(m.text) || !r.Int(m.param3) ||
      !r.Int(m.param4) || !r.Int(m.param5))
    return std::nullopt;
  return m;
}

std::optional<plat::BankPtr> ReadBank(Reader& r) {
  if (plat::BankPtr b = r.Sized()) return b;
  return std::nullopt;
}

std::optional<soundreplace> ReadSoundReplace(Reader& r) {
  soundreplace e;
  if (!r.Int(e.id) || !(e.sound = r.Sized())) return std::nullopt;
  return e;
}

std::optional<imagereplace> ReadImageReplace(Reader& r) {
  imagereplace e;
  if (!r.Int(e.id) || !(e.cropData = r.Sized()) || !(e.imageData = r.Sized())) return std::nullopt;
  return e;
}

std::optional<ambientbgm> ReadAmbientBgm(Reader& r) {
  ambientbgm a;
  if (!(a.music = r.Sized()) || !r.Int(a.startRow) || !r.Int(a.hysteresisRows) || !r.Int(a.param3) ||
      !r.Int(a.param4))
    return std::nullopt;
  return a;
}

// Reads list k of `count` elements through its reader into its Add operation.
template <typename Read, typename Add>
bool ReadList(Reader& r, int k, int32_t count, Read read, Add add, std::string& why) {
  const std::string name = kListNames[k];
  if (count < 0 || count > kMaxVolcanoElements)
    return Fail(why, "bad count " + std::to_string(count) + " of " + name);
  // Dividing the bytes left by the smallest element size rejects a count the file cannot hold
  // before any element is read. Example: with 100 bytes left, at most 4 messages of 24 bytes fit,
  // so a count of 5 fails at once.
  if (count > r.Left() / kMinElementBytes[k]) return Fail(why, "the file ends in its " + name);
  for (int32_t i = 0; i < count; ++i) {
    auto e = read(r);
    if (!e) return FailIn(why, r, name);
    add(*e);
  }
  return true;
}

// The body after the header: into v, which the caller throws away on failure.
bool ReadBody(Reader& r, customvolcano& v, std::string& why) {
  plat::Stream& s = r.Stream();
  int32_t layerCount = 0;
  if (!r.Int(layerCount)) return Fail(why, "the file ends before its layers");
  if (layerCount < 0 || layerCount > kMaxVolcanoLayers)
    return Fail(why, "bad layer count " + std::to_string(layerCount));
  // The whole layer block, at 4 bytes per cell, is checked in one call. layerCount is capped and
  // widened to 64 bits, so the product cannot overflow.
  if (!r.Has(int64_t{layerCount} * 4 * kVolcanoLayerWidth)) return Fail(why, "the file ends in its layers");
  v.layers.assign(static_cast<size_t>(layerCount), customvolcano::Layer{});
  for (auto& row : v.layers)
    for (auto& cell : row) cell = s.ReadI32();

  if (!r.Has(4 * kSettingsInts)) return Fail(why, "the file ends in its settings");
  v.rowsPerLayer = s.ReadI32();
  s.ReadI32();  // the spare list's length: stored, never used
  v.startStrength = s.ReadI32();
  for (int32_t* f : {&v.reserved1, &v.reserved2, &v.reserved3}) *f = s.ReadI32();
  v.iceruptionDepth = s.ReadI32();
  v.reserved4 = s.ReadI32();
  v.iceDivisorOpen = s.ReadI32();
  v.iceDivisorBlocked = s.ReadI32();
  for (auto& o : v.oreValues) o = s.ReadI32();
  for (int32_t* f : {&v.reserved5, &v.reserved6, &v.reserved7, &v.reserved8, &v.reserved9})
    *f = s.ReadI32();
  for (auto* steps : {&v.scoreClassSteps, &v.depthClassSteps, &v.itemClassSteps})
    for (auto& x : *steps) x = s.ReadI32();
  v.reserved10 = s.ReadI32();
  v.reserved11 = s.ReadI32();
  v.lightBase = s.ReadI32();
  for (auto& c : v.counts) c = s.ReadI32();
  if (v.rowsPerLayer < kMinRowsPerLayer || v.rowsPerLayer > kMaxRowsPerLayer)
    return Fail(why, "bad rows per layer " + std::to_string(v.rowsPerLayer));

  v.spareList.clear();  // only its length is stored
  // The lists are cleared because v starts as a copy of the current definition, and the Add calls
  // below append to it.
  v.colors.clear();
  v.msgs.clear();
  v.banks.clear();
  v.soundReplaces.clear();
  v.imageReplaces.clear();
  v.ambientBgms.clear();
  const auto& n = v.counts;
  // Each element is added with countFlag 0, so the counts read from the settings stay as stored.
  // && stops at the first list that fails, leaving why set by that list.
  const bool listsRead =
      ReadList(r, 0, n[0], ReadColor, [&](const color& e) { v.AddColor(e, 0); }, why) &&
      ReadList(r, 1, n[1], ReadMsg, [&](const msg& e) { v.AddMsg(e, 0); }, why) &&
      ReadList(r, 2, n[2], ReadBank, [&](const plat::BankPtr& e) { v.AddBank(e, 0); }, why) &&
      ReadList(r, 3, n[3], ReadSoundReplace, [&](const soundreplace& e) { v.AddSoundReplace(e, 0); }, why) &&
      ReadList(r, 4, n[4], ReadImageReplace, [&](const imagereplace& e) { v.AddImageReplace(e, 0); }, why) &&
      ReadList(r, 5, n[5], ReadAmbientBgm, [&](const ambientbgm& e) { v.AddAmbientBgm(e, 0); }, why);
  if (!listsRead) return false;

  // Any nonzero flag means a sized music bank follows.
  int32_t musicFlag = 0;
  if (!r.Int(musicFlag)) return Fail(why, "the file ends before its music flag");
  if (musicFlag != 0) {
    plat::BankPtr m = r.Sized();
    if (!m) return FailIn(why, r, "music");
    v.music = std::move(m);
  }
  return true;
}

}  // namespace

// ---- elements ----

std::optional<color> color::Read(plat::Stream& s) {
  // Each element reader makes its own Reader over s, so its ended flag is dropped. The caller
  // learns only whether an element came back.
  Reader r(s);
  return ReadColor(r);
}

std::optional<msg> msg::Read(plat::Stream& s) {
  Reader r(s);
  return ReadMsg(r);
}

std::optional<soundreplace> soundreplace::Read(plat::Stream& s) {
  Reader r(s);
  return ReadSoundReplace(r);
}

std::optional<imagereplace> imagereplace::Read(plat::Stream& s) {
  Reader r(s);
  return ReadImageReplace(r);
}

std::optional<ambientbgm> ambientbgm::Read(plat::Stream& s) {
  Reader r(s);
  return ReadAmbientBgm(r);
}

void ambientbgm::Prepare() {
  // An absent or empty bank leaves sound null instead of loading it.
  sound = music && music->Size() > 0 ? plat::LoadSoundAsset(*music, 0) : nullptr;
}

plat::BankPtr ReadSizedBank(plat::Stream& s) {
  Reader r(s);
  return r.Sized();
}

bool WriteSizedBank(plat::Stream& s, const plat::Bank& bank) {
  // Writes the layout that Sized reads: a 32-bit length, then the bytes. The bytes are still
  // written after a failed length write, and ok ends false if either write failed.
  const auto n = static_cast<int32_t>(bank.Size());
  bool ok = s.WriteI32(n);
  if (n > 0) ok = s.WriteBytes(bank, 0, n) && ok;
  return ok;
}

// ---- files ----

plat::BankPtr LoadCustomVolcanoPayload(const std::string& path, std::string* why) {
  // The size cap goes to the loader, and the message reports it in MiB by shifting right 20 bits.
  plat::BankPtr bank = plat::LoadFileBuffer(path, kMaxCustomVolcanoFileBytes);
  if (!bank) {
    SetWhy(why, "not a readable file, or larger than " +
                    std::to_string(kMaxCustomVolcanoFileBytes >> 20) + " MiB");
    return nullptr;
  }
  DescrambleFileBank(*bank, path);
  return bank;
}

// ---- customvolcanoheader ----

bool customvolcanoheader::Decode(const plat::Bank& payload, std::string* why) {
  plat::StreamPtr s = ReadStreamOver(payload);
  Reader r(*s);
  HeaderFields h;
  std::string reason;
  if (!ReadHeader(r, h, reason)) {
    SetWhy(why, reason);
    return false;
  }
  id = h.id;
  seed = h.seed;
  title = std::move(h.title);
  subtitle = std::move(h.subtitle);
  headerNumber = h.headerNumber;
  versionText = std::move(h.versionText);
  challengeWords = h.words;
  challengeNumbers = h.numbers;
  return true;
}

bool customvolcanoheader::Load(const std::string& filePath, std::string* why) {
  plat::BankPtr payload = LoadCustomVolcanoPayload(filePath, why);
  // A failed load or decode leaves every field unchanged, path included, because Decode assigns
  // only after the whole header has been read.
  if (!payload || !Decode(*payload, why)) return false;
  path = filePath;
  return true;
}

std::vector<std::shared_ptr<customvolcanoheader>> customvolcanoheader::ListFolder(
    const std::string& folder, const std::string& extension) {
  std::vector<std::shared_ptr<customvolcanoheader>> list;
  const std::string dir = plat::WorkingDirectory() + "/" + folder;
  const std::string suffix = "." + extension;
  for (const std::string& name : plat::ListDirectory(dir)) {
    if (name == "." || name == ".." || name.size() < suffix.size() ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
      continue;
    const std::string full = dir + "/" + name;
    // The file layer reads a backslash as a folder separator: such a name would open another file,
    // perhaps one outside the folder, in place of the one listed.
    if (name.find('\\') != std::string::npos) {
      std::fprintf(stderr, "custom volcano %s left out: a backslash in its name\n", full.c_str());
      continue;
    }
    if (plat::FileKind(full) != 1) continue;  // folders, FIFOs, devices, dangling links
    std::string why;
    auto header = std::make_shared<customvolcanoheader>();
    plat::BankPtr payload = LoadCustomVolcanoPayload(full, &why);
    bool usable = payload && header->Decode(*payload, &why);
    if (usable) {
      // The whole file is restored anyway: check all of it now, so that the list never
      // offers a volcano that cannot be played. The check's definition makes no draw.
      customvolcano check(0);
      usable = check.Decode(*payload, &why);
    }
    if (!usable) {
      std::fprintf(stderr, "custom volcano %s left out: %s\n", full.c_str(), why.c_str());
      continue;
    }
    header->path = full;
    list.push_back(std::move(header));
  }
  return list;
}

namespace {
// Returns the first header with the id and skips null entries, so any later duplicate is never
// found.
const customvolcanoheader* FindHeader(const std::vector<std::shared_ptr<customvolcanoheader>>& list,
                                      int32_t id) {
  for (const auto& h : list)
    if (h && h->id == id) return h.get();
  return nullptr;
}
}  // namespace

int customvolcanoheader::HasId(const std::vector<std::shared_ptr<customvolcanoheader>>& list,
                               int32_t id) {
  return FindHeader(list, id) ? 1 : 0;
}

std::string customvolcanoheader::FindTitle(
    const std::vector<std::shared_ptr<customvolcanoheader>>& list, int32_t id) {
  const customvolcanoheader* h = FindHeader(list, id);
  return h ? h->title : std::string();
}

std::string customvolcanoheader::FindPath(
    const std::vector<std::shared_ptr<customvolcanoheader>>& list, int32_t id) {
  const customvolcanoheader* h = FindHeader(list, id);
  return h ? h->path : std::string();
}

// ---- customvolcano ----

customvolcano::customvolcano()
    : id(static_cast<int32_t>(plat::RandomReal(2147483647.0L, 0.0L))) {}

customvolcano::customvolcano(int32_t presetId) : id(presetId) {}

bool customvolcano::Decode(const plat::Bank& payload, std::string* why) {
  plat::StreamPtr s = ReadStreamOver(payload);
  Reader r(*s);
  HeaderFields h;
  std::string reason;
  if (!ReadHeader(r, h, reason)) {
    SetWhy(why, reason);
    return false;
  }
  // Read into a copy: a refused file leaves this definition whole.
  customvolcano v = *this;
  v.id = h.id;
  v.seed = h.seed;
  v.title = std::move(h.title);
  v.subtitle = std::move(h.subtitle);
  v.headerNumber = h.headerNumber;
  v.versionText = std::move(h.versionText);
  v.challengeWords = h.words;
  v.challengeNumbers = h.numbers;
  // ReadBody goes on from where the header ended, on the same Reader.
  if (!ReadBody(r, v, reason)) {
    SetWhy(why, reason);
    return false;
  }
  *this = std::move(v);
  return true;
}

bool customvolcano::Load(const std::string& path, std::string* why) {
  plat::BankPtr payload = LoadCustomVolcanoPayload(path, why);
  return payload && Decode(*payload, why);
}

// countFlag 0 appends without touching counts, as ReadBody does to keep the stored counts. Any
// nonzero flag also raises the list's count, keeping counts[k] equal to the list's length for
// lists built that way.
void customvolcano::AddColor(const color& e, int countFlag) {
  colors.push_back(e);
  if (countFlag != 0) ++counts[0];
}

void customvolcano::AddMsg(const msg& e, int countFlag) {
  msgs.push_back(e);
  if (countFlag != 0) ++counts[1];
}

void customvolcano::AddBank(const plat::BankPtr& e, int countFlag) {
  banks.push_back(e);
  if (countFlag != 0) ++counts[2];
}

void customvolcano::AddSoundReplace(const soundreplace& e, int countFlag) {
  soundReplaces.push_back(e);
  if (countFlag != 0) ++counts[3];
}

void customvolcano::AddImageReplace(const imagereplace& e, int countFlag) {
  imageReplaces.push_back(e);
  if (countFlag != 0) ++counts[4];
}

void customvolcano::AddAmbientBgm(const ambientbgm& e, int countFlag) {
  ambientBgms.push_back(e);
  if (countFlag != 0) ++counts[5];
}
