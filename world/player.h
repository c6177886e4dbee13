// The miner: position, speeds, animation, the dig action, the rock burster, the pickup
// display, air, the screen shake the camera follows, and the end of the run.
#pragma once
#include <cstdint>

class volcano;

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

  // Left and top edges of the view in world pixels, shake included.
  int CameraX() const;
  int CameraY() const;
  // Starts or strengthens a shake of size s; a stronger shake already running is kept.
  int Shake(int s);
  // One step of the shake: two RandomReal draws every second call, whatever the amplitude.
  int UpdateShake();
  // Movement and animation of a free miner. The world supplies sounds and nothing else.
  int Update(volcano& w);
  // One step of the burster animation: 1 on the firing frame, 2 on the repeat frame, else 0.
  int UpdateBurster(volcano& w);
  int StartAction(int x, int y);
  // One step of a dig action: 12 ticks, the hit is requested on the 9th.
  int UpdateAction();
  // Breath warning and the pickup display (the terrain step, while alive).
  int UpdateOverlay(volcano& w);
  // One step of the end animation (the terrain step, every tick after the end).
  int UpdateDeath(volcano& w);
};
