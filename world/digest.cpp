/*
 * Computes the world digest by feeding fields, in a fixed order, into an FNV-1a hasher. The order
 * is generator state, scalars, cells, sub-cell grids and objects by slot. Then come the optional
 * parts, each behind a one-byte tag, and finally the input mask. Integers go in as four
 * little-endian bytes and floats as their bit patterns, so the result does not depend on the
 * host's byte order. Reordering, adding or dropping a field changes every digest.
 */
#include "world/digest.h"

#include <cstdio>

#include "platform/random.h"
#include "world/custom_world.h"
#include "world/volcano.h"

namespace {

// The FNV-1a hasher. h_ starts at the standard 64-bit offset basis, and Byte multiplies by the
// standard 64-bit prime.
class Fnv {
 public:
  void Byte(uint8_t b) {
    // XOR comes before the multiply, which makes this FNV-1a rather than FNV-1. The product wraps
    // modulo 2^64.
    h_ ^= b;
    h_ *= 0x100000001b3ull;
  }
  void I32(int32_t v) {
    // The unsigned cast keeps the shifts well defined for negative values. Bytes go lowest first:
    // 0x01020304 feeds 04, 03, 02, 01.
    const uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) Byte(static_cast<uint8_t>(u >> (8 * i)));
  }
  void F32(float f) {
    uint32_t u;
    static_assert(sizeof u == sizeof f);
    // Copies the bits rather than converting the value. So 1.0f hashes as 0x3F800000, and -0.0f
    // hashes differently from 0.0f.
    __builtin_memcpy(&u, &f, sizeof u);
    I32(static_cast<int32_t>(u));
  }
  void Bytes(const uint8_t* p, size_t n) {
    for (size_t i = 0; i < n; ++i) Byte(p[i]);
  }
  // Marks where a section starts, so that an absent part cannot alias a present one.
  void Tag(char c) { Byte(static_cast<uint8_t>(c)); }
  uint64_t Value() const { return h_; }

 private:
  uint64_t h_ = 0xcbf29ce484222325ull;
};

void HashCell(Fnv& f, const dirt& c) {
  f.I32(c.light);
  f.I32(c.item);
  f.I32(c.stability);
  f.I32(c.look);
  f.Byte(c.solid);
  f.Byte(c.rock);
  f.Byte(c.blasted);
  f.Byte(c.unstable);
  f.Byte(c.lightSource);
  f.Byte(c.seen);
  f.Byte(c.fragile);
  f.I32(c.ice);
  f.I32(c.itemParam);
  f.I32(c.crackWarning);
  f.I32(c.iceSettled);
}

void HashObject(Fnv& f, int slot, const obj& o) {
  f.I32(slot);
  f.I32(o.kind);
  f.I32(o.cellX);
  f.I32(o.cellY);
  f.I32(o.subX);
  f.I32(o.kind == objkind::kVisitor ? 0 : o.subY);  // drawing lifts the visitor
  f.I32(o.speedX);
  f.I32(o.speedY);
  f.I32(o.gravityOn);
  f.I32(o.facing);
  f.I32(o.age);
  f.I32(o.wallHits);
  f.I32(o.param);
  f.I32(o.fromRock);
  f.I32(o.targetX);
  f.I32(o.targetY);
  f.I32(o.fire);
  f.I32(o.frozen);
  f.I32(o.floating);
  f.I32(o.serial);
}

void HashPlayer(Fnv& f, const player& p) {
  // The order of this list is part of the digest. Moving a field changes the result even when
  // every value is the same.
  for (int32_t v : {p.cellX, p.cellY, p.subX, p.subY, p.speedX, p.speedY, p.airborne,
                    p.jumpCooldown, p.downHeld, p.jetpackThrust, p.idleCountdown, p.idlePose,
                    p.heatLevel, p.jetpackFrame, p.walkFrame, p.actionActive, p.actionFrame,
                    p.digRequest, p.digTargetX, p.digTargetY, p.bursterActive, p.bursterFrame,
                    p.pickupShowing, p.pickupItem, p.pickupTimer, p.endCause, p.endAnimTicks,
                    p.ticksSinceEnd, p.shakeOffsetX, p.shakeOffsetY, p.shakeAmplitude,
                    p.shakeHold, p.reviveTimer, p.inWater, p.inGas, p.air, p.airMax,
                    p.swimFrame, p.escapeOutcome, p.facing, p.sprite})
    f.I32(v);
}

void HashGoal(Fnv& f, const mastergoal& g) {
  for (int32_t v : {g.kind, g.amount, g.condition, g.depth, g.seconds, g.timeLeft, g.progress})
    f.I32(v);
}

}  // namespace

