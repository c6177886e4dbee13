/*
 * Gives world objects their start state, their motion each tick and their collisions with cells,
 * and manages the fixed object table. SpawnObject fills the first empty slot, initialises it,
 * gives it a spawn number and raises objectSlotsUsed, which ObjectScanEnd returns. RemoveObject
 * and RemoveObjectIfSame empty slots again. A position is a cell plus a sub-position of 320 per
 * cell, centred on zero, that Move carries into the cell. For each object, CheckObjectGround may
 * switch gravity on, then obj::Update moves it, then CollideObject clamps it against blocking
 * cells and lands it.
 */
#include "world/objects.h"

#include "platform/random.h"
#include "world/explosions.h"
#include "world/player_control.h"
#include "world/volcano.h"

namespace {
// Sound table entry of the lit bomb's fuse.
constexpr int kFuseSound = 19;

int Sign(int v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// Adds a speed to a sub-position with at most one carry into the cell.
void Move(int32_t& sub, int32_t& cell, int32_t speed) {
  // Example: sub 150 plus speed 40 gives 190, which is above 160, so sub becomes -130 and the cell
  // moves one to the right.
  sub += speed;
  if (sub > 160) {
    sub -= 320;
    cell += 1;
  }
  if (sub < -160) {
    sub += 320;
    cell -= 1;
  }
}

// Debris, dust, the visitor and any frozen object skip both the ground check and the collisions.
bool SkipsPhysics(const obj& o) {
  return o.kind == objkind::kDebris || o.kind == objkind::kDust || o.kind == objkind::kVisitor ||
         o.frozen != 0;
}
}  // namespace

void obj::Init(int x, int y, int k) {
  cellX = x;
  cellY = y;
  subX = 0;
  subY = 0;
  // Kinds below 6 hop upward at speed 40 under gravity, with one random draw for their sideways
  // speed.
  if (k < 6) {
    speedX = static_cast<int32_t>(plat::RandomReal(40, 0) - 20);
    speedY = -40;
    gravityOn = 1;
  } else if (k == objkind::kArtifact) {
    speedY = -40;
    gravityOn = 1;
  } else if (k >= objkind::kDebris && k <= objkind::kBlast) {
    subX = -160;
    cellY -= 1;
    speedX = 0;
    speedY = 0;
    gravityOn = 0;
  }
  if (k == objkind::kBlastMarker) frozen = 1;
  if (k == objkind::kChest) {
    speedX = 0;
    speedY = 0;
    subX = 30;
    subY = 0;
    gravityOn = 0;
  }
  if (k == objkind::kEnemy) {
    speedX = 0;
    speedY = 0;
  }
  kind = k;
}

int obj::Update() {
  age += 1;
  // A frozen object still ages but never moves.
  if (frozen != 0) return 0;
  if (speedX > 0) {
    speedX -= 1;
    facing = 0;
  } else if (speedX < 0) {
    speedX += 1;
    facing = 1;
  }
  // Each draw nudges the speed by one, which keeps a floating object's speed jittering in a small
  // band.
  if (floating != 0 && kind != objkind::kRedEnemy) {
    // Four draws in this order whatever the comparisons give.
    const long double u1 = plat::RandomReal(5, 0);
    if (speedX > u1 - 2) speedX -= 1;
    const long double u2 = plat::RandomReal(5, 0);
    if (speedX < 2 - u2) speedX += 1;
    const long double u3 = plat::RandomReal(5, 0);
    if (speedY > -(u3 + 1)) speedY -= 1;
    const long double u4 = plat::RandomReal(5, 0);
    if (speedY < u4 + 1) speedY += 1;
  }
  Move(subX, cellX, speedX);
  if (gravityOn != 0) {
    // A floating plain enemy's vertical speed decays toward zero. Any other object falls faster by
    // one per tick, up to 40, or up to 1 while floating.
    if (floating != 0 && kind == objkind::kEnemy) {
      if (speedY < 0) {
        speedY += 1;
      } else if (speedY > 0) {
        speedY -= 1;
      }
    } else if (speedY < (floating != 0 ? 1 : 40)) {
      speedY += 1;
    }
    Move(subY, cellY, speedY);
  }
  switch (kind) {
    case objkind::kLitBomb:
    case objkind::kArtifact:
    case objkind::kGiftBox:
    case objkind::kVisitor:
    case objkind::kRemoteBomb:
    case objkind::kDetonatedBomb:
    case objkind::kTreasure:
      facing = 0;
      break;
    default:
      if (kind < 10) facing = 0;
  }
  return 0;
}

// Example: speedX 0 with facing 0 and v 5 gives -5. speedX 3 with v 5 gives 5.
int obj::SetSpeed(int v) {
  if (speedX > 0) {
    speedX = v;
  } else if (speedX < 0) {
    speedX = -v;
  } else {
    speedX = facing == 0 ? -v : v;
  }
  return 0;
}

// Example: speedX -10, target 20, step 4: a goes from 10 to 14, and SetSpeed makes speedX -14.
int obj::Accelerate(int target, int step) {
  int a = speedX < 0 ? -speedX : speedX;
  if (a < target) {
    a = a + step < target ? a + step : target;
  } else if (a > target) {
    a = a - step > target ? a - step : target;
  }
  return SetSpeed(a);
}

int volcano::SpawnObject(int x, int y, int kind, int param) {
  // The gift box's variant is drawn even when the table turns out to be full.
  if (kind == objkind::kGiftBox) param = static_cast<int32_t>(plat::RandomReal(3, 0));
  // Returns the slot filled, or kObjectSlots when every slot is taken.
  for (int slot = 0; slot < geo::kObjectSlots; ++slot) {
    if (objects[static_cast<size_t>(slot)]) continue;
    objects[static_cast<size_t>(slot)] = std::make_unique<obj>();
    obj& o = *objects[static_cast<size_t>(slot)];
    o.Init(x, y, kind);
    if (kind == objkind::kLitBomb) o.loopChannel = services->StartKeptSound(kFuseSound);
    objectCount += 1;
    // objectCount counts spawns, not live objects, so serials keep rising after removals.
    o.serial = objectCount;
    // Removal never lowers this, so ObjectScanEnd stays past every occupied slot.
    if (slot >= objectSlotsUsed) objectSlotsUsed = slot + 1;
    o.param = param;
    o.fromRock = Cell(x, y).blasted;
    return slot;
  }
  return geo::kObjectSlots;
}

int volcano::PlaceArtifact(int x, int y, int n) {
  dirt& c = Cell(x, y);
  c.item = cellitem::kArtifact;
  c.itemParam = n;
  return 0;
}

int CheckObjectGround(volcano& w, obj& o) {
  if (SkipsPhysics(o) || o.fire > 0) return 0;
  // Side of the cell the object leans into: past 40 while falling, past 80 while resting. Example:
  // resting with subX 100 gives side 1, so both the cell below and the one below-right must be
  // clear before gravity starts.
  const int e = o.gravityOn != 0 ? 40 : 80;
  const int side = o.subX > e ? 1 : (o.subX < -e ? -1 : 0);
  if (IsCellBlocking(w, o.cellX, o.cellY + 1, 0) == 0 &&
      IsCellBlocking(w, o.cellX + side, o.cellY + 1, 0) == 0)
    o.gravityOn = 1;
  return 0;
}

int CollideObject(volcano& w, obj& o) {
  if (SkipsPhysics(o)) return 0;
  const int g = o.kind == objkind::kChest ? 1 : 0;
  // Side walls hold the sub-position at ±80 and stop the object, counting each hit. Only the chest
  // checks them with the flag set.
  if (IsCellBlocking(w, o.cellX - 1, o.cellY, g) != 0 && o.subX < -80) {
    o.subX = -80;
    o.speedX = 0;
    o.wallHits += 1;
  }
  if (IsCellBlocking(w, o.cellX + 1, o.cellY, g) != 0 && o.subX > 80) {
    o.subX = 80;
    o.speedX = 0;
    o.wallHits += 1;
  }
  const int side = o.subX > 80 ? 1 : (o.subX < -80 ? -1 : 0);
  // Lands only while at or below the cell centre and not rising. Landing turns gravity off until
  // CheckObjectGround finds open ground.
  if ((IsCellBlocking(w, o.cellX, o.cellY + 1, 0) != 0 ||
       IsCellBlocking(w, o.cellX + side, o.cellY + 1, 0) != 0) &&
      o.subY > 0 && o.speedY >= 0) {
    o.subY = 0;
    o.speedY = 0;
    o.gravityOn = 0;
  }
  if ((IsCellBlocking(w, o.cellX, o.cellY - 1, 0) != 0 ||
       IsCellBlocking(w, o.cellX + side, o.cellY - 1, 0) != 0) &&
      o.subY < 0) {
    o.subY = 0;
    o.speedY = 0;
  }
  return 0;
}

int IsObjectAtPlayer(const volcano& w, const obj& o) {
  return w.player && o.cellX == w.player->cellX && o.cellY == w.player->cellY ? 1 : 0;
}

int AimEnemy(volcano& w, obj& o) {
  const int sx = Sign(o.speedX);
  if (sx == 0) return 0;
  static constexpr int kSweep[4] = {-1, 0, 1, 0};
  // The vertical step cycles -1, 0, 1, 0 with the tick, so the look-ahead sweeps up, level and
  // down. Example: ticks 6 gives dy 1. The double modulo keeps the index in 0..3 for negative
  // ticks.
  const int dy = kSweep[((w.ticks % 4) + 4) % 4];
  int d = 1;
  while (w.Cell(o.cellX + d * sx, o.cellY + d * dy).solid == 0 && d < 7) d += 1;
  const int tx = o.cellX + d * sx;
  const int ty = o.cellY + d * dy;
  if (d > 2 && IsPlayerInBlast(w, tx, ty, 1) != 0) {
    o.targetX = tx;
    o.targetY = ty;
    o.fire = 1;
  }
  return 0;
}

void RemoveObject(volcano& w, int slot) {
  if (slot >= 0 && slot < geo::kObjectSlots) w.objects[static_cast<size_t>(slot)].reset();
}

void RemoveObjectIfSame(volcano& w, int slot, int32_t serial) {
  const obj* o = w.Object(slot);
  if (o != nullptr && o->serial == serial) RemoveObject(w, slot);
}

int ObjectScanEnd(const volcano& w) {
  return w.objectSlotsUsed < geo::kObjectSlots ? w.objectSlotsUsed : geo::kObjectSlots;
}

