// Drawing one frame of the world around the miner: backdrop, terrain tiles tinted by depth,
// the crater cone, lava glow, lighting from per-cell maps, cell items, objects and ice glow,
// then the HUD stage. Drawing reads the world and never changes its simulation state; the
// only world data it writes is the minimap picture.
#pragma once
#include <cstdint>

#include "platform/gfx.h"

class volcano;
struct player;
struct obj;

// Scratch images of 22 x 18 pixels, one pixel per window cell, rebuilt every frame and drawn
// at scale 32 so that filtering spreads each cell's value smoothly over the screen.
extern plat::ImagePtr lightMapImage;
extern plat::ImagePtr iceMapImage;
extern plat::ImagePtr fragileMapImage;
constexpr int kCellMapWidth = 22;
constexpr int kCellMapHeight = 18;

// Creates the three map images when they are none. Start-up calls it once; DrawWorld calls
// it too, so a tool or test that forgets cannot crash.
void InitWorldDrawing();


// The cells on screen for a camera: 20 or 21 columns, 15 or 16 rows.
struct ScreenView {
  int camX = 0, camY = 0;
  int cx0 = 0, cy0 = 0;  // first column and row
  int ox = 0, oy = 0;    // camera remainders (sign of the camera)
  int cols = 20, rows = 15;

  static ScreenView FromCamera(int camX, int camY);
  int ScreenX(int x) const { return (x - cx0) * 32 - ox; }
  int ScreenY(int y) const { return (y - cy0) * 32 - oy; }
};
ScreenView WorldView(const volcano& w);

// ---- the frame ----
void DrawWorld(volcano& w);

// The steps of a frame, exposed so that tests can look at each one.
// Builds the light, ice and fragile maps on the back buffer and grabs them.
void BuildCellMaps(volcano& w, const ScreenView& view);
// Writes the seen cells of the window rows (full width) into the world's minimap picture.
void UpdateMinimap(volcano& w, const ScreenView& view);
// The minimap picture as an image for drawing, uploaded from the world's pixels.
const plat::ImagePtr& MinimapImage(const volcano& w);

// ---- cells ----
// Tile, buried item and rock overlay of cell (x, y) at screen position (sx, sy).
int DrawCell(volcano& w, int x, int y, int sx, int sy);
// Sprite number of the terrain tile of cell (x, y): 667 + mask + 16 * stage.
int ChooseTile(const volcano& w, int x, int y);
// 1 when cell (x, y) closes a tile's side: solid, unseen, or filled with grains.
int IsTileNeighbourSolid(const volcano& w, int x, int y);
// Sets the drawing colour to the terrain tint of row y; returns it packed 0xRRGGBB, clamped.
int32_t SetDepthColor(const volcano& w, int y);
// Lava of cell (x, y) as additive squares, shifted half a sub-cell right and down.
void DrawLava(const volcano& w, int x, int y, int camX, int camY);

// ---- drawing of other parts of the game, reached from the frame ----
int PlayerDraw(const player& p);
int ObjDraw(obj& o, int camX, int camY, int scaleX, int scaleY);
int ObjDrawSpin(const obj& o, int camX, int camY);
int DrawGrains(const volcano& w, int camX, int camY);
// Marks frozen cells on the minimap while the iceruption runs.
int PaintIceOnMap(volcano& w);
int DrawFluids(const volcano& w, int camX, int camY);
int DrawTimeStopClock(int x, int y, int t, int period1, int period2);
// The HUD or the end panel, drawn last.
void DrawHud(volcano& w);
