#include "tools/sim/tally.h"

#include <cstdio>

#include "world/replay_input.h"
#include "world/volcano.h"

namespace {

constexpr int kSoundCaveIn = 20, kSoundBlast = 21, kSoundBigBlast = 34;
constexpr int kCauseLava = 4, kCauseEscaped = 9;

}  // namespace

void RunTally::BeforeTick(const volcano& w) {
  if (!started_) {
    // Items the world starts with (a challenge's four, a hard start item) were not collected.
    for (size_t n = 0; n < owned_.size(); ++n) owned_[n] = w.items[n];
    goalIndex_ = w.goalIndex;
    creatureAtStart_ = w.creatureAlive != 0;
    started_ = true;
  }
  if (w.player->endCause == 0) ++aliveTicks_;
}

void RunTally::AfterTick(const volcano& w, const SoundCountingServices& sounds) {
  if (!atEnd_.empty()) return;
  const player& p = *w.player;
  if (p.actionActive != 0 && p.actionFrame == 9) ++digs_;
  for (size_t n = 0; n < owned_.size(); ++n) {
    if (w.items[n] != 0 && owned_[n] == 0) collected_.push_back(static_cast<int>(n));
    owned_[n] = w.items[n];
  }
  // A goal that times out moves on with the failure banner (or stays, at goals 9 and 19);
  // one that is completed moves on without it.
  if (w.goalIndex > goalIndex_ && w.bannerTimer >= 0) goalsCompleted_ += w.goalIndex - goalIndex_;
  goalIndex_ = w.goalIndex;
  if (p.endCause != 0) atEnd_ = Now(w, sounds);
}

RunTally::Summary RunTally::Result(const volcano& w, const SoundCountingServices& sounds) const {
  return atEnd_.empty() ? Now(w, sounds) : atEnd_;
}

RunTally::Summary RunTally::Now(const volcano& w, const SoundCountingServices& s) const {
  auto n = [](long long v) { return std::to_string(v); };
  long long pickups = 0;
  for (int i = 0; i < 6; ++i) pickups += w.stats[static_cast<size_t>(i)];
  std::string items;
  for (int item : collected_) {
    if (!items.empty()) items += ',';
    items += std::to_string(item);
  }
  const int cause = w.player->endCause;
  return {
      {"digs", n(digs_)},
      {"cave_ins", n(s.sounds[kSoundCaveIn])},
      {"explosions", n(s.sounds[kSoundBlast] + s.sounds[kSoundBigBlast])},
      {"pickups", n(pickups)},
      {"items", n(w.stats[6])},
      {"items_collected", items.empty() ? "-" : items},
      {"bombs", n(w.bombsDropped)},
      {"kills", n(w.killTotal)},
      {"red_kills", n(w.redKills)},
      {"creature_killed", n(creatureAtStart_ && w.creatureAlive == 0 ? 1 : 0)},
      {"ore_crushed", n(w.fallingOreCount)},
      {"max_depth", n(w.maxDepth)},
      {"lava_deaths", n(cause == kCauseLava ? 1 : 0)},
      {"iceruption", n(w.erupting != 0 ? 1 : 0)},
      {"goals", n(goalsCompleted_)},
      {"level", n(w.levelCount)},
      {"escaped", n(cause == kCauseEscaped ? 1 : 0)},
      {"alive_ticks", n(aliveTicks_)},
      {"recorded", n(replayLength)},
  };
}

void PrintSummaryLine(const RunTally::Summary& summary) {
  std::printf("summary");
  for (const auto& [key, value] : summary) std::printf(" %s %s", key.c_str(), value.c_str());
  std::printf("\n");
}
