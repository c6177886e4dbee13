// Finished HUD pieces: the frame round the play area, the items bar slots and end cap, the
// score plate and the minimap caps, all in dark basalt with a bronze trim so the HUD reads as
// part of the volcano rather than a grey window frame.
#include <algorithm>
#include <cmath>
#include <string>

#include "tools/assetgen/art.h"
#include "tools/assetgen/art_kit.h"
#include "tools/assetgen/sketches.h"

namespace assetgen::art {

namespace {

const Rgb kBronze{214, 150, 70}, kBronzeLight{255, 210, 130}, kBronzeDark{132, 80, 40};

// Basalt: dark warm stone in three flat shades, continuous across pieces (world coordinates).
Rgb Basalt(int wx, int wy) {
  const float n = FractalNoise(wx / 5.0f, wy / 5.0f, 7500, 3);
  const int k = n > 0.62f ? 2 : n > 0.4f ? 1 : 0;
  static const Rgb kShades[3] = {{40, 30, 36}, {54, 40, 44}, {70, 52, 52}};
  Rgb c = kShades[k];
  if (Hash01(wx, wy, 7501) > 0.97f) c = Rgb{92, 70, 64};
  return c;
}

void BasaltFill(Canvas& c, int originX, int originY) {
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) c.Set(x, y, Basalt(originX + x, originY + y));
}

// A bronze line along one side of a strip: light, mid, then a dark lip toward the play area.
void TrimX(Canvas& c, int x, bool inwardRight) {
  const int step = inwardRight ? 1 : -1;
  c.FillRect(x, 0, 1, c.Height(), kBronzeLight);
  c.FillRect(x + step, 0, 1, c.Height(), kBronze);
  c.FillRect(x + 2 * step, 0, 1, c.Height(), kInk);
}
void TrimY(Canvas& c, int y, bool inwardDown) {
  const int step = inwardDown ? 1 : -1;
  c.FillRect(0, y, c.Width(), 1, kBronzeLight);
  c.FillRect(0, y + step, c.Width(), 1, kBronze);
  c.FillRect(0, y + 2 * step, c.Width(), 1, kInk);
}

// HUD frame: 750 left (0, 0), 753 top (7, 0), 747 right (628, 0), 752 bottom (7, 472).
void PaintFrameStrip(Canvas& c, int n) {
  switch (n) {
    case 750:
      BasaltFill(c, 0, 0);
      TrimX(c, 4, true);
      break;
    case 753:
      BasaltFill(c, 7, 0);
      TrimY(c, 4, true);
      break;
    case 747:
      BasaltFill(c, 628, 0);
      TrimX(c, 2, false);
      for (int y = 24; y < 480; y += 48) c.FillRect(6, y, 3, 3, kBronzeDark);  // rivets
      break;
    case 752:
      BasaltFill(c, 7, 472);
      TrimY(c, 2, false);
      break;
  }
}

// The score plate at (456, 0): a recessed dark window for the green score, basalt round it.
void PaintScorePlate(Canvas& c, int) {
  BasaltFill(c, 456, 0);
  // cut the lower left corner diagonally so the plate sits on the frame like a bracket
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 184; ++x)
      if (x < 20 && y > 27 && x < y - 27) c.Erase(x, y);
  c.FillRect(8, 6, 170, 36, kBronzeDark);
  c.FillRect(9, 7, 168, 34, kBronze);
  c.FillRect(10, 8, 166, 32, Rgb{20, 22, 26});
  for (int y = 9; y < 39; y += 2) c.FillRect(11, y, 164, 1, Rgb{26, 30, 32});  // faint scan lines
  c.FillRect(9, 7, 168, 1, kBronzeLight);
  c.Outline(kInk);
}

// Item slots 639-659: a basalt socket with a bronze rim round the 28 x 28 face at (3, 9).
void PaintItemSlot(Canvas& c, int n) {
  BasaltFill(c, 0, 0);
  TrimY(c, 4, true);
  c.FillRect(2, 8, 30, 30, kBronzeDark);
  c.FillRect(2, 8, 30, 1, kBronzeLight);
  c.FillRect(2, 8, 1, 30, kBronzeLight);
  c.FillRect(3, 9, 28, 28, Rgb{34, 28, 34});
  c.FillRect(3, 9, 28, 1, Rgb{22, 18, 22});  // inner shadow under the rim
  c.FillRect(3, 9, 1, 28, Rgb{22, 18, 22});
  sketch::PaintItemSymbol(c, n - 639, 17.5f, 23.5f, 23, false);
}

