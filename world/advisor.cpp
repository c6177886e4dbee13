/*
 * Marks advisor hints as shown, once per world each, and decides which hints this tick's
 * conditions trigger. SetHoverHint and ShowHint share one shown table. A number used as a hover
 * hint can therefore never appear later as a timed hint, and the reverse holds too.
 */
#include "world/advisor.h"

namespace {
// Only 0..31 index the shown table; any other number is dropped before it is read.
bool InTable(int n) { return n >= 0 && n < 32; }
}  // namespace

int info::SetHoverHint(int n) {
  if (!InTable(n) || shown[n] != 0) return 0;
  shown[n] = 1;
  hoverHint = n;
  return 0;
}

int info::ShowHint(int n) {
  if (!InTable(n) || shown[n] != 0) return 0;
  shown[n] = 1;
  hintIndex = n;
  hintTimer = 300;
  messageTimer = 0;
  return 0;
}

#include "world/replay_input.h"
#include "world/volcano.h"

int ShowHints(volcano& w) {
  if (w.gameKind != 0 || !w.info || !w.player) return 0;
  info& a = *w.info;
  const int r = w.player->cellY;
  // The depth, strength and item hints fire only outside hard mode. The replay-length and frozen
  // hints below fire in either mode.
  if (w.hardMode == 0) {
    if (r > 16) a.ShowHint(1);
    if (r > 64) a.ShowHint(3);
    if (r > 80) a.ShowHint(2);
    if (r > 125) a.ShowHint(8);
    if (w.erupting == 0) {
      if (w.strength < 1000) a.ShowHint(4);
      if (w.strength < 300) a.ShowHint(5);
      if (w.strength < 100) a.ShowHint(6);
      if (w.strength < -50) a.ShowHint(7);
    }
    if (w.items[0] != 0) a.ShowHint(9);
    if (r > 32) a.SetHoverHint(15);
    if (r > 48) a.SetHoverHint(11);
    if (r > 96) a.SetHoverHint(13);
    if (r > 120) a.SetHoverHint(16);
    if (w.strength < 2000) a.SetHoverHint(12);
    if (w.erupting != 0) a.SetHoverHint(17);
    if (w.items[6] != 0) a.SetHoverHint(14);
  }
  if (replayLength > 209715) a.ShowHint(19);
  if (replayLength > 249036) a.ShowHint(20);
  if (w.frozenSecret != 0) a.ShowHint(30);
  if (w.frozenTicks == 570) a.ShowHint(31);
  return 0;
}
