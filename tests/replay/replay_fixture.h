// Shared fixture of the replay tests: each test runs in a fresh temporary working directory,
// so slot files and "data/" never touch the developer's own.
#pragma once
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "files/replay_files.h"
#include "support/scratch_folder.h"
#include "screens/playback.h"
#include "files/replay_slots.h"
#include "files/scrambler.h"
#include "platform/files.h"
#include "screens/ui_state.h"
#include "world/current.h"
#include "world/replay_input.h"

namespace replaytest {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

inline void Put32(Bytes& b, int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(u >> (8 * i)));
}

inline Bytes Words(std::initializer_list<int32_t> words) {
  Bytes b;
  for (int32_t w : words) Put32(b, w);
  return b;
}

inline Bytes Cat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct HeaderFields {
  int32_t w0 = -1, seed = 77, score = 0, overallClass = 0, g0 = 0, g1 = 0, g2 = 0;
  int32_t gameKind = 0, hard = 0, version = 4, logoFlag = 0, startItem = 0, volcanoId = 0;
};

inline Bytes Header(const HeaderFields& h) {
  return Words({h.w0, h.seed, h.score, h.overallClass, h.g0, h.g1, h.g2, 0, h.gameKind, h.hard,
                h.version, h.logoFlag, h.startItem, h.volcanoId, 0, 0});
}

inline Bytes Pairs(std::initializer_list<std::pair<uint16_t, uint16_t>> pairs) {
  Bytes b;
  for (auto [run, value] : pairs)
    for (uint16_t v : {run, value}) {
      b.push_back(static_cast<uint8_t>(v));
      b.push_back(static_cast<uint8_t>(v >> 8));
    }
  return b;
}

inline void WriteRaw(const std::string& path, const Bytes& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline Bytes ReadRaw(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(f), {});
}

inline void WriteScrambledPayload(const std::string& path, const Bytes& payload) {
  plat::Bank bank(payload);
  ScrambleBank(bank);
  WriteRaw(path, bank.Bytes());
}

// Names of the files in the working directory, sorted.
inline std::vector<std::string> FolderNames() {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(".")) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Embedded replays must outlive every test: registered once from static storage.
inline void RegisterEmbedded(const std::string& name, const Bytes& bytes) {
  static std::deque<Bytes> keep;  // never moves its elements
  keep.push_back(bytes);
  plat::EmbeddedFileRegister(name, keep.back().data(), keep.back().size());
}

class ReplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch_ = std::make_unique<testsupport::ScratchFolder>("mz-replay");
    world.reset();
    replayLength = 0;
    replayCursor = 0;
    gameSeed = 0;
    gameKind = 0;
    hardMode = 0;
    replaySlotCount = 32;
    std::fill(replaySlots.begin(), replaySlots.end(), nullptr);
  }
  void TearDown() override { scratch_.reset(); }

  // Fills the replay buffer with n masks of a fixed pseudo-random sequence of input flags.
  static void FillBuffer(int32_t n, int32_t seed) {
    uint32_t s = 12345;
    for (int32_t i = 0; i < n; ++i) {
      s = s * 1103515245u + 12345u;
      // Long runs, as held keys give.
      replayInput[static_cast<size_t>(i)] = (i / 7 % 3 == 0) ? 0 : static_cast<int32_t>((s >> 16) & 0x3FF);
    }
    replayLength = n;
    gameSeed = seed;
  }

  std::unique_ptr<testsupport::ScratchFolder> scratch_;
};

}  // namespace replaytest
