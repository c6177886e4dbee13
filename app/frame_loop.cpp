/*
 * Runs one displayed frame in a fixed order: the mouse sample, the playback keys, an achievement
 * reveal, the music choice and the world's tick slots. After those come the return to the title
 * replay, one screen and popup update per tick slot, and the present. The global tickSchedule ties
 * these steps together: ApplyPlaybackKeys sets its period, RunTickSlots advances it, and its
 * catch-up count sets how many screen updates follow. The world, the page state and the current
 * music are globals that the steps read and change in that order.
 */
#include "app/frame_rules.h"
#include "app/music_rules.h"
#include "app/program.h"
#include "files/achievements.h"
#include "files/custom_game.h"
#include "files/replay_files.h"
#include "files/settings_file.h"
#include "platform/audio.h"
#include "platform/gfx.h"
#include "platform/input.h"
#include "platform/system.h"
#include "screens/game_services.h"
#include "screens/loading.h"
#include "screens/playback.h"
#include "screens/ui_state.h"
#include "world/current.h"
#include "world/draw/shell_assets.h"
#include "world/draw/sprites.h"
#include "world/draw/world_draw.h"
#include "world/replay_input.h"
#include "world/tick.h"

// Start-up sets its first due time and every frame pass advances it.
TickSchedule tickSchedule;

namespace {

constexpr const char* kTitleReplay = "incbin::REPLMAIN.dat";

plat::SoundPtr TrackSound(Track t) {
  using namespace music;
  switch (t) {
    case Track::MinerDetails: return minerdetailsTrack;
    case Track::StarkMountain: return starkmountainTrack;
    case Track::Dreaming: return dreamingTrack;
    case Track::MagicWave: return magicwaveTrack;
    case Track::SwingAroundOil: return swingaroundoilTrack;
    case Track::MagmaSwing: return magmaswingTrack;
    case Track::MagmaSwing2: return magmaswing2Track;
    case Track::TimeLeft: return timeleftTrack;
    case Track::RemixLoop: return remixloopTrack;
    case Track::None: break;
  }
  return nullptr;
}

// Maps the playing sound back to its Track by comparing it with each track's sound; any other
// sound, or none, gives Track::None.
Track CurrentTrack() {
  if (!currentMusic) return Track::None;
  for (Track t : {Track::MinerDetails, Track::StarkMountain, Track::Dreaming, Track::MagicWave,
                  Track::SwingAroundOil, Track::MagmaSwing, Track::MagmaSwing2, Track::TimeLeft,
                  Track::RemixLoop})
    if (TrackSound(t) == currentMusic) return t;
  return Track::None;
}

PlaybackKeys HeldPlaybackKeys() {
  return {plat::KeyIsDown(plat::vk::Enter), plat::KeyIsDown(plat::vk::Backspace),
          plat::KeyIsDown(plat::vk::Digit0)};
}

void RevealTreasureAchievement() {
  achievement& found = *achievements[86];
  achievement& hiddenOne = *achievements[89];
  // Runs every frame but acts once: clearing the hidden flag makes this test false from then on.
  if (found.unlocked != 0 && hiddenOne.hidden != 0) {
    hiddenOne.hidden = 0;
    hiddenOne.secretDescription = 0;
    hiddenOne.Decode(0);
  }
}

void ChooseMusic(volcano& w) {
  const player& p = *w.player;
  if (!MusicAllowed(w.timeStopped, popupTimer, p.endCause, w.frozenSecret)) {
    plat::PauseChannelPlayback(musicChannel);
    return;
  }
  if (musicChannel) plat::ResumeChannelPlayback(musicChannel);
  // Mode-1 playback always plays the miner-details track and restarts it at once if another one
  // was playing.
  if (w.playbackMode == 1) {
    if (currentMusic != music::minerdetailsTrack) PlayMusic(music::minerdetailsTrack, 1);
    if (!currentMusic) currentMusic = music::minerdetailsTrack;
    PlayMusic(currentMusic, 0);
    return;
  }
  if (p.endCause != 0) return;  // the end-of-run music belongs to the miner's end animation
  if (w.gameKind == 2) {
    UpdateCustomMusic(w);
  } else {
    MusicSituation s;
    s.gameKind = w.gameKind;
    s.hardMode = w.hardMode;
    s.erupting = w.erupting;
    s.frozenSecret = w.frozenSecret;
    s.countdownActive = w.countdownActive;
    s.depth = p.cellY;
    s.creatureCaveSeen = w.Cell(w.creatureCaveX, w.creatureCaveY).seen != 0;
    s.current = CurrentTrack();
    const MusicChoice choice = ChooseGameMusic(s);
    // A choice of None, or of the track already playing, leaves the music untouched.
    if (choice.track != Track::None && choice.track != s.current)
      PlayMusic(TrackSound(choice.track), choice.switchNow ? 1 : 0);
  }
  // Falls back to Stark Mountain when no track has been chosen yet, then keeps the current one
  // going.
  if (!currentMusic) currentMusic = music::starkmountainTrack;
  PlayMusic(currentMusic, 0);
}

bool PageHoldsWorld(const volcano& w) {
  return (uiState == page::BeforeGame && uiSlide == 0) || uiState == page::Pause ||
         (uiState == page::Achievements && w.playbackMode != 1);
}

// The first slot ticks and draws and catch-up slots only tick, so the world is drawn once per
// frame however many ticks ran.
void RunTicks() {
  volcano& w = *world;
  const bool runs = !PageHoldsWorld(w);
  RunTickSlots(
      tickSchedule, runs,
      [] {
        TickWorld(*world);
        TickTerrain(*world);
        DrawWorld(*world);
      },
      [] {
        TickWorld(*world);
        TickTerrain(*world);
      });
  if (!runs) return;
  // The Esc count is queried in every frame the world runs, so presses never pile up.
  if (plat::KeyPressCount(plat::vk::Escape) > 0 && world->player->endCause == 0 &&
      world->playbackMode != 1) {
    // Captures the current picture into screenCapture before the pause page takes over.
    plat::GrabImageFrame(screenCapture, 0, 0, 0);
    uiState = page::Pause;
    uiSlide = 640;
  }
}

}  // namespace

