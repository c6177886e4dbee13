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
// left cannot hold is refused at once.
constexpr int64_t kMinElementBytes[6] = {8, 24, 4, 8, 12, 20};
constexpr int64_t kSettingsInts = 64;

int64_t Left(const plat::Stream& s) { return s.Size() - s.Position(); }

bool ReadInt(plat::Stream& s, int32_t& out) {
  if (Left(s) < 4) return false;
  out = s.ReadI32();
  return true;
}

bool ReadText(plat::Stream& s, std::string& out) {
  int32_t n = 0;
  if (!ReadInt(s, n) || n < 0 || n > kMaxVolcanoTextBytes || n > Left(s)) return false;
  out = s.ReadFixedString(n);
  return true;
}

// A stream over bytes the caller keeps alive; it is only read.
plat::StreamPtr ReadStreamOver(const plat::Bank& bytes) {
  return plat::OpenBufferStream(plat::BankPtr(std::shared_ptr<void>(), const_cast<plat::Bank*>(&bytes)));
}

void SetWhy(std::string* why, std::string text) {
  if (why) *why = std::move(text);
}

struct HeaderFields {
  int32_t id = 0, seed = 0, headerNumber = 0;
  std::string title, subtitle, versionText;
  std::array<uint8_t, kVolcanoChallengeWords> words{};
  std::array<int32_t, kVolcanoChallengeNumbers> numbers{};
};

bool ReadHeader(plat::Stream& s, HeaderFields& h) {
  if (!ReadInt(s, h.id) || !ReadInt(s, h.seed) || !ReadText(s, h.title) ||
      !ReadText(s, h.subtitle) || !ReadInt(s, h.headerNumber) || !ReadText(s, h.versionText))
    return false;
  if (Left(s) < kVolcanoChallengeWords) return false;
  for (auto& w : h.words) w = s.ReadU8();
  for (auto& n : h.numbers)
    if (!ReadInt(s, n)) return false;
  return true;
}

// Reads one list of count elements through its reader into its Add operation.
template <typename Reader, typename Add>
bool ReadList(plat::Stream& s, int32_t count, int64_t minBytes, Reader read, Add add) {
  if (count < 0 || count > kMaxVolcanoElements || count > Left(s) / minBytes) return false;
  for (int32_t i = 0; i < count; ++i) {
    auto e = read(s);
    if (!e) return false;
    add(*e);
  }
  return true;
}

bool Fail(std::string& why, std::string text) {
  why = std::move(text);
  return false;
}

// The body after the header: into v, which the caller throws away on failure.
bool ReadBody(plat::Stream& s, customvolcano& v, std::string& why) {
  int32_t layerCount = 0;
  if (!ReadInt(s, layerCount)) return Fail(why, "the file ends before its layers");
  if (layerCount < 0 || layerCount > kMaxVolcanoLayers ||
      layerCount > Left(s) / (4 * kVolcanoLayerWidth))
    return Fail(why, "bad layer count " + std::to_string(layerCount));
  v.layers.assign(static_cast<size_t>(layerCount), customvolcano::Layer{});
  for (auto& row : v.layers)
    for (auto& cell : row) cell = s.ReadI32();

  if (Left(s) < 4 * kSettingsInts) return Fail(why, "the file ends in its settings");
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

  v.colors.clear();
  v.msgs.clear();
  v.banks.clear();
  v.soundReplaces.clear();
  v.imageReplaces.clear();
  v.ambientBgms.clear();
  const auto& n = v.counts;
  const bool listsRead =
      ReadList(s, n[0], kMinElementBytes[0], color::Read, [&](const color& e) { v.AddColor(e, 0); }) &&
      ReadList(s, n[1], kMinElementBytes[1], msg::Read, [&](const msg& e) { v.AddMsg(e, 0); }) &&
      ReadList(
          s, n[2], kMinElementBytes[2],
          [](plat::Stream& st) -> std::optional<plat::BankPtr> {
            if (plat::BankPtr b = ReadSizedBank(st)) return b;
            return std::nullopt;
          },
          [&](const plat::BankPtr& e) { v.AddBank(e, 0); }) &&
      ReadList(s, n[3], kMinElementBytes[3], soundreplace::Read,
               [&](const soundreplace& e) { v.AddSoundReplace(e, 0); }) &&
      ReadList(s, n[4], kMinElementBytes[4], imagereplace::Read,
               [&](const imagereplace& e) { v.AddImageReplace(e, 0); }) &&
      ReadList(s, n[5], kMinElementBytes[5], ambientbgm::Read,
               [&](const ambientbgm& e) { v.AddAmbientBgm(e, 0); });
  if (!listsRead) return Fail(why, "bad element count or element");

  int32_t musicFlag = 0;
  if (!ReadInt(s, musicFlag)) return Fail(why, "the file ends before its music flag");
  if (musicFlag != 0) {
    plat::BankPtr m = ReadSizedBank(s);
    if (!m) return Fail(why, "bad music size");
    v.music = std::move(m);
  }
  return true;
}

}  // namespace

