/*
 * Draws one custom-volcano entry as a nine-piece frame 520 wide, with a faint logo and five lines
 * of text, and reports a click on it. The hover test reads the mouse snapshot. Font, alpha and
 * blend mode are reset before the function returns.
 */
#include "screens/volcano_list_entry.h"

#include "files/challenge_text.h"
#include "platform/gfx.h"
#include "screens/menu_framework.h"
#include "screens/ui_state.h"
#include "world/draw/shell_assets.h"
#include "world/draw/sprites.h"
#include "world/draw/text_block.h"

namespace {

constexpr int kFrameSprite = 596;  // 3 x 3 pieces, row by row: left, middle, right

void DrawPiece(int n, int x, int y) {
  // A graphic that is not loaded is skipped; n must lie within the graphics table.
  if (const GraphicPtr& g = graphics[static_cast<size_t>(n)]) g->Draw(x, y);
}

void SetTint(bool hovered) {
  if (hovered)
    plat::SetDrawColour(0, 255, 255);
  else
    plat::SetDrawColour(255, 255, 255);
}

}  // namespace

int DrawVolcanoEntry(int x, int y, const customvolcanoheader& header) {
  // The comparisons are strict, so the box's edges do not count as inside.
  const bool hovered = x < mouseX && mouseX < x + kVolcanoEntryWidth && y < mouseY &&
                       mouseY < y + kVolcanoEntryHoverHeight;
  plat::SetDrawScale(1, 1);
  plat::SetTextFont(normalFont);

  const int rowY[3] = {y, y + 20, y + 100};
  for (int r = 0; r < 3; ++r) {
    const int first = kFrameSprite + 3 * r;
    SetTint(hovered);
    DrawPiece(first, x, rowY[r]);
    SetTint(hovered && r != 1);  // the centre row stays white
    // Six middle pieces 80 pixels apart from x + 20 end at x + 500 (20 + 6 x 80), where the right
    // piece goes.
    for (int j = 0; j < 6; ++j) DrawPiece(first + 1, x + 20 + 80 * j, rowY[r]);
    SetTint(hovered);
    DrawPiece(first + 2, x + 500, rowY[r]);
  }

  plat::SetDrawColour(255, 255, 255);
  plat::SetBlendMode(3);
  plat::SetDrawAlpha(0.2f);
  // The logo is drawn at x + 350 but clipped to a 182 x 100 box from x + 320.
  PushClipViewport(x + 320, y, 182, 100);
  if (logoHandle) plat::DrawImageFrame(logoHandle, static_cast<float>(x + 350), static_cast<float>(y + 20));
  PopClipViewport();
  plat::SetDrawAlpha(1.0f);
  plat::SetBlendMode(1);

  plat::SetDrawColour(0, 0, 0);
  // Id and version take the left column at x + 30; title, subtitle and challenge text are placed
  // at x + 280.
  plat::DrawString(VolcanoIdLabel(header.id), static_cast<float>(x + 30), static_cast<float>(y + 30));
  plat::DrawString(header.versionText, static_cast<float>(x + 30), static_cast<float>(y + 45));
  DrawTextBlock(header.title, x + 280, y + 30, 1, 1);
  DrawTextBlock(header.subtitle, x + 280, y + 45, 1, 1);
  DrawTextBlock(FormatChallengeText(header.challengeWords, header.challengeNumbers), x + 280, y + 68, 1, 1);

  plat::SetTextFont(nullptr);
  plat::SetDrawAlpha(1.0f);
  plat::SetBlendMode(1);
  return hovered ? mouseClicked : 0;
}
