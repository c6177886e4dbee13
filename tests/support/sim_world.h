// Small hand-built worlds for the simulation tests: a volcano with a miner and nothing
// generated, so each test lays out exactly the ground it needs, and services that record
// everything the world asks of the program around it.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/random.h"
#include "tests/world/world_helpers.h"
#include "world/services.h"
#include "world/volcano.h"

namespace simworld {

// Records every request. The keyboard answers from `held` and `presses`, which a test sets.
struct RecordingServices : WorldServices {
  std::set<int> held;
  std::map<int, int> presses;                 // presses waiting per key, taken by the next query
  std::vector<std::pair<char, int>> queries;  // ('h', key) held, ('p', key) press count
  std::vector<int> sounds;
  std::vector<OutcomeMusic> music;
  // 0 gives kept sounds no handle, as with no services at all; otherwise the next handle.
  int32_t nextHandle = 0;
  std::vector<int32_t> paused, resumed, stopped;
  std::vector<std::pair<int, bool>> unlocks;  // (number, hard set)
  std::vector<int32_t> tempReplayScores;     // the world's score at each temporary replay
  std::vector<std::string> traces;
  std::set<int> found;
  int celebrationTicks = 0;

  bool KeyHeld(int vk) override {
    queries.emplace_back('h', vk);
    return held.count(vk) != 0;
  }
  int KeyPresses(int vk) override {
    queries.emplace_back('p', vk);
    const int n = presses[vk];
    presses[vk] = 0;
    return n;
  }
  void PlaySound(int effect) override { sounds.push_back(effect); }
  int32_t StartKeptSound(int) override { return nextHandle == 0 ? 0 : nextHandle++; }
  void PauseKeptSound(int32_t handle) override { paused.push_back(handle); }
  void ResumeKeptSound(int32_t handle) override { resumed.push_back(handle); }
  void StopKeptSound(int32_t handle) override { stopped.push_back(handle); }
  void PlayOutcome(OutcomeMusic m) override { music.push_back(m); }
  void Unlock(const volcano&, int n, bool hardSet) override { unlocks.emplace_back(n, hardSet); }
  void SaveTempReplay(const volcano& w) override { tempReplayScores.push_back(w.score); }
  void Trace(const char* line) override { traces.emplace_back(line); }
  void MarkItemFound(int n) override { found.insert(n); }
  bool ItemEverFound(int n) override { return found.count(n) != 0; }
  void TickCelebration() override { ++celebrationTicks; }

  int SoundCount(int effect) const {
    int k = 0;
    for (int s : sounds) k += s == effect;
    return k;
  }
  int UnlockCount(int n, bool hardSet = false) const {
    int k = 0;
    for (auto [m, h] : unlocks) k += m == n && h == hardSet;
    return k;
  }
  bool Unlocked(int n, bool hardSet) const { return UnlockCount(n, hardSet) != 0; }
};

// Unit draws (two generator updates each) made since the generator was at `before`; -1 when
// that state does not lead to the present one.
inline int DrawsSince(int32_t before) {
  return worldtest::UnitDrawsBetween(before, plat::RandomState());
}

// A volcano with a miner and recording services, built from `seed`. Its cells stay as a new
// volcano reads (solid rock) until the test lays its ground; the miner is placed, not dug in.
struct SimWorld {
  RecordingServices services;
  std::unique_ptr<volcano> w;

  SimWorld(int32_t seed, int gameKind, int hardMode, int startItem = -1) {
    plat::SetRandomSeed(seed);
    w = std::make_unique<volcano>(gameKind, hardMode, startItem);
    w->services = &services;
    w->player = std::make_unique<player>();
  }
  // A moved world keeps asking its own (moved) services.
  SimWorld(SimWorld&& o) noexcept : services(std::move(o.services)), w(std::move(o.w)) {
    if (w) w->services = &services;
  }
  SimWorld& operator=(SimWorld&&) = delete;

  volcano& operator*() { return *w; }
  volcano* operator->() { return w.get(); }
  player& p() { return *w->player; }
  dirt& Cell(int x, int y) { return w->Cell(x, y); }

  void PlaceMiner(int x, int y) {
    p().cellX = x;
    p().cellY = y;
  }

  // Every cell plain solid earth: no rock, no items.
  void AllGround() { w->cells.Fill(dirt{}); }
  // Cells [x0, x1] x [y0, y1] become plain open ground, or plain solid earth.
  void Open(int x0, int y0, int x1, int y1) { Lay(x0, y0, x1, y1, 0); }
  void Ground(int x0, int y0, int x1, int y1) { Lay(x0, y0, x1, y1, 1); }
  void Open(int x, int y) { Open(x, y, x, y); }
  void OpenColumn(int x, int y0, int y1) { Open(x, y0, x, y1); }

  int Spawn(int x, int y, int kind) { return w->SpawnObject(x, y, kind, 0); }
  int Count(int kind) const { return worldtest::CountObjects(*w, kind); }

 private:
  void Lay(int x0, int y0, int x1, int y1, uint8_t solid) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        dirt& c = w->Cell(x, y);
        c = dirt{};
        c.solid = solid;
      }
  }
};

}  // namespace simworld
