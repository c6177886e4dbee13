// "masks:FILE": plays the tick masks of a file of "COUNT MASK" lines, then holds no keys
// (`run --masks FILE` is this bot). WriteMaskFile, at the end, writes such files. With a relay
// (FIRST>TICKS>NEXT, tools/sim/bots.cpp) a run can be taken up where a replay's saved masks
// end, or end in scripted moves after a bot's.
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "tools/sim/bots.h"
#include "tools/sim/run.h"

namespace {

class MaskBot : public SimBot {
 public:
  bool Load(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
      std::fprintf(stderr, "magmorra-sim: cannot read mask file '%s'\n", path.c_str());
      return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
      ++number;
      const size_t hash = line.find('#');
      if (hash != std::string::npos) line.resize(hash);
      std::istringstream words(line);
      long long count = 0, mask = 0;
      if (!(words >> count)) continue;  // blank or comment
      std::string rest;
      if (!(words >> mask) || (words >> rest) || count < 0 || count > 1000000000LL || mask < 0 ||
          mask > 0x7FF) {
        std::fprintf(stderr,
                     "magmorra-sim: %s:%d: want 'COUNT MASK' with COUNT 0..1e9 and MASK 0..2047\n",
                     path.c_str(), number);
        return false;
      }
      if (count > 0) spans_.push_back({count, static_cast<uint32_t>(mask)});
    }
    return true;
  }

  // The next tick's keys; nothing once the file is used up.
  uint32_t Keys(const volcano&) override {
    while (index_ < spans_.size() && used_ >= spans_[index_].first) {
      ++index_;
      used_ = 0;
    }
    if (index_ >= spans_.size()) return 0;
    ++used_;
    return spans_[index_].second;
  }

 private:
  std::vector<std::pair<long long, uint32_t>> spans_;
  size_t index_ = 0;
  long long used_ = 0;
};

SimBotRegistrar masksBot("masks", "the tick masks of a file of COUNT MASK lines (masks:FILE)",
                         [](const std::string& path, uint32_t) -> std::unique_ptr<SimBot> {
                           auto bot = std::make_unique<MaskBot>();
                           if (!bot->Load(path)) return nullptr;
                           return bot;
                         });

}  // namespace

bool WriteMaskFile(const std::string& path, const int32_t* masks, long long count) {
  std::string text;
  for (long long i = 0, j = 0; i < count; i = j) {
    while (j < count && masks[j] == masks[i]) ++j;
    text += std::to_string(j - i) + " " + std::to_string(masks[i]) + "\n";
  }
  if (!plat::WriteFileAtomically(path, std::vector<uint8_t>(text.begin(), text.end()))) {
    std::fprintf(stderr, "magmorra-sim: cannot write mask file '%s'\n", path.c_str());
    return false;
  }
  return true;
}
