// The per-cell light, ice and fragile maps, the view window, the minimap picture and lava.
#include <gtest/gtest.h>

#include "draw_fixture.h"

namespace drawtest {
namespace {

// Camera of a miner at (16, 20): camX 208, camY 400, so columns 6..26 and rows 12..27.
constexpr int kCol0 = 6, kRow0 = 12;

TEST_F(DrawTest, ViewWindowHas20Or21ColumnsAnd15Or16Rows) {
  struct Case { int camX, camY, cx0, cy0, ox, oy, cols, rows; };
  const Case cases[] = {
      {208, 400, 6, 12, 16, 16, 21, 16},
      {224, 416, 7, 13, 0, 0, 20, 15},
      {16, 16, 0, 0, 16, 16, 21, 16},
      {368, 32, 11, 1, 16, 0, 21, 15},
      {-5, 16, 0, 0, -5, 16, 21, 16},  // a shake past the left edge keeps the sign of the camera
  };
  for (const Case& c : cases) {
    const ScreenView v = ScreenView::FromCamera(c.camX, c.camY);
    EXPECT_EQ(v.cx0, c.cx0) << c.camX;
    EXPECT_EQ(v.cy0, c.cy0) << c.camY;
    EXPECT_EQ(v.ox, c.ox) << c.camX;
    EXPECT_EQ(v.oy, c.oy) << c.camY;
    EXPECT_EQ(v.cols, c.cols) << c.camX;
    EXPECT_EQ(v.rows, c.rows) << c.camY;
  }
  // The miner's camera: centred, clamped to the volcano's width and its top.
  player p;
  p.cellX = 16, p.cellY = 4;
  EXPECT_EQ(p.CameraX(), 208);
  EXPECT_EQ(p.CameraY(), 16);
  p.cellX = 0;
  EXPECT_EQ(p.CameraX(), 16);
  p.cellX = 31;
  EXPECT_EQ(p.CameraX(), 368);
  p.shakeOffsetX = -3, p.shakeOffsetY = 2, p.cellY = 20, p.subY = -15;
  EXPECT_EQ(p.CameraX(), 365);
  EXPECT_EQ(p.CameraY(), 400 - 1 + 2);
}

TEST_F(DrawTest, LightMapValues) {
  auto w = BareWorld(0, 0, 16, 20);
  auto lavaCell = [&](int x, int y, int perSub) {
    for (int j = 0; j < 4; ++j)
      for (int i = 0; i < 4; ++i) w->lava(4 * x + i, 4 * y + j) = static_cast<uint8_t>(perSub);
  };
  w->Cell(8, 14).light = 77;                            // unseen, lit
  w->Cell(9, 14).light = 50, w->Cell(9, 14).seen = 1;   // seen, lava sum 12 * 100 = 1200 -> 240
  lavaCell(9, 14, 100);
  w->Cell(10, 14).seen = 1;                             // seen, lava sum 12 * 255 -> capped 255
  lavaCell(10, 14, 255);
  w->Cell(11, 14).light = 50;                           // unseen: its lava does not light it
  lavaCell(11, 14, 255);
  w->Cell(12, 14).seen = 1;                             // seen, lava sum 12 * 1 / 5 = 2
  lavaCell(12, 14, 1);
  w->Cell(13, 14).seen = 1, w->Cell(13, 14).light = 90;  // lava below the light keeps the light
  lavaCell(13, 14, 10);
  w->Cell(14, 14).light = 300;                           // values above 255 clamp when plotted
  const ScreenView v = WorldView(*w);
  BuildCellMaps(*w, v);
  auto light = [&](int x, int y) { return MapPixel(lightMapImage, x - kCol0, y - kRow0) & 0xFFFFFFu; };
  EXPECT_EQ(light(8, 14), 0x4D4D4Du);
  EXPECT_EQ(light(9, 14), 0xF0F0F0u);
  EXPECT_EQ(light(10, 14), 0xFFFFFFu);
  EXPECT_EQ(light(11, 14), 0x323232u);
  EXPECT_EQ(light(12, 14), 0x020202u);
  EXPECT_EQ(light(13, 14), 0x5A5A5Au);
  EXPECT_EQ(light(14, 14), 0xFFFFFFu);
  // A dark cell is grey 1, never black: black would turn transparent and leave it lit.
  EXPECT_EQ(light(20, 20), 0x010101u);
  EXPECT_EQ(MapPixel(lightMapImage, 20 - kCol0, 20 - kRow0) >> 24, 0xFFu);
  // The 22 x 18 map has room beyond the 21 x 16 window: those pixels stay empty.
  EXPECT_EQ(MapPixel(lightMapImage, 21, 5) >> 24, 0u);
  EXPECT_EQ(MapPixel(lightMapImage, 5, 16) >> 24, 0u);
}

TEST_F(DrawTest, TopRowsAreAlwaysLitAndAnAlignedCameraPlots20By15) {
  auto w = BareWorld(0, 0, 16, 4);
  w->player->subX = 160;  // camX 224: aligned, columns 7..26
  const ScreenView v = WorldView(*w);
  ASSERT_EQ(v.cy0, 0);
  ASSERT_EQ(v.cols, 20);
  BuildCellMaps(*w, v);
  for (int y = 0; y <= 7; ++y) EXPECT_EQ(MapPixel(lightMapImage, 3, y) & 0xFFFFFFu, 0xFFFFFFu) << y;
  EXPECT_EQ(MapPixel(lightMapImage, 3, 8) & 0xFFFFFFu, 0x010101u);
  EXPECT_EQ(MapPixel(lightMapImage, 19, 8) >> 24, 0xFFu);
  EXPECT_EQ(MapPixel(lightMapImage, 20, 8) >> 24, 0u);  // no 21st column
}

TEST_F(DrawTest, IceAndFragileMaps) {
  for (int kind : {0, 2}) {
    auto w = BareWorld(kind, 0, 16, 20);
    w->Cell(8, 14).ice = 0x4000;
    w->Cell(9, 14).ice = 0xC000;
    w->Cell(10, 14).ice = 0xFFFF;
    w->Cell(11, 14).fragile = 1, w->Cell(11, 14).seen = 1;  // solid, seen: glows
    w->Cell(12, 14).fragile = 1;                            // unseen: dark
    OpenSeen(*w, 13, 14);
    w->Cell(13, 14).fragile = 1;                            // open: dark
    BuildCellMaps(*w, WorldView(*w));
    auto ice = [&](int x) { return MapPixel(iceMapImage, x - kCol0, 14 - kRow0) & 0xFFFFFFu; };
    if (kind == 2) {
      EXPECT_EQ(ice(8), 0x800000u);
      EXPECT_EQ(ice(9), 0xFFFF80u);
      EXPECT_EQ(ice(10), 0xFFFFFFu);
    } else {
      EXPECT_EQ(ice(8), 0x000080u);
      EXPECT_EQ(ice(9), 0x0080FFu);
      EXPECT_EQ(ice(10), 0x00FFFFu);
    }
    EXPECT_EQ(MapPixel(iceMapImage, 20 - kCol0, 20 - kRow0) >> 24, 0u);  // no ice: transparent
    auto fragile = [&](int x) { return MapPixel(fragileMapImage, x - kCol0, 14 - kRow0); };
    EXPECT_EQ(fragile(11), 0xFFC0C0C0u);
    EXPECT_EQ(fragile(12) >> 24, 0u);
    EXPECT_EQ(fragile(13) >> 24, 0u);
  }
}

TEST_F(DrawTest, MinimapShowsSeenCellsOfTheWindowRows) {
  auto w = BareWorld(0, 0, 16, 20);
  const uint32_t blank = 0x00FFFFB3u;
  w->Cell(0, 14).seen = 1;  // solid, seen, at the full width (column 0 is outside the window)
  OpenSeen(*w, 31, 15);
  OpenSeen(*w, 5, 16);
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 3; ++i) w->lava(4 * 5 + i, 4 * 16 + j) = 17;  // sum 204 > 192
  OpenSeen(*w, 6, 16);
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 3; ++i) w->lava(4 * 6 + i, 4 * 16 + j) = 16;  // sum 192: not white
  OpenSeen(*w, 7, 17);
  w->Cell(7, 17).seen = 0;  // open but unseen: untouched
  OpenSeen(*w, 8, 40);      // seen, below the window: untouched
  UpdateMinimap(*w, WorldView(*w));
  const MinimapPicture& m = w->minimapImage;
  EXPECT_EQ(m.GetPixel(0, 14), 0xFF000000u + static_cast<uint32_t>(SetDepthColor(*w, 14)));
  EXPECT_EQ(m.GetPixel(31, 15), 0xFF777777u);
  EXPECT_EQ(m.GetPixel(5, 16), 0xFFFFFFFFu);
  EXPECT_EQ(m.GetPixel(6, 16), 0xFF777777u);
  EXPECT_EQ(m.GetPixel(7, 17), blank);
  EXPECT_EQ(m.GetPixel(8, 40), blank);
  EXPECT_EQ(m.GetPixel(1, 14), blank);  // solid rock, never seen

