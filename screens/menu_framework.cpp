/*
 * Runs the menu layer once per update: StepMenuSlide moves the page slide, HandleMenuPage runs the
 * current page's widgets, and RunMenuCommands acts on any command left in uiNextState. The pages
 * share uiState, uiNextState and uiSlide. A clicked button writes a page or command into
 * uiNextState, and the slide grows until it switches uiState, then shrinks back. Each button,
 * slider and scroll bar ignores the mouse while uiNextState is nonzero, so one click starts only
 * one change. Clip save and restore, the panel and item icons, and the start of a fresh live game
 * sit alongside.
 */
#include "screens/menu_framework.h"

#include <algorithm>
#include <memory>

#include "files/replay_files.h"
#include "files/replay_slots.h"
#include "files/settings_file.h"
#include "platform/gfx.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/system.h"
#include "screens/game_services.h"
#include "screens/menu_pages.h"
#include "screens/playback.h"
#include "screens/ui_state.h"
#include "world/current.h"
#include "world/draw/shell_assets.h"
#include "world/draw/sprites.h"
#include "world/items.h"
#include "world/replay_input.h"

const char* const kWebAddress = "https://magmorra.example/";
const char* const kWebHostLabel = "MAGMORRA.EXAMPLE";

namespace {

// Starting from uiSlide 0, the slide passes kSlideSwitch on the 33rd update (825 > 800), and
// sliding back in from 825 takes another 33 updates.
constexpr int kSlideStep = 25;
constexpr int kSlideSwitch = 800;
constexpr int kAbandoned = 6;
constexpr int kArrowSprite = 581, kArrowHoverSprite = 585;
constexpr int kPanelSprite = 596;
constexpr int kItemSprite = 639, kUnfoundItemSprite = 850;
constexpr int kOrbSprite = 884, kUnfoundOrbSprite = 871;  // item 21 has icons of its own

// A text widget's box: its width, and its line height less 3 pixels above and below.
bool TextBoxHit(int x, int y, int w, int h) {
  return x < mouseX && mouseX < x + w && y + 3 < mouseY && mouseY < y + h - 3;
}

void SelectBuiltInFont() {
  plat::SetDrawColour(255, 255, 255);
  plat::SetTextFont(nullptr);
}

void DrawShadow(const std::string& text, int x, int y) {
  plat::SetDrawColour(128, 128, 128);
  plat::DrawString(text, static_cast<float>(x + 3), static_cast<float>(y + 3));
}

void Go(int target) {
  uiNextState = target;
  plat::ClearKeyboard();
}

plat::ImagePtr SpriteImage(int n) {
  if (n < 0 || n >= static_cast<int>(graphics.size())) return nullptr;
  const GraphicPtr& g = graphics[static_cast<size_t>(n)];
  return g ? g->image : nullptr;
}

// Reopens the display at the fixed screen size, passing 32 minus the current depth. It then points
// both uiState and uiNextState at the title or pause page with uiSlide 0, so the pending change
// slides out and lands on that same page again.
void ToggleFullScreen() {
  plat::OpenDisplay(plat::kScreenWidth, plat::kScreenHeight, 32 - plat::DisplayDepth(), 60, 0);
  const int back = WorldIsTitleBackground() ? page::TitleRequested : page::Pause;
  uiState = back;
  uiNextState = back;
  uiSlide = 0;
}

}  // namespace

bool MouseInBox(int x, int y, int w, int h) {
  return x < mouseX && mouseX < x + w && y < mouseY && mouseY < y + h;
}

bool WorldIsTitleBackground() { return world && world->playbackMode == 1; }

void DrawMenuSprite(int n, int x, int y) {
  if (n < 0 || n >= static_cast<int>(graphics.size()) || !graphics[static_cast<size_t>(n)]) return;
  graphics[static_cast<size_t>(n)]->Draw(x, y, 0, 0, 1, 1);
}

void DrawMenuSpriteImage(int n, int x, int y) {
  if (plat::ImagePtr image = SpriteImage(n))
    plat::DrawImageFrame(image, static_cast<float>(x), static_cast<float>(y), 0);
}

