// libFuzzer target: any byte string as a custom volcano payload, decoded in memory as a whole
// definition and as a header, and as a file (scrambled first, since a checksum mismatch ends
// the program by design) through both file loaders. What a load accepts must be consistent.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "files/custom_volcano.h"
#include "files/scrambler.h"
#include "files/challenge_text.h"

namespace {

std::string filePath;

void RemoveFile() {
  std::remove(filePath.c_str());
  ::rmdir(filePath.substr(0, filePath.rfind('/')).c_str());
}

void Check(const customvolcano& v, size_t payloadSize) {
  const size_t lists[6] = {v.colors.size(),        v.msgs.size(),          v.banks.size(),
                           v.soundReplaces.size(), v.imageReplaces.size(), v.ambientBgms.size()};
  for (int k = 0; k < 6; ++k)
    if (v.counts[k] < 0 || static_cast<size_t>(v.counts[k]) != lists[k]) __builtin_trap();
  if (v.rowsPerLayer < kMinRowsPerLayer || v.rowsPerLayer > kMaxRowsPerLayer) __builtin_trap();
  if (v.layers.size() * 4 * kVolcanoLayerWidth > payloadSize) __builtin_trap();
  for (const auto& b : v.banks)
    if (!b) __builtin_trap();
  for (const auto& r : v.imageReplaces)
    if (!r.cropData || !r.imageData) __builtin_trap();
  for (const auto& s : v.soundReplaces)
    if (!s.sound) __builtin_trap();
  for (const auto& a : v.ambientBgms)
    if (!a.music) __builtin_trap();
  (void)FormatChallengeText(v.challengeWords, v.challengeNumbers);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The file goes to a private folder by absolute path: the working directory stays, for
  // relative corpus paths.
  char dir[] = "/tmp/mz-fuzz-volcano-XXXXXX";
  if (!::mkdtemp(dir)) std::abort();
  filePath = std::string(dir) + "/fuzz.lcn";
  std::atexit(RemoveFile);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> raw(data, data + size);
  const plat::Bank payload(raw);

  customvolcano v(1);
  const bool whole = v.Decode(payload);
  if (whole) Check(v, size);
  customvolcanoheader h;
  const bool header = h.Decode(payload);
  if (whole && !header) __builtin_trap();  // the header is the start of every whole file
  if (header && (h.title.size() > size || h.versionText.size() > size)) __builtin_trap();
  (void)FormatChallengeText(h.challengeWords, h.challengeNumbers);

  plat::Bank scrambled(raw);
  ScrambleBank(scrambled);
  {
    std::ofstream f(filePath, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(scrambled.Data()),
            static_cast<std::streamsize>(scrambled.Size()));
  }
  customvolcano fromFile(1);
  if (fromFile.Load(filePath) != whole) __builtin_trap();
  if (whole) Check(fromFile, size);
  customvolcanoheader fileHeader;
  if (fileHeader.Load(filePath) != header) __builtin_trap();
  return 0;
}
