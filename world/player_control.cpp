// Player control: one tick's flags become the miner's moves, digs, bombs and tools.
#include "world/player_control.h"

#include "world/challenges.h"
#include "world/explosions.h"
#include "world/grains.h"
#include "world/objects.h"
#include "world/remote_bombs.h"
#include "world/volcano.h"

namespace {

// An item is held when its entry in w.items is nonzero; the numbers used here follow the item text
// table's order (0 watch, 1 charge, 4 remote, 8 burster, 18 boots, 20 jetpack).
bool Owns(const volcano& w, int n) { return w.items[static_cast<size_t>(n)] != 0; }
// Only the solid flag counts, so unlike IsCellBlocking a rock or grain-filled cell is not solid
// here, and there is no edge test.
bool Solid(const volcano& w, int x, int y) { return w.Cell(x, y).solid == 1; }

// Negative because rows grow downward: the miner lands on py + 1 with speedY >= 0.
constexpr int kJumpSpeed = -40;
constexpr int kBombCooldown = 30;
constexpr int kTimeStopRecharge = 65536;
constexpr int kFrozenSecretRow = 128;
constexpr int kBurstReach = 7;
constexpr int kBurstMark = 985;

// A dig up or down (dy -1 or 1) with dig held on the ground: the side cell goes first when
// both it and the cell straight up or down are solid. Returns true when an action started.
bool DigVertical(volcano& w, int dir, int dy, bool left) {
  player& p = *w.player;
  const int px = p.cellX, py = p.cellY;
  bool started = false;
  // With no side key (dir 0) the first test is skipped and the else branch digs the cell straight
  // above or below.
  if (dir != 0 && Solid(w, px + dir, py) && Solid(w, px, py + dy)) {
    p.StartAction(px + dir, py);
    p.speedX = 0;
    started = true;
  } else if (Solid(w, px + dir, py + dy)) {
    p.StartAction(px + dir, py + dy);
    p.speedX = 0;
    p.speedY = 0;
    started = true;
  }
  // A straight dig with no side key sets facing to 0, because left is false.
  if (started) p.facing = left ? 1 : 0;
  return started;
}

// Each object slot with a kept sound (loopChannel 0 means none) is paused, so lit fuses go quiet
// while time is stopped.
void PauseFuses(volcano& w) {
  for (int slot = 0, end = ObjectScanEnd(w); slot < end; ++slot)
    if (const obj* o = w.Object(slot); o && o->loopChannel != 0) w.services->PauseKeptSound(o->loopChannel);
}

// How far a burster shot from the miner flies in direction dir: up to the first solid cell
// within 6, else 7.
int BurstDistance(const volcano& w, int dir) {
  const player& p = *w.player;
  int k = 1;
  while (!Solid(w, p.cellX + k * dir, p.cellY) && k < kBurstReach) k += 1;
  return k;
}

}  // namespace

int IsCellBlocking(volcano& w, int x, int y, int ignoreGrains) {
  if (x < 0 || y < 0) return 1;
  const dirt& c = w.Cell(x, y);
  if (c.solid != 0 || c.rock != 0) return 1;
  if (ignoreGrains == 0 && IsCellGrainFilled(w, x, y) != 0) return 1;
  return 0;
}

