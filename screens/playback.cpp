#include "screens/playback.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "files/custom_game.h"
#include "files/custom_volcano.h"
#include "files/replay_files.h"
#include "platform/random.h"
#include "screens/ui_state.h"
#include "world/current.h"
#include "world/volcano.h"

namespace {

// Commits a whole, valid replay to the game and builds its playback world.
void StartPlayback(const PlayableReplay& r, int flag) {
  const ReplayData& d = r.data;
  replayLength = d.length;
  gameSeed = d.seed;
  std::copy(d.masks.begin(), d.masks.end(), replayInput.begin());
  // A replay without ticks still plays entry 0 each tick: make it no input rather than
  // whatever the previous run left there.
  if (d.length == 0) replayInput[0] = 0;
  gameKind = d.gameKind;
  hardMode = d.hard;
  // A header's start item becomes the menus' choice too (the hard-mode offer shows it); a
  // short plain replay has none, so the menu's choice stands.
  if (d.hasHeader) chosenStartItem = d.header.startItem;
  plat::SetRandomSeed(gameSeed);
  replayCursor = 0;
  if (flag == 0) RefreshReplaySlots(0);
  auto w = std::make_unique<volcano>(d.gameKind, d.hard, chosenStartItem);
  if (r.volcano) {
    customVolcano = r.volcano;
    BuildCustomWorld(*w, *r.volcano);
  } else {
    w->Generate();
  }
  w->SetPlaybackMode(flag);
  world = std::move(w);
}

}  // namespace

int PlayReplay(const std::string& path, int flag) {
  const std::optional<PlayableReplay> r = ReadPlayableReplay(path);
  if (!r) return 0;
  StartPlayback(*r, flag);
  return 1;
}

int LoadReplay(const std::string& path, int flag) { return PlayReplay(path, flag); }

void KeepLastReplay(int32_t n) {
  if (n < 0 || n >= kReplaySlotTableSize) return;
  CopyTempReplayToSlot(n);
  LoadReplay(kTitleReplayPath, 0);
}

void SaveLastReplayToSlot(int32_t n) { KeepLastReplay(n); }