  // The drawing copy follows the world's pixels.
  const plat::ImagePtr& image = MinimapImage(*w);
  ASSERT_TRUE(image);
  EXPECT_EQ(MapPixel(image, 5, 16), 0xFFFFFFFFu);
  EXPECT_EQ(MapPixel(image, 7, 17), blank);
}

TEST_F(DrawTest, MinimapIceOnlyWithTheMapItemWhileErupting) {
  for (int owned : {0, 1}) {
    for (int erupting : {0, 1}) {
      auto w = BareWorld(0, 0, 16, 20);
      w->items[14] = static_cast<uint8_t>(owned);
      w->erupting = erupting;
      w->Cell(3, 300).ice = 32769;
      w->Cell(4, 300).ice = 32768;
      w->Cell(0, 300).ice = 65535;  // wall columns are left alone
      UpdateMinimap(*w, WorldView(*w));
      const bool painted = owned && erupting;
      EXPECT_EQ(w->minimapImage.GetPixel(3, 300), painted ? 0xFF33FFFFu : 0x00FFFFB3u);
      EXPECT_EQ(w->minimapImage.GetPixel(4, 300), 0x00FFFFB3u);
      EXPECT_EQ(w->minimapImage.GetPixel(0, 300), 0x00FFFFB3u);
    }
  }
}

