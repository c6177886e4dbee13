// One frame of the world. Lighting is not computed per screen pixel: one plotted pixel per
// window cell builds each map, and one scaled, filtered draw spreads it over the screen.
#include "world/grains.h"
#include "world/draw/world_draw.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/system.h"
#include "world/draw/sprites.h"
#include "world/volcano.h"

// BuildCellMaps grabs into these images and the draw steps read them. InitWorldDrawing creates
// them once, and they are reused every frame.
plat::ImagePtr lightMapImage;
plat::ImagePtr iceMapImage;
plat::ImagePtr fragileMapImage;

namespace {

constexpr int kBackdrop = 766;
constexpr int kChallengeBackdrop = 1250;
constexpr int kFrozenHeart = 1251;
constexpr int kHeartGlow = 1252;
constexpr int kTreasureChamber = 1000;
constexpr int kSummitMarker = 27;
constexpr int kRockOverlay = 623;
constexpr int kOreCell = 627;
constexpr int kScanMarker = 899;

// Item numbers the frame looks at.
constexpr int kItemScanner = 9;
constexpr int kItemMinimap = 14;
constexpr int kItemRevive = 16;
constexpr int kItemPower = 17;
constexpr int kItemTreasureMap = 19;

// An item counts as owned when its stored value is non-zero.
bool Owns(const volcano& w, int item) { return w.items[static_cast<size_t>(item)] != 0; }

double CosDegrees(double d) { return std::cos(d * 3.14159265358979323846 / 180.0); }

// Rejects numbers outside the graphics table as well as empty slots, so DrawSprite skips a missing
// sprite instead of drawing it.
bool SpriteInRange(int n) { return n >= 0 && n < static_cast<int>(graphics.size()) && graphics[n]; }

void DrawSprite(int n, int x, int y) {
  if (SpriteInRange(n)) Sprite(n).Draw(x, y);
}

void ClearScreen() { plat::ClearToBlack(); }

// Whether a grabbed map has any visible pixel: an all-black map masks to nothing, and an
// additive draw of nothing changes no pixel, so such a draw can be skipped.
bool AnyVisible(const plat::ImagePtr& image) {
  // Only frame 0 is scanned. Any pixel whose top 8 bits (the alpha) are non-zero counts as
  // visible. A missing image or one with no frames reads as not visible.
  if (!image || image->frames.empty()) return false;
  for (uint32_t p : image->frames[0])
    if ((p >> 24) != 0) return true;
  return false;
}

// ---- frame steps ----

void DrawBackdrop(volcano& w, const ScreenView& v) {
  const player& p = *w.player;
  // Exactly one backdrop branch runs: the time-stop clock, custom, challenge, or the normal world
  // while the frozen secret is off. The frozen heart below is drawn after any of them.
  if (w.timeStopped != 0) {
    DrawTimeStopClock(220, 140, static_cast<int>(w.timeStopTicks * 1000 / 60.0), 1000, 6000);
  } else if (w.gameKind == gamekind::kCustom) {
    SetDepthColor(w, p.cellY);
    if (SpriteInRange(kBackdrop)) Sprite(kBackdrop).Tile(-v.camX, -v.camY);
  } else if (w.gameKind == gamekind::kChallenge) {
    plat::SetDrawColour(255, 255, 255);
    // Tiling at half the camera offset makes this backdrop scroll at half speed.
    if (SpriteInRange(kChallengeBackdrop)) Sprite(kChallengeBackdrop).Tile((-v.camX) / 2, (-v.camY) / 2);
  } else if (w.frozenSecret == 0) {
    const int r = p.cellY;
    // The tint falls with the miner's row, in red and green only: row 100 gives (310, 310, 0) and
    // row 200 gives (110, 110, 0).
    plat::SetDrawColour(2 * (255 - r), 2 * (255 - r), 0);
    if (SpriteInRange(kBackdrop)) Sprite(kBackdrop).Tile(-v.camX, -v.camY);
    plat::SetDrawColour(255, 255, 255);
    // The glow is drawn at alpha 0.035, then blend 4 and scale 2 apply to the chamber. Alpha,
    // scale and blend are restored afterwards, so the later steps start from alpha 1, scale 1 and
    // blend 1.
    plat::SetBlendMode(3);
    plat::SetDrawAlpha(0.035f);
    if (SpriteInRange(kHeartGlow))
      Sprite(kHeartGlow).DrawCentered(w.heartX * 32 - v.camX, w.heartY * 32 - v.camY);
    plat::SetDrawAlpha(1);
    plat::SetDrawColour(255, 255, 255);
    plat::SetBlendMode(4);
    plat::SetDrawScale(2, 2);
    if (w.hardMode != 0 && Owns(w, kItemTreasureMap) && SpriteInRange(kTreasureChamber)) {
      const graphic& g = Sprite(kTreasureChamber);
      if (g.image)
        plat::DrawImageFrame(g.image, static_cast<float>(-v.camX), static_cast<float>(5404 - v.camY), 0);
    }
    plat::SetDrawScale(1, 1);
    plat::SetBlendMode(1);
  }
  if (w.frozenSecret != 0) {
    // The grey pulses between 129 and 255 with cos(2·ticks degrees), so one cycle takes 180 ticks.
    // The heart bobs 5 pixels on a 360-tick cycle.
    const int g = static_cast<int>(192.0 + 63.0 * CosDegrees(2.0 * w.ticks));
    plat::SetDrawColour(g, g, g);
    const int y = static_cast<int>(w.heartY * 32 + 5.0 * CosDegrees(w.ticks));
    if (SpriteInRange(kFrozenHeart)) Sprite(kFrozenHeart).DrawCentered(w.heartX * 32 - v.camX, y - v.camY);
  }
}

void DrawActors(volcano& w, const ScreenView& v) {
  const player& p = *w.player;
  plat::SetDrawColour(255, 255, 255);
  // An endCause of 0 means the miner is still in the run. With the revive item owned and the timer
  // run out, the miner is drawn twice more in blue with blend 4.
  if (p.endCause == 0) {
    PlayerDraw(p);
    if (Owns(w, kItemRevive) && p.reviveTimer <= 0) {
      plat::SetBlendMode(4);
      plat::SetDrawColour(0, 0, 255);
      PlayerDraw(p);
      PlayerDraw(p);
      plat::SetBlendMode(1);
    }
  }
  // Fluids are drawn only in custom worlds; grains are drawn in hard mode or custom worlds.
  if (w.gameKind == gamekind::kCustom) DrawFluids(w, v.camX, v.camY);
  if (w.hardMode != 0 || w.gameKind == gamekind::kCustom) DrawGrains(w, v.camX, v.camY);
  // The creature is drawn before the terrain, tinted by the light value of its cell.
  if (w.creatureSlot >= 0) {
    // The slot may have been freed; then there is nothing to draw behind the terrain.
    if (obj* creature = w.Object(w.creatureSlot)) {
      const int l = w.Cell(creature->cellX, creature->cellY).light;
      plat::SetDrawColour(l, l, l);
      ObjDraw(*creature, v.camX, v.camY, 1, 1);
    }
  }
}

void DrawTerrain(volcano& w, const ScreenView& v) {
  // SetDepthColor is called again after each cone sprite and each DrawCell because those draws may
  // change the colour.
  for (int y = v.cy0; y < v.cy0 + v.rows; ++y) {
    SetDepthColor(w, y);
    const int sy = v.ScreenY(y);
    for (int x = v.cx0; x < v.cx0 + v.cols; ++x) {
      const int sx = v.ScreenX(x);
      // A cell at least two rows below the cone height h is ordinary terrain. Cells above that
      // belong to the fixed crater shape.
      const int h = geo::Cone(x);
      // Lava is drawn for every window cell, cone cells included, unless the frozen secret is on.
      if (w.frozenSecret == 0) DrawLava(w, x, y, v.camX, v.camY);
      if (y >= h + 2) {
        DrawCell(w, x, y, sx, sy);
        SetDepthColor(w, y);
        continue;
      }
      // The crater cone keeps its fixed shape.
      if (x == geo::kVentColumn) continue;
      if (x == geo::kVentColumn - 1 || x == geo::kVentColumn + 1) {
        if (y > 0) {
          DrawCell(w, x, y, sx, sy);
        } else {
          DrawSprite(x == geo::kVentColumn - 1 ? 733 : 735, sx, sy);
          DrawSprite(kRockOverlay + (x + y) % 3, sx + 2, sy + 2);
        }
        continue;
      }
      // For example, x = 10 and y = 0 gives 669, which is raised to 673; x = 10 and y = 3 gives
      // 675, and an odd x gives 676.
      if (y < h && w.gameKind != gamekind::kChallenge) {
        const int s = std::max(669 + x % 2 + 2 * y, 673);
        if (w.gameKind == gamekind::kNormal) plat::SetDrawColour(255, 16, 0);
        DrawSprite(s, sx, sy + 2);
        SetDepthColor(w, y);
      }
      // kl is constant along the cone's left slope, where x rises by 2 as y falls by 1. For
      // example, x = 6 and y = 4 gives 2. Values 2 and 3 get edge sprites, and 4 to 6 get an
      // ordinary cell.
      const int kl = x + 2 * y - 12;
      if (kl == 2 || kl == 3) {
        DrawSprite(666 + kl, sx, sy);
        if (kl == 3) {
          DrawSprite(667, sx, sy - 32);
          DrawSprite(kRockOverlay + (x + y) % 3, sx, sy + 2);
        }
      } else if (kl >= 4 && kl <= 6) {
        DrawCell(w, x, y, sx, sy);
      }
      // kr mirrors kl for the right slope: x = 26 and y = 4 gives 2.
      const int kr = 20 - x + 2 * y;
      if (kr == 2 || kr == 3) {
        DrawSprite(669 + kr, sx, sy);
        if (kr == 3) {
          DrawSprite(670, sx, sy - 32);
          DrawSprite(kRockOverlay + (x + y) % 3, sx, sy + 2);
        }
      } else if (kr >= 4 && kr <= 6) {
        DrawCell(w, x, y, sx, sy);
      }
    }
  }
}

void DrawLighting(const ScreenView& v, bool anyFragile) {
  plat::SetDrawColour(255, 255, 255);
  // The summit marker is drawn at world x 512 before the maps cover the screen.
  DrawSprite(kSummitMarker, 512 - v.camX, -v.camY);
  // Each map pixel stretches to 32 by 32, and offsetting by -ox and -oy lines each pixel up with
  // its cell's tile. The fragile map is drawn first, and only when it has a visible pixel; the
  // light map is drawn after it.
  plat::SetDrawScale(32, 32);
  plat::SetDrawColour(255, 255, 255);
  const float x = static_cast<float>(-v.ox), y = static_cast<float>(-v.oy);
  plat::SetBlendMode(4);
  if (anyFragile) plat::DrawImageFrame(fragileMapImage, x, y, 0);
  plat::SetBlendMode(5);
  plat::DrawImageFrame(lightMapImage, x, y, 0);
  plat::SetDrawScale(1, 1);
  plat::SetBlendMode(1);
}

void DrawCellItems(const volcano& w, const ScreenView& v) {
  const bool scanner = Owns(w, kItemScanner);
  for (int y = v.cy0; y < v.cy0 + v.rows; ++y) {
    for (int x = v.cx0; x < v.cx0 + v.cols; ++x) {
      // This is the same cone test as in DrawTerrain; only terrain cells can show items.
      if (y < geo::Cone(x) + 2) continue;
      const dirt& c = w.Cell(x, y);
      const int item = c.item;
      if (item < 0) continue;
      const int sx = v.ScreenX(x), sy = v.ScreenY(y);
      // The ore sprite is 627 + 6·look + item, so each look has six consecutive sprites. It is
      // skipped in rock cells, while frozen, and for the five special items listed.
      if (c.rock == 0 && w.frozenSecret == 0 && item != cellitem::kNest &&
          item != cellitem::kFirstNest && item != cellitem::kArtifact && item != cellitem::kBonus &&
          item != cellitem::kTreasure)
        DrawSprite(kOreCell + 6 * c.look + item, sx, sy);
      if (item == cellitem::kFirstNest && scanner) {
        // The clock divided by 10, modulo 360, gives one turn every 3.6 seconds. Rotation goes
        // back to 0 so later draws are unrotated.
        plat::SetDrawRotation(static_cast<float>((plat::MillisecondClock() / 10) % 360));
        if (SpriteInRange(kScanMarker)) Sprite(kScanMarker).DrawCentered(sx + 16, sy + 16);
        plat::SetDrawRotation(0);
      }
    }
  }
}

void DrawObjects(volcano& w, const ScreenView& v) {
  const bool scanner = Owns(w, kItemScanner);
  const bool power = Owns(w, kItemPower);
  int visited = 0;
  // The scan stops once objectCount live objects have been seen, so empty slots after the last
  // live one are not visited.
  for (int slot = 0; slot < geo::kObjectSlots && visited < w.objectCount; ++slot) {
    obj* o = w.Object(slot);
    if (!o) continue;
    ++visited;
    const int kind = o->kind;
    // The spin marker is drawn before the seen test below, so scanner targets show even in cells
    // not yet seen.
    if (scanner && kind > 19 && kind != objkind::kEnemy && kind != objkind::kArtifact &&
        kind != objkind::kVisitor)
      ObjDrawSpin(*o, v.camX, v.camY);
    if (kind > 19 && w.Cell(o->cellX, o->cellY).seen == 0) continue;
    int l = 255;
    if (kind > 8) {
      // A blast takes the light of the cell to its right. Rows 7 and above are full bright, as in
      // the light map, and 0 becomes 1.
      l = w.Cell(kind == objkind::kBlast ? o->cellX + 1 : o->cellX, o->cellY).light;
      if (o->cellY <= 7) l = 255;
      if (l == 0) l = 1;
    }
    plat::SetDrawColour(l, l, l);
    if (kind == objkind::kCreature && o->param == 1) {
      plat::SetBlendMode(3);
      plat::SetDrawAlpha(0.02f);
    } else if (kind == objkind::kChest && IsCellGrainFilled(w, o->cellX, o->cellY) != 0) {
      plat::SetBlendMode(3);
      plat::SetDrawAlpha(0.2f);
    }
    if (w.frozenSecret == 0) {
      // With item 17 owned, a blast is drawn at scale 2.
      const int s = kind == objkind::kBlast && power ? 2 : 1;
      ObjDraw(*o, v.camX, v.camY, s, s);
    }
    if (kind == objkind::kLitBomb && power) {
      plat::SetBlendMode(4);
      plat::SetDrawColour(255, 0, 0);
      for (int i = 0; i < 2; ++i)
        if (w.frozenSecret == 0) ObjDraw(*o, v.camX, v.camY, 1, 1);
    }
    // Alpha and blend are reset after each object, so one object's settings never carry over to
    // the next.
    plat::SetDrawAlpha(1);
    plat::SetBlendMode(1);
  }
}

}  // namespace

