#include "world/miner_pending.h"

#include "world/volcano.h"

#define MZ_PENDING __attribute__((weak))

MZ_PENDING int SetCustomPlayerLight(volcano& w) {
  if (w.player) w.Cell(w.player->cellX, w.player->cellY).light = 180;
  return 0;
}
MZ_PENDING int WaterAtCell(const volcano&, int, int, int, int) { return 0; }
MZ_PENDING int GasAtCell(const volcano&, int, int, int, int) { return 0; }
MZ_PENDING int CustomIceruptionDepth(const volcano&) { return geo::kCellsY; }
