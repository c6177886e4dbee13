// The miner. Movement, control, shake and the end animations come with the game tick;
// this holds the miner's state and its creation.
#pragma once
#include <cstdint>

struct player {
  int32_t cellX = 16, cellY = 4;
  int32_t subX = 0, subY = 0;
  int32_t speedX = 0, speedY = 0;
  int32_t airborne = 0;
  int32_t jumpCooldown = 0;
  int32_t downHeld = 0;
  int32_t jetpackThrust = 0;
  int32_t idleCountdown = 30;
  int32_t idlePose = 0;
  int32_t heatLevel = 0;
  int32_t jetpackFrame = 0;
  int32_t walkFrame = 0;
  int32_t actionActive = 0, actionFrame = 0, digRequest = 0, digTargetX = 0, digTargetY = 0;
  int32_t bursterActive = 0, bursterFrame = 0;
  int32_t pickupShowing = 0;
  int32_t pickupItem = 0;
  int32_t pickupTimer = 0;
  int32_t endCause = 0;
  int32_t endAnimTicks = 0;
  int32_t ticksSinceEnd = 0;
  int32_t shakeOffsetX = 0, shakeOffsetY = 0;
  int32_t shakeAmplitude = 0;
  int32_t shakeHold = 0;
  int32_t reviveTimer = 0;
  int32_t inWater = 0, inGas = 0;
  int32_t air = 500, airMax = 500;
  int32_t swimFrame = 0;
  int32_t escapeOutcome = 0;
  int32_t facing = 0;  // 1 facing left
  int32_t sprite = 0;  // -1 none

  // A new miner at the start cell; draws its idle pose (one RandomInt).
  player();
};
