/*
 * Runs the miner's animation and motion each tick: the camera with its shake, the idle, walking,
 * falling and swimming movement, and the timed sequences of the burster, the dig action, the
 * pickup overlay and the end of the game. Each sequence method calls UpdateShake first, so the
 * shake advances once in whichever of them runs. Movement uses the same cell plus sub-position
 * scheme as the objects: 320 per cell, carried once past ±160. The random draws in UpdateShake and
 * in choosing the idle pose belong to each tick's sequence of draws.
 */
#include "world/player.h"

#include "platform/random.h"
#include "world/tables.h"
#include "world/volcano.h"

namespace {

int Sign(int v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// Idle animation: sprite by pose (rows) and min(idleCountdown / 5, 5) (columns).
constexpr int kIdleSprites[5][6] = {
    {0, 10, 9, 8, 7, 0},      {19, 18, 17, 16, 15, 0}, {27, 26, 25, 24, 23, 0},
    {21, 20, 22, 21, 20, 0},  {81, 80, 79, 78, 77, 0},
};

// The float constant the crushed miner's wobble compares with, widened.
constexpr long double kWobbleChance = static_cast<long double>(0.2f);

void Sound(volcano& w, int n) { w.services->PlaySound(n); }

}  // namespace

player::player() : idlePose(plat::RandomInt(0, 2)) {}

int player::CameraX() const {
  // Cells are 32 pixels, and subX is in tenths. Example: cellX 20 and subX 0 give 640 - 320 + 16 =
  // 336, which lies inside the 16..368 clamp. Vertically the camera is clamped only below, at 16.
  int x = cellX * 32 - 320 + subX / 10 + 16;
  if (x < 16) x = 16;
  if (x > 368) x = 368;
  return x + shakeOffsetX;
}

int player::CameraY() const {
  int y = cellY * 32 - 240 + subY / 10;
  if (y < 16) y = 16;
  return y + shakeOffsetY;
}

int player::Shake(int s) {
  // A request no stronger than the current shake is ignored. Otherwise the amplitude becomes 2s
  // and keeps its sign. Example: amplitude -3 with s 4 gives -8.
  if (geo::Abs(shakeAmplitude) > s) return 0;
  shakeAmplitude = shakeAmplitude == 0 ? 2 * s : 2 * s * Sign(shakeAmplitude);
  return 0;
}

int player::UpdateShake() {
  if (shakeHold > 0) {
    shakeHold -= 1;
    return 0;
  }
  // Both draws happen with amplitude 0 too: they are part of every tick's sequence.
  shakeOffsetX = static_cast<int32_t>(plat::RandomReal(shakeAmplitude, 0) / 2);
  shakeOffsetY = static_cast<int32_t>(plat::RandomReal(shakeAmplitude, 0) / 4);
  shakeHold = 1;
  // The amplitude flips sign and shrinks by one on each applied tick: 8, -7, 6, and so on down to
  // 0. shakeHold makes the offsets change only every other tick.
  if (shakeAmplitude != 0) shakeAmplitude = -(shakeAmplitude - Sign(shakeAmplitude));
  return 0;
}

int player::Update(volcano& w) {
  UpdateShake();
  // While standing, the countdown runs down. Below 1, a new pose starts: pose 4 for 25 ticks at
  // heat level 2, otherwise 500 ticks of pose 3 at level 1 or a random pose.
  if (speedX == 0 && speedY == 0 && airborne == 0) {
    walkFrame = 0;
    if (idleCountdown < 1) {
      if (heatLevel == 2) {
        idleCountdown = 25;
        idlePose = 4;
      } else {
        idleCountdown = 500;
        idlePose = heatLevel == 1 ? 3 : plat::RandomInt(0, 2);
      }
    } else {
      idleCountdown -= 1;
    }
    const int pose = idlePose >= 0 && idlePose < 5 ? idlePose : 0;
    // Example: countdown 12 gives column 2. Any countdown of 25 or more gives column 5, which is
    // sprite 0 in every row.
    const int column = idleCountdown / 5 < 5 ? (idleCountdown < 0 ? 0 : idleCountdown / 5) : 5;
    sprite = kIdleSprites[pose][column];
    return 0;
  }

  // Moving restarts the countdown short, at 30 ticks or 25 when hot, so the idle animation plays
  // soon after the miner stops.
  if (heatLevel == 2) {
    idleCountdown = 25;
    idlePose = 4;
  } else {
    idleCountdown = 30;
    idlePose = heatLevel == 1 ? 3 : plat::RandomInt(0, 2);
  }
  subX += speedX;
  // Friction of two per tick, going from ±1 straight to 0. Example: 5, 3, 1, 0.
  if (speedX > 0) speedX = speedX == 1 ? 0 : speedX - 2;
  else if (speedX < 0) speedX = speedX == -1 ? 0 : speedX + 2;
  if (speedX > 0) facing = 0;
  if (speedX < 0) facing = 1;
  if (subX > 160) {
    subX -= 320;
    cellX += 1;
  } else if (subX < -160) {
    subX += 320;
    cellX -= 1;
  }

  if (airborne == 0) {
    // The walk cycle is 24 ticks, with footsteps on frames 4 and 12 and sprites 106 to 113.
    walkFrame = (walkFrame + 1) % 24;
    if (walkFrame == 4 || walkFrame == 12) Sound(w, 1);
    sprite = walkFrame / 3 + 106;
    return 0;
  }
  if (inWater == 0) {
    // Gravity adds one per tick, capped at 40. The sprite shows rising, level or falling by speed
    // band.
    if (speedY < 40) speedY += 1;
    swimFrame = 0;
    if (jetpackThrust == 0) {
      sprite = speedY > 10 ? 42 : (speedY > -10 ? 41 : 40);
    } else {
      if (jetpackFrame == 0) Sound(w, 24);
      jetpackFrame = (jetpackFrame + 1) % 30;
      sprite = jetpackFrame / 6 + 944;
    }
  } else {
    // In water, the vertical speed decays by one toward zero.
    speedY -= Sign(speedY);
    swimFrame = (swimFrame + 1) % 60;
    sprite = swimFrame / 12 + 31;
  }
  subY += speedY;
  if (subY > 160) {
    subY -= 320;
    cellY += 1;
  } else if (subY < -160) {
    subY += 320;
    cellY -= 1;
  }
  return 0;
}

int player::UpdateBurster(volcano& w) {
  UpdateShake();
  bursterFrame += 1;
  // Returns 1 on frame 17 and 2 on frame 33, otherwise 0. The burster ends on frame 39.
  sprite = bursterFrame < 20 ? bursterFrame / 5 + 90 : (bursterFrame <= 33 ? 94 : 95);
  if (bursterFrame == 16) Sound(w, 28);
  if (bursterFrame == 17) return 1;
  if (bursterFrame == 33) return 2;
  if (bursterFrame == 39) bursterActive = 0;
  return 0;
}

int player::StartAction(int x, int y) {
  actionActive = 1;
  actionFrame = 0;
  digRequest = 0;
  digTargetX = x;
  digTargetY = y;
  return 0;
}

int player::UpdateAction() {
  UpdateShake();
  sprite = actionFrame / 4 + 46 + (airborne != 0 ? 8 : 0);
  actionFrame += 1;
  // digRequest is 1 on only the one tick when actionFrame becomes 9. The action ends after 12
  // ticks.
  digRequest = actionFrame == 9 ? 1 : 0;
  if (actionFrame >= 12) actionActive = 0;
  return 0;
}

int player::UpdateOverlay(volcano& w) {
  // Low-air blink: below 251 air in water or gas, the sprite is replaced for about half of each
  // 50-tick period.
  if (air < 251 && (inWater != 0 || inGas != 0) && air % 50 > 25) sprite = inWater != 0 ? 61 : 53;
  if (pickupShowing <= 0 && pickupItem <= 0) return 0;
  pickupTimer += 1;
  // The overlay lasts 60 ticks. It changes frame after ticks 5 and 10, and its sound plays on the
  // first tick.
  if (pickupTimer >= 61) {
    pickupShowing = 0;
    pickupTimer = 0;
    pickupItem = 0;
    return 0;
  }
  if (pickupTimer == 1 && pickupShowing > 0) Sound(w, pickupShowing + 5);
  int base = -1;
  if (pickupItem > 0) {
    const int n = pickupItem - 1;
    const int g = n < static_cast<int>(tables::itemGraphic.size()) ? tables::itemGraphic[static_cast<size_t>(n)] : 0;
    if (g != 0) base = g - 78;
  } else {
    base = pickupShowing == 6 ? 1142 : (pickupShowing - 1) * 3 + 62;
  }
  if (base >= 0) sprite = base + (pickupTimer > 5 ? 1 : 0) + (pickupTimer > 10 ? 1 : 0);
  return 0;
}

int player::UpdateDeath(volcano& w) {
  UpdateShake();
  const bool first = endAnimTicks == 0;
  // The animation of each cause, and how long it runs before ticksSinceEnd counts.
  int settle = 60;
  bool counts = false;
  switch (endCause) {
    case 1:
      if (first) {
        Sound(w, 22);
        subX = 0;
        subY = 0;
        // The crushed miner gets speed ±16, keeping its direction or else taking it from facing.
        // Until the count starts, each tick it drifts and reverses by chance.
        speedX = speedX != 0 ? 16 * Sign(speedX) : (facing == 1 ? -16 : 16);
      }
      if (ticksSinceEnd == 0) {
        if (plat::RandomReal(1, 0) < kWobbleChance) speedX = -speedX;
        subX += speedX;
        facing = speedX > 0 ? 0 : 1;
      }
      sprite = 30;
      settle = 100;
      break;
    case 2:
      sprite = -1;
      break;
    case 3:
    case 14:
      if (first) Sound(w, 29);
      sprite = 29;
      break;
    case 4:
      if (first) Sound(w, 29);
      sprite = endAnimTicks / 15 + 11;
      if (sprite > 14) sprite = -1;
      break;
    case 5:
      sprite = endAnimTicks / 15 + 130;
      if (sprite > 134) sprite = 134;
      settle = 75;
      break;
    case 6:
      sprite = endAnimTicks <= 15 ? 49 : (endAnimTicks <= 29 ? 50 : 51 + (endAnimTicks / 8) % 2);
      settle = 30;
      break;
    case 9:
      subY -= 10;
      sprite = 6;
      counts = subY < -480;
      // Cause 9 ignores settle: it counts once subY is below -480. That takes 49 ticks from 0,
      // since subY is not carried here.
      settle = -1;
      break;
    case 11:
      sprite = endAnimTicks / 7 + 11;
      if (sprite > 14) sprite = -1;
      break;
    case 12:
      if (first) Sound(w, 32);
      sprite = endAnimTicks / 10 + 114;
      if (sprite > 121) sprite = 121;
      settle = 90;
      break;
    case 13:
      if (first) Sound(w, 33);
      sprite = endAnimTicks / 12 + 1;
      if (sprite > 5) sprite = 5;
      settle = 90;
      break;
    default:
      // Causes without an animation of their own still let the end panel come up.
      break;
  }
  // Example: with settle 60, counting starts on the call where endAnimTicks is 61, the 62nd call.
  if (settle >= 0) counts = endAnimTicks > settle;
  if (counts) ticksSinceEnd += 1;
  endAnimTicks += 1;

  // The outcome music plays once, on the first counting tick.
  if (counts && ticksSinceEnd == 1) {
    OutcomeMusic music;
    if (endCause == 9) {
      if (w.hardMode != 0 || escapeOutcome == 0) music = OutcomeMusic::Certificate;
      else if (escapeOutcome == 1) music = OutcomeMusic::CertificateMaster;
      else if (escapeOutcome == 2) music = OutcomeMusic::TableSound14;
      else if (escapeOutcome == -1) music = OutcomeMusic::TableSound15;
      else music = OutcomeMusic::Certificate;
    } else {
      music = w.gameKind == 1 ? OutcomeMusic::TryAgain : OutcomeMusic::Gravestone;
    }
    w.services->PlayOutcome(music);
  }
  return 0;
}
