/*
 * Draws the HUD's widgets: the seismograph trace, the time-stop clock, the minimap column, the red
 * and cyan bars, and the end panel's hero name, epitaph lines and class letters. Callers pass
 * screen positions and values, and the functions draw through the shared platform state, setting
 * colour, blend, scale, clip and font themselves. Some leave blend mode 3 or a font set for the
 * caller to reset. Missing sprites are skipped, so a sparse sprite table draws less instead of
 * failing. Class letter flicker swaps a private random state in around the shared generator.
 */
#include "world/draw/hud_widgets.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/gfx.h"
#include "platform/random.h"
#include "platform/system.h"
#include "world/draw/shell_assets.h"
#include "world/draw/sprites.h"
#include "world/draw/text_block.h"
#include "world/draw/world_draw.h"
#include "world/seismograph.h"
#include "world/tables.h"
#include "world/volcano.h"

namespace {

constexpr int kSeismoGrid = 580;
constexpr int kSeismoFrame = 583;
constexpr int kSeismoMarker = 584;
constexpr int kMapTopCap = 605;
constexpr int kMapBackground = 606;
constexpr int kMapBottomCap = 607;
constexpr int kLetterGlow = 898;
constexpr int kClockFace = 1001;
constexpr int kClockMarker = 1002;

constexpr double kPi = 3.14159265358979323846;

// Returns null for numbers outside the table or for unloaded entries, and the draw helpers here
// check for that.
graphic* SpriteOrNull(int n) {
  if (n < 0 || n >= static_cast<int>(graphics.size())) return nullptr;
  return graphics[static_cast<size_t>(n)].get();
}

void DrawSprite(int n, int x, int y) {
  if (graphic* g = SpriteOrNull(n)) g->Draw(x, y);
}

// The sprite's own picture, ignoring its crop record and any custom replacement.
const plat::ImagePtr* RawImage(int n) {
  graphic* g = SpriteOrNull(n);
  return g && g->image ? &g->image : nullptr;
}

void DrawRaw(int n, float x, float y) {
  if (const plat::ImagePtr* image = RawImage(n)) plat::DrawImageFrame(*image, x, y, 0);
}

double SinDeg(double d) { return std::sin(d * kPi / 180.0); }
double CosDeg(double d) { return std::cos(d * kPi / 180.0); }

void Line(double x1, double y1, double x2, double y2) {
  plat::DrawLineSegment(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                        static_cast<float>(y2));
}

void Outline(int x, int y, int w, int h) {
  Line(x, y, x + w, y);
  Line(x, y, x, y + h);
  Line(x, y + h, x + w, y + h);
  Line(x + w, y, x + w, y + h);
}

// Leaves blend mode 5 and a grey colour set; both bars change the blend immediately afterwards.
void DarkenedBox(int x, int y, int w, int h) {
  plat::SetBlendMode(5);
  plat::SetDrawColour(128, 128, 128);
  plat::FillRect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h));
}

// Fill width for a fraction of an inner width; fractions are clamped first so that no value
// can overflow the conversion.
int FillWidth(int inner, float f) {
  const double c = std::clamp(static_cast<double>(f), -1.0, 1.0);
  // Truncates toward zero, so inner 395 and 0.5 give 197; negative fractions give 0 or less, which
  // callers treat as no fill.
  return static_cast<int>(inner * c);
}

void FullClip() { plat::SetClipRect(0, 0, plat::kScreenWidth, plat::kScreenHeight); }

// The letters' flicker is decoration: it runs the shared generator's arithmetic on a state of
// its own, so a frame never moves the sequence that the ticks after the end of a run (and so
// their replays) depend on.
class FlickerRandom {
 public:
  // The constructor saves the shared state and installs the private one. The destructor stores the
  // advanced private state and restores the saved one, so flicker draws must happen while an
  // instance is alive.
  FlickerRandom() : saved_(plat::RandomState()) { plat::SetRandomState(State()); }
  ~FlickerRandom() {
    State() = plat::RandomState();
    plat::SetRandomState(saved_);
  }
  FlickerRandom(const FlickerRandom&) = delete;
  FlickerRandom& operator=(const FlickerRandom&) = delete;

 private:
  // A function-local static starting from the generator's initial state; it carries over between
  // draws, so the flicker keeps advancing.
  static int32_t& State() {
    static int32_t state = plat::kRandomInitialState;
    return state;
  }
  int32_t saved_;
};

