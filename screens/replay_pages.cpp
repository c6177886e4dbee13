#include "screens/replay_pages.h"

#include <algorithm>
#include <string>

#include "files/replay_files.h"
#include "files/settings_file.h"
#include "platform/gfx.h"
#include "screens/game_services.h"
#include "screens/menu_framework.h"
#include "screens/playback.h"
#include "screens/ui_state.h"
#include "world/draw/shell_assets.h"
#include "world/draw/text_block.h"
#include "world/tables.h"

namespace {

// The first of nine frame pieces: row r uses piece 596 + 3r on the left, the next one twice in the
// middle and the one after on the right.
constexpr int kFrameSprite = 596;
// The hover box stops at y + 100, where the frame's bottom row is drawn.
constexpr int kButtonWidth = 200, kButtonHeight = 100;

// An id outside the flags table counts as never found, so a demo listing such an item stays
// locked.
bool ItemEverFound(int32_t item) {
  return item >= 0 && item < kFoundItemFlags && itemsEverFound[static_cast<size_t>(item)] != 0;
}

// An index outside the table gives an empty list; all_of over it is true, so such a demo is not
// locked by items.
std::span<const int32_t> DemoItems(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(tables::demoItems.size())) return {};
  return tables::demoItems[static_cast<size_t>(index)];
}

// Every line is placed at x + 100, the horizontal middle of a 200-wide entry.
void Text(const std::string& text, int x, int y) { DrawTextBlock(text, x + 100, y, 1, 1); }

// Leaves the menu for the replay's playback. A replay that does not load leaves the title
// background running, and leaving the menu over it would start a new game nobody asked for:
// the page stays instead.
void PlayChosenReplay(const std::string& path) {
  if (LoadReplay(path, 1) != 0) uiNextState = command::LeaveMenu;
}

}  // namespace

bool PointerInList() { return mouseY < kListBottom; }

bool ReplaySlotEnabled(const replayslot& entry, int saving) {
  bool enabled;
  if (entry.kind == 0) {
    // Both DemoItems calls return the same table entry, so begin and end belong to one range.
    enabled = std::all_of(DemoItems(entry.index).begin(), DemoItems(entry.index).end(), ItemEverFound);
  } else {
    // These are the same versions DrawReplaySlotInfo marks in red: 3 and anything above 4.
    enabled = entry.length > 0 && entry.version <= 4 && entry.version != 3;
    // Saving may overwrite any slot file, even an empty or unplayable one.
    if (saving != 0) enabled = true;
  }
  // Outside the save page this overrides both branches: any entry, demos included, whose
  // volcanoAvailable is not exactly 1 is disabled.
  if (saving == 0 && entry.volcanoAvailable != 1) enabled = false;
  return enabled;
}

void DrawReplaySlotInfo(const replayslot& entry, int x, int y) {
  Text("LENGTH - " + FormatTime(entry.length), x, y + 52);
  Text("SCORE - " + std::to_string(entry.score), x, y + 65);
  std::string line;
  // The first matching check decides the third line, so a version-5 replay says "Game update
  // required!" even if its volcano is missing.
  if (entry.version == 3) {
    plat::SetDrawColour(190, 0, 0);
    line = "Invalid replay version";
  } else if (entry.version > 4) {
    plat::SetDrawColour(190, 0, 0);
    line = "Game update required!";
  } else if (entry.volcanoAvailable == 0) {
    plat::SetDrawColour(190, 0, 0);
    const std::string id = std::to_string(entry.customVolcanoId);
    // Only the last four digits are kept: id 123456 shows "#3456", and an id of four digits or
    // fewer shows whole.
    line = "Requires V.ID #" + id.substr(id.size() > 4 ? id.size() - 4 : 0);
  } else if (entry.gameKind == 2) {
    plat::SetDrawColour(0, 0, 190);
    line = entry.volcanoTitle;
  } else if (entry.gameKind == 1) {
    line = "Master challenge";
  } else if (entry.hard == 1) {
    line = "Hard mode";
  } else {
    line = "SDI CLASS - " + FormatClassString(entry.grades.data());
  }
  Text(line, x, y + 78);
}

