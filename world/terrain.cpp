#include "world/terrain.h"

#include <limits>
#include <utility>

#include "world/challenges.h"
#include "world/grains.h"
#include "world/items.h"
#include "world/lava_flow.h"
#include "world/fluids.h"
#include "world/volcano.h"

namespace {
constexpr int kSoundLanding = 20;
constexpr int kSoundGift = 23;
constexpr int kCrushFlagAbove = 20000;
constexpr int kCarriedFromAbove = 16;  // rows
constexpr int kCarriedToAtLeast = 112;
constexpr int kAchievementCarried = 29;

bool Supports(const volcano& w, int x, int y) {
  return w.Cell(x, y).solid != 0 || IsCellGrainFilled(w, x, y) != 0;
}

// Light that a neighbour passes on: little lost through seen open space, much through rock.
int Contribution(const dirt& n) { return n.solid == 0 && n.seen != 0 ? n.light - 17 : n.light - 80; }
}  // namespace

ViewWindow ViewWindowAt(int camX, int camY) {
  ViewWindow v;
  v.x0 = camX / geo::kCellPixels;
  v.y0 = camY / geo::kCellPixels;
  v.x1 = v.x0 + 19 + (camX % geo::kCellPixels != 0 ? 1 : 0);
  v.y1 = v.y0 + 14 + (camY % geo::kCellPixels != 0 ? 1 : 0);
  return v;
}

ViewWindow TerrainWindow(const volcano& w) {
  // Clipped to the grid: the camera follows the miner down to row 743, where the unclipped
  // window would reach eight rows past the bottom.
  ViewWindow v = ViewWindowAt(w.player->CameraX(), w.player->CameraY());
  v.x0 = v.x0 > 0 ? v.x0 : 0;
  v.y0 = v.y0 > 0 ? v.y0 : 0;
  v.x1 = v.x1 < geo::kCellsX - 1 ? v.x1 : geo::kCellsX - 1;
  v.y1 = v.y1 < geo::kCellsY - 1 ? v.y1 : geo::kCellsY - 1;
  return v;
}

int CollapseCell(volcano& w, int x, int y) {
  // A block only ever falls inside the grid: below row 743 the accessor reads solid rock, so
  // the last row is a floor.
  if (!geo::CellInside(x, y)) return 0;
  if (Supports(w, x, y + 1)) {
    dirt& c = w.Cell(x, y);
    c.solid = 1;
    c.unstable = 1;
    c.stability = 1;
    w.services->PlaySound(kSoundLanding);
    w.SpawnObject(x, y, objkind::kDust, 0);
    w.strength -= 5;
    return 0;
  }
  ResetGoalProgress(w, 7);
  w.Cell(x, y).solid = 0;

  const int gift = w.hardMode != 0 ? GetGiftItem(w, 3) : 0;
  if (w.Cell(x, y + 1).item == cellitem::kGiftOre && !HasItem(w, gift)) {
    w.fallingOreCount += 1;
    // A start item without a gift list has nothing to give (gift -1).
    if (w.fallingOreCount == 2 && w.player && gift >= 0) {
      w.services->PlaySound(kSoundGift);
      w.PlaceArtifact(w.player->cellX, w.player->cellY - 1, gift);
    }
  }
  {
    dirt& above = w.Cell(x, y);
    dirt& below = w.Cell(x, y + 1);
    if (below.item != cellitem::kArtifact) {
      below.itemParam = above.itemParam;
      below.item = above.item;
      below.blasted = above.blasted;
      below.fragile = above.fragile;
    }
    above.item = -1;
    above.itemParam = 0;
    above.blasted = 0;
  }
  SwapCellLava(w, x, y, x, y + 1);

  for (int slot = 0, end = ObjectScanEnd(w); slot < end; ++slot) {
    obj* o = w.Object(slot);
    if (o != nullptr && o->cellX == x && o->cellY == y) {
      o->cellY = y + 1;
      o->subY = 0;
    }
  }

  bool carried = false;
  if (w.player && w.player->cellX == x && w.player->cellY == y) {
    player& p = *w.player;
    const int64_t sum = static_cast<int64_t>(w.crushAccum) + SumCellLava(w, x, y, 0);
    w.crushAccum = static_cast<int32_t>(static_cast<uint32_t>(sum));
    if (w.crushAccum > kCrushFlagAbove) w.crushFlag = 1;
    carried = p.cellY < kCarriedFromAbove;
    p.cellY = y + 1;
    p.subY = 0;
  } else {
    w.crushAccum = 0;
  }

  CollapseCell(w, x, y + 1);

  if (carried && w.player->cellY >= kCarriedToAtLeast)
    w.services->Unlock(w, kAchievementCarried, false);
  return 0;
}

