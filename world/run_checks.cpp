/*
 * Turns the world's state into achievement unlocks through the services, N for the normal set and
 * H for the hard set, and sets the miner's escapeOutcome and the record-run flag. RunChecksSecond
 * reads the three grades, score and depth, and most of its checks apply only once the miner has
 * escaped. Score and depth go through descending threshold tables, so only the highest step
 * reached is unlocked on a call.
 */
#include "world/run_checks.h"

#include "world/items.h"
#include "world/volcano.h"

namespace {
void N(volcano& w, int n) { w.services->Unlock(w, n, false); }
void H(volcano& w, int n) { w.services->Unlock(w, n, true); }
int Abs(int v) { return v < 0 ? -v : v; }
bool Escaped(const volcano& w) { return w.player && w.player->endCause == endcause::kEscaped; }

// Thresholds checked from the highest down; the first that holds gives its achievement.
struct Step {
  int32_t atLeast;
  int achievement;
};
constexpr Step kScoreSteps[] = {{999999, 90}, {500000, 74}, {350000, 73}, {200000, 72},
                                {100000, 71}, {50000, 70},  {20000, 69},  {5000, 68}};
constexpr Step kDepthSteps[] = {{168, 78}, {144, 77}, {96, 76}, {72, 75}};
}  // namespace

int RunChecksFirst(volcano& w) {
  if (!w.player) return 0;
  const player& p = *w.player;
  if (Escaped(w) && w.lavaBath != 0) N(w, 32);
  if (w.frozenSecret != 0 && Abs(p.cellY - w.heartY) < 6 && Abs(p.cellX - w.heartX) < 4) N(w, 35);
  return 0;
}

int RunChecksSecond(volcano& w) {
  if (!w.player) return 0;
  player& p = *w.player;
  // lo and hi are the minimum and maximum of the three grades; grades 0, 6, 1 give lo 0 and hi 6.
  const int g0 = w.grades[0], g1 = w.grades[1], g2 = w.grades[2];
  const int lo = g0 < g1 ? (g0 < g2 ? g0 : g2) : (g1 < g2 ? g1 : g2);
  const int hi = g0 > g1 ? (g0 > g2 ? g0 : g2) : (g1 > g2 ? g1 : g2);

  // hi 3 unlocks 4 and hi 6 unlocks 7.
  if (hi >= 3) N(w, 4 + (hi - 3));
  switch (lo) {
    case 3: N(w, 8); break;
    case 4: N(w, 9); break;
    case 5:
      N(w, 10);
      // Later checks may overwrite escapeOutcome, so the last one that applies in this function
      // wins.
      p.escapeOutcome = 1;
      break;
    case 6:
      N(w, 11);
      p.escapeOutcome = 2;
      break;
    default: break;
  }
  for (const Step& s : kScoreSteps)
    if (w.score >= s.atLeast) {
      H(w, s.achievement);
      break;
    }
  // Reaching depth 168 with at most 3 bombs dropped unlocks 88 in place of any entry of the depth
  // table.
  if (w.maxDepth >= 168 && w.bombsDropped <= 3) {
    H(w, 88);
  } else {
    for (const Step& s : kDepthSteps)
      if (w.maxDepth >= s.atLeast) {
        H(w, s.achievement);
        break;
      }
  }
  if (w.creatureAlive == 0) H(w, 82);
  if (w.grainsMelted > 9000) H(w, 84);

  if (Escaped(w)) {
    if (lo <= 1 && hi >= 5) N(w, 12);
    if (lo == 0 && hi >= 5) {
      N(w, 13);
      p.escapeOutcome = 1;
    }
    if (g0 == 0 && g1 == 6 && g2 == 1) {
      N(w, 14);
      p.escapeOutcome = 2;
    }
    if (w.stats[6] == 10) N(w, 37);
    if (w.bombsDropped == 0 && w.exploded == 0 && HasItem(w, item::kWatch)) {
      N(w, 46);
      p.escapeOutcome = -1;
    }
    if (w.bombsDropped == 0 && HasItem(w, item::kBoots)) {
      N(w, 47);
      p.escapeOutcome = -1;
    }
    if (w.crushFlag != 0) N(w, 40);
    if (w.iconUntouched != 0) N(w, 42);
    const bool rich = w.score >= 300000;
    const bool deep = w.maxDepth >= 200;
    const bool devout = w.stats[6] == 10 && HasItem(w, item::kSacredIcon);
    if (rich) N(w, 43);
    if (deep) N(w, 44);
    if (devout) N(w, 45);
    if ((rich || deep || devout) && w.recordRun == 0) {
      w.recordRun = 1;
      // A run holding the sacred icon wrote no temporary replay when it ended, yet a record run
      // is offered saving: write its own now, so the save can never copy an earlier run's.
      if (w.playbackMode == 0 && HasItem(w, item::kSacredIcon)) SaveTempReplay(w);
    }
    if (w.stats[2] >= 40) H(w, 66);
    if (w.stats[3] >= 50) H(w, 67);
    if (w.exploded == 0 && w.treasureFlag != 0) H(w, 89);
  }
  // Needs a run that ended in any way other than being abandoned, with more than 600 idle ticks.
  if (p.endCause > 0 && p.endCause != endcause::kAbandoned && w.idleTicks > 600) N(w, 39);
  return 0;
}

int RunKillChecks(volcano& w) {
  // killTotal grows only on ticks that had kills, and the 42-kill check sees the running total.
  if (w.killsThisTick < 1) return 0;
  N(w, 21);
  if (w.redKillsThisTick >= 1) N(w, 22);
  if (w.killsThisTick >= 5) N(w, 23);
  if (w.redKillsThisTick >= 3) N(w, 24);
  w.killTotal += w.killsThisTick;
  if (w.killTotal >= 42) N(w, 25);
  return 0;
}

int RunIceruptionChecks(volcano& w) {
  N(w, 26);
  if (w.ticks <= 9000) N(w, 34);
  return 0;
}

int RunStrengthCheck(volcano& w) {
  if (w.strength <= -1000 && w.erupting == 0) N(w, 36);
  return 0;
}