int RandomChannel() { return 128 + static_cast<int>(plat::RandomReal(128.0L, 0.0L)); }

}  // namespace

// The ring index is wrapped into 0 to n - 1 even when it is negative. The grid sprite is tiled 12
// times, 9 pixels apart, and lifted by index % 9 so that it scrolls with the trace. The trace
// joins 91 ring samples going back from the newest, one pixel apart upward, and breaks wherever a
// sample is negative. An alarm raises the frame's green channel from 0 to 192.
int DrawSeismograph(const seismograph& s, int x, int y, int alarm) {
  constexpr int n = seismograph::kRingSize;
  const int index = ((s.index % n) + n) % n;
  plat::SetDrawColour(255, 192 * alarm, 255);
  DrawSprite(kSeismoFrame, x, y);
  plat::SetDrawColour(255, 255, 255);
  plat::SetClipRect(x + 4, y + 4, 50, 90);
  for (int i = 0; i <= 11; ++i) DrawSprite(kSeismoGrid, x + 4, y + 9 * i - index % 9);
  plat::SetDrawColour(0, 0, 0);
  for (int i = 1; i <= 91; ++i) {
    const int d = s.ring[static_cast<size_t>((index + n - i) % n)] + 4;
    const int e = s.ring[static_cast<size_t>((index + n + 1 - i) % n)] + 4;
    if (d > 3 && e > 3) Line(x + e, y + 87 - i, x + d, y + 86 - i);
  }
  plat::SetBlendMode(3);
  // Nine lines at the top and nine at the bottom, with alpha falling from 0.5 by 1/16 each, fade
  // the trace into the window edges; this leaves blend mode 3 set.
  for (int i = 0; i <= 8; ++i) {
    plat::SetDrawAlpha(static_cast<float>(0.5 - i / 16.0));
    Line(x + 4, y + i + 4, x + 54, y + i + 4);
    Line(x + 4, y + 94 - i, x + 54, y + 94 - i);
  }
  plat::SetDrawAlpha(1);
  FullClip();
  plat::SetDrawColour(255, 255, 255);
  DrawSprite(kSeismoMarker, x + s.reading, y + 67);
  return 0;
}

// Hand angles are t * 360 / period degrees, divided as 64-bit integers, so they move in whole
// degrees. The first hand turns backward and the second forward, and a zero period holds a hand at
// 0. For example, t 50 with period1 200 gives -90.
int DrawTimeStopClock(int x, int y, int t, int period1, int period2) {
  const int64_t turn = static_cast<int64_t>(t) * 360;
  const double a1 = period1 != 0 ? static_cast<double>(-turn / period1) : 0.0;
  const double a2 = period2 != 0 ? static_cast<double>(turn / period2) : 0.0;
  const double cx = x + 100.0, cy = y + 100.0;
  plat::SetDrawColour(255, 255, 255);
  DrawRaw(kClockFace, static_cast<float>(x), static_cast<float>(y));
  const double hx = static_cast<int>(cx - 90.0 * SinDeg(a1));
  const double hy = static_cast<int>(cy - 90.0 * CosDeg(a1));
  // The first hand is a fan of 41 lines. They run from points up to 20 pixels out on two rays 170
  // degrees either side of the hand to its tip 90 pixels out, tinted from cyan at the middle to
  // white at the edges.
  for (int s = -20; s <= 20; ++s) {
    plat::SetDrawColour(std::abs(255 * s / 20), 255, 255);
    Line(cx - s * SinDeg(a1 + 170), cy - s * CosDeg(a1 + 170), hx, hy);
    Line(cx - s * SinDeg(a1 - 170), cy - s * CosDeg(a1 - 170), hx, hy);
  }
  plat::SetDrawColour(255, 255, 255);
  // The marker is centred on its own origin and placed 50 pixels from the centre along the second
  // hand's angle.
  if (const plat::ImagePtr* marker = RawImage(kClockMarker)) {
    plat::CentreImageOrigin(*marker);
    plat::DrawImageFrame(*marker, static_cast<float>(cx - 50.0 * SinDeg(a2)),
                         static_cast<float>(cy - 50.0 * CosDeg(a2)), 0);
  }
  return 0;
}