void RunFramePass() {
  SampleMouse();
  AttachWorldToProgram();
  if (world) {
    ApplyPlaybackKeys(*world, tickSchedule, HeldPlaybackKeys());
    RevealTreasureAchievement();
    ChooseMusic(*world);
    RunTicks();
    if (world->playbackMode == 1) {
      // A mode-1 run that ends reloads the title replay, so it loops.
      if (world->player->endCause != 0) LoadReplay(kTitleReplay, 0);
      if (hardModeUnlocked == 0 && achievements[8]->unlocked != 0) hardModeUnlocked = 1;
    }
    // Sixty-one or more ticks after the end, a click leaves the finished run, and the title replay
    // is loaded behind whichever page opens.
    if (world->player->ticksSinceEnd > 60 && mouseClicked == 1) {
      uiState = SavingAllowed(*world) ? page::SaveReplay : page::Title;
      uiNextState = 0;
      uiSlide = 640;
      LoadReplay(kTitleReplay, 0);
    }
  }
  // Attached again because the code above can load a new replay in this same frame.
  AttachWorldToProgram();
  if (celebrationPending > 0) PlayCelebration();
  // Runs once per tick slot: with 2 catch-up steps it runs 3 times, the first with 0 and the
  // others with 1.
  for (int i = 0; i <= tickSchedule.catchUpSteps; ++i) {
    UpdateScreens(i > 0 ? 1 : 0);
    const int running = world && world->player->endCause == 0 ? 1 : 0;
    achievement::UpdatePopup(running);
  }
  plat::PresentFrame(-1);
  plat::DelayMillis(1);
}
