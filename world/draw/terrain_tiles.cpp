// Per-cell drawing: the depth tint, the choice of terrain tile, one cell's tile with its
// buried item, and a cell's lava.
#include <algorithm>

#include "platform/gfx.h"
#include "world/grains.h"
#include "world/draw/layer_colors.h"
#include "world/draw/sprites.h"
#include "world/draw/world_draw.h"
#include "world/volcano.h"

namespace {

constexpr int kTileBase = 667;
constexpr int kRockOverlay = 623;  // + (x + y) mod 3
constexpr int kOpenRock = 626;
constexpr int kOreCell = 627;  // + 6 * look + item
constexpr int kNestPicture = 1106;
constexpr int kArtifactPicture = 1003;
constexpr int kTreasurePicture = 665;

bool HasSprite(int n) { return n >= 0 && n < static_cast<int>(graphics.size()) && graphics[n]; }

// Sprite numbers come from cell data that custom volcano files fill: an unknown number
// draws nothing.
void DrawSprite(int n, int x, int y) {
  if (HasSprite(n)) Sprite(n).Draw(x, y);
}

// A sprite's picture drawn straight through the platform, without its crop record.
void DrawRaw(int n, float x, float y) {
  if (!HasSprite(n)) return;
  const graphic& g = Sprite(n);
  if (g.image) plat::DrawImageFrame(g.image, x, y, 0);
}

int Clamp255(int v) { return std::clamp(v, 0, 255); }

}  // namespace

int32_t SetDepthColor(const volcano& w, int y) {
  int r, g, b;
  if (w.gameKind == gamekind::kCustom) {
    const LayerColor c = ApplyDepthColor(y);
    r = c.r, g = c.g, b = c.b;
  } else if (w.gameKind == gamekind::kChallenge) {
    r = g = b = 32;
  } else if (w.frozenSecret != 0) {
    r = 128, g = 255, b = 255;
  } else if (w.hardMode != 0) {
    if (y < 64) {
      r = 255 - 2 * y, g = 192 - y, b = 128;
    } else if (y < 128) {
      const int c = y - 64;
      r = 127 + 2 * c, g = 128 - 2 * c, b = 128 - 2 * c;
    } else {
      r = 255, g = 0, b = 0;
    }
  } else if (y < 256) {
    r = 255, g = 192 - (3 * y) / 2, b = 127 - y / 2;
  } else if (y < 384) {
    const int c = y - 256;
    r = 255 - c, g = 0, b = 2 * c;
  } else {
    const int c = y - 384;
    r = std::max(127 - c, 0), g = std::min(2 * c, 255), b = 255;
  }
  plat::SetDrawColour(r, g, b);
  plat::GetDrawColour(r, g, b);
  return (Clamp255(r) << 16) + (Clamp255(g) << 8) + Clamp255(b);
}

int IsTileNeighbourSolid(const volcano& w, int x, int y) {
  const dirt& c = w.Cell(x, y);
  if (c.solid != 0) return 1;
  if (c.seen == 0) return 1;
  return IsCellGrainFilled(w, x, y);
}

int ChooseTile(const volcano& w, int x, int y) {
  const dirt& c = w.Cell(x, y);
  int stage = 4;
  if (c.unstable != 0) {
    stage = 2;
    if (c.stability < 500) stage = 3;
    if (c.stability < 250) stage = 1;
  }
  int mask;
  if (x == 0) {
    mask = 2 - 2 * IsTileNeighbourSolid(w, 1, y);
  } else if (x == geo::kCellsX - 1) {
    mask = 4 - 4 * IsTileNeighbourSolid(w, geo::kCellsX - 2, y);
  } else {
    mask = 15 - 8 * IsTileNeighbourSolid(w, x, y + 1) - 4 * IsTileNeighbourSolid(w, x - 1, y) -
           2 * IsTileNeighbourSolid(w, x + 1, y) - IsTileNeighbourSolid(w, x, y - 1);
  }
  return kTileBase + mask + 16 * stage;
}

