/*
 * Draws one entry box of the custom volcano page and builds the texts it shows. DrawVolcanoEntry
 * tests the mouse and draws a nine-piece frame tinted cyan on hover. It then adds a faint logo
 * clipped to the box's right part, followed by the id label, version, title, subtitle and
 * challenge text. Finally it resets the font, alpha and blend mode and returns the click.
 * FormatChallengeText assembles the challenge from indexes into tables::challengeEditorWords,
 * ending at the first index 0 of the goal, the limit or a connector.
 */
#include "files/volcano_list_entry.h"

#include "platform/gfx.h"
#include "screens/menu_framework.h"
#include "screens/ui_state.h"
#include "world/draw/shell_assets.h"
#include "world/draw/sprites.h"
#include "world/draw/text_block.h"
#include "world/tables.h"

namespace {

// Piece r * 3 + c of the frame is sprite kFrameSprite + 3r + c, with c 0 left, 1 middle, 2 right.
constexpr int kFrameSprite = 596;  // 3 x 3 pieces, row by row: left, middle, right

void DrawPiece(int n, int x, int y) {
  // A graphic that is not loaded is skipped, so the entry still draws without it.
  if (const GraphicPtr& g = graphics[static_cast<size_t>(n)]) g->Draw(x, y);
}

void SetTint(bool hovered) {
  if (hovered)
    plat::SetDrawColour(0, 255, 255);
  else
    plat::SetDrawColour(255, 255, 255);
}

// Word list `list` at `index`; none when the index lies beyond the list.
const std::string_view* Word(size_t list, int index) {
  const auto& words = tables::challengeEditorWords[list];
  return index >= 0 && static_cast<size_t>(index) < words.size() ? &words[static_cast<size_t>(index)]
                                                                 : nullptr;
}

}  // namespace

std::string VolcanoIdLabel(int32_t id) {
  const std::string digits = std::to_string(id);
  // 123456 gives "ID#3456", while 42 stays "ID#42".
  return "ID#" + (digits.size() > 4 ? digits.substr(digits.size() - 4) : digits);
}

std::string FormatChallengeText(const std::array<uint8_t, kVolcanoChallengeWords>& w,
                                const std::array<int32_t, kVolcanoChallengeNumbers>& n) {
  static const std::string kInvalid = "Invalid challenge!";
  const auto* goal = Word(0, w[0]);
  if (!goal) return kInvalid;
  std::string text(*goal);
  // Goal index 0 makes the goal word alone the whole text.
  if (w[0] == 0) return text;
  const auto* measure = Word(1, w[1]);
  const auto* limit = Word(2, w[2]);
  if (!measure || !limit) return kInvalid;
  text.append(" ").append(*measure).append(" ").append(*limit);
  // Limit index 0 ends the text after its first line.
  if (w[2] == 0) return text;
  for (int i = 0; i < kVolcanoChallengeNumbers; ++i) {
    // Criterion i reads its quantity from w[3 + 2i] and its connector from w[4 + 2i]; for example,
    // i = 0 uses w[3] and w[4].
    const int a = 3 + 2 * i;
    // There is no connector list after the last criterion's: it shares the others'.
    const size_t joinList = a + 1 < static_cast<int>(tables::challengeEditorWords.size()) ? a + 1 : 8;
    const auto* quantity = Word(static_cast<size_t>(a), w[static_cast<size_t>(a)]);
    const auto* join = Word(joinList, w[static_cast<size_t>(a + 1)]);
    if (!quantity || !join) return kInvalid;
    text.append("/").append(*quantity).append(" ");
    text.append(std::to_string(n[static_cast<size_t>(i)])).append(" ").append(*join);
    // Connector index 0 ends the text; any other index goes on to the next criterion.
    if (w[static_cast<size_t>(a + 1)] == 0) return text;
  }
  // Every criterion was used without a connector that ends the text.
  return kInvalid;
}

int DrawVolcanoEntry(int x, int y, const customvolcanoheader& header) {
  // The inequalities are strict, so the box's edges and the frame's foot below y + 100 never count
  // as hovered.
  const bool hovered = x < mouseX && mouseX < x + kVolcanoEntryWidth && y < mouseY &&
                       mouseY < y + kVolcanoEntryHoverHeight;
  plat::SetDrawScale(1, 1);
  plat::SetTextFont(normalFont);

  // The rows are 20, 80 and 20 pixels high, 120 in all; six middle pieces of 80 fill x + 20 to x +
  // 500.
  const int rowY[3] = {y, y + 20, y + 100};
  for (int r = 0; r < 3; ++r) {
    const int first = kFrameSprite + 3 * r;
    SetTint(hovered);
    DrawPiece(first, x, rowY[r]);
    SetTint(hovered && r != 1);  // the centre row stays white
    for (int j = 0; j < 6; ++j) DrawPiece(first + 1, x + 20 + 80 * j, rowY[r]);
    SetTint(hovered);
    DrawPiece(first + 2, x + 500, rowY[r]);
  }

  plat::SetDrawColour(255, 255, 255);
  // The logo is drawn in blend mode 3 at alpha 0.2, clipped to the 182 x 100 area starting at x +
  // 320.
  plat::SetBlendMode(3);
  plat::SetDrawAlpha(0.2f);
  PushClipViewport(x + 320, y, 182, 100);
  if (logoHandle) plat::DrawImageFrame(logoHandle, static_cast<float>(x + 350), static_cast<float>(y + 20));
  PopClipViewport();
  plat::SetDrawAlpha(1.0f);
  plat::SetBlendMode(1);

  plat::SetDrawColour(0, 0, 0);
  plat::DrawString(VolcanoIdLabel(header.id), static_cast<float>(x + 30), static_cast<float>(y + 30));
  plat::DrawString(header.versionText, static_cast<float>(x + 30), static_cast<float>(y + 45));
  DrawTextBlock(header.title, x + 280, y + 30, 1, 1);
  DrawTextBlock(header.subtitle, x + 280, y + 45, 1, 1);
  DrawTextBlock(FormatChallengeText(header.challengeWords, header.challengeNumbers), x + 280, y + 68, 1, 1);

  // These resets leave the state the header promises, whatever the drawing above changed.
  plat::SetTextFont(nullptr);
  plat::SetDrawAlpha(1.0f);
  plat::SetBlendMode(1);
  // A click outside the hover area gives 0 even when mouseClicked is set.
  return hovered ? mouseClicked : 0;
}
