/*
 * Tracks what a run has collected, its score and grades, and how it ends. CollectItem owns an item
 * once, applies its unlocks and placements, and turns a repeat pick into points. CountRedKill
 * places artifacts on chosen kill counts. UpdateClass raises the three grades against kGradeSteps.
 * EndRun records the end cause unless the halo cancels it, and in live runs saves the temporary
 * replay.
 */
#include "world/items.h"

#include "platform/random.h"
#include "world/geometry.h"
#include "world/tables.h"
#include "world/volcano.h"

// The rows measure score, maxDepth and stats[6]. Column g holds the threshold for the step from
// grade g to g + 1.
const std::array<std::array<int32_t, 6>, 3> kGradeSteps = {{
    {1000, 5000, 15000, 40000, 75000, 166666},
    {16, 32, 64, 96, 129, 140},
    {1, 2, 3, 5, 7, 9},
}};

namespace {
constexpr int kSoundItem = 25;
constexpr int kSoundRevive = 26;
constexpr int kReviveCharge = 65536;
constexpr int kReviveIgnoreAbove = 64000;
constexpr int kHintItem = 10;  // advisor text shown while hovering an item

void Unlock(volcano& w, int n) { w.services->Unlock(w, n, false); }

// The items whose finding in some live run unlocks the collector's achievement.
constexpr int kCollection[] = {1, 6, 7, 8, 9, 0, 15, 16, 17, 18};

bool Live(const volcano& w) { return w.playbackMode == 0; }
}  // namespace

int HasItem(const volcano& w, int n) { return n >= 0 && n < geo::kItemCount && w.items[n] != 0; }

int GetGiftItem(const volcano& w, int k) { return tables::OfferedGift(w.chosenStartItem, k); }

int CollectItem(volcano& w, int n) {
  // Gifts from a start item without a list (a hostile replay header) are -1: nothing to give.
  if (n < 0 || n >= geo::kItemCount) return 0;
  // A repeat pick gives 100 points, counts in stats[0] and shows the pickup flag, without applying
  // the item again.
  if (HasItem(w, n)) {
    AddScore(w, 100);
    Unlock(w, 31);
    w.stats[0] += 1;
    if (w.player) {
      w.player->pickupShowing = 1;
      w.player->pickupTimer = 0;
    }
    return 0;
  }
  if (w.gameKind == gamekind::kNormal && w.info) w.info->SetHoverHint(kHintItem);
  switch (n) {
    case item::kWatch: Unlock(w, 19); break;
    case item::kCharge:
      if (w.hardMode == 0) w.PlaceArtifact(geo::kHighWallX, geo::kHighWallY, item::kBoots);
      break;
    case item::kSacredIcon: Unlock(w, 33); break;
    case item::kStasis: Unlock(w, 18); break;
    case item::kHalo: Unlock(w, 17); break;
    case item::kFork: Unlock(w, 16); break;
    case item::kBoots: Unlock(w, 15); break;
    default: break;
  }
  if (Live(w)) {
    w.services->MarkItemFound(n);
    bool all = true;
    for (int k : kCollection) all = all && w.services->ItemEverFound(k);
    if (all) Unlock(w, 20);
  }
  w.items[n] = 1;
  // The sacred icon shows no pickup and plays no sound itself. It grants the jetpack through a
  // second call, which gives 100 points instead when the jetpack is already owned.
  if (n != item::kSacredIcon) {
    if (w.player) {
      w.player->pickupItem = n + 1;
      w.player->pickupTimer = 0;
    }
    w.services->PlaySound(kSoundItem);
    // stats[6] is the item grade's measure: items other than the jetpack, counted only until the
    // icon is owned.
    if (n != item::kJetpack && !HasItem(w, item::kSacredIcon)) w.stats[6] += 1;
  } else {
    w.iconUntouched = 1;
    CollectItem(w, item::kJetpack);
  }
  return 0;
}

