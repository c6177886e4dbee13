/*
 * Runs one rule per object each tick, chosen by kind. Short-lived effects age out and bombs go
 * off. Creatures and enemies move and die in solid or deadly cells. Gift boxes and pickups pay out
 * when the live miner touches them. ApplyObjectRules is the entry and needs a player, which the
 * rules read. Explode, CollectItem and the removals can change what a slot holds, so code after
 * them rechecks the slot's serial through Still or RemoveObjectIfSame and works from coordinates
 * copied beforehand.
 */
#include "world/object_rules.h"

#include <cstdio>

#include "platform/random.h"
#include "world/challenges.h"
#include "world/explosions.h"
#include "world/grains.h"
#include "world/items.h"
#include "world/lava_flow.h"
#include "world/objects.h"
#include "world/tables.h"
#include "world/fluids.h"
#include "world/volcano.h"

namespace {
constexpr int kSoundTreasure = 45;
constexpr int kTreasurePoints = 50000;
constexpr int kChestReturnAt = 120;
constexpr int kEnemyHarmlessAge = 80;
constexpr int kDeepIce = 32768;
// GiftRule walks this list in order; -1 entries are outcomes that give no item.
constexpr int kGiftList[20] = {1, 4, 6, 3, 7, 8, 14, 2, 5, -1, -1, -1, -1, -1, -1, -1, -1, 20, -1, 0};
// The single-precision 0.1 that the burrow's row draw is compared with.
constexpr long double kBurrowShift = static_cast<long double>(0.1f);

// For each ore code: the goal kind reported on pickup, and the counts that unlock an achievement
// through Unlock and UnlockHard.
struct OrePickup {
  int goalKind;  // -1: no goal events
  int normalAt, normalAchievement;
  int hardAt, hardAchievement;
};
// By ore code 0..5 (object kinds 1..6); 0 in a count field means none.
constexpr OrePickup kOrePickups[6] = {
    {0, 20, 0, 20, 64}, {1, 20, 1, 30, 65}, {2, 20, 2, 0, 0},
    {-1, 0, 0, 0, 0},   {3, 20, 3, 0, 0},   {-1, 0, 0, 0, 0},
};

int Sign(int v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }
int Abs(int v) { return v < 0 ? -v : v; }
int Clamp30(int v) { return v < -30 ? -30 : (v > 30 ? 30 : v); }

void Unlock(volcano& w, int n) { w.services->Unlock(w, n, false); }
void UnlockHard(volcano& w, int n) { w.services->Unlock(w, n, true); }

bool Alive(const volcano& w) { return w.player && w.player->endCause == 0; }
bool Touches(const volcano& w, const obj& o) { return IsObjectAtPlayer(w, o) != 0 && Alive(w); }

// The object in slot while it is still the one of that spawn number, else nullptr.
obj* Still(volcano& w, int slot, int32_t serial) {
  obj* o = w.Object(slot);
  return o != nullptr && o->serial == serial ? o : nullptr;
}

void ChestRule(volcano& w, obj& o) {
  const int ox = o.cellX, oy = o.cellY;
  if (o.param == 1) o.Accelerate(10, 4);
  if (o.param > 1) o.param += 1;
  // From param 2 the count rises by one per tick. The chest therefore returns to (chestX, chestY)
  // 118 ticks later, or at once in deadly lava, leaving debris and setting chestState to 1.
  if (o.param >= kChestReturnAt || IsLavaDeadly(w, ox, oy) != 0) {
    w.SpawnObject(ox, oy, objkind::kDebris, 0);
    w.chestState = 1;
    o.param = 0;
    o.cellX = w.chestX;
    o.cellY = w.chestY;
    o.speedX = o.speedY = 0;
    o.subX = o.subY = 0;
    o.facing = 0;
  }
  const player& p = *w.player;
  const bool near = Abs(p.cellX - ox) < 4 && Abs(p.cellY - oy) < 3;
  // A chest at param 1 stops and starts its count when the miner is within 3 columns and 2 rows,
  // or when its cell has a crack warning.
  if ((near || w.Cell(ox, oy).crackWarning > 0) && o.param == 1) {
    o.param = 2;
    o.speedX = o.speedY = 0;
  }
}

void CreatureRule(volcano& w, int slot, obj& o) {
  const int32_t serial = o.serial;
  const int ox = o.cellX, oy = o.cellY;
  const player& p = *w.player;
  // param is reused as the deadly-lava flag, so the hard-mode shot times below are 15 and 30
  // outside lava and 65 and 80 in it.
  o.param = IsLavaDeadly(w, ox, oy) > 0 ? 1 : 0;
  if (w.hardMode == 0) {
    int s = 15;
    if (o.param == 1) {
      o.speedY = plat::RandomInt(-2, 0);
      o.gravityOn = 1;
      s = 8;
    }
    if (o.speedX != 0) {
      o.speedX = s * Sign(o.speedX);
    } else {
      o.speedX = o.facing == 0 ? -s : s;
    }
    if (Abs(p.cellY - oy) < 8 && o.gravityOn == 0) Unlock(w, 28);
  } else if (o.fire > 0) {
    o.fire += 1;
    o.speedX = o.speedY = 0;
    if (o.fire == o.param * 50 + 15) Explode(w, o.targetX, o.targetY, 1);
    // The shot may have caught the creature itself.
    obj* still = Still(w, slot, serial);
    if (still == nullptr) return;
    if (still->fire == still->param * 50 + 30) still->fire = 0;
  } else {
    const int c = w.Cell(ox, oy).crackWarning;
    const int l = w.Cell(ox - 1, oy).crackWarning;
    const int r = w.Cell(ox + 1, oy).crackWarning;
    int s = 15;
    if (o.param == 1) {
      o.speedY = plat::RandomInt(-2, 0);
      o.gravityOn = 1;
      s = 8;
      // In lava with a crack warning or light above 50, speedY becomes -2 when the miner's row is
      // greater and 2 when it is smaller.
      if (c > 0 || w.Cell(ox, oy).light > 50) o.speedY = -2 * Sign(p.cellY - oy);
    }
    if (o.param == 1 || o.gravityOn == 0) {
      if (c <= 0) {
        AimEnemy(w, o);
      } else if (l == r && r == c) {
        o.speedY = -40;
      }
    }
    // Warnings beside the creature steer it: a warning on the left alone forces speedX positive,
    // and one on the right alone forces it negative.
    if (c == 0) {
      if (l > 0 && r > 0) {
        o.Accelerate(0, 4);
      } else if (l > 0 && r == 0) {
        o.Accelerate(s, 4);
        o.speedX = Abs(o.speedX);
      } else if (r > 0 && l == 0) {
        o.Accelerate(s, 4);
        o.speedX = -Abs(o.speedX);
      } else {
        o.Accelerate(s, 4);
      }
    } else {
      o.Accelerate(30, 4);
    }
    o.speedX = Clamp30(o.speedX);
  }
  obj* still = Still(w, slot, serial);
  if (still == nullptr) return;
  // A creature whose cell has become solid dies: creatureAlive drops to 0, the stasis item is
  // placed there and the cell explodes.
  if (w.Cell(still->cellX, still->cellY).solid != 0) {
    const int x = still->cellX, y = still->cellY;
    w.creatureAlive = 0;
    w.PlaceArtifact(x, y, item::kStasis);
    Explode(w, x, y, 0);
    RemoveObjectIfSame(w, slot, serial);
  }
}

// Debris thrown ahead of an enemy digging through; variant A opens the cells ahead (not
// rock), variant B gives them their rock flag as their solid flag.
void Burrow(volcano& w, const obj& o, bool variantA) {
  const int ox = o.cellX, oy = o.cellY, facing = o.facing;
  const int n = plat::RandomInt(0, 1);
  for (int i = 0; i < n + 1; ++i) {
    int y = oy;
    if (plat::RandomReal(1, 0) < kBurrowShift) y = oy + plat::RandomInt(-1, 1);
    // The column is ox + 1 for facing 0 and ox - 1 for facing 1. Each piece's row shifts by a
    // RandomInt(-1, 1) draw only when a first draw falls below kBurrowShift.
    const int x = ox + 1 - 2 * facing;
    w.SpawnObject(x, y, objkind::kDebris, 0);
    dirt& c = w.Cell(x, y);
    if (variantA) {
      if (c.rock == 0) c.solid = 0;
    } else {
      c.solid = c.rock;
    }
  }
}

void EnemyRule(volcano& w, int slot, obj& o) {
  const int32_t serial = o.serial;
  const player& p = *w.player;
  bool chasing = false;
  // Enemies harm and steer only after 80 ticks of age. Before that they still die in solid cells
  // and turn to debris in lava, ice or grains.
  if (o.age > kEnemyHarmlessAge) {
    if (Touches(w, o)) EndRun(w, o.kind == objkind::kCustomEnemy ? endcause::kCustomEnemy : endcause::kCreature);
    const int ox = o.cellX, oy = o.cellY;
    // Red and custom enemies in light above 100 chase: speedX moves 4 toward the miner's column,
    // and they jump at -40 when below the miner or afloat. A custom enemy jumps only when the cell
    // above is open.
    if ((o.kind == objkind::kRedEnemy || o.kind == objkind::kCustomEnemy) && w.Cell(ox, oy).light > 100) {
      chasing = true;
      if (ox < p.cellX) o.speedX += 4;
      if (ox > p.cellX) o.speedX -= 4;
      if (((oy > p.cellY && o.gravityOn == 0) || o.floating != 0) &&
          (o.kind != objkind::kCustomEnemy || w.Cell(ox, oy - 1).solid == 0)) {
        o.gravityOn = 1;
        o.speedY = -40;
      }
      o.speedX = Clamp30(o.speedX);
      // A chasing enemy burrows with variant A after more than 160 wall hits; a stopped enemy uses
      // variant B after more than 16.
      if (o.wallHits > 160) {
        Burrow(w, o, true);
        o.wallHits = 0;
      }
    } else if (o.speedX == 0) {
      if (o.wallHits > 16) {
        Burrow(w, o, false);
        o.wallHits = 0;
      }
      o.speedX = o.facing == 0 ? -15 : 15;
    } else if (o.floating == 0) {
      o.speedX = 15 * Sign(o.speedX);
    } else {
      o.speedX = 5 * Sign(o.speedX);
      if (plat::RandomReal(250, 0) < 1) {
        o.facing = 1 - o.facing;
        o.speedX = -o.speedX;
      }
    }
  }
  const int ox = o.cellX, oy = o.cellY;
  // Death in a solid cell reports goal event 5, and for red enemies also event 6 and a red kill.
  // The slot is emptied before the explosion, which uses the copied position.
  if (w.Cell(ox, oy).solid != 0) {
    ReportGoalEvent(w, 5, 1, o.fromRock);
    if (o.kind == objkind::kRedEnemy) {
      ReportGoalEvent(w, 6, 1, o.fromRock);
      CountRedKill(w, ox, oy);
    }
    w.killsThisTick += 1;
    RemoveObjectIfSame(w, slot, serial);
    Explode(w, ox, oy, 0);
  } else if (IsLavaDeadly(w, ox, oy) != 0 || w.Cell(ox, oy).ice > kDeepIce ||
             IsCellGrainFilled(w, ox, oy) != 0) {
    // The enemy becomes debris of age 0, which the debris rule removes once its age passes 19.
    o.age = 0;
    o.kind = objkind::kDebris;
    if (chasing && IsLavaDeadly(w, ox, oy) != 0) Unlock(w, 30);
  }
}

void GiftRule(volcano& w, int slot, obj& o) {
  if (!Touches(w, o)) return;
  bool chosen = false;
  int n = -1;
  // Each eligible entry costs one draw, and a draw below 25 picks it. The remote charge is
  // eligible only when the charge is owned.
  for (int entry : kGiftList) {
    const bool eligible = (entry < 0 || !HasItem(w, entry)) && (entry != item::kRemoteCharge ||
                                                                 HasItem(w, item::kCharge));
    if (!eligible) continue;
    if (plat::RandomReal(100, 0) < 25) {
      chosen = true;
      n = entry;
      break;
    }
  }
  if (chosen) {
    char line[48];
    std::snprintf(line, sizeof line, "receiving item #%d", n);
    w.services->Trace(line);
    if (n >= 0) {
      const int32_t serial = o.serial;
      CollectItem(w, n);
      RemoveObjectIfSame(w, slot, serial);
      return;
    }
  }
  // A box that gives no item, whether from a -1 pick or no pick at all, becomes object kind 5.
  o.kind = 5;
}

void VisitorRule(volcano& w, int slot, obj& o) {
  // On every tick it touches the miner within its first 240 ticks, the visitor unlocks 27 and hard
  // 85 and shows hint 29.
  if (o.age <= 240 && IsObjectAtPlayer(w, o) != 0) {
    Unlock(w, 27);
    UnlockHard(w, 85);
    if (w.info) w.info->ShowHint(29);
  }
  if (o.age > 300) RemoveObject(w, slot);
}

void PickupRule(volcano& w, int slot, obj& o) {
  if (!Touches(w, o)) return;
  if (o.kind >= objkind::kOreFirst && o.kind <= objkind::kOreLast) {
    // Ore kinds map to codes 0..5 as kind - 1, which index kOrePickups, oreValues and stats.
    const int ore = o.kind - 1;
    const OrePickup& pick = kOrePickups[ore];
    const int points = tables::oreValues[static_cast<size_t>(ore)];
    if (pick.goalKind >= 0) {
      const int fromRock = o.fromRock;
      ReportGoalEvent(w, pick.goalKind, 1, fromRock);
      ReportGoalEvent(w, 4, points, fromRock);
    }
    const int kind = o.kind;
    RemoveObject(w, slot);
    AddScore(w, points);
    const int count = (w.stats[ore] += 1);
    // Counts are compared for equality, so each unlock fires on one pickup, for example the 20th
    // of ore code 0.
    if (pick.normalAt != 0 && count == pick.normalAt) Unlock(w, pick.normalAchievement);
    if (pick.hardAt != 0 && count == pick.hardAt) UnlockHard(w, pick.hardAchievement);
    w.player->pickupShowing = kind;
    w.player->pickupTimer = 0;
  } else if (o.kind == objkind::kArtifact) {
    const int32_t serial = o.serial;
    CollectItem(w, o.param);
    RemoveObjectIfSame(w, slot, serial);
  } else if (o.kind == objkind::kTreasure) {
    RemoveObject(w, slot);
    // treasureTaken makes EndRun double the score when the run ends.
    w.treasureTaken = 1;
    AddScore(w, kTreasurePoints);
    w.services->PlaySound(kSoundTreasure);
    w.countdownActive = 1;
    w.player->pickupShowing = 5;
    w.player->pickupTimer = 0;
    w.treasureFlag = 1;
    UnlockHard(w, 86);
    if (!HasItem(w, item::kWarmCharm)) UnlockHard(w, 87);
  }
}
}  // namespace