// 660: closes the items bar with a sloped bronze-edged end.
void PaintBarEnd(Canvas& c, int) {
  BasaltFill(c, 0, 0);
  TrimY(c, 4, true);
  for (int y = 0; y < 40; ++y) {
    const int edge = y < 7 ? 11 : std::max(3, 11 - (y - 7) / 4);
    for (int x = edge + 1; x < 12; ++x) c.Erase(x, y);
    if (y >= 7) c.Set(edge, y, kBronze);
  }
}

// Minimap caps 605 (top at (572, 60)) and 607 (bottom): basalt bars with a bronze lip facing
// the map; 606 is the map's dark background tile.
void PaintMapCap(Canvas& c, int n) {
  BasaltFill(c, 572, n == 605 ? 60 : 0);
  if (n == 605) TrimY(c, 9, true);
  else TrimY(c, 2, false);
  c.Set(0, n == 605 ? 0 : 11, Rgb{30, 22, 28});
  c.Set(51, n == 605 ? 0 : 11, Rgb{30, 22, 28});
}

void PaintMapTile(Canvas& c, int) {
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 44; ++x) {
      Rgb col = Rgb{26, 22, 28};
      if (x == 0 || x == 43) col = kBronzeDark;
      else if ((x + y) % 8 == 0 && (y % 4) == 0) col = Rgb{36, 30, 38};
      c.Set(x, y, col);
    }
}

// 9-slice frame 596-604 (corners 20 x 20, edges 80 x 20 and 20 x 80, centre 80 x 80): the
// game tiles the edges and the centre, tints the frame cyan under the pointer and lays it at
// half alpha over the running world, so it is light neutral stone whose texture repeats every
// 80 pixels and whose band is the same in every piece.
//
// The field behind the texts serves two ways of drawing: opaque on the replay and volcano
// buttons, where black, dark red (190, 0, 0) and dark blue lines must read on it (at 3:1 the
// red needs at least 175 grey), and at half alpha on the achievements panel, where green
// (0, 255, 0) must read on its mix with the world below (with the world just under the sunlit
// crater that allows no more than about 185). A flat field of 176..188 serves both.
int PanelStone(int x, int y) {
  const float n = TileNoise(static_cast<float>(x), static_cast<float>(y), 5960, 10, 80, 3);
  return Step(n, 4, 186, 226);
}

int FieldStone(int x, int y) {
  const float n = TileNoise(static_cast<float>(x), static_cast<float>(y), 5961, 20, 80, 2);
  return Step(n, 3, 176, 188);
}

void PaintPanelPiece(Canvas& c, int n) {
  const int k = n - 596, col = k % 3, row = k / 3;
  const int w = c.Width(), h = c.Height();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // distance into the frame band from the panel's outer edge (0 = outermost pixel), or -1
      // when the pixel is in the centre field
      int band = -1;
      if (col == 0) band = x;
      if (col == 2) band = w - 1 - x;
      if (row == 0) band = band < 0 ? y : std::min(band, y);
      if (row == 2) band = band < 0 ? h - 1 - y : std::min(band, h - 1 - y);
      const bool lightSide = (col == 0 && band == x) || (row == 0 && band == y);
      int v;
      if (band < 0) {
        v = FieldStone(x, y);  // the recessed field behind texts
      } else if (band == 0) {
        v = 70;
      } else if (band <= 2) {
        v = lightSide ? 246 : 132;
      } else if (band >= 16 && band <= 17) {
        v = lightSide ? 128 : 238;  // the groove round the field, lit from the other side
      } else if (band >= 18) {
        v = 96;
      } else {
        v = PanelStone(x, y);
      }
      c.Set(x, y, Grey(v));
    }
  // rounded outer corners and a rivet on each corner piece
  if (col != 1 && row != 1) {
    const int cx = col == 0 ? 0 : w - 1, cy = row == 0 ? 0 : h - 1;
    const int sx = col == 0 ? 1 : -1, sy = row == 0 ? 1 : -1;
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i)
        if (i + j < 2) c.Erase(cx + sx * i, cy + sy * j);
        else if (i + j == 2) c.Set(cx + sx * i, cy + sy * j, Grey(70));
    c.FillCircle(10, 10, 3, Grey(150));
    c.FillCircle(9.4f, 9.4f, 1.6f, Grey(250));
  }
}