int DrawReplaySlotEntry(const replayslot& entry, int x, int y, int saving) {
  // An empty slot on a playing page is faded to alpha 0.3; the end of this function restores alpha
  // and blend mode.
  if (entry.length == 0 && entry.kind == 1 && saving == 0) {
    plat::SetBlendMode(3);
    plat::SetDrawAlpha(0.3f);
  }
  const bool enabled = ReplaySlotEnabled(entry, saving);
  // A disabled entry never counts as hovered, so it never returns a click.
  const bool hovered = enabled && MouseInBox(x, y, kButtonWidth, kButtonHeight);

  plat::SetDrawScale(1, 1);
  // Hovering drops the red channel, tinting the frame cyan.
  const int tint = hovered ? 0 : 255;
  plat::SetTextFont(normalFont);
  const int rowY[3] = {y, y + 20, y + 100};
  for (int r = 0; r < 3; ++r) {
    const int first = kFrameSprite + 3 * r;
    plat::SetDrawColour(tint, 255, 255);
    DrawMenuSpriteImage(first, x, rowY[r]);
    // In the centre row only the middle pieces stay white; the left and right pieces keep the
    // tint.
    if (r == 1) plat::SetDrawColour(255, 255, 255);
    DrawMenuSpriteImage(first + 1, x + 20, rowY[r]);
    DrawMenuSpriteImage(first + 1, x + 100, rowY[r]);
    plat::SetDrawColour(tint, 255, 255);
    DrawMenuSpriteImage(first + 2, x + 180, rowY[r]);
  }

  // The faint logo is clipped to 182 x 100 at the entry's corner; alpha and blend mode go back to
  // 1 right after.
  if (entry.kind == 0 || entry.logoFlag != 0) {
    plat::SetDrawColour(255, 255, 255);
    plat::SetBlendMode(3);
    plat::SetDrawAlpha(0.2f);
    PushClipViewport(x, y, 182, 100);
    if (logoHandle) plat::DrawImageFrame(logoHandle, static_cast<float>(x + 30), static_cast<float>(y + 20), 0);
    PopClipViewport();
    plat::SetDrawAlpha(1.0f);
    plat::SetBlendMode(1);
  }

  plat::SetDrawColour(0, 0, 0);
  if (entry.kind == 1) {
    // Slots are numbered from 1 on screen: index 0 shows "REPLAY SLOT 1".
    Text("REPLAY SLOT " + std::to_string(entry.index + 1), x, y + 30);
    // On the save page a hovered filled slot shows *OVERWRITE* instead of its info, and a hovered
    // empty slot shows *SAVE*.
    if (saving != 0) {
      if (entry.length > 0) {
        if (hovered)
          Text("*OVERWRITE*", x, y + 60);
        else
          DrawReplaySlotInfo(entry, x, y);
      } else {
        Text(hovered ? "*SAVE*" : "<EMPTY>", x, y + 60);
      }
    } else if (entry.length > 0) {
      DrawReplaySlotInfo(entry, x, y);
    } else {
      Text("<EMPTY>", x, y + 60);
    }
  } else {
    Text(enabled ? std::string(tables::TextAt(tables::demoTitles, entry.index)) : "???", x, y + 30);
    plat::SetDrawColour(255, 255, 255);
    int j = 0;
    for (int32_t item : DemoItems(entry.index)) {
      // Icons sit 32 pixels apart, starting at x + 32.
      DrawItemIcon(item, x + 32 + 32 * j, y + 60, ItemEverFound(item) ? 1 : 0);
      ++j;
    }
  }

  plat::SetTextFont(nullptr);
  plat::SetDrawAlpha(1.0f);
  plat::SetBlendMode(1);
  return hovered ? mouseClicked : 0;
}

void DrawReplaySlotButton(int x, int y, int isFile, int i, int saving) {
  // An index outside the slot table draws nothing.
  if (i < 0 || i >= kReplaySlotTableSize) return;
  const bool inList = PointerInList();
  if (isFile == 1) {
    std::shared_ptr<replayslot> entry = replaySlots[static_cast<size_t>(i)];
    // A missing table entry is drawn as an empty slot: "<EMPTY>", and disabled on a playing page
    // because its length is 0.
    if (!entry) entry = replayslot::CreateEmpty(i, 0);
    const int clicked = DrawReplaySlotEntry(*entry, x, y, saving);
    // A slot click counts only inside the list area and only while nothing else is pending.
    if (clicked && inList && uiNextState == 0) {
      if (saving == 1) {
        // The next page is set before saving; KeepLastReplay then restarts the title replay, so
        // the slot list shows the new slot.
        uiNextState = page::LoadReplay;
        SaveLastReplayToSlot(i);
      } else {
        // The kind is reset before loading; a replay that loads sets it from its own data, and one
        // that fails leaves it at 0.
        gameKind = 0;
        PlayChosenReplay(ReplaySlotPath(i));
      }
      // This runs after a save as well as after a play, and also when the load failed.
      AttachWorldToProgram();
    }
  } else {
    std::shared_ptr<replayslot> entry = demoSlots[static_cast<size_t>(i)];
    if (!entry) entry = replayslot::CreateDemo(i);
    const int clicked = DrawReplaySlotEntry(*entry, x, y, 0);
    if (clicked && uiNextState == 0) {
      // Demo i is read from an embedded name: i 3 gives "incbin::demo_03.dat".
      PlayChosenReplay("incbin::demo_0" + std::to_string(i) + ".dat");
      AttachWorldToProgram();
    }
  }
}

void DrawReplaySlots(int x, int y, int isFile, int saving, int catchUp) {
  // On catch-up calls the list neither draws nor takes clicks.
  if (catchUp == 1) return;
  // Rows scrolled past the list edge are cut off at kListBottom.
  plat::SetClipRect(0, 0, plat::kScreenWidth, kListBottom);
  const int count = std::clamp(replaySlotCount, 0, kReplaySlotTableSize);
  int row = y;
  for (int i = 0; i < count; ++i) {
    // Only rows whose top lies between -140 and 440 are drawn: one partly hidden row at each edge
    // of the 0..420 area. Even indices go in the left column and odd ones 320 pixels to the right.
    // The row moves down after each odd index, so slots 0 and 1 share y and slots 2 and 3 sit at y
    // + 140.
    if (-140 < row && row < 440) DrawReplaySlotButton(i % 2 == 0 ? x : x + 320, row, isFile, i, saving);
    if (i % 2 == 1) row += 140;
  }
  // The whole screen is unclipped again before the cyan divider is drawn at the list's bottom
  // edge.
  plat::SetClipRect(0, 0, plat::kScreenWidth, plat::kScreenHeight);
  plat::SetDrawColour(0, 255, 255);
  plat::DrawLineSegment(0, kListBottom, plat::kScreenWidth, kListBottom);
  plat::SetDrawColour(255, 255, 255);
}