int ApplyObjectRules(volcano& w) {
  // Every rule reads the miner, so without one no rule runs, not even the ageing-out of debris.
  if (!w.player) return 0;
  // The end is read again on every slot: rules spawn objects into later slots, which this
  // pass still visits.
  for (int slot = 0; slot < ObjectScanEnd(w); ++slot) {
    obj* op = w.Object(slot);
    if (op == nullptr) continue;
    obj& o = *op;
    o.floating = WaterAtCell(w, o.cellX, o.cellY, 1, 1);
    const int32_t serial = o.serial;
    switch (o.kind) {
      case objkind::kDebris:
      case objkind::kDust:
        if (o.age > 19) RemoveObject(w, slot);
        break;
      case objkind::kBlast:
        if (o.age > 24) RemoveObject(w, slot);
        break;
      case objkind::kBlastMarker:
        if (o.age > 7) {
          BlastCustomFluid(w, o.cellX, o.cellY);
          RemoveObjectIfSame(w, slot, serial);
        }
        break;
      case objkind::kLitBomb:
        if (o.age >= 249) {
          const int x = o.cellX, y = o.cellY;
          // The bomb's kept sound is stopped and its position copied before the slot is emptied
          // and the cell explodes.
          if (o.loopChannel != 0) w.services->StopKeptSound(o.loopChannel);
          RemoveObject(w, slot);
          Explode(w, x, y, 0);
        }
        break;
      case objkind::kCreature: CreatureRule(w, slot, o); break;
      case objkind::kEnemy:
      case objkind::kRedEnemy:
      case objkind::kCustomEnemy: EnemyRule(w, slot, o); break;
      case objkind::kGiftBox: GiftRule(w, slot, o); break;
      case objkind::kVisitor: VisitorRule(w, slot, o); break;
      case objkind::kDetonatedBomb:
        if (o.age >= 8) {
          Explode(w, o.cellX, o.cellY, 0);
          RemoveObjectIfSame(w, slot, serial);
        }
        break;
      case objkind::kChest:
        // In hard runs, a chest with chestState 2 moves by ChestRule; otherwise it goes through
        // the pickup rule.
        if (w.hardMode != 0 && w.chestState == 2) {
          ChestRule(w, o);
          break;
        }
        PickupRule(w, slot, o);
        break;
      default: PickupRule(w, slot, o); break;
    }
  }
  return 0;
}