// Scroll arrows 581 (normal) and 585 (under the pointer): 52 x 28, pointing left; the game
// turns them to point up and down.
void PaintScrollArrow(Canvas& c, int n) {
  const bool hot = n == 585;
  for (int y = 0; y < 28; ++y)
    for (int x = 0; x < 52; ++x) c.Set(x, y, Basalt(x, y + 30));
  c.FrameRect(0, 0, 52, 28, 1, kBronzeDark);
  c.FillRect(1, 1, 50, 1, kBronzeLight);
  c.FillRect(1, 1, 1, 26, kBronzeLight);
  const Rgb face = hot ? Rgb{255, 232, 150} : kBronze;
  const Rgb shade = hot ? Rgb{240, 180, 90} : kBronzeDark;
  c.FillPolygon({{7, 14}, {27, 3.5f}, {27, 24.5f}}, shade);
  c.FillPolygon({{8, 13}, {26, 4.5f}, {26, 20}}, face);
  c.FillRect(27, 10, 17, 8, shade);
  c.FillRect(27, 10, 16, 6, face);
  if (hot) c.FillRect(28, 11, 14, 1, Rgb{255, 250, 220});
}

// Seismograph: 583 the case round a 50 x 90 window, 580 the scrolling chart paper (pale so the
// black trace reads). The game multiplies the case by (255, 192 x alarm, 255): calm, its green
// is dropped; in alarm three quarters of it stay. So the case is dark in every channel, and its
// rims carry a strong green over a red base with little blue: calm, they glow ember red round
// the dark basalt-like case; in alarm the whole rim flares amber.
void PaintSeismoCase(Canvas& c, int) {
  const Rgb rimLight{206, 255, 36}, rim{176, 212, 30}, rimShade{104, 130, 20};
  for (int y = 0; y < 98; ++y)
    for (int x = 0; x < 58; ++x) {
      const int d = std::min({x, y, 57 - x, 97 - y});  // depth into the case from its outside
      const bool lit = x == d || y == d;  // on the top or left side
      Rgb col;
      if (d == 0) col = lit ? rimLight : Rgb{34, 40, 26};
      else if (d == 1) col = lit ? rim : rimShade;
      else if (d == 2) col = Hash01(x, y, 5830) > 0.8f ? Rgb{56, 66, 48} : Rgb{42, 50, 36};
      else col = lit ? rimShade : rimLight;  // the window's lip, lit from the other side
      c.Set(x, y, col);
    }
  for (int y = 4; y < 94; ++y)
    for (int x = 4; x < 54; ++x) c.Erase(x, y);
  c.FillRect(0, 66, 3, 7, rimLight);  // the marker's rail notch
  c.FillRect(1, 67, 1, 5, Rgb{255, 255, 200});
}

void PaintChartPaper(Canvas& c, int) {
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 50; ++x) {
      Rgb col{214, 232, 206};
      if (y == 0) col = Rgb{160, 196, 160};
      else if (x % 10 == 0) col = Rgb{176, 208, 176};
      else if (x == 25) col = Rgb{196, 150, 140};  // the rest line
      c.Set(x, y, col);
    }
}

// 579: the achievements page header, a basalt plaque with a bronze rim and raised lettering.
void PaintHeader(Canvas& c, int) {
  for (int y = 6; y < 50; ++y)
    for (int x = 0; x < 270; ++x) c.Set(x, y, Basalt(x, y));
  c.FrameRect(0, 6, 270, 44, 2, kBronze);
  c.FillRect(0, 6, 270, 1, kBronzeLight);
  c.FillRect(0, 49, 270, 1, kBronzeDark);
  c.FrameRect(4, 10, 262, 36, 1, kBronzeDark);
  DrawTextCentred(c, "ACHIEVEMENTS", 137, 14, 26, Face::kBoldItalic, kInk);
  DrawTextCentred(c, "ACHIEVEMENTS", 135, 12, 26, Face::kBoldItalic, kBronzeLight);
}

// 584: the seismograph's reading marker, a small bronze pointer.
void PaintNeedle(Canvas& c, int) {
  c.FillPolygon({{0, 0}, {7, 0}, {3.5f, 11}}, kBronze);
  c.FillPolygon({{1, 0}, {3.5f, 0}, {3.5f, 8}}, kBronzeLight);
  c.Set(3, 11, kBronzeDark);
}