// Clearing uiNextState at the switch is what turns the slide round and lets widgets take input
// again, since each of them ignores the mouse while it is nonzero.
void StepMenuSlide() {
  if (uiNextState != 0) {
    uiSlide += kSlideStep;
    if (uiSlide > kSlideSwitch) {
      uiState = uiNextState;
      uiNextState = 0;
    }
  } else if (uiSlide > 0) {
    uiSlide = std::max(uiSlide - kSlideStep, 0);
  }
}

void DrawMenuButton(int x, int y, const std::string& text, int target, int catchUp) {
  plat::SetTextFont(bigFont);
  const int w = plat::MeasureTextWidth(text);
  const int h = plat::TextLineHeight();
  const bool inside = TextBoxHit(x, y, w, h);
  const bool clicked = inside && mouseClicked == 1 && uiNextState == 0;
  if (catchUp == 1) {
    if (clicked) Go(target);
    SelectBuiltInFont();
    return;
  }
  DrawShadow(text, x, y);
  plat::SetDrawColour(255, 255, 255);
  if (inside) plat::SetDrawColour(255, 128, 0);
  if (clicked) Go(target);
  plat::DrawString(text, static_cast<float>(x), static_cast<float>(y));
  SelectBuiltInFont();
}

// Setting mouseClickUsed also keeps every later action button from firing until that flag is
// cleared, so two overlapping action buttons can't both act on one click.
int DrawActionButton(int x, int y, const std::string& text, int catchUp) {
  plat::SetTextFont(bigFont);
  const int w = plat::MeasureTextWidth(text);
  const int h = plat::TextLineHeight();
  const bool inside = TextBoxHit(x, y, w, h);
  const bool clicked = inside && mouseClicked == 1 && uiNextState == 0 && mouseClickUsed == 0;
  if (clicked) mouseClickUsed = 1;
  if (catchUp == 1) {
    SelectBuiltInFont();
    return clicked ? 1 : 0;
  }
  DrawShadow(text, x, y);
  plat::SetDrawColour(255, 255, 255);
  if (inside) {
    plat::SetDrawColour(255, 128, 0);
    if (clicked) return 1;
  }
  plat::DrawString(text, static_cast<float>(x), static_cast<float>(y));
  SelectBuiltInFont();
  return 0;
}

// The track starts at the big-font width of a fixed label rather than of `label`, so sliders line
// up whatever their label. The value follows the held mouse (mouseDown), not a click: mouseX 40
// pixels into the track gives 40 / 160 = 0.25. The hit box runs 20 pixels past the track's end, so
// a drag beyond it clamps to 1.
float DrawMenuSlider(int x, int y, const std::string& label, float value, int catchUp) {
  constexpr int kTrack = 160;
  plat::SetTextFont(bigFont);
  const int trackX = x + plat::MeasureTextWidth("SOUND:     ");
  const int h = plat::TextLineHeight();
  const int m = h / 2;
  const bool inside = x < mouseX && mouseX < trackX + kTrack + 20 && y + 3 < mouseY && mouseY < y + h - 3;
  if (inside && mouseDown == 1 && uiNextState == 0)
    value = std::clamp(static_cast<float>(mouseX - trackX) / kTrack, 0.0f, 1.0f);
  if (catchUp == 1) {
    SelectBuiltInFont();
    return value;
  }
  DrawShadow(label, x, y);
  if (inside)
    plat::SetDrawColour(255, 128, 0);
  else
    plat::SetDrawColour(255, 255, 255);
  plat::DrawString(label, static_cast<float>(x), static_cast<float>(y));
  plat::SetDrawColour(0, 0, 0);
  // A 160 x 9 black outline, a 158 x 7 fill, then the knob at k = value * 160. For 0.25, k is 40,
  // so the black 5 x 15 knob starts at trackX + 38 and its yellow 3 x 13 core at trackX + 39.
  plat::FillRect(static_cast<float>(trackX), static_cast<float>(y + m - 4), kTrack, 9);
  if (inside)
    plat::SetDrawColour(255, 128, 0);
  else
    plat::SetDrawColour(255, 255, 255);
  plat::FillRect(static_cast<float>(trackX + 1), static_cast<float>(y + m - 3), kTrack - 2, 7);
  const int k = static_cast<int>(value * kTrack);
  plat::SetDrawColour(0, 0, 0);
  plat::FillRect(static_cast<float>(trackX + k - 2), static_cast<float>(y + m - 7), 5, 15);
  plat::SetDrawColour(255, 255, 0);
  plat::FillRect(static_cast<float>(trackX + k - 1), static_cast<float>(y + m - 6), 3, 13);
  SelectBuiltInFont();
  return value;
}