void InitWorldDrawing() {
  // Each image is created only when absent: 22 × 18 pixels, one frame.
  if (!lightMapImage) lightMapImage = plat::NewImage(kCellMapWidth, kCellMapHeight, 1);
  if (!iceMapImage) iceMapImage = plat::NewImage(kCellMapWidth, kCellMapHeight, 1);
  if (!fragileMapImage) fragileMapImage = plat::NewImage(kCellMapWidth, kCellMapHeight, 1);
}

ScreenView ScreenView::FromCamera(int camX, int camY) {
  ScreenView v;
  v.camX = camX;
  v.camY = camY;
  // For example, camX = 100 gives cx0 = 3 and ox = 4, and 21 columns because a column is cut off,
  // so ScreenX(3) = -4. Because division truncates, camX = -40 gives cx0 = -1 and ox = -8.
  v.cx0 = camX / 32;
  v.cy0 = camY / 32;
  v.ox = camX % 32;
  v.oy = camY % 32;
  v.cols = 20 + (v.ox != 0 ? 1 : 0);
  v.rows = 15 + (v.oy != 0 ? 1 : 0);
  return v;
}

ScreenView WorldView(const volcano& w) {
  // With no player, camera (16, 16) gives cx0 = 0, ox = 16, 21 columns and 16 rows.
  if (!w.player) return ScreenView::FromCamera(16, 16);
  return ScreenView::FromCamera(w.player->CameraX(), w.player->CameraY());
}