TEST_F(DrawTest, LavaIsDrawnHalfASubCellLowerRightAndClosesTheGapToTheLeftWall) {
  auto w = BareWorld(0, 0, 16, 20);
  w->lava(4 * 5 + 1, 4 * 3) = 100;  // cell (5, 3), sub-column 1
  w->lava(4 * 5 + 2, 4 * 3) = 4;    // too little to show
  w->lava(4, 4 * 3 + 1) = 20;       // cell (1, 3), first sub-column beside the wall
  w->lava(2, 4 * 3) = 255;          // column 0: never drawn
  plat::SetBlendMode(2);
  plat::ClearToBlack();
  for (int x : {0, 1, 5}) DrawLava(*w, x, 3, 0, 0);
  // (4v + 64, 2v, v) added: v = 100 gives (255, 200, 100) at pixels 172..179 x 100..107.
  EXPECT_EQ(Back(172, 100), 0xFFC864u);
  EXPECT_EQ(Back(179, 107), 0xFFC864u);
  EXPECT_EQ(Back(171, 100), 0u);
  EXPECT_EQ(Back(180, 100), 0u);
  EXPECT_EQ(Back(179, 99), 0u);
  EXPECT_EQ(Back(185, 100), 0u);  // the amount of 4
  // v = 20: (144, 40, 20) as a 16 x 8 strip from x = 28.
  EXPECT_EQ(Back(28, 108), 0x902814u);
  EXPECT_EQ(Back(43, 115), 0x902814u);
  EXPECT_EQ(Back(27, 108), 0u);
  EXPECT_EQ(Back(44, 108), 0u);
  EXPECT_EQ(Back(20, 100), 0u);  // column 0
  float sx, sy;
  plat::GetDrawScale(sx, sy);
  EXPECT_EQ(sx, 1.0f);
  EXPECT_EQ(plat::GetBlendMode(), 1);
}

// The crater's rim and slope sprites are drawn in whatever colour the cell's lava pass left,
// so a pass that draws nothing (lava only under the left wall) must still leave that colour.
TEST_F(DrawTest, LavaPassLeavesTheColourOfItsLastAmountEvenWhereNothingShows) {
  auto w = BareWorld(0, 0, 16, 20);
  w->lava(2, 4 * 7 + 3) = 100;  // cell (0, 7), under the wall: not drawn
  plat::SetDrawColour(1, 2, 3);
  DrawLava(*w, 0, 7, 0, 0);
  int r, g, b;
  plat::GetDrawColour(r, g, b);
  EXPECT_EQ(r, 464);
  EXPECT_EQ(g, 200);
  EXPECT_EQ(b, 100);
  // No amount above 4: the colour is left alone.
  w->lava(2, 4 * 7 + 3) = 4;
  DrawLava(*w, 0, 7, 0, 0);
  plat::GetDrawColour(r, g, b);
  EXPECT_EQ(r, 464);
}

}  // namespace
}  // namespace drawtest
