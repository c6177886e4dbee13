// libFuzzer target: any byte string as a replay file of every layout, in memory and through
// the file readers. A scrambled file is given a matching checksum first, since a mismatch
// ends the program by design.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "files/replay_files.h"
#include "files/scrambler.h"

namespace {

void Check(const std::optional<ReplayData>& d) {
  if (!d) return;
  if (d->length < 0 || d->length > kReplayCapacity ||
      d->masks.size() != static_cast<size_t>(d->length) || d->gameKind < 0 || d->gameKind > 2 ||
      (d->hard != 0 && d->hard != 1))
    __builtin_trap();
  if (d->hasHeader &&
      (d->header.startItem < kLowestStartItem || d->header.startItem > kHighestStartItem))
    __builtin_trap();
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::string scrambledPath, plainPath;

void RemoveFiles() {
  std::remove(scrambledPath.c_str());
  std::remove(plainPath.c_str());
  ::rmdir(scrambledPath.substr(0, scrambledPath.rfind('/')).c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The readers' trace lines would drown the fuzzer's own output. The files go to a private
  // folder by absolute path: the working directory stays, for relative corpus paths.
  if (!std::freopen("/dev/null", "w", stdout)) std::abort();
  char dir[] = "/tmp/mz-fuzz-replay-XXXXXX";
  if (!::mkdtemp(dir)) std::abort();
  scrambledPath = std::string(dir) + "/fuzz.kvx";
  plainPath = std::string(dir) + "/fuzz.rep";
  std::atexit(RemoveFiles);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (static_cast<int64_t>(size) > kMaxReplayFileBytes) return 0;
  const std::vector<uint8_t> raw(data, data + size);
  const plat::Bank bytes(raw);

  Check(DecodeReplayPayload(bytes));
  Check(DecodePlainReplay(bytes, static_cast<int64_t>(size), false));
  Check(DecodePlainReplay(bytes, -1, true));  // as an embedded file: no size check

  plat::Bank descrambled(raw);
  if (TryDescrambleBank(descrambled)) Check(DecodeReplayPayload(descrambled));

  plat::Bank scrambled(raw);
  ScrambleBank(scrambled);
  if (static_cast<int64_t>(scrambled.Size()) <= kMaxReplayFileBytes) {
    WriteFile(scrambledPath, scrambled.Bytes());
    Check(ReadReplayFile(scrambledPath));
  }
  WriteFile(plainPath, raw);
  Check(ReadReplayFile(plainPath));
  return 0;
}