void BuildCellMaps(volcano& w, const ScreenView& v) {
  InitWorldDrawing();
  // Each map pass clears the back buffer, plots one pixel per window cell at (x - cx0, y - cy0)
  // and grabs the result. The last clear leaves the buffer black for the frame.
  plat::SetBlendMode(2);
  ClearScreen();
  // Light. Grey 1 instead of 0: a black pixel would turn transparent when grabbed and leave
  // the cell unlit-bright under the multiply.
  for (int y = v.cy0; y < v.cy0 + v.rows; ++y) {
    for (int x = v.cx0; x < v.cx0 + v.cols; ++x) {
      const dirt& c = w.Cell(x, y);
      int l = c.light;
      // Rows 7 and above are fully lit. In a seen cell, nearby lava divided by 5 and capped at 255
      // can raise the light: a lava sum of 600 gives 120.
      if (y <= 7) l = 255;
      if (c.seen != 0) l = std::max(l, std::min(w.SumCellLava(x, y, 1) / 5, 255));
      if (l == 0) l = 1;
      plat::SetDrawColour(l, l, l);
      plat::PlotPixel(x - v.cx0, y - v.cy0);
    }
  }
  plat::GrabImageFrame(lightMapImage, 0, 0, 0);
  ClearScreen();
  // Ice: blue turning cyan, or red turning yellow in custom volcanoes.
  for (int y = v.cy0; y < v.cy0 + v.rows; ++y) {
    for (int x = v.cx0; x < v.cx0 + v.cols; ++x) {
      const int i = w.Cell(x, y).ice;
      // Values up to 0x7FFF scale to blue up to 255. Above that, j adds green over full blue: i =
      // 0xC000 gives j = 16384 and the colour (0, 128, 256). In custom worlds the same value gives
      // (256, 256, 128).
      const int j = i - 0x8000;
      if (w.gameKind == gamekind::kCustom) {
        if (i <= 0x7FFF)
          plat::SetDrawColour(i / 128, 0, 0);
        else
          plat::SetDrawColour(256, j / 64, j / 128);
      } else if (i <= 0x7FFF) {
        plat::SetDrawColour(0, 0, i / 128);
      } else {
        plat::SetDrawColour(0, j / 128, 256);
      }
      plat::PlotPixel(x - v.cx0, y - v.cy0);
    }
  }
  plat::GrabImageFrame(iceMapImage, 0, 0, 0);
  ClearScreen();
  // Fragile cells glow faintly so the miner can find them in the dark.
  plat::SetDrawColour(192, 192, 192);
  for (int y = v.cy0; y < v.cy0 + v.rows; ++y) {
    for (int x = v.cx0; x < v.cx0 + v.cols; ++x) {
      const dirt& c = w.Cell(x, y);
      // The colour is set once before the loop; only cells that are seen, solid and fragile are
      // plotted.
      if (c.fragile != 0 && c.solid != 0 && c.seen != 0) plat::PlotPixel(x - v.cx0, y - v.cy0);
    }
  }
  plat::GrabImageFrame(fragileMapImage, 0, 0, 0);
  ClearScreen();
}

