// Pouring, clearing and measuring lava. The flow is in lava_flow.cpp.
#include "platform/random.h"
#include "world/items.h"
#include "world/volcano.h"

int volcano::FillLava(int x, int y, int amount) {
  if (y < geo::Cone(x) + 1 || y < 5) return 0;
  for (int sy = 4 * y; sy < 4 * y + 4; ++sy) {
    for (int sx = 4 * x; sx < 4 * x + 4; ++sx) {
      if (amount >= 100) {
        lava(sx, sy) = 255;
      } else {
        // u * (amount * 5) * 2 is exact in extended precision for any amount below 100.
        const long double v = plat::RandomUnit() * static_cast<long double>(amount * 5) * 2;
        const int64_t t = static_cast<int64_t>(v);
        lava(sx, sy) = static_cast<uint8_t>(t > 255 ? 255 : (t < 0 ? 0 : t));
      }
    }
  }
  return 0;
}

int volcano::ClearLava(int x, int y) {
  for (int sy = 4 * y; sy < 4 * y + 4; ++sy)
    for (int sx = 4 * x; sx < 4 * x + 4; ++sx) lava(sx, sy) = 0;
  return 0;
}

int volcano::SumCellLava(int x, int y, int quiet) {
  // Only the left three sub-columns count: lava is drawn shifted right by half a sub-cell.
  int s = 0;
  for (int sy = 4 * y; sy < 4 * y + 4; ++sy)
    for (int sx = 4 * x; sx < 4 * x + 3; ++sx) s += lava(sx, sy);
  if (quiet == 0 && player) {
    const int heat = (s > 0 ? 1 : 0) + (s > 48 ? 1 : 0);
    if (heat != player->heatLevel) player->idleCountdown = 25;
    player->heatLevel = heat;
    if (s > 192) EndRun(*this, endcause::kBurnt);  // acts only while the run goes on
    if (s > 2999) lavaBath = 1;
  }
  return s;
}
