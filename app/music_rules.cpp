/*
 * Pure rules from a snapshot of the game to a track choice. An eruption comes first, then a freeze
 * or countdown, then challenge mode, and only after them does depth pick the track, with separate
 * bands for hard and normal runs.
 */
#include "app/music_rules.h"

namespace {

MusicChoice Now(Track t) { return {t, true}; }
MusicChoice WhenIdle(Track t) { return {t, false}; }
constexpr MusicChoice kNoChange{};

// Bands between the named ones change nothing, so a track chosen above or below keeps
// playing there: that hysteresis stops the music flapping at a band's edge.
MusicChoice HardModeMusic(const MusicSituation& s) {
  const int d = s.depth;
  if (d > 119) return WhenIdle(Track::MagmaSwing2);
  if (d >= 96)
    return s.current == Track::SwingAroundOil ? Now(Track::MagmaSwing) : WhenIdle(Track::MagmaSwing);
  if (d >= 89) return kNoChange;
  if (d >= 72) return Now(Track::SwingAroundOil);
  if (d >= 60) return kNoChange;
  return Now(Track::StarkMountain);
}

MusicChoice NormalModeMusic(const MusicSituation& s) {
  const int d = s.depth;
  if (d > 544) return kNoChange;
  if (d >= 289) return Now(Track::Dreaming);
  if (d >= 256) return kNoChange;
  if (d >= 97) return Now(s.creatureCaveSeen ? Track::MagmaSwing : Track::StarkMountain);
  if (d >= 90) return kNoChange;
  return Now(Track::StarkMountain);
}

}  // namespace

MusicChoice ChooseGameMusic(const MusicSituation& s) {
  if (s.erupting != 0) return Now(Track::MagicWave);
  if (s.frozenSecret != 0 || s.countdownActive != 0) return Now(Track::TimeLeft);
  if (s.gameKind == 1) return Now(Track::RemixLoop);
  if (s.hardMode != 0) return HardModeMusic(s);
  return NormalModeMusic(s);
}

bool MusicAllowed(int timeStopped, int popupTimer, int endCause, int frozenSecret) {
  // Example: popupTimer 150 with no time stop pauses the music while the run goes on but not once
  // it has ended; a frozen secret allows music regardless.
  return (timeStopped == 0 && (popupTimer < 100 || popupTimer >= 190 || endCause != 0)) ||
         frozenSecret != 0;
}
