// The smaller drawing steps of the world frame: the miner (alive or in his end animation), the
// spinning scanner marker, the grains near the miner, and the frozen cells on the minimap.
#include <algorithm>

#include "platform/gfx.h"
#include "platform/system.h"
#include "world/draw/hud.h"
#include "world/draw/sprites.h"
#include "world/draw/world_draw.h"
#include "world/volcano.h"

namespace {
constexpr int kScanMarker = 899;
constexpr uint32_t kFrozenOnMap = 0xFF33FFFFu;

bool HasSprite(int n) { return n >= 0 && n < static_cast<int>(graphics.size()) && graphics[n]; }
}  // namespace

// The miner's frames are numbered from entry 78 of the sprite table.
constexpr int kMinerSpriteBase = 78;

int PlayerDraw(const player& p) {
  if (p.sprite < 0 || !HasSprite(p.sprite + kMinerSpriteBase)) return 0;
  const int x = p.cellX * 32 + p.subX / 10 - p.CameraX() - 4;
  int y = p.cellY * 32 + p.subY / 10 - p.CameraY() - 4;
  if (p.pickupItem > 0) y -= 4;
  Sprite(p.sprite + kMinerSpriteBase).Draw(x, y, p.facing == 1 ? 1 : 0, 0, 1, 1);
  return 0;
}

int PlayerDrawDeath(const player& p) {
  if (p.sprite < 0 || !HasSprite(p.sprite + kMinerSpriteBase)) return 0;
  const int x = p.cellX * 32 + p.subX / 10 - p.CameraX() - 4;
  const int y = p.cellY * 32 + p.subY / 10 - p.CameraY() - 4;
  Sprite(p.sprite + kMinerSpriteBase).Draw(x, y, p.facing == 1 ? 1 : 0, 0, 1, 1);
  return 0;
}

int ObjDrawSpin(const obj& o, int camX, int camY) {
  plat::SetDrawRotation(static_cast<float>((plat::MillisecondClock() / 10) % 360));
  if (HasSprite(kScanMarker))
    Sprite(kScanMarker).DrawCentered(o.cellX * 32 + o.subX / 10 + 16 - camX, o.cellY * 32 + o.subY / 10 + 16 - camY);
  plat::SetDrawRotation(0);
  return 0;
}

int DrawGrains(const volcano& w, int camX, int camY) {
  plat::SetDrawScale(8, 8);
  const int row = w.player ? w.player->cellY : 0;
  constexpr int kPerRow = 4 * geo::kSubX;  // sub-cells in one cell row
  // Only sub-rows inside the grid: near the bottom the window reaches past the last row.
  const int hi = std::min(std::max(kPerRow, kPerRow * (row + 8)), geo::kSubCount - 1);
  const int lo = std::max(kPerRow, kPerRow * (row - 8));
  for (int i = hi; i >= lo; --i) {
    if (w.grainOccupancy[i] == 0) continue;
    const int sy = i / geo::kSubX, sx = i % geo::kSubX;
    SetDepthColor(w, sy / 4);
    int r, g, b;
    plat::GetDrawColour(r, g, b);
    plat::SetDrawColour(85 * r / 100, 85 * g / 100, 85 * b / 100);
    plat::FillRect(static_cast<float>(8 * sx - camX), static_cast<float>(8 * sy - camY), 1, 1);
  }
  plat::SetDrawScale(1, 1);
  plat::SetBlendMode(1);
  return 0;
}

int PaintIceOnMap(volcano& w) {
  if (w.erupting == 0) return 0;
  for (int y = 1; y <= geo::kCellsY - 2; ++y)
    for (int x = 1; x <= geo::kCellsX - 2; ++x)
      if (w.Cell(x, y).ice > 32768) w.minimapImage.SetPixel(x, y, kFrozenOnMap);
  return 0;
}