void DrawScrollBar(int x, int y, int h, int catchUp) {
  if (catchUp == 1) return;
  const bool canDrag = mouseDown == 1 && uiNextState == 0;
  // Fewer than seven slots never happen with the offered counts; keep the step finite anyway.
  const int spare = std::max(replaySlotCount - 6, 1);
  // Each held update on an arrow moves listScroll by this step: with 20 slots it is 0.13 / 14,
  // about 0.0093.
  const float step = 0.13f / static_cast<float>(spare);

  plat::SetDrawColour(255, 255, 255);
  plat::SetDrawRotation(90);
  bool inside = MouseInBox(x, y, 28, 52);
  if (inside && canDrag) listScroll = std::max(listScroll - step, 0.0f);
  DrawMenuSpriteImage(inside ? kArrowHoverSprite : kArrowSprite, x + 28, y);

  plat::SetDrawRotation(270);
  inside = x < mouseX && mouseX < x + 28 && y + h - 32 < mouseY && mouseY < y + h + 20;
  if (inside && canDrag) listScroll = std::min(listScroll + step, 1.0f);
  DrawMenuSpriteImage(inside ? kArrowHoverSprite : kArrowSprite, x, y + h + 20);

  plat::SetDrawRotation(0);
  plat::SetDrawColour(0, 0, 0);
  plat::FillRect(static_cast<float>(x), static_cast<float>(y + 52), 28, static_cast<float>(h - 84));

  // Pressing in the track jumps listScroll to the pointer: with y 20 and h 380, mouseY 88 gives 0
  // and mouseY 356 gives (356 - 88) / 268 = 1.
  inside = x + 1 < mouseX && mouseX < x + 26 && y + 53 < mouseY && mouseY < y + h - 33;
  if (inside) {
    plat::SetDrawColour(255, 255, 0);
    if (canDrag)
      listScroll = std::clamp(static_cast<float>(mouseY - y - 68) / static_cast<float>(h - 112), 0.0f, 1.0f);
  } else {
    plat::SetDrawColour(255, 255, 255);
  }
  plat::FillRect(static_cast<float>(x + 1), static_cast<float>(y + 53), 26, static_cast<float>(h - 86));

  // The 30-pixel thumb travels h - 118 pixels, 262 for h 380, so at listScroll 1 its top sits at y
  // + 316.
  const int t = static_cast<int>(static_cast<float>(h - 118) * listScroll);
  plat::SetDrawColour(106, 92, 77);
  plat::FillRect(static_cast<float>(x + 2), static_cast<float>(y + 54 + t), 24, 30);
  plat::SetDrawColour(255, 255, 255);
}

// Six rows, each a left cap, six 80-pixel tiles and a right cap at x + 500. k picks the top (0),
// middle (1) or bottom (2) set of three sprites, and the rows start at y, y + 20, y + 100 and so
// on up to y + 340.
void DrawPanelFrame(int x, int y) {
  plat::SetBlendMode(3);
  plat::SetDrawAlpha(0.5f);
  for (int r = 0; r <= 5; ++r) {
    const int k = r == 0 ? 0 : (r == 5 ? 2 : 1);
    const int top = r == 0 ? y : y + 80 * r - 60;
    DrawMenuSpriteImage(kPanelSprite + 3 * k, x, top);
    for (int c = 0; c <= 5; ++c) DrawMenuSpriteImage(kPanelSprite + 1 + 3 * k, x + 20 + 80 * c, top);
    DrawMenuSpriteImage(kPanelSprite + 2 + 3 * k, x + 500, top);
  }
  plat::SetBlendMode(1);
  plat::SetDrawAlpha(1.0f);
}