// Advisor icons 880 (normal) and 885 (frozen secret or challenge): the old mine foreman in a
// bronze medallion, 32 x 32; frozen, he is rimed in ice.
void PaintAdvisor(Canvas& c, int n) {
  const bool frozen = n == 885;
  const Rgb rim = frozen ? Rgb{170, 220, 250} : kBronze;
  const Rgb rimLight = frozen ? Rgb{236, 250, 255} : kBronzeLight;
  const Rgb rimDark = frozen ? Rgb{90, 140, 190} : kBronzeDark;
  c.FillCircle(16, 16, 15.5f, rimDark);
  c.FillCircle(15.5f, 15.5f, 14.5f, rim);
  c.FillCircle(16, 16, 12.5f, frozen ? Rgb{60, 96, 140} : Rgb{58, 40, 52});
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const float dx = x + 0.5f - 16, dy = y + 0.5f - 16, d = std::sqrt(dx * dx + dy * dy);
      if (d > 12.5f && d <= 14.5f && dx + dy < -6) c.Set(x, y, rimLight);
    }
  // face: bushy white brows and beard, a red nose, a lamp-less cap
  const Rgb skin = frozen ? Rgb{200, 226, 246} : Rgb{238, 180, 140};
  const Rgb hair = frozen ? Rgb{236, 248, 255} : Rgb{236, 232, 222};
  c.FillCircle(16, 15, 7, skin);
  c.FillPolygon({{8.5f, 15}, {23.5f, 15}, {22, 22}, {16, 28}, {10, 22}}, hair);
  c.FillEllipse(16, 8.5f, 8, 4, frozen ? Rgb{120, 170, 220} : Rgb{170, 60, 50});  // cap
  c.FillRect(8, 9, 16, 2, frozen ? Rgb{90, 140, 200} : Rgb{130, 40, 36});
  c.FillRect(11, 12, 4, 2, hair);  // brows
  c.FillRect(17, 12, 4, 2, hair);
  c.Set(13, 14, Rgb{40, 30, 40});
  c.Set(19, 14, Rgb{40, 30, 40});
  c.FillCircle(16, 16.5f, 1.8f, frozen ? Rgb{170, 210, 250} : Rgb{220, 110, 96});
  c.FillRect(14, 20, 4, 1, frozen ? Rgb{120, 150, 190} : Rgb{150, 120, 110});  // mouth in the beard
  if (frozen) {
    Sparkle(c, 24, 7, 2, Rgb{255, 255, 255});
    c.FillRect(6, 24, 2, 3, Rgb{236, 250, 255});  // icicles on the rim
    c.FillRect(25, 25, 1, 3, Rgb{236, 250, 255});
  }
}

// Item cards 850-871 ("not found yet": a dim silhouette under a question mark) and 884
// (the version item, found), 32 x 32, matching the items bar's sockets.
void PaintItemCard(Canvas& c, int n) {
  const bool found = n == 884;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) c.Set(x, y, Basalt(x + 40, y));
  c.FillRect(1, 1, 30, 30, kBronzeDark);
  c.FillRect(1, 1, 30, 1, kBronzeLight);
  c.FillRect(1, 1, 1, 30, kBronzeLight);
  c.FillRect(2, 2, 28, 28, Rgb{34, 28, 34});
  const int item = found ? 21 : n - 850;
  sketch::PaintItemSymbol(c, item, 16, 16, 22, !found);
  if (!found) {
    c.Shade([](int x, int y, Rgb o) {
      if (x < 2 || y < 2 || x > 29 || y > 29) return o;
      return Mix(o, Rgb{34, 28, 34}, 0.45f);
    });
    DrawTextCentred(c, "?", 17, 6, 22, Face::kBold, kInk);
    DrawTextCentred(c, "?", 16, 5, 22, Face::kBold, kBronzeLight);
  }
}

// Hard-mode start items 497, 502-505 (item = number - 496), 96 x 80: the item floating over a
// basalt plinth.
void PaintStartItem(Canvas& c, int n) {
  for (int y = 62; y < 80; ++y)
    for (int x = 18; x < 78; ++x) {
      const int inset = y < 66 ? 66 - y : 0;
      if (x < 18 + inset || x >= 78 - inset) continue;
      c.Set(x, y, Basalt(x, y));
    }
  c.FillRect(18, 66, 60, 2, kBronze);
  c.FillRect(18, 66, 60, 1, kBronzeLight);
  c.FillRect(22, 62, 52, 1, kBronzeLight);
  sketch::PaintItemSymbol(c, n - 496, 48, 34, 52, false);
  Sparkle(c, 72, 14, 3, Rgb{255, 240, 190});
  Sparkle(c, 22, 40, 2, Rgb{255, 240, 190});
}

