// The iceruption: ice seeded in a band below the miner, copied outward cell by cell every
// tick until the whole map is frozen. Nothing here draws from the shared generator.
#include "world/iceruption.h"

#include "world/grains.h"
#include "world/custom_world.h"
#include "world/fluids.h"
#include "world/volcano.h"

int IceShare(int ice, bool blocked, bool item16) {
  int a = ice;
  if (blocked) {
    a /= 3;
    if (item16) a /= 2;
  }
  return a / 48;
}

int CustomIceShare(int ice, int divisor) { return divisor > 0 ? ice / divisor : 0; }

int StartIceruption(volcano& w) {
  const int p = w.player ? w.player->cellY : 0;
  for (int i = 1; i <= 10; ++i) {
    // Near the bottom part of the band lies below the grid; only rows that exist freeze.
    const int y = p + 32 + i;
    if (y < 0 || y >= geo::kCellsY) continue;
    for (int x = 1; x <= 30; ++x) w.Cell(x, y).Freeze();
  }
  w.erupting = 1;
  return 0;
}

int SpreadIce(volcano& w) {
  const bool custom = w.gameKind == gamekind::kCustom;
  const bool halved = w.items[16] != 0;
  const int openDiv = custom ? CustomIceDivisorOpen(w) : 0;
  const int blockedDiv = custom ? CustomIceDivisorBlocked(w) : 0;
  for (int y = 1; y <= geo::kCellsY - 2; ++y) {
    for (int x = 1; x <= geo::kCellsX - 2; ++x) {
      dirt& c = w.Cell(x, y);
      if (c.iceSettled != 0 || c.ice <= 0) continue;
      const int a = c.ice;
      const bool blocked = c.solid != 0 || IsCellGrainFilled(w, x, y) != 0;
      const int share = custom ? CustomIceShare(a, blocked ? blockedDiv : openDiv)
                               : IceShare(a, blocked, halved);
      int n = w.Cell(x + 1, y).AddIce(share);
      n += w.Cell(x - 1, y).AddIce(share);
      n += w.Cell(x, y + 1).AddIce(share);
      n += w.Cell(x, y - 1).AddIce(share);
      if (c.ice == 65535 && n == 4) c.iceSettled = 1;
    }
  }
  return 0;
}