void DrawItemIcon(int item, int x, int y, int found) {
  plat::SetClipRect(x, y, 32, 32);
  const bool hovered = MouseInBox(x, y, 32, 32);
  if (hovered) hoveredItem = item;
  plat::ClearToBlack();
  if (item == 21)
    DrawMenuSpriteImage(found ? kOrbSprite : kUnfoundOrbSprite, x, y);
  else if (found)
    DrawMenuSpriteImage(kItemSprite + item, x - 1, y - 7);
  else
    DrawMenuSpriteImage(kUnfoundItemSprite + item, x, y);
  if (hovered) {
    plat::SetBlendMode(4);
    plat::SetDrawColour(127, 127, 127);
    plat::FillRect(static_cast<float>(x), static_cast<float>(y), 32, 32);
    plat::SetBlendMode(1);
    plat::SetDrawColour(255, 255, 255);
  }
  // Ends with the clip reset to the full screen, not to any clip set before the call.
  plat::SetClipRect(0, 0, plat::kScreenWidth, plat::kScreenHeight);
}

// Example: inside the clip (0, 20, 640, 380), a request (40, -100, 500, 300) loses its 120 rows
// above 20 and becomes (40, 20, 500, 180).
void PushClipViewport(int x, int y, int w, int h) {
  int sx = 0, sy = 0, sw = 0, sh = 0;
  plat::GetClipRect(sx, sy, sw, sh);
  savedViewport = {sx, sy, sw, sh};
  if (x < sx) {
    w -= sx - x;
    x = sx;
  }
  if (y < sy) {
    h -= sy - y;
    y = sy;
  }
  if (x + w > sx + sw) w = sw - (x - sx);
  if (y + h > sy + sh) h = sh - (y - sy);
  plat::SetClipRect(x, y, w, h);
}

void PopClipViewport() {
  plat::SetClipRect(savedViewport[0], savedViewport[1], savedViewport[2], savedViewport[3]);
}

// The generator is seeded with gameSeed before Generate, so any draws Generate takes from it
// follow from that seed. The new world replaces the old one only once it is generated, with
// playbackMode 0 marking it live.
void StartNewGame() {
  gameKind = 0;
  hardMode = hardModeSetting;
  gameSeed = plat::MillisecondClock();
  plat::SetRandomSeed(gameSeed);
  replayLength = 0;
  replayCursor = 0;
  auto w = std::make_unique<volcano>(gameKind, hardMode, chosenStartItem);
  w->Generate();
  w->playbackMode = 0;
  world = std::move(w);
  AttachWorldToProgram();
}

void RunMenuCommands() {
  // The checks run one after another on the same uiNextState. LeaveMenu builds a game only when
  // the title replay is behind the menu; over a paused or just-started run it does nothing here,
  // and the slide simply carries the menu off.
  if (uiNextState == command::LeaveMenu && WorldIsTitleBackground()) StartNewGame();
  if (uiNextState == command::SaveAndExit) {
    WriteSaveFile();
    plat::EndProgram(0);
  }
  // A live run is ended as abandoned; a replay being watched is swapped for the title replay at
  // once, without waiting for the slide.
  if (uiNextState == command::BackToTitle && world) {
    if (world->playbackMode == 0) {
      EndRun(*world, kAbandoned);
    } else {
      uiState = page::Title;
      uiNextState = 0;
      // With uiNextState 0, the title slides in from 640 and reaches 0 after 26 updates.
      uiSlide = 640;
      LoadReplay(kTitleReplayPath, 0);
      AttachWorldToProgram();
    }
  }
  if (uiNextState == command::NormalGamePage) uiNextState = page::BeforeGame;
  if (uiNextState == command::ToggleFullScreen) ToggleFullScreen();
}

void UpdateScreens(int catchUp) {
  // The slide steps first, so the page draws at this update's offset; commands run last, so a
  // click made on the page is acted on in the same update.
  StepMenuSlide();
  plat::SetBlendMode(1);
  HandleMenuPage(catchUp);
  RunMenuCommands();
}
