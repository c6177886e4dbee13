// What a run did, tallied tick by tick: the one "summary" line of run, verify and replay
// --summary, so a recorded run and its replay file are described the same way.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "world/services.h"

class volcano;

// Services that count the sounds a world plays and do nothing else.
class SoundCountingServices : public WorldServices {
 public:
  std::array<long long, 256> sounds{};
  void PlaySound(int effect) override {
    if (effect >= 0 && effect < static_cast<int>(sounds.size())) ++sounds[static_cast<size_t>(effect)];
  }
};

// The tally stops on the tick the run ends, so a live run that goes on ticking behind the
// end panel and a replay that stops there are summed up alike.
class RunTally {
 public:
  using Summary = std::vector<std::pair<std::string, std::string>>;  // "key value", in order

  // Around every tick of the run; `sounds` are those the run's services count.
  void BeforeTick(const volcano& w);
  void AfterTick(const volcano& w, const SoundCountingServices& sounds);

  long long AliveTicks() const { return aliveTicks_; }
  // At the end of the run, or now when it goes on.
  Summary Result(const volcano& w, const SoundCountingServices& sounds) const;

 private:
  Summary Now(const volcano& w, const SoundCountingServices& sounds) const;

  Summary atEnd_;
  long long aliveTicks_ = 0;
  long long digs_ = 0;
  long long goalsCompleted_ = 0;
  std::vector<int> collected_;  // item numbers in the order they came
  std::array<uint8_t, 32> owned_{};
  int32_t goalIndex_ = 0;
  bool creatureAtStart_ = false;  // the band-3 cave's creature (normal and hard worlds)
  bool started_ = false;
};

void PrintSummaryLine(const RunTally::Summary& summary);