namespace {
// Whether the 3 x 3 block about (x, y) lies inside the grid.
bool BlockInside(int x, int y) { return x >= 1 && x <= geo::kCellsX - 2 && y >= 1 && y <= geo::kCellsY - 2; }

[[gnu::always_inline]] inline int LightRule(const volcano& w, int x, int y) {
  int v = Contribution(w.Cell(x, y - 1));
  auto take = [&](int cx, int cy) {
    const int c = Contribution(w.Cell(cx, cy));
    if (c > v) v = c;
  };
  if (x > 0) {
    take(x - 1, y - 1);
    take(x - 1, y);
    take(x - 1, y + 1);
  }
  take(x, y + 1);
  if (x < geo::kCellsX - 1) {
    take(x + 1, y - 1);
    take(x + 1, y);
    take(x + 1, y + 1);
  }
  const dirt& c = w.Cell(x, y);
  const int source = c.lightSource != 0 ? 80 : 0;
  if (source > v) v = source;
  return c.light - 1 > v ? c.light - 1 : v;
}

[[gnu::always_inline]] inline int SeenOpenRule(const volcano& w, int x, int y) {
  if (x == 0 || x == geo::kCellsX - 1 || y == 0) return 0;
  for (int j = y - 1; j <= y + 1; ++j)
    for (int i = x - 1; i <= x + 1; ++i) {
      const dirt& n = w.Cell(i, j);
      if (n.seen != 0 && n.solid == 0) return 1;
    }
  return 0;
}
}  // namespace

// Both rules are written once and expanded twice: for a block inside the grid the compiler
// sees every index in range and drops the accessor's bounds checks.
int UpdateCellLight(const volcano& w, int x, int y) {
  if (BlockInside(x, y)) return LightRule(w, x, y);
  return LightRule(w, x, y);
}

int HasSeenOpenNeighbour(const volcano& w, int x, int y) {
  if (BlockInside(x, y)) return SeenOpenRule(w, x, y);
  return SeenOpenRule(w, x, y);
}

namespace {
// Inside the border the seen rule and the light rule read the same eight neighbours (the seen
// rule's ninth cell, the centre, is unseen whenever it asks), so one pass serves both: a
// neighbour passes on little light exactly when it is one the seen rule looks for.
void SeeAndLightInside(volcano& w, int x, int y, int seenAbove) {
  bool seenOpenNeighbour = false;
  int v = std::numeric_limits<int>::min();  // the most any neighbour passes on
  for (int j = y - 1; j <= y + 1; ++j)
    for (int i = x - 1; i <= x + 1; ++i) {
      if (i == x && j == y) continue;
      const dirt& n = std::as_const(w).Cell(i, j);
      const bool seenOpen = n.solid == 0 && n.seen != 0;
      seenOpenNeighbour |= seenOpen;
      const int passed = seenOpen ? n.light - 17 : n.light - 80;  // Contribution(n)
      if (passed > v) v = passed;
    }
  dirt& c = w.Cell(x, y);
  if (c.seen == 0) c.seen = c.light > seenAbove || seenOpenNeighbour ? 1 : 0;
  const int source = c.lightSource != 0 ? 80 : 0;
  if (source > v) v = source;
  c.light = c.light - 1 > v ? c.light - 1 : v;
}
}  // namespace

void SeeAndLightCell(volcano& w, int x, int y, int seenAbove) {
  if (BlockInside(x, y)) {
    SeeAndLightInside(w, x, y, seenAbove);
    return;
  }
  dirt& c = w.Cell(x, y);
  if (c.seen == 0) c.seen = c.light > seenAbove ? 1 : static_cast<uint8_t>(SeenOpenRule(w, x, y));
  if (y > 0) c.light = LightRule(w, x, y);
}