uint64_t WorldDigest(const volcano& w) {
  Fnv f;
  f.Tag('R');
  // The generator state goes first. Two worlds with equal fields but different upcoming draws
  // therefore still differ.
  f.I32(plat::RandomState());

  f.Tag('S');
  f.I32(w.gameKind);
  f.I32(w.hardMode);
  f.I32(w.epitaphVariant);
  for (int32_t v : {w.objectCount, w.score, w.exitOpen, w.pendingLava, w.terrainRowToggle,
                    w.grainDirection, w.pendingGrains, w.erupting, w.bombCooldown, w.chestX,
                    w.chestY, w.chestState, w.creatureCaveX, w.creatureCaveY, w.creatureSlot,
                    w.creatureAlive, w.timeStopped, w.timeStopTicks, w.timeStopRecharge,
                    w.redKills, w.fallingOreCount, w.strength, w.overallClass,
                    w.depthGiftGiven, w.ticks, w.killsThisTick, w.redKillsThisTick,
                    w.killTotal, w.maxDepth, w.challengeTotal, w.goalIndex, w.bannerTimer,
                    w.levelCount, w.lavaBath, w.heartX, w.heartY, w.bombsDropped, w.exploded,
                    w.crushAccum, w.crushFlag, w.chosenStartItem, w.minimapDepth,
                    w.treasureTaken, w.countdownActive, w.countdownTicks, w.treasureFlag,
                    w.grainsMelted, w.lastAir, w.airSteadyTicks, w.recordRun,
                    w.objectSlotsUsed})
    f.I32(v);
  // Items go in as raw bytes, one per entry.
  f.Bytes(w.items.data(), w.items.size());
  for (int32_t v : w.stats) f.I32(v);
  for (int32_t v : w.grades) f.I32(v);

  f.Tag('C');
  for (int y = 0; y < geo::kCellsY; ++y)
    for (int x = 0; x < geo::kCellsX; ++x) HashCell(f, w.cells(x, y));
  f.Bytes(w.caveMap.data(), w.caveMap.size());

  f.Tag('L');
  f.Bytes(w.lava.data(), w.lava.size());
  f.Tag('G');
  f.Bytes(w.grains.data(), w.grains.size());
  f.Bytes(w.grainOccupancy.data(), w.grainOccupancy.size());

  f.Tag('O');
  // Empty slots add nothing. Each present object also hashes its slot, so the same object in
  // another slot gives a different digest.
  for (int slot = 0; slot < geo::kObjectSlots; ++slot)
    if (const obj* o = w.Object(slot)) HashObject(f, slot, *o);

  // An absent miner, and likewise each absent part below, adds no bytes at all, not even its tag.
  if (w.player) {
    f.Tag('P');
    HashPlayer(f, *w.player);
  }
  if (w.seismograph) {
    f.Tag('M');
    for (int32_t v : w.seismograph->ring) f.I32(v);
    f.I32(w.seismograph->index);
    f.I32(w.seismograph->reading);
  }
  if (w.special) {
    f.Tag('Q');
    f.F32(w.special->angle);
    f.F32(w.special->radius);
    f.I32(w.special->energy);
  }
  if (!w.remoteBombs.empty()) {  // placed remote bombs by slot, oldest first
    f.Tag('B');
    // The count goes in before the pairs, so bomb lists of different lengths cannot run together
    // with the bytes that follow.
    f.I32(static_cast<int32_t>(w.remoteBombs.size()));
    for (const auto& node : w.remoteBombs) {
      f.I32(node.slot);
      f.I32(node.serial);
    }
  }
  if (w.currentGoal) {
    f.Tag('K');
    HashGoal(f, *w.currentGoal);
  }
  if (w.custom) {  // custom worlds: the settings they copied and their fluids
    const customworld& c = *w.custom;
    f.Tag('W');
    for (int32_t v : {c.id, c.rowsPerLayer, c.builtLayers, c.iceruptionDepth, c.lightBase,
                      c.iceDivisorOpen, c.iceDivisorBlocked, c.fluids.scanDirection})
      f.I32(v);
    f.Bytes(c.fluids.water.data(), c.fluids.water.size());
    f.Bytes(c.fluids.waterTrail.data(), c.fluids.waterTrail.size());
    f.Bytes(c.fluids.gas.data(), c.fluids.gas.size());
    f.Bytes(c.fluids.gasTrail.data(), c.fluids.gasTrail.size());
  }
  f.Tag('I');
  f.I32(w.input.Mask());
  return f.Value();
}

void FormatDigest(uint64_t digest, char out[17]) {
  // %016llx zero-pads to exactly 16 digits, and the 17th char holds the terminator. For example,
  // 0xabc prints as 0000000000000abc.
  std::snprintf(out, 17, "%016llx", static_cast<unsigned long long>(digest));
}
