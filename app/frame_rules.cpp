/*
 * Applies the replay speed keys to the tick schedule and decides whether a finished run may be
 * saved.
 */
#include "app/frame_rules.h"

#include "world/items.h"
#include "world/replay_input.h"
#include "world/volcano.h"

void ApplyPlaybackKeys(volcano& w, TickSchedule& schedule, const PlaybackKeys& keys) {
  // Reset every frame, so a speed-up lasts only while its key is held.
  schedule.tickPeriod = kNormalTickPeriod;
  if (w.playbackMode != 2) return;
  if (keys.enter)
    schedule.tickPeriod = 1.0;
  else if (keys.backspace)
    schedule.tickPeriod = 0.0;
  if (keys.zero) {
    replayLength = replayCursor;
    w.playbackMode = 0;
  }
}

bool SavingAllowed(const volcano& w) {
  return w.playbackMode == 0 && (!HasItem(w, item::kSacredIcon) || w.recordRun != 0) &&
         w.player->endCause != endcause::kAbandoned;
}
