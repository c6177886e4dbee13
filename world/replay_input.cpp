/*
 * Storage for the shared replay buffer and its length, cursor and seed, all zero at start.
 */
#include "world/replay_input.h"

std::array<int32_t, kReplayCapacity> replayInput{};
int32_t replayLength = 0;
int32_t replayCursor = 0;
int32_t gameSeed = 0;