void UpdateMinimap(volcano& w, const ScreenView& v) {
  for (int y = v.cy0; y < v.cy0 + v.rows; ++y) {
    // Only the window's rows are updated, but each one across the full grid width.
    if (y < 0 || y >= geo::kCellsY) continue;  // outside the grid nothing is seen
    for (int x = 0; x < geo::kCellsX; ++x) {
      const dirt& c = w.Cell(x, y);
      if (c.seen == 0) continue;
      // SetDepthColor returns the tint and also sets the draw colour. Open cells are grey, and a
      // lava sum above 192 overwrites either colour with white.
      const uint32_t argb = c.solid != 0 ? 0xFF000000u + static_cast<uint32_t>(SetDepthColor(w, y))
                                         : 0xFF777777u;
      w.minimapImage.SetPixel(x, y, argb);
      if (w.SumCellLava(x, y, 1) > 192) w.minimapImage.SetPixel(x, y, 0xFFFFFFFFu);
    }
  }
  if (Owns(w, kItemMinimap)) PaintIceOnMap(w);
}

const plat::ImagePtr& MinimapImage(const volcano& w) {
  static plat::ImagePtr image;
  // The image is a function-local static created once and refilled on every call. The copy takes
  // dst.size() pixels from frame 0 of the world's picture, so that frame must hold at least kWidth
  // × kHeight pixels. An empty picture gives all-zero, transparent pixels.
  if (!image) image = plat::NewImage(MinimapPicture::kWidth, MinimapPicture::kHeight, 1);
  if (image && !image->frames.empty()) {
    std::vector<uint32_t>& dst = image->frames[0];
    if (w.minimapImage.Empty())
      std::fill(dst.begin(), dst.end(), 0u);
    else
      std::memcpy(dst.data(), w.minimapImage.Frame(0), dst.size() * sizeof(uint32_t));
  }
  return image;
}