// ---- elements ----

std::optional<color> color::Read(plat::Stream& s) {
  color c;
  if (!ReadInt(s, c.rgb) || !ReadInt(s, c.depth)) return std::nullopt;
  return c;
}

std::optional<msg> msg::Read(plat::Stream& s) {
  msg m;
  if (!ReadInt(s, m.param1) || !ReadInt(s, m.param2) || !ReadText(s, m.text) ||
      !ReadInt(s, m.param3) || !ReadInt(s, m.param4) || !ReadInt(s, m.param5))
    return std::nullopt;
  return m;
}

std::optional<soundreplace> soundreplace::Read(plat::Stream& s) {
  soundreplace r;
  if (!ReadInt(s, r.id) || !(r.sound = ReadSizedBank(s))) return std::nullopt;
  return r;
}

std::optional<imagereplace> imagereplace::Read(plat::Stream& s) {
  imagereplace r;
  if (!ReadInt(s, r.id) || !(r.cropData = ReadSizedBank(s)) || !(r.imageData = ReadSizedBank(s)))
    return std::nullopt;
  return r;
}

std::optional<ambientbgm> ambientbgm::Read(plat::Stream& s) {
  ambientbgm a;
  if (!(a.music = ReadSizedBank(s)) || !ReadInt(s, a.startRow) || !ReadInt(s, a.hysteresisRows) ||
      !ReadInt(s, a.param3) || !ReadInt(s, a.param4))
    return std::nullopt;
  return a;
}

void ambientbgm::Prepare() {
  sound = music && music->Size() > 0 ? plat::LoadSoundAsset(*music, 0) : nullptr;
}

plat::BankPtr ReadSizedBank(plat::Stream& s) {
  int32_t n = 0;
  if (!ReadInt(s, n) || n < 0 || n > Left(s)) return nullptr;
  auto bank = std::make_shared<plat::Bank>(static_cast<size_t>(n));
  if (n > 0 && s.ReadBytes(*bank, 0, n) != static_cast<size_t>(n)) return nullptr;
  return bank;
}

bool WriteSizedBank(plat::Stream& s, const plat::Bank& bank) {
  const auto n = static_cast<int32_t>(bank.Size());
  bool ok = s.WriteI32(n);
  if (n > 0) ok = s.WriteBytes(bank, 0, n) && ok;
  return ok;
}

// ---- files ----

plat::BankPtr LoadCustomVolcanoPayload(const std::string& path, std::string* why) {
  plat::BankPtr bank = plat::LoadFileBuffer(path, kMaxCustomVolcanoFileBytes);
  if (!bank) {
    SetWhy(why, "not a readable file, or larger than " +
                    std::to_string(kMaxCustomVolcanoFileBytes >> 20) + " MiB");
    return nullptr;
  }
  if (!TryDescrambleBank(*bank)) {
    // The game's rule for every damaged scrambled file; naming the file tells the player
    // which one to remove.
    std::fprintf(stderr, "custom volcano %s is damaged\n", path.c_str());
    plat::FatalError("Corrupted data file");
  }
  return bank;
}

// ---- customvolcanoheader ----

bool customvolcanoheader::Decode(const plat::Bank& payload, std::string* why) {
  plat::StreamPtr s = ReadStreamOver(payload);
  HeaderFields h;
  if (!ReadHeader(*s, h)) {
    SetWhy(why, "the header does not fit the layout");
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
  HeaderFields h;
  if (!ReadHeader(*s, h)) {
    SetWhy(why, "the header does not fit the layout");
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
  std::string reason;
  if (!ReadBody(*s, v, reason)) {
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
