// Small hand-built worlds and recording services for the terrain, object and item tests.
#pragma once
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/random.h"
#include "world/services.h"
#include "world/volcano.h"

namespace simtest {

struct Recorder : WorldServices {
  std::vector<int> sounds;
  std::vector<std::pair<int, bool>> unlocks;  // (number, hard set)
  std::vector<int32_t> tempReplayScores;     // the world's score at each temporary replay
  std::vector<std::string> traces;
  std::set<int> found;
  std::vector<int32_t> stopped;
  int celebrationTicks = 0;
  int32_t nextHandle = 1;

  void PlaySound(int effect) override { sounds.push_back(effect); }
  int32_t StartKeptSound(int) override { return nextHandle++; }
  void StopKeptSound(int32_t handle) override { stopped.push_back(handle); }
  void Unlock(const volcano&, int n, bool hard) override { unlocks.emplace_back(n, hard); }
  void SaveTempReplay(const volcano& w) override { tempReplayScores.push_back(w.score); }
  void Trace(const char* line) override { traces.emplace_back(line); }
  void MarkItemFound(int n) override { found.insert(n); }
  bool ItemEverFound(int n) override { return found.count(n) != 0; }
  void TickCelebration() override { ++celebrationTicks; }

  int Count(int n, bool hard = false) const {
    int k = 0;
    for (auto [m, h] : unlocks) k += m == n && h == hard;
    return k;
  }
  int SoundCount(int n) const {
    int k = 0;
    for (int s : sounds) k += s == n;
    return k;
  }
};

// A world of plain solid earth (no rock, no items) with the miner at (px, py) in an open
// cell; nothing is generated.
struct World {
  Recorder services;
  std::unique_ptr<volcano> w;

  explicit World(int px = 16, int py = 40, int hard = 0, int kind = 0, int startItem = -1) {
    plat::SetRandomSeed(99);
    w = std::make_unique<volcano>(kind, hard, startItem);
    w->chosenStartItem = startItem;
    w->cells.Fill(dirt{});
    w->player = std::make_unique<player>();
    w->player->cellX = px;
    w->player->cellY = py;
    w->Cell(px, py).solid = 0;
    w->services = &services;
  }
  volcano& operator*() { return *w; }
  volcano* operator->() { return w.get(); }

  void Open(int x, int y0, int y1) {
    for (int y = y0; y <= y1; ++y) w->Cell(x, y).MakeEmpty();
  }
  int Count(int kind) const {
    int n = 0;
    for (int s = 0; s < geo::kObjectSlots; ++s)
      if (const obj* o = w->Object(s); o && o->kind == kind) ++n;
    return n;
  }
};

}  // namespace simtest