void DrawWorld(volcano& w) {
  if (!w.player) return;  // not generated yet: nothing to draw around
  InitWorldDrawing();
  // Resets clip, rotation, scale and alpha so that state left by earlier drawing cannot distort
  // the plotted maps.
  plat::SetClipRect(0, 0, plat::kScreenWidth, plat::kScreenHeight);
  plat::SetDrawRotation(0);
  plat::SetDrawScale(1, 1);
  plat::SetDrawAlpha(1);
  const ScreenView v = WorldView(w);

  BuildCellMaps(w, v);
  // These tests read the grabbed pixels; a map with no visible pixel skips its full-screen draw
  // later.
  const bool anyIce = AnyVisible(iceMapImage);
  const bool anyFragile = AnyVisible(fragileMapImage);
  UpdateMinimap(w, v);
  ClearScreen();
  plat::SetBlendMode(1);

  // The order is fixed. The backdrop and actors go down first so the terrain covers them. The
  // lighting maps then shade everything drawn so far. Cell items and objects come after, with
  // objects tinted by their own cell light, and the HUD is drawn last.
  DrawBackdrop(w, v);
  DrawActors(w, v);
  DrawTerrain(w, v);
  DrawLighting(v, anyFragile);
  DrawCellItems(w, v);
  DrawObjects(w, v);

  if (w.frozenSecret == 0) {
    plat::SetDrawColour(255, 255, 255);
    plat::SetDrawScale(32, 32);
    plat::SetBlendMode(4);
    if (anyIce) {
      // The ice map is drawn twice with blend 4 for a stronger glow.
      plat::DrawImageFrame(iceMapImage, static_cast<float>(-v.ox), static_cast<float>(-v.oy), 0);
      plat::DrawImageFrame(iceMapImage, static_cast<float>(-v.ox), static_cast<float>(-v.oy), 0);
    }
    plat::SetDrawScale(1, 1);
  }
  DrawHud(w);
}