// Shows up to 360 map rows around the miner's row, clamped to the top and to depth, and y0 puts
// row top at screen y 72. For example, row 400 and depth 1000 give top 220, bottom 580 and y0
// -148, so the miner's row lands at y 252.
int DrawMinimap(const volcano& w, int depth, int column, int row) {
  const int top = std::max(row - 180, 0);
  const int bottom = std::min(depth, row + 180);
  const int y0 = 72 - top;
  plat::SetClipRect(576, 72, 44, std::max(bottom - top, 0));
  plat::SetDrawColour(255, 255, 255);
  if (const plat::ImagePtr* back = RawImage(kMapBackground))
    plat::TileImageOverClip(*back, 576, static_cast<float>(y0), 0);
  // The picture is uploaded from the world's pixels each time, so the rows written this frame show.
  plat::DrawImageFrame(MinimapImage(w), 582, static_cast<float>(y0), 0);
  plat::SetDrawColour(0, 0, 0);
  plat::FillEllipse(static_cast<float>(column + 579), static_cast<float>(y0 + row - 3), 7, 7);
  plat::SetDrawColour(255, 255, 255);
  plat::FillEllipse(static_cast<float>(column + 580), static_cast<float>(y0 + row - 2), 5, 5);
  FullClip();
  // The caps are drawn after FullClip so they show outside the clipped column; the bottom cap
  // follows the window's lower edge.
  DrawRaw(kMapTopCap, 572, 60);
  DrawRaw(kMapBottomCap, 572, static_cast<float>(bottom + y0));
  return 0;
}

int DrawRedBar(int x, int y, int w, int h, float f) {
  DarkenedBox(x, y, w, h);
  plat::SetBlendMode(1);
  plat::SetDrawColour(32, 64, 128);
  Outline(x, y, w, h);
  plat::SetBlendMode(3);
  plat::SetDrawAlpha(0.7f);
  plat::SetDrawColour(255, 0, 0);
  // The fill grows leftward from the right edge over an inner width of w - 5: w 400 with f 0.5
  // fills 197 pixels starting at x + 201. The bar leaves blend mode 3 set.
  const int fw = FillWidth(w - 5, f);
  if (fw > 0)
    plat::FillRect(static_cast<float>(x + w - 2 - fw), static_cast<float>(y + 3), static_cast<float>(fw),
                   static_cast<float>(h - 5));
  plat::SetDrawAlpha(1);
  return 0;
}

// With blink set and v under 250, the fill hides whenever v % 20 is 11 to 19, so a falling value
// blinks.
bool CyanBarBlinkedOff(int v, int blink) { return v < 250 && v % 20 > 10 && blink != 0; }

int DrawCyanBar(int x, int y, int w, int h, int v, int vmax, int blink) {
  // A maximum of 0 gives an infinite or undefined ratio; both end up clamped like any other.
  float f = static_cast<float>(v) / static_cast<float>(vmax);
  if (!(f <= 1)) f = 1;
  if (!(f >= 0)) f = 0;
  DarkenedBox(x, y, w, h);
  plat::SetBlendMode(1);
  plat::SetDrawColour(255, 255, 255);
  Outline(x, y, w, h);
  // A blinked-off bar returns with only its outline and blend mode 1; a drawn fill leaves blend
  // mode 3.
  if (CyanBarBlinkedOff(v, blink)) return 0;
  plat::SetBlendMode(3);
  plat::SetDrawColour(0, 192, 255);
  const int fw = FillWidth(w - 3, f);
  if (fw > 0)
    plat::FillRect(static_cast<float>(x + w - 1 - fw), static_cast<float>(y + 2), static_cast<float>(fw),
                   static_cast<float>(h - 3));
  plat::SetDrawAlpha(1);
  return 0;
}

// Three draws: black one pixel up and left, white one pixel down and right, then the name in grey
// for a dead hero or yellow otherwise. Scale 2 and normalFont stay set.
int DrawHeroName(int x, int y, int dead) {
  plat::SetTextFont(normalFont);
  plat::SetDrawScale(2, 2);
  plat::SetDrawColour(0, 0, 0);
  DrawTextBlock("TOVO", x - 1, y - 1, 2, 2);
  plat::SetDrawColour(255, 255, 255);
  DrawTextBlock("TOVO", x + 1, y + 1, 2, 2);
  if (dead != 0)
    plat::SetDrawColour(64, 64, 64);
  else
    plat::SetDrawColour(192, 192, 0);
  DrawTextBlock("TOVO", x, y, 2, 2);
  return 0;
}

