/*
 * Implements the world's service interface by forwarding each request to the platform's keys,
 * sounds, music, console and the achievement list. A single instance is built on first use and
 * shared by every world. AttachWorldToProgram installs it and copies program options into the
 * world. Long-lived sounds are tracked as integer handles mapped to their playback channels, so
 * the world never holds a channel itself.
 */
#include "screens/game_services.h"

#include <map>

#include "files/achievements.h"
#include "files/replay_files.h"
#include "files/replay_slots.h"
#include "files/settings_file.h"
#include "platform/audio.h"
#include "platform/input.h"
#include "platform/system.h"
#include "world/draw/shell_assets.h"
#include "world/draw/sprites.h"
#include "world/current.h"
#include "world/volcano.h"

namespace {

// The run that just ended, written as the temporary replay of the last run.
void SaveRunReplay(const volcano& w) { SaveReplay(RunRecord(w), kTempReplayPath); }

class Services final : public WorldServices {
 public:
  bool KeyHeld(int vk) override { return plat::KeyIsDown(vk); }
  int KeyPresses(int vk) override { return plat::KeyPressCount(vk); }

  void PlaySound(int effect) override {
    if (effect >= 0 && effect < static_cast<int>(soundEffects.size()) && soundEffects[effect])
      soundEffects[effect]->Play();
  }

  // Returns 0 whenever no sound starts: sound switched off, an entry outside the table, or no
  // channel. Issued handles begin at 1, so callers can treat 0 as "nothing playing".
  int32_t StartKeptSound(int tableEntry) override {
    if (soundEnabled == 0) return 0;
    if (tableEntry < 0 || tableEntry >= static_cast<int>(soundTable.size())) return 0;
    plat::ChannelPtr channel = plat::PlaySoundOn(soundTable[tableEntry]);
    if (!channel) return 0;
    const int32_t handle = nextHandle_++;
    // Keeps issued handles positive, so 0 stays reserved for failure.
    if (nextHandle_ <= 0) nextHandle_ = 1;
    kept_[handle] = channel;
    return handle;
  }
  void PauseKeptSound(int32_t handle) override { plat::PauseChannelPlayback(Kept(handle)); }
  void ResumeKeptSound(int32_t handle) override { plat::ResumeChannelPlayback(Kept(handle)); }
  // The map entry goes after the stop; erasing an unknown handle changes nothing.
  void StopKeptSound(int32_t handle) override {
    plat::StopChannelPlayback(Kept(handle));
    kept_.erase(handle);
  }

  void PlayOutcome(OutcomeMusic m) override {
    switch (m) {
      case OutcomeMusic::Gravestone: PlayMusic(music::gravestoneTrack, 1); break;
      case OutcomeMusic::Certificate: PlayMusic(music::certificateTrack, 1); break;
      case OutcomeMusic::TryAgain: PlayMusic(music::tryagainTrack, 1); break;
      case OutcomeMusic::CertificateMaster: PlayMusic(music::certificatemasterTrack, 1); break;
      case OutcomeMusic::TableSound14: PlayMusic(soundTable[14], 1); break;
      case OutcomeMusic::TableSound15: PlayMusic(soundTable[15], 1); break;
    }
  }

  // Indices outside the achievement range, or without an achievement, are ignored. Both unlock
  // paths receive the world's playback mode, game kind and hard mode.
  void Unlock(const volcano& w, int n, bool hardSet) override {
    if (n < 0 || n >= kAchievementCount || !achievements[n]) return;
    if (hardSet)
      achievements[n]->UnlockHard(w.playbackMode, w.gameKind, w.hardMode);
    else
      achievements[n]->Unlock(w.playbackMode, w.gameKind, w.hardMode);
  }

  void SaveTempReplay(const volcano& w) override { SaveRunReplay(w); }

  void Trace(const char* line) override { plat::WriteConsoleLine(line); }

  void MarkItemFound(int n) override {
    if (n >= 0 && n < kFoundItemFlags) itemsEverFound[static_cast<size_t>(n)] = 1;
  }
  bool ItemEverFound(int n) override {
    return n >= 0 && n < kFoundItemFlags && itemsEverFound[static_cast<size_t>(n)] != 0;
  }
  // Counts only while a celebration is pending: starting from 1, the 99th call reaches 100 and
  // clears it.
  void TickCelebration() override {
    // A celebration still pending after 100 terrain steps lapses.
    if (celebrationPending > 0 && ++celebrationPending >= 100) celebrationPending = 0;
  }

 private:
  plat::ChannelPtr Kept(int32_t handle) {
    auto it = kept_.find(handle);
    return it == kept_.end() ? nullptr : it->second;
  }
  std::map<int32_t, plat::ChannelPtr> kept_;
  int32_t nextHandle_ = 1;
};

}  // namespace

// Built on the first call, so every world shares the same kept-sound handles and handle counter.
WorldServices& GameServices() {
  static Services services;
  return services;
}

void AttachWorldToProgram() {
  // A missing world, or one already attached, is left as is, so the key layout and game kind are
  // copied only on the first attach.
  if (!world || world->services == &GameServices()) return;
  world->services = &GameServices();
  world->keyLayout = keyLayout;
  replacementGameKind = world->gameKind;
}
