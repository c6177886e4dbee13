// The game tick. Its steps run in a fixed order: every random draw of a run happens at the
// same place in the same order, live and in playback, or replays break.
#include "world/tick.h"

#include <cstdint>

#include "platform/random.h"
#include "world/advisor.h"
#include "world/challenges.h"
#include "world/explosions.h"
#include "world/grains.h"
#include "world/iceruption.h"
#include "world/input.h"
#include "world/items.h"
#include "world/lava_flow.h"
#include "world/custom_world.h"
#include "world/fluids.h"
#include "world/object_rules.h"
#include "world/objects.h"
#include "world/player_control.h"
#include "world/run_checks.h"
#include "world/volcano.h"

namespace {

// Item numbers index `items` directly; every call here passes a constant item number.
bool Owns(const volcano& w, int n) { return w.items[static_cast<size_t>(n)] != 0; }
// Reads `player`, so it relies on TickWorld's early return when there is no player.
bool Alive(const volcano& w) { return w.player->endCause == 0; }
void Sound(volcano& w, int n) { w.services->PlaySound(n); }

// A 60-tick sound beat gives ten beats over the frozen secret (ticks 1, 61, … 541) and six over a
// time stop (0, 60, … 300).
constexpr int kFrozenSecretTicks = 600;
constexpr int kTimeStopTicks = 360;
constexpr int kScoreGiftPoints = 35000;

void HardModeGifts(volcano& w) {
  player& p = *w.player;
  // Moving the chest up to row 36 makes `chestY >= 72` false afterwards, so this gift is placed
  // once; it lands four rows below the miner.
  if (w.chestState == 2 && w.chestY >= 72 && p.cellY >= 36) {
    w.chestY = 36;
    w.chestX = p.cellX;
    dirt& c = w.Cell(p.cellX, p.cellY + 4);
    c.item = cellitem::kArtifact;
    c.rock = 0;
    c.itemParam = GetGiftItem(w, 0);
  }
  // `depthGiftGiven` also guards DepthGift, which returns early in hard mode, so the flag serves
  // only one of the two gifts in any run.
  if (w.depthGiftGiven == 0 && w.score >= kScoreGiftPoints &&
      w.Cell(p.cellX, p.cellY - 1).solid == 0 && Alive(w)) {
    Sound(w, 23);
    dirt& c = w.Cell(p.cellX, p.cellY - 1);
    c.item = cellitem::kArtifact;
    c.itemParam = GetGiftItem(w, 2);
    w.depthGiftGiven = 1;
  }
}

void FrozenSecret(volcano& w) {
  if (w.frozenSecret == 0) return;
  if (w.timeStopped == 0) w.frozenTicks += 1;
  if (w.frozenTicks % 60 == 1) Sound(w, 13);
  // The secret ends after 600 ticks of running time, or at once when the miner dies, and clears
  // the hint timer.
  if (w.frozenTicks == kFrozenSecretTicks || !Alive(w)) {
    w.frozenSecret = 0;
    if (w.info) w.info->hintTimer = 0;
  }
}

void TreasureCountdown(volcano& w) {
  if (w.countdownActive == 0) return;
  // The beat sounds when the count passes a multiple of 60, e.g. 600 to 599.
  if (w.countdownTicks > 0 && Alive(w) && w.timeStopped == 0) {
    w.countdownTicks -= 1;
    if (w.countdownTicks % 60 == 59) Sound(w, 13);
  } else if (w.countdownTicks == 0) {
    // The halo must not turn this end away.
    w.items[16] = 0;
    EndRun(w, 11);
    Explode(w, w.player->cellX, w.player->cellY, 10);
    // Setting -1 makes the end fire once: a negative count matches neither branch.
    w.countdownTicks = -1;
  }
}

void MovePlayer(volcano& w) {
  player& p = *w.player;
  UpdateClass(w, 0);
  ShowHints(w);
  // A playback mode of 0 or below reads live input; otherwise the replay supplies it.
  if (w.playbackMode <= 0) ReadInput(w);
  else PlayBackInput(w);
  if (Owns(w, 16) && p.reviveTimer > 0) p.reviveTimer -= 32;
  if (p.bursterActive != 0) {
    const int r = p.UpdateBurster(w);
    if (r == 1) FireBurster(w);
    else if (r == 2) RepeatBurster(w);
  } else if (p.actionActive == 0) {
    ControlPlayer(w);
    // The tick that starts a dig action moves nothing.
    if (p.actionActive == 0) {
      CheckPlayerGround(w);
      SumCellLava(w, p.cellX, p.cellY, 0);
      p.Update(w);
      CollidePlayer(w);
    }
  } else {
    p.UpdateAction();
  }
}

// Rock stops a dig at no cost; a fragile cell opens at once; any other cell needs two digs. The
// first marks it unstable with stability 30, so an unsupported cell caves in after about 30
// terrain passes, and a supported one climbs to 1000 and becomes stable.
void ApplyDig(volcano& w) {
  player& p = *w.player;
  if (p.digRequest == 0) return;
  p.digRequest = 0;
  ResetGoalProgress(w, 5);
  dirt& c = w.Cell(p.digTargetX, p.digTargetY);
  const bool air = p.airborne != 0;
  if (c.rock != 0) {
    if (air) {
      Sound(w, 48);
      Sound(w, 4);
    }
    return;
  }
  if (c.fragile != 0) {
    c.solid = 0;
    Sound(w, air ? 48 : 35);
  } else {
    Sound(w, air ? 48 : 0);
    if (c.unstable == 0) {
      c.unstable = 1;
      c.stability = 30;
    } else {
      c.solid = 0;
      Sound(w, 5);
    }
  }
  w.strength -= 3;
}

void PlayerLight(volcano& w) {
  player& p = *w.player;
  if (w.gameKind == gamekind::kCustom) {
    SetCustomPlayerLight(w);
  } else {
    // Light 180, or 255 with item 6; `lightSource` keeps the terrain light rule at 80 or more in
    // this cell.
    w.Cell(p.cellX, p.cellY).light = 180 + (Owns(w, 6) ? 75 : 0);
  }
  w.Cell(p.cellX, p.cellY).lightSource = 1;
  // The minimap depth creeps down one row per tick until it is eight rows below the miner.
  if (w.minimapDepth < p.cellY + 8) w.minimapDepth += 1;
}

void DeathsAndAir(volcano& w) {
  player& p = *w.player;
  const int px = p.cellX, py = p.cellY;
  const dirt& c = w.Cell(px, py);
  // Buried in rock or grains ends the run with cause 1 unless item 7 is held.
  if (((c.solid == 1 && c.fragile == 0) || IsCellGrainFilled(w, px, py) != 0) && !Owns(w, 7))
    EndRun(w, 1);
  if (w.Cell(px, py).ice > 0x8000) EndRun(w, w.gameKind == gamekind::kCustom ? 4 : 5);

  w.lastAir = p.air;
  p.inWater = WaterAtCell(w, px, py, 1, 1);
  p.inGas = GasAtCell(w, px, py, 1, 1);
  const bool choking = p.inGas != 0 && !Owns(w, 3);
  // Air drops by 1 per tick in water or in gas without item 3 and rises by 10 otherwise. It is
  // capped at 500, 1000 with item 2, or 300 while choking. For example, from 500 in water the
  // miner drowns (cause 12) after 500 ticks.
  p.airMax = Owns(w, 2) ? 1000 : 500;
  if (choking) p.airMax = 300;
  if (p.inWater != 0 || choking) p.air -= 1;
  else p.air += 10;
  if (p.air > p.airMax) p.air = p.airMax;
  if (p.air < 1) EndRun(w, p.inWater != 0 ? 12 : 13);
  if (p.air == w.lastAir) w.airSteadyTicks += 1;
  else w.airSteadyTicks = 0;
}

// Returns false while time stands still: the rest of the tick is skipped.
bool TimeRuns(volcano& w) {
  if (w.timeStopped == 0) {
    if (Owns(w, 0) && w.timeStopRecharge > 0) w.timeStopRecharge -= 16;
    return true;
  }
  // While time stands still the recharge pauses; after 360 stopped ticks, objects' kept loop
  // sounds resume and this tick runs on.
  if (w.timeStopTicks < kTimeStopTicks) {
    if (w.timeStopTicks % 60 == 0) Sound(w, 27);
    w.timeStopTicks += 1;
    return false;
  }
  w.timeStopped = 0;
  for (int slot = 0, end = ObjectScanEnd(w); slot < end; ++slot)
    if (const obj* o = w.Object(slot); o && o->loopChannel != 0) w.services->ResumeKeptSound(o->loopChannel);
  return true;
}

void ObjectPhysics(volcano& w) {
  // `end` is taken once, so slots at or past it when the loop starts are not visited this tick.
  for (int slot = 0, end = ObjectScanEnd(w); slot < end; ++slot) {
    obj* o = w.Object(slot);
    if (!o) continue;
    // A step may empty the slot (an explosion) or even refill it: the object is then gone.
    const int32_t serial = o->serial;
    auto same = [&w, slot, serial] {
      const obj* now = w.Object(slot);
      return now != nullptr && now->serial == serial;
    };
    CheckObjectGround(w, *o);
    if (!same()) continue;
    o->Update();
    if (!same()) continue;
    CollideObject(w, *o);
  }
}

void Exit(volcano& w) {
  const player& p = *w.player;
  if (w.score != 0 || w.erupting != 0) w.exitOpen = 1;
  if (w.exitOpen != 0) {
    // With the exit open, reaching the vent above row 4 adds the current score once more if alive;
    // a closed exit ends the run only above row 2.
    if (p.cellX == geo::kVentColumn && p.cellY < 4) {
      if (Alive(w)) AddScore(w, w.score);
      UpdateClass(w, 1);
      UpdateClass(w, 1);
      EndRun(w, 9);
    }
  } else if (p.cellX == geo::kVentColumn && p.cellY < 2) {
    EndRun(w, 9);
  }
}

void IceruptionTriggers(volcano& w) {
  const int py = w.player->cellY;
  // Depth that starts a normal game's iceruption: row 128, 168 in hard mode 1, 216 with item 19.
  int threshold = w.hardMode == 1 ? 168 : 128;
  if (Owns(w, 19)) threshold = 216;
  if (w.gameKind == gamekind::kCustom) {
    if (py >= CustomIceruptionDepth(w)) StartIceruption(w);
  } else if (w.gameKind == gamekind::kNormal && py > threshold) {
    StartIceruption(w);
    RunIceruptionChecks(w);
  }

  // The random draw happens only at strength 0 or below without an eruption. From -1 to -999 it
  // starts one when the draw, given strength + 1000, truncates to 0; at -1000 or below it starts
  // at once.
  if (w.strength <= 0 && w.erupting == 0) {
    if (w.strength <= -1000) {
      RunStrengthCheck(w);
      StartIceruption(w);
    } else {
      const long double r = plat::RandomReal(static_cast<long double>(w.strength) + 1000, 0);
      if (static_cast<int64_t>(r) == 0) StartIceruption(w);
    }
  }
}

void DepthGift(volcano& w) {
  if (w.gameKind == gamekind::kCustom || w.hardMode != 0) return;
  if (w.player->cellY > 64 && w.depthGiftGiven == 0) {
    if (!Owns(w, 1)) CollectItem(w, 1);
    else if (!Owns(w, 6)) CollectItem(w, 6);
    // The flag is set even when both items were already held, so the check stops after row 64.
    w.depthGiftGiven = 1;
  }
}

void Seismograph(volcano& w) {
  player& p = *w.player;
  const int py = p.cellY;
  if (py > 575 || w.erupting != 0) {
    w.seismograph->Update(100);
    p.Shake(5);
    return;
  }
  if (py > 544) p.Shake(2);
  if (p.shakeAmplitude != 0) w.strength -= 1;
  // For example, row 300, shake 2 and strength 1500 give 10 + 2 + 10 = 22. The sum is kept in 64
  // bits and clamped to 1..INT32_MAX.
  int64_t strain = (3000 - static_cast<int64_t>(w.strength)) / 150;
  if (strain < 0) strain = 0;
  int64_t activity = py / 30 + geo::Abs(p.shakeAmplitude) + strain;
  if (activity < 1) activity = 1;
  if (activity > INT32_MAX) activity = INT32_MAX;
  w.seismograph->Update(static_cast<int>(activity));
}

}  // namespace

void TickWorld(volcano& w) {
  // A world is generated (or built) before it ticks.
  if (!w.player || !w.seismograph) return;

  TickChallenge(w);
  w.killsThisTick = 0;
  w.redKillsThisTick = 0;
  ReportGoalEvent(w, 7, 1, 0);
  if (w.timeStopped == 0 && w.player->cellY > w.maxDepth) w.maxDepth = w.player->cellY;
  w.ticks += 1;
  RunChecksFirst(w);
  if (w.hardMode != 0) HardModeGifts(w);
  RunChecksSecond(w);
  FrozenSecret(w);
  TreasureCountdown(w);
  if (Alive(w)) MovePlayer(w);
  ApplyDig(w);
  PlayerLight(w);
  ApplyObjectRules(w);
  RunKillChecks(w);
  if (Alive(w)) DeathsAndAir(w);
  // From here on, the chest, objects, exit, eruption triggers, depth gift and seismograph pause
  // while time stands still; input, digging, light and deaths above still run.
  if (!TimeRuns(w)) return;
  if (w.chestState == 1) w.CarveChestChamber();
  ObjectPhysics(w);
  Exit(w);
  IceruptionTriggers(w);
  DepthGift(w);
  Seismograph(w);
}