int DrawEpitaphTitle(int x, int y, int cause) {
  plat::SetTextFont(normalFont);
  plat::SetDrawScale(1, 1);
  const std::string text(tables::TextAt(tables::epitaphTitles, cause));
  // Cause 9 gets a white shadow under black text; every other cause gets a grey shadow under white
  // text.
  if (cause == 9) {
    plat::SetDrawColour(255, 255, 255);
    DrawTextBlock(text, x + 1, y + 1, 1, 1);
    plat::SetDrawColour(0, 0, 0);
  } else {
    plat::SetDrawColour(128, 128, 128);
    DrawTextBlock(text, x + 1, y + 1, 1, 1);
    plat::SetDrawColour(255, 255, 255);
  }
  DrawTextBlock(text, x, y, 1, 1);
  return 0;
}

int DrawEpitaphLine(int x, int y, int set, int variant) {
  plat::SetTextFont(normalFont);
  plat::SetDrawScale(1, 1);
  std::string text;
  // A set outside epitaphLines leaves the text empty, and it is still drawn.
  if (set >= 0 && set < static_cast<int>(tables::epitaphLines.size()))
    text = std::string(tables::TextAt(tables::epitaphLines[static_cast<size_t>(set)], variant));
  plat::SetDrawColour(128, 128, 128);
  DrawTextBlock(text, x + 1, y + 1, 1, 1);
  plat::SetDrawColour(255, 255, 255);
  DrawTextBlock(text, x, y, 1, 1);
  return 0;
}

int DrawClassLabel(int x, int y) {
  plat::SetTextFont(nullptr);
  plat::SetDrawScale(2, 2);
  plat::SetDrawColour(128, 128, 0);
  DrawTextBlock("CLASS:", x + 1, y + 1, 2, 2);
  plat::SetDrawColour(192, 192, 0);
  DrawTextBlock("CLASS:", x, y, 2, 2);
  return 0;
}

std::string ClassLetter(int grade, int phase) {
  // Phases 1 to 3 override the grade. Otherwise grades 0 to 6 map to F through A and then X, so
  // grade 4 gives B; any other grade gives "?".
  switch (phase) {
    case 1: return "M";
    case 2: return "A";
    case 3: return "X";
    default: break;
  }
  static const char kLetters[] = "FEDCBAX";
  return grade >= 0 && grade <= 6 ? std::string(1, kLetters[grade]) : std::string("?");
}

void ClassLetterColour(int grade, int& r, int& g, int& b) {
  static const int kGreens[5][3] = {{0, 120, 0}, {0, 165, 0}, {0, 210, 0}, {0, 255, 0}, {128, 255, 128}};
  // The grade is clamped to 0 to 4, so negative grades take the darkest green.
  const int i = std::clamp(grade, 0, 4);
  r = kGreens[i][0];
  g = kGreens[i][1];
  b = kGreens[i][2];
}

// Grades 5 and up take random bright channels inside a FlickerRandom scope, which ends before the
// glow is drawn. Grade 6 adds a spinning glow, drawn once and then four more times in blend mode
// 4. Rotation and blend are reset before the letter, which gets a half-bright shadow one pixel
// down and right.
int DrawClassLetter(int x, int y, int grade, int phase) {
  plat::SetTextFont(bigFont);
  const std::string letter = ClassLetter(grade, phase);
  plat::SetDrawScale(1, 1);
  int r, g, b;
  if (grade >= 5) {
    FlickerRandom flicker;
    r = RandomChannel();
    g = RandomChannel();
    b = RandomChannel();
  } else {
    ClassLetterColour(grade, r, g, b);
  }
  if (grade == 6) {
    plat::SetDrawColour(255, 255, 255);
    plat::SetDrawRotation(static_cast<float>((plat::MillisecondClock() / 5) % 360));
    if (graphic* glow = SpriteOrNull(kLetterGlow)) {
      glow->DrawCentered(x, y);
      plat::SetBlendMode(4);
      for (int i = 0; i < 4; ++i) glow->DrawCentered(x, y);
    }
  }
  plat::SetDrawRotation(0);
  plat::SetBlendMode(1);
  plat::SetDrawColour(r / 2, g / 2, b / 2);
  DrawTextBlock(letter, x, y - 19, 1, 1);
  plat::SetDrawColour(r, g, b);
  DrawTextBlock(letter, x - 1, y - 20, 1, 1);
  plat::SetTextFont(nullptr);
  return 0;
}