int ControlPlayer(volcano& w) {
  player& p = *w.player;
  const tickinput& in = w.input;
  const int px = p.cellX, py = p.cellY;
  // Cleared each tick so the final check can tell whether the jetpack pushed this tick.
  p.jetpackThrust = 0;

  const bool L = in.left != 0, R = in.right != 0, U = in.up != 0, D = in.down != 0;
  const bool jetOn = in.jetpack != 0 && Owns(w, 20);
  // Up lifts from the ground, or anywhere with the jetpack on and owned; in water without lift, up
  // swims instead.
  const bool lift = U && (p.airborne == 0 || jetOn);
  const bool swimUp = U && p.inWater != 0 && !lift;
  const bool swimDown = D && p.inWater != 0;
  const bool burst = in.shift != 0 && Owns(w, 8) && p.airborne == 0;
  const bool digGround = in.dig != 0 && p.airborne == 0;
  const bool digAir = in.dig != 0 && p.airborne != 0 && Owns(w, 5);
  const bool dropBomb = in.bomb != 0 && Owns(w, 1);
  const int dir = (R ? 1 : 0) - (L ? 1 : 0);

  if (p.jumpCooldown > 0) p.jumpCooldown -= 1;
  p.downHeld = D ? 1 : 0;

  const int walk = 20 + (Owns(w, 18) ? 10 : 0);
  if (L) p.speedX = -walk;
  if (R) p.speedX = walk;
  // Speed is set only while a side key is held, and right wins over left. Down on the ground
  // halves it by truncating division: 30 becomes 15, and -25 becomes -12.
  if (D && p.airborne == 0) p.speedX /= 2;

  if (L && (digGround || digAir) && Solid(w, px - 1, py)) {
    p.StartAction(px - 1, py);
    p.facing = 1;
    p.speedX = 0;
  }
  if (R && (digGround || digAir) && Solid(w, px + 1, py)) {
    p.StartAction(px + 1, py);
    p.facing = 0;
    p.speedX = 0;
  }

  if (lift && digGround) {
    DigVertical(w, dir, -1, L);
  } else if (lift) {
    // A jump needs both the miner's cell and the one above free of solid, rock and grains.
    if (IsCellBlocking(w, px, py - 1, 0) == 0 && IsCellBlocking(w, px, py, 0) == 0) {
      if (!jetOn) {
        p.speedY = kJumpSpeed;
        // Index 8 is the position of "In a row, without jumping" in goalConditions; bombs and the
        // burster pass 6, the explosive-items entry.
        ResetGoalProgress(w, 8);
        p.subX += p.facing == 1 ? -10 : 10;
        w.services->PlaySound(2);
      } else {
        p.speedY -= 2;
        p.jetpackThrust = 1;
      }
      // CheckPlayerGround returns at once while jumpCooldown is 1 or more, so the miner stays
      // airborne until the start-of-tick decrement reaches 0.
      p.jumpCooldown = 3;
      p.airborne = 1;
    }
  }

  if (swimUp) {
    if (p.speedY > -40) p.speedY -= 2;
  } else if (swimDown) {
    if (p.speedY < 40) p.speedY += 2;
  }

  if (D && digGround) DigVertical(w, dir, 1, L);

  // The cooldown and the goal reset happen even when the remote list is full and nothing spawns.
  if (dropBomb && w.bombCooldown < 1) {
    w.bombCooldown = kBombCooldown;
    ResetGoalProgress(w, 6);
    const bool remote = Owns(w, 4);
    if (!remote || remotebomb::Count(w) < kRemoteBombLimit) {
      const int slot = w.SpawnObject(px, py, remote ? objkind::kRemoteBomb : objkind::kLitBomb, 0);
      if (remote) remotebomb::Add(w, slot);
      w.bombsDropped += 1;
      if (const obj* bomb = w.Object(slot); bomb && w.timeStopped != 0 && bomb->loopChannel != 0)
        w.services->PauseKeptSound(bomb->loopChannel);
    }
  } else {
    // Counts down to 0 on every tick without a drop, key held or not.
    w.bombCooldown = w.bombCooldown - 1 > 0 ? w.bombCooldown - 1 : 0;
  }

  if (burst) {
    p.bursterFrame = 0;
    p.bursterActive = 1;
    ResetGoalProgress(w, 6);
  }

  if (in.detonate != 0) remotebomb::DetonateFirst(w);

  if (in.timeStop != 0 && Owns(w, 0) && w.timeStopped == 0 && w.timeStopRecharge < 1) {
    w.timeStopped = 1;
    w.timeStopTicks = 0;
    w.timeStopRecharge = kTimeStopRecharge;
    // Armed only in a live run, not in hard mode, while airborne on row 128 with frozenTicks still
    // 0.
    if (w.hardMode == 0 && w.playbackMode == 0 && py == kFrozenSecretRow && p.airborne == 1 &&
        w.frozenTicks == 0)
      w.frozenSecret = 1;
    PauseFuses(w);
  }

  if (p.jetpackThrust == 0) p.jetpackFrame = 0;
  return 0;
}