int DrawCell(volcano& w, int x, int y, int sx, int sy) {
  SetDepthColor(w, y);
  if (y > 0 && y < geo::kCellsY - 1) {
    const dirt& c = w.Cell(x, y);
    if (c.solid != 0 || c.seen == 0) {
      const int tile = ChooseTile(w, x, y);
      DrawSprite(tile, sx, sy);
      if (c.light == 0) return 0;
      // A cell about to fall shivers: drawn twice, one pixel apart, on alternate counts.
      const dirt& below = w.Cell(x, y + 1);
      if (c.stability < 50 && below.solid == 0 && IsCellGrainFilled(w, x, y + 1) == 0 &&
          c.stability % 4 < 2)
        DrawSprite(tile, sx + 1, sy);
      plat::SetDrawColour(255, 255, 255);
      if (c.item >= 0) {
        const float px = static_cast<float>(sx + 4), py = static_cast<float>(sy + 4);
        bool scaled = true;
        switch (c.item) {
          case cellitem::kNest:
          case cellitem::kFirstNest:
            plat::SetBlendMode(3);
            plat::SetDrawAlpha(0.2f);
            if (c.item == cellitem::kFirstNest) plat::SetDrawColour(255, 0, 0);
            plat::SetDrawScale(0.75f, 0.75f);
            DrawRaw(kNestPicture, px, py);
            break;
          case cellitem::kArtifact:
            plat::SetBlendMode(3);
            plat::SetDrawAlpha(0.2f);
            plat::SetDrawScale(0.75f, 0.75f);
            DrawRaw(kArtifactPicture, px, py);
            break;
          case cellitem::kTreasure:
            plat::SetBlendMode(3);
            plat::SetDrawAlpha(0.5f);
            plat::SetDrawColour(0, 255, 255);
            plat::SetDrawScale(0.75f, 0.75f);
            DrawRaw(kTreasurePicture, px, py);
            break;
          case cellitem::kBonus:
            scaled = false;
            break;
          default:
            scaled = false;
            // Ores in dirt show after the lighting instead; in rock they stay buried.
            if (c.rock != 0) DrawSprite(kOreCell + 6 * c.look + c.item, sx, sy);
            break;
        }
        if (scaled) {
          plat::SetDrawScale(1, 1);
          plat::SetDrawAlpha(1);
          plat::SetBlendMode(1);
        }
      }
      if (c.rock != 0) DrawSprite(kRockOverlay + (x + y) % 3, sx, sy);
    } else if (c.rock != 0) {
      DrawSprite(kOpenRock, sx, sy);
    }
  }
  SetDepthColor(w, y);
  return 0;
}

void DrawLava(const volcano& w, int x, int y, int camX, int camY) {
  // Most window cells hold no lava: skip the state changes but leave the state as a full
  // pass would (scale 1, blend 1). Lava under the left wall is not drawn but still sets the
  // colour, which the crater sprites drawn next take up.
  bool any = false;
  for (int sy = 4 * y; sy < 4 * y + 4 && !any; ++sy)
    for (int sx = 4 * x; sx < 4 * x + 4; ++sx) any = any || w.lava(sx, sy) > 4;
  if (!any) {
    plat::SetDrawScale(1, 1);
    plat::SetBlendMode(1);
    return;
  }
  plat::SetBlendMode(4);
  plat::SetDrawScale(8, 8);
  for (int sy = 4 * y; sy < 4 * y + 4; ++sy) {
    for (int sx = 4 * x; sx < 4 * x + 4; ++sx) {
      const int v = w.lava(sx, sy);
      if (v <= 4) continue;
      plat::SetDrawColour(4 * v + 64, 2 * v, v);
      const float py = static_cast<float>(8 * sy + 4 - camY);
      if (sx > 4)
        plat::FillRect(static_cast<float>(8 * sx + 4 - camX), py, 1, 1);
      else if (sx == 4)  // beside the left wall: widen to close the gap to the wall
        plat::FillRect(static_cast<float>(8 * sx - 4 - camX), py, 2, 1);
    }
  }
  plat::SetDrawScale(1, 1);
  plat::SetBlendMode(1);
}