// 1001: the time-stop clock, 200 x 200, drawn untinted with the cyan hand fanned over it: a
// bronze ring round a dark basalt face so the hand and the circling marker read; six marks
// for the six seconds of a stop. 1002: the marker, a small glowing ember.
void PaintStopClock(Canvas& c, int) {
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x) {
      const float dx = x + 0.5f - 100, dy = y + 0.5f - 100, d = std::sqrt(dx * dx + dy * dy);
      if (d > 99) continue;
      Rgb col;
      if (d > 97) col = kInk;
      else if (d > 90) col = (dx + dy < 0) == (d > 93.5f) ? kBronzeLight : kBronze;
      else if (d > 88) col = kBronzeDark;
      else col = Basalt(x, y);
      c.Set(x, y, col);
    }
  for (int i = 0; i < 60; ++i) {
    const float a = i * 2 * kPi / 60;
    const bool major = i % 10 == 0;
    const float r0 = major ? 70 : 80;
    c.Line(100 + std::sin(a) * r0, 100 - std::cos(a) * r0, 100 + std::sin(a) * 86, 100 - std::cos(a) * 86,
           major ? 3 : 1, major ? kBronzeLight : kBronzeDark);
  }
  for (int i = 1; i <= 6; ++i) {
    const float a = i * 2 * kPi / 6;
    const int tx = static_cast<int>(100 + std::sin(a) * 56), ty = static_cast<int>(100 - std::cos(a) * 56 - 11);
    DrawTextCentred(c, std::to_string(i), tx + 1, ty + 1, 22, Face::kBold, kInk);
    DrawTextCentred(c, std::to_string(i), tx, ty, 22, Face::kBold, kBronzeLight);
  }
  c.FillCircle(100, 100, 7, kBronzeDark);
  c.FillCircle(99, 99, 4.5f, kBronze);
  c.FillCircle(98, 98, 1.5f, kBronzeLight);
}

void PaintStopMarker(Canvas& c, int) {
  c.FillCircle(6, 6, 5.5f, Rgb{214, 72, 40});
  c.FillCircle(5.5f, 5.5f, 3.5f, Rgb{255, 160, 60});
  c.FillCircle(5, 5, 1.6f, Rgb{255, 246, 200});
}

const ArtRegistrar kLeftStrip(750, 750, PaintFrameStrip);
const ArtRegistrar kTopStrip(753, 753, PaintFrameStrip);
const ArtRegistrar kRightStrip(747, 747, PaintFrameStrip);
const ArtRegistrar kBottomStrip(752, 752, PaintFrameStrip);
const ArtRegistrar kScorePlate(755, 755, PaintScorePlate);
const ArtRegistrar kSlots(639, 659, PaintItemSlot);
const ArtRegistrar kBarEnd(660, 660, PaintBarEnd);
const ArtRegistrar kMapTop(605, 605, PaintMapCap);
const ArtRegistrar kMapTile(606, 606, PaintMapTile);
const ArtRegistrar kMapBottom(607, 607, PaintMapCap);
const ArtRegistrar kPanel(596, 604, PaintPanelPiece);
const ArtRegistrar kArrow(581, 581, PaintScrollArrow);
const ArtRegistrar kArrowHot(585, 585, PaintScrollArrow);
const ArtRegistrar kSeismoCase(583, 583, PaintSeismoCase);
const ArtRegistrar kChart(580, 580, PaintChartPaper);
const ArtRegistrar kHeader(579, 579, PaintHeader);
const ArtRegistrar kNeedle(584, 584, PaintNeedle);
const ArtRegistrar kAdvisor(880, 880, PaintAdvisor);
const ArtRegistrar kAdvisorFrozen(885, 885, PaintAdvisor);
const ArtRegistrar kItemCards(850, 871, PaintItemCard);
const ArtRegistrar kVersionCard(884, 884, PaintItemCard);
const ArtRegistrar kStartItem(497, 497, PaintStartItem);
const ArtRegistrar kStartItems(502, 505, PaintStartItem);
const ArtRegistrar kStopClock(1001, 1001, PaintStopClock);
const ArtRegistrar kStopMarker(1002, 1002, PaintStopMarker);

}  // namespace

}  // namespace assetgen::art
