#include "world/objects.h"

#include "platform/random.h"
#include "world/volcano.h"

void obj::Init(int x, int y, int k) {
  cellX = x;
  cellY = y;
  subX = 0;
  subY = 0;
  if (k < 6) {
    speedX = static_cast<int32_t>(plat::RandomReal(40, 0) - 20);
    speedY = -40;
    gravityOn = 1;
  } else if (k == objkind::kArtifact) {
    speedY = -40;
    gravityOn = 1;
  } else if (k >= objkind::kDebris && k <= objkind::kBlast) {
    subX = -160;
    cellY -= 1;
    speedX = 0;
    speedY = 0;
    gravityOn = 0;
  }
  if (k == objkind::kBlastMarker) frozen = 1;
  if (k == objkind::kChest) {
    speedX = 0;
    speedY = 0;
    subX = 30;
    subY = 0;
    gravityOn = 0;
  }
  if (k == objkind::kEnemy) {
    speedX = 0;
    speedY = 0;
  }
  kind = k;
}

int volcano::SpawnObject(int x, int y, int kind, int param) {
  // The gift box's variant is drawn even when the table turns out to be full.
  if (kind == objkind::kGiftBox) param = static_cast<int32_t>(plat::RandomReal(3, 0));
  for (int slot = 0; slot < geo::kObjectSlots; ++slot) {
    if (objects[slot]) continue;
    objects[slot] = std::make_unique<obj>();
    obj& o = *objects[slot];
    o.Init(x, y, kind);
    objectCount += 1;
    o.param = param;
    o.fromRock = Cell(x, y).blasted;
    return slot;
  }
  return geo::kObjectSlots;
}

int volcano::PlaceArtifact(int x, int y, int n) {
  dirt& c = Cell(x, y);
  c.item = cellitem::kArtifact;
  c.itemParam = n;
  return 0;
}
