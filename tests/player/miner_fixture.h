// A small hand-built world for the miner's tests: solid earth everywhere inside the rock walls,
// with cells opened where a test needs them, and a keyboard and speaker the test controls.
#pragma once
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "platform/random.h"
#include "world/replay_input.h"
#include "world/volcano.h"

namespace minertest {

// Unit draws (two generator updates each) made since the generator was at `before`; -1 when
// the state is not reachable within 1000 draws.
inline int DrawsSince(int32_t before) {
  const int32_t now = plat::RandomState();
  plat::SetRandomState(before);
  int n = -1;
  for (int i = 0; i <= 1000; ++i) {
    if (plat::RandomState() == now) {
      n = i;
      break;
    }
    plat::RandomUnit();
  }
  plat::SetRandomState(now);
  return n;
}

class FakeServices : public WorldServices {
 public:
  std::set<int> held;
  std::map<int, int> presses;
  std::vector<std::pair<char, int>> queries;  // ('h', key) held, ('p', key) press count
  std::vector<int> sounds;
  std::vector<OutcomeMusic> music;
  std::vector<int32_t> paused, resumed;

  bool KeyHeld(int vk) override {
    queries.push_back({'h', vk});
    return held.count(vk) != 0;
  }
  int KeyPresses(int vk) override {
    queries.push_back({'p', vk});
    const int n = presses[vk];
    presses[vk] = 0;
    return n;
  }
  void PlaySound(int effect) override { sounds.push_back(effect); }
  void PlayOutcome(OutcomeMusic m) override { music.push_back(m); }
  void PauseKeptSound(int32_t h) override { paused.push_back(h); }
  void ResumeKeptSound(int32_t h) override { resumed.push_back(h); }
  int Count(int effect) const {
    int n = 0;
    for (int s : sounds) n += s == effect;
    return n;
  }
};

struct Miner {
  std::unique_ptr<volcano> w;
  FakeServices keys;

  explicit Miner(int gameKind = 0, int hardMode = 0, int x = 16, int y = 20) {
    plat::SetRandomSeed(12345);
    w = std::make_unique<volcano>(gameKind, hardMode, -1);
    for (int cy = 0; cy < geo::kCellsY; ++cy) {
      for (int cx = 0; cx < geo::kCellsX; ++cx) {
        dirt& c = w->Cell(cx, cy);
        c = dirt::SolidRock();
        if (cx > 0 && cx < geo::kCellsX - 1) c.rock = 0;
      }
    }
    w->player = std::make_unique<::player>();
    w->seismograph = std::make_unique<::seismograph>();
    w->info = std::make_unique<::info>();
    w->special = std::make_unique<::special>();
    w->strength = 3000;
    w->services = &keys;
    p().cellX = x;
    p().cellY = y;
    Open(x, y);
    replayLength = 0;
    replayCursor = 0;
  }

  player& p() { return *w->player; }
  dirt& Cell(int x, int y) { return w->Cell(x, y); }
  void Open(int x, int y) { w->Cell(x, y).solid = 0; }
  void Rock(int x, int y) { w->Cell(x, y).rock = 1; }
  void Give(int item) { w->items[static_cast<size_t>(item)] = 1; }
  // Opens the column of cells below the miner so that it stands in the air.
  void OpenBelow(int rows) {
    for (int i = 1; i <= rows; ++i) Open(p().cellX, p().cellY + i);
  }
};

}  // namespace minertest
