/*
 * Runs the advisor box each frame. ShowMessage and SetText fill the shared info, and UpdateAdvisor
 * counts its timers down and derives the fade alpha. DrawAdvisor then renders whatever text
 * AdvisorBoxText picks, at that alpha. While a message's timer runs, it displaces the hint and
 * hover text. The icon is drawn last, beside the box.
 */
#include "world/draw/advisor_draw.h"

#include <algorithm>

#include "platform/gfx.h"
#include "world/advisor.h"
#include "world/draw/shell_assets.h"
#include "world/draw/sprites.h"
#include "world/draw/text_block.h"
#include "world/tables.h"

namespace {

constexpr int kIcon = 880;
constexpr int kAltIcon = 885;
constexpr int kIconX = 590, kIconY = 400;

std::string Capitals(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

std::string Advice(int n) { return std::string(tables::TextAt(tables::advisorTexts, n)); }

}  // namespace

// Both hint timers are zeroed, so when the 150-frame message ends nothing returns to the hint that
// was showing.
int ShowMessage(info& a, int gameKind, const std::string& title, const std::string& text, int details) {
  a.messageTimer = 150;
  SetText(a, gameKind, title, text);
  a.hintTimer = 0;
  a.hoverTimer = 0;
  a.showDetails = details;
  return 0;
}

int SetText(info& a, int gameKind, const std::string& title, const std::string& text) {
  // Challenge games (kind 1) show message text in capitals; only ASCII a-z change.
  a.messageTitle = gameKind == 1 ? Capitals(title) : title;
  a.messageText = gameKind == 1 ? Capitals(text) : text;
  return 0;
}

int UpdateAdvisor(info& a, int mouseX, int mouseY) {
  // The bounds are exclusive, so the hit area is the 31×31 pixels from 591 to 621 on each axis.
  const bool onIcon = mouseX > kIconX && mouseX < kIconX + 32 && mouseY > kIconY && mouseY < kIconY + 32;
  // A hover hint of 0 counts as none. Otherwise hovering restarts the 120-frame hover text and
  // cuts any message short.
  if (onIcon && a.hoverHint != 0) {
    a.hoverTimer = 120;
    a.messageTimer = 0;
  }
  int t;
  if (a.messageTimer > 0) {
    t = --a.messageTimer;
  } else {
    if (a.hintTimer > 0) --a.hintTimer;
    if (a.hoverTimer > 0) --a.hoverTimer;
    // Once no message runs, the fade follows whichever of the hint and hover timers lasts longer.
    t = std::max(a.hintTimer, a.hoverTimer);
  }
  // Fades over the last 30 frames: t = 15 gives alpha 0.5, and 30 or more gives 1.
  a.alpha = t < 30 ? static_cast<float>(t / 30.0) : 1.0f;
  return onIcon ? 1 : 0;
}

std::string AdvisorBoxText(const info& a, int& width) {
  if (a.messageTimer > 0) {
    // Width is that of the wider part, not of the joined string.
    width = std::max(plat::MeasureTextWidth(a.messageTitle), plat::MeasureTextWidth(a.messageText));
    return a.messageTitle + "/" + a.messageText;
  }
  std::string s;
  width = 0;
  if (a.hintTimer > 0) {
    s = Advice(a.hintIndex);
    width = plat::MeasureTextWidth(s);
  }
  if (a.hoverTimer > 0) {
    // The separator goes in only when both texts show.
    if (a.hintTimer > 0) s += "/";
    const std::string hover = Advice(a.hoverHint);
    s += hover;
    width = std::max(width, plat::MeasureTextWidth(hover));
  }
  return s;
}

int DrawAdvisor(const info& a, int flag) {
  plat::SetTextFont(normalFont);
  int w = 0;
  const std::string s = AdvisorBoxText(a, w);
  plat::SetBlendMode(3);
  plat::SetDrawColour(255, 255, 255);
  plat::SetDrawAlpha(0.5f * a.alpha);
  // The box ends at x = 590, where the icon starts, and grows leftward with the text width.
  plat::FillRect(static_cast<float>(580 - w), static_cast<float>(kIconY), static_cast<float>(w + 10), 32);
  plat::SetDrawAlpha(a.alpha);
  plat::SetDrawScale(1, 1);
  plat::SetDrawColour(0, 0, 0);
  // Drawn twice, black one pixel down-right and then white, which gives a shadow.
  DrawTextBlock(s, 584 - w / 2, 408, 1, 1);
  plat::SetDrawColour(255, 255, 255);
  DrawTextBlock(s, 583 - w / 2, 407, 1, 1);
  plat::SetTextFont(nullptr);
  plat::SetDrawAlpha(1);
  plat::SetBlendMode(1);
  const int icon = flag != 0 ? kAltIcon : kIcon;
  // Skips the icon when its index is past the table or its graphic has no image.
  if (icon < static_cast<int>(graphics.size()) && graphics[icon] && graphics[icon]->image)
    plat::DrawImageFrame(graphics[icon]->image, kIconX, kIconY, 0);
  return 0;
}