int CheckPlayerGround(volcano& w) {
  player& p = *w.player;
  if (p.jumpCooldown >= 1) return 0;
  // subX beyond 80 either way means the miner overlaps the next column. For example, subX 90 also
  // tests the floor to the right, and the miner falls only if both floors are clear.
  const int side = p.subX > 80 ? 1 : (p.subX < -80 ? -1 : 0);
  if (IsCellBlocking(w, p.cellX, p.cellY + 1, 0) == 0 &&
      IsCellBlocking(w, p.cellX + side, p.cellY + 1, 0) == 0)
    p.airborne = 1;
  return 0;
}

int CollidePlayer(volcano& w) {
  player& p = *w.player;
  const int px = p.cellX, py = p.cellY;
  // Beside a blocking wall, subX is clamped to 40 in the air or 80 on the ground. At 40, the side
  // computed below cannot point into that wall.
  const int m = p.airborne != 0 ? 40 : 80;
  auto walls = [&](int row) {
    if (IsCellBlocking(w, px - 1, row, 0) != 0 && p.subX < -m) {
      p.subX = -m;
      p.speedX = 0;
    }
    if (IsCellBlocking(w, px + 1, row, 0) != 0 && p.subX > m) {
      p.subX = m;
      p.speedX = 0;
    }
  };
  walls(py);
  // With down held in the air, the row below is also checked, so the miner drops between walls
  // instead of sliding into them.
  if (p.downHeld != 0 && p.airborne != 0) walls(py + 1);

  const int side = p.subX > 80 ? 1 : (p.subX < -80 ? -1 : 0);
  if ((IsCellBlocking(w, px, py - 1, 0) != 0 || IsCellBlocking(w, px + side, py - 1, 0) != 0) &&
      p.subY < 0) {
    p.subY = 0;
    p.speedY = 0;
  }
  const bool below = IsCellBlocking(w, px, py + 1, 0) != 0;
  // The floor straight below is preferred. A fragile floor hit at speedY above 20 turns unstable
  // with stability 30.
  if ((below || IsCellBlocking(w, px + side, py + 1, 0) != 0) && p.subY >= 0 && p.speedY >= 0) {
    dirt& landing = below ? w.Cell(px, py + 1) : w.Cell(px + side, py + 1);
    if (landing.fragile != 0 && p.speedY > 20) {
      landing.unstable = 1;
      landing.stability = 30;
    }
    p.subY = 0;
    p.speedY = 0;
    p.airborne = 0;
  }
  return 0;
}

int FireBurster(volcano& w) {
  const player& p = *w.player;
  // facing 0 gives +1 (right) and facing 1 gives -1 (left).
  const int dir = 1 - 2 * p.facing;
  const int k = BurstDistance(w, dir);
  Explode(w, p.cellX + k * dir, p.cellY, 0);
  return 0;
}

int RepeatBurster(volcano& w) {
  // Right Shift comes from the tick's mask (bit 10), so a repeat replays like everything else.
  if (w.input.rightShift != 0 && Owns(w, 8)) w.player->bursterFrame = 15;
  return 0;
}

int MarkBursterTargets(volcano& w) {
  if (!w.player) return 0;
  const player& p = *w.player;
  for (int dir : {1, -1}) {
    const int k = BurstDistance(w, dir);
    // Only targets farther than 1 cell are marked, or farther than 2 with item 17; with item 17
    // held, a solid cell 2 away is left unmarked.
    if (k > 1 + (Owns(w, 17) ? 1 : 0)) MarkBlastWarning(w, p.cellX + k * dir, p.cellY, kBurstMark);
  }
  return 0;
}
