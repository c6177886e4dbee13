#include "world/explosions.h"

#include <cstdint>

#include "world/challenges.h"
#include "world/grains.h"
#include "world/items.h"
#include "world/fluids.h"
#include "world/objects.h"
#include "world/remote_bombs.h"
#include "world/volcano.h"

namespace {

constexpr int kSoundBlast = 21;
constexpr int kSoundBigBlast = 34;
constexpr int kStrengthCost = 12;
constexpr int kCrackAchievement = 41;     // exactly 25 cells cracked by one blast
constexpr int kHardShotKill = 79;         // killed by the creature's shot
constexpr int kHardChestBlown = 80;       // the hard chest blown before it settled
constexpr int kHardAnyChestBlown = 81;
constexpr int kHardCreatureShotDown = 83;  // the creature died in its own shot's blast

int Fork(const volcano& w) { return HasItem(w, item::kFork) ? 1 : 0; }

// Inner columns, rows 1 and below, inside the grid: the cells a blast may change.
bool Blastable(int x, int y) { return x >= 1 && x <= geo::kCellsX - 2 && y >= 1 && y < geo::kCellsY; }

int BlastCell(volcano& w, int cx, int cy) {
  int cracked = 0;
  MeltCellGrains(w, cx, cy);
  dirt& c = w.Cell(cx, cy);
  if (c.fragile) {
    c.solid = 0;
    c.unstable = 0;
    c.fragile = 0;
  }
  if (c.rock) {
    // Still solid, but diggable now; what it releases counts as coming from rock.
    c.rock = 0;
    c.blasted = 1;
  } else if (c.unstable) {
    c.solid = 0;
    c.unstable = 0;
  } else {
    c.unstable = 1;
    c.stability = 0;
    cracked = 1;
  }
  return cracked;
}

// Destroys what explodes among the objects of cell (cx, cy), in slot order, each chain
// explosion running to its end before the scan goes on.
void BlastObjects(volcano& w, int cx, int cy) {
  // Slots from ObjectScanEnd on have always been empty. Re-read on every step: a chain
  // reaction spawns into later slots, and the scan meets those too.
  for (int slot = 0; slot < ObjectScanEnd(w); ++slot) {
    obj* o = w.Object(slot);
    if (!o || o->cellX != cx || o->cellY != cy || o->kind == objkind::kBlast) continue;
    switch (o->kind) {
      case objkind::kLitBomb:
      case objkind::kRemoteBomb:
      case objkind::kDetonatedBomb:
        if (o->loopChannel != 0) w.services->StopKeptSound(o->loopChannel);
        if (o->kind == objkind::kRemoteBomb) remotebomb::Remove(w, slot);
        break;
      case objkind::kChest:
        if (w.chestState == 2) w.services->Unlock(w, kHardChestBlown, true);
        w.services->Unlock(w, kHardAnyChestBlown, true);
        w.chestState = 0;
        w.PlaceArtifact(cx, cy - 1, item::kStasis);
        break;
      case objkind::kCreature:
        w.creatureAlive = 0;
        w.PlaceArtifact(cx, cy, item::kFork);
        break;
      case objkind::kEnemy:
      case objkind::kRedEnemy: {
        const int fromRock = o->fromRock;
        ReportGoalEvent(w, 5, 1, fromRock);
        if (o->kind == objkind::kRedEnemy) {
          CountRedKill(w, cx, cy);
          ReportGoalEvent(w, 6, 1, fromRock);
        }
        w.killsThisTick += 1;
        break;
      }
      default:
        continue;  // ores, items, debris, effects and the marker stay
    }
    RemoveObject(w, slot);
    Explode(w, cx, cy, 0);
  }
}

}  // namespace

int Explode(volcano& w, int x, int y, int extra) {
  const int fork = Fork(w);
  w.exploded = 1;
  if (w.special) w.special->Drain(x, y, fork);
  if (w.player) w.player->Shake(fork != 0 || extra > 0 ? 15 : 8);
  w.services->PlaySound(extra != 0 ? kSoundBigBlast : kSoundBlast);
  // The visible blast is drawn at double size with the fork, hence one cell up and left.
  w.SpawnObject(x - fork, y - fork, objkind::kBlast, 0);
  w.strength -= kStrengthCost;
  w.SpawnObject(x, y, objkind::kBlastMarker, 0);

  const int r = BombBlastRadius(w) + extra;
  int cracked = 0;
  for (int cy = y - r; cy <= y + r; ++cy) {
    for (int cx = x - r; cx <= x + r; ++cx) {
      // The miner dies in the square even on a wall column or the top row.
      if (w.player && cx == w.player->cellX && cy == w.player->cellY) EndRun(w, endcause::kBlown);
      if (!Blastable(cx, cy)) continue;
      cracked += BlastCell(w, cx, cy);
      BlastObjects(w, cx, cy);
    }
  }

  if (extra == 1) {
    if (w.player && w.player->endCause == endcause::kBlown)
      w.services->Unlock(w, kHardShotKill, true);
    if (w.creatureAlive == 0) w.services->Unlock(w, kHardCreatureShotDown, true);
  }
  if (w.chestState == 1) w.CarveChestChamber();
  if (cracked == 25) w.services->Unlock(w, kCrackAchievement, false);
  return 0;
}

int BombBlastRadius(const volcano& w) { return Fork(w) + 1; }

int MarkBlastWarning(volcano& w, int x, int y, int value) {
  const int r = BombBlastRadius(w);
  for (int cy = y - r; cy <= y + r; ++cy) {
    if (cy < 0 || cy >= geo::kCellsY) continue;  // no rows outside the grid
    for (int cx = x - r; cx <= x + r; ++cx) {
      if (cx < 1 || cx > geo::kCellsX - 2) continue;
      dirt& c = w.Cell(cx, cy);
      if (c.crackWarning < value) c.crackWarning = value;
    }
  }
  return 0;
}

int IsPlayerInBlast(const volcano& w, int x, int y, int extra) {
  if (!w.player || w.player->endCause != 0) return 0;
  const int64_t r = static_cast<int64_t>(BombBlastRadius(w)) + extra;
  const int64_t dx = static_cast<int64_t>(x) - w.player->cellX;
  const int64_t dy = static_cast<int64_t>(y) - w.player->cellY;
  return (dx < 0 ? -dx : dx) <= r && (dy < 0 ? -dy : dy) <= r ? 1 : 0;
}

int BlastCustomFluid(volcano& w, int x, int y) {
  const int r = Fork(w) + 2;
  for (int cy = y - r; cy <= y + r; ++cy) {
    for (int cx = x - r; cx <= x + r; ++cx) {
      if (!Blastable(cx, cy)) continue;
      if (CountCellGas(w, cx, cy) >= 4) Explode(w, cx, cy, 0);
      ClearCellGas(w, cx, cy);
    }
  }
  return 0;
}

double SquareOf(int a) {
  static constexpr double kTable[6] = {
      0.0, 1.0, 4.0,
      0x1.2000000000001p+3,  // 9.000000000000002
      0x1.fffffffffffffp+3,  // 15.999999999999998
      0x1.8ffffffffffffp+4,  // 24.999999999999996
  };
  const long long m = a < 0 ? -static_cast<long long>(a) : a;
  if (m <= 5) return kTable[m];
  return static_cast<double>(m) * static_cast<double>(m);
}