int CountRedKill(volcano& w, int x, int y) {
  w.redKills += 1;
  w.redKillsThisTick += 1;
  if (w.hardMode == 0) {
    // In normal runs, kill 2 may place a hard hat (one draw), kill 3 places one if it is not
    // owned, kill 7 places a burster and kill 9 unlocks 38. Any other count from 5 up with 35,000
    // points places the halo if it is not owned, for example kill 6 at 40,000.
    switch (w.redKills) {
      case 2:
        if (plat::RandomReal(1, 0) < 0.5L) w.PlaceArtifact(x, y, item::kHardHat);
        break;
      case 3:
        if (!HasItem(w, item::kHardHat)) w.PlaceArtifact(x, y, item::kHardHat);
        break;
      case 7: w.PlaceArtifact(x, y, item::kBurster); break;
      case 9: Unlock(w, 38); break;
      default:
        if (w.redKills >= 5 && w.score >= 35000 && !HasItem(w, item::kHalo))
          w.PlaceArtifact(x, y, item::kHalo);
    }
  } else if (w.redKills == 3) {
    const int gift = GetGiftItem(w, 1);
    if (gift >= 0) w.PlaceArtifact(x, y, gift);
  }
  return 0;
}

int UpdateClass(volcano& w, int final) {
  if (HasItem(w, item::kSacredIcon) || w.hardMode != 0) return 0;
  const int32_t measured[3] = {w.score, w.maxDepth, w.stats[6]};
  for (int k = 0; k < 3; ++k) {
    int32_t& g = w.grades[k];
    // Each grade rises at most one step per call. A score grade of 2 with 15,000 points becomes 3,
    // and the step from 5 to 6 happens only when final is 1.
    if (g < 6 && measured[k] >= kGradeSteps[k][g] && (g < 5 || final == 1)) g += 1;
  }
  // Grades 3, 4, 4 give (11 + 1) / 3 = 4; grades 2, 2, 3 give 8 / 3 = 2.
  w.overallClass = (w.grades[0] + w.grades[1] + w.grades[2] + 1) / 3;
  return 0;
}

int AddScore(volcano& w, int points) {
  // The sum is done in unsigned arithmetic, so an overflow wraps instead of being undefined.
  w.score = static_cast<int32_t>(static_cast<uint32_t>(w.score) + static_cast<uint32_t>(points));
  return 0;
}

int EndRun(volcano& w, int cause) {
  if (!w.player) return 0;
  player& p = *w.player;
  // Only the first end counts; later calls change nothing.
  if (p.endCause > 0) return 0;
  p.endCause = cause;
  const bool saves = Live(w) && !HasItem(w, item::kSacredIcon);
  // The halo heals blows, not the player's choices: an escape or "MAIN MENU" always ends the
  // run. (Abandoning comes from the menu, outside the ticks, so a revive there would leave the
  // player in a run its replay could not follow.)
  const bool chosen = cause == endcause::kEscaped || cause == endcause::kAbandoned;
  if (HasItem(w, item::kHalo) && !chosen) {
    // A revive needs the timer at 0 or below. A blow while the timer is above 64000 is ignored
    // with no revive, and a blow in between ends the run.
    if (p.reviveTimer <= 0) {
      p.endCause = 0;
      p.reviveTimer = kReviveCharge;
      w.SpawnObject(p.cellX, p.cellY, objkind::kDust, 0);
      w.services->PlaySound(kSoundRevive);
    } else if (p.reviveTimer > kReviveIgnoreAbove) {
      p.endCause = 0;
    } else if (saves) {
      SaveTempReplay(w);
    }
  } else if (saves) {
    SaveTempReplay(w);
  }
  // Taken treasure doubles the score once, and only when the run really ends.
  if (p.endCause > 0 && w.treasureTaken == 1) {
    AddScore(w, w.score);
    w.treasureTaken = 0;
  }
  return 0;
}

int SaveTempReplay(volcano& w) {
  w.services->SaveTempReplay(w);
  return 0;
}
