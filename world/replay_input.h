// The replay input buffer: one tick input mask per recorded tick. Live runs append to it,
// playbacks read from it, replay files store and load it. One buffer serves every run.
#pragma once
#include <array>
#include <cstdint>

constexpr int32_t kReplayCapacity = 262144;
// Recording stops one short of the buffer's size.
constexpr int32_t kReplayRecordLimit = kReplayCapacity - 1;

extern std::array<int32_t, kReplayCapacity> replayInput;
extern int32_t replayLength;  // ticks recorded (live) or available for playback
extern int32_t replayCursor;  // the next mask to play back
extern int32_t gameSeed;      // the run's random seed, stored in its replay
