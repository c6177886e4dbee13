/*
 * Builds every menu page from the framework's widgets and picks one per update by uiState.
 * HandleMenuPage hands each page uiSlide as s, which the page adds to or subtracts from its x
 * positions, so the whole page moves sideways as the slide runs. Each page is called on both kinds
 * of update. Its widgets are always called, so catch-up updates still act on clicks, while plain
 * drawing sits under catchUp == 0. Pages write the settings globals directly, start custom games
 * through StartCustomGame, and fill the volcano list and the achievement grid.
 */
#include "screens/menu_pages.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "files/achievements.h"
#include "files/custom_game.h"
#include "files/custom_volcano.h"
#include "files/replay_slots.h"
#include "files/settings_file.h"
#include "platform/gfx.h"
#include "platform/random.h"
#include "platform/system.h"
#include "screens/game_services.h"
#include "screens/menu_framework.h"
#include "screens/replay_pages.h"
#include "screens/ui_state.h"
#include "screens/volcano_list_entry.h"
#include "world/current.h"
#include "world/draw/shell_assets.h"
#include "world/draw/sprites.h"
#include "world/draw/text_block.h"
#include "world/replay_input.h"
#include "world/tables.h"

namespace {

constexpr const char* kVersionLine = "Magmorra Zude - V1.1C";
// The start items offered on the hard-mode page, one button each; the -1 entry is the NO THANKS!
// button and sets chosenStartItem to -1.
constexpr int kOfferedItems[6] = {1, 6, 7, 8, 9, -1};
constexpr int kLockedBadgeSprite = 1003;

int BigTextWidth(const std::string& text) {
  plat::SetTextFont(bigFont);
  const int w = plat::MeasureTextWidth(text);
  plat::SetTextFont(nullptr);
  return w;
}

// x of a label centred on the centre of "BACK" placed at x 260.
int UnderBackX(const std::string& label, int s) {
  // Example: with BACK 60 pixels wide, a 100-pixel label and s 0, x is 260 + 30 - 50 = 240.
  return 260 + BigTextWidth("BACK") / 2 - BigTextWidth(label) / 2 - s;
}

// A centred normal-font line, first in black one pixel right and down.
void ShadowedLine(const std::string& text, int x, int y, int r, int g, int b) {
  plat::SetDrawColour(0, 0, 0);
  DrawTextBlock(text, x + 1, y + 1, 1, 1);
  plat::SetDrawColour(r, g, b);
  DrawTextBlock(text, x, y, 1, 1);
}

std::string Upper(std::string text) {
  // toupper gets each char as unsigned char, since passing it a negative char value is undefined.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The screen captured when the run was paused, tinted from white (page out) to dark grey.
void DrawCapturedBackdrop(int s) {
  plat::SetClipRect(0, 0, plat::kScreenWidth, plat::kScreenHeight);
  plat::ClearToBlack();
  // v runs from 95 at s 0 to 255 at s 640, so the capture brightens as the page slides out.
  const int v = s / 4 + 95;
  plat::SetDrawColour(v, v, v);
  if (screenCapture) plat::DrawImageFrame(screenCapture, 0, 0, 0);
  plat::SetDrawColour(255, 255, 255);
}

// Cycles a setting 0 .. count-1.
void Cycle(int32_t& value, int count) {
  // Example with count 2: 0 becomes 1 and 1 becomes 0; any value already at or above count also
  // wraps to 0.
  ++value;
  if (value >= count) value = 0;
}

// A live custom game of the definition, on a fresh seed; the menu slides out over it.
void StartCustomGame(const std::shared_ptr<customvolcano>& def) {
  // LeaveMenu slides the menu off over the new game. By the time RunMenuCommands reads it in this
  // update, the world is already this live one and not the title background, so that command does
  // not start a normal game over it.
  uiNextState = command::LeaveMenu;
  replayLength = 0;
  replayCursor = 0;
  gameSeed = plat::MillisecondClock();
  plat::SetRandomSeed(gameSeed);
  gameKind = gamekind::kCustom;
  auto w = std::make_unique<volcano>(gameKind, hardMode, chosenStartItem);
  // Kept after the start so the quick button on the start page can play the same definition again
  // without reading its file.
  customVolcano = def;
  BuildCustomWorld(*w, *def);
  w->playbackMode = 0;
  world = std::move(w);
  AttachWorldToProgram();
}

// Reads the volcano file of a list entry and starts it. A file that no longer loads starts
// nothing and leaves the shared generator as it was (a new definition draws its default id).
void StartCustomVolcanoFile(const customvolcanoheader& h) {
  const int32_t state = plat::RandomState();
  auto def = std::make_shared<customvolcano>();
  std::string why;
  if (!def->Load(h.path, &why)) {
    plat::SetRandomState(state);
    plat::WriteConsoleLine("cannot load custom volcano " + h.path + ": " + why);
    return;
  }
  StartCustomGame(def);
}

// L of the list pages: the list's first row, 20 at the top of the scroll and `span` pixels
// higher at its bottom.
int ListTop(int span) { return static_cast<int>(20.0f - listScroll * static_cast<float>(span)); }

void TitlePage(int s, int catchUp) {
  // Every call turns TitleRequested into Title. When hardModeUnlocked is 1, the notice page is
  // chosen once and the flag moves to 2. This update still runs the title's widgets, and the
  // notice page runs from the next one.
  uiState = page::Title;
  if (hardModeUnlocked == 1) {
    uiState = page::HardModeNotice;
    hardModeUnlocked = 2;
  }
  if (catchUp == 0) {
    DrawMenuSprite(29, -s, 0);
    DrawMenuSprite(28, s + 361, 200);
    plat::SetTextFont(normalFont);
    plat::SetDrawColour(255, 255, 255);
    plat::DrawString(kVersionLine, static_cast<float>(630 - plat::MeasureTextWidth(kVersionLine) + s), 445);
    plat::SetTextFont(nullptr);
  }
  DrawMenuButton(-s, 220, "START GAME", page::StartGame, catchUp);
  DrawMenuButton(-s, 255, "LOAD REPLAY", page::LoadReplay, catchUp);
  DrawMenuButton(-s, 290, "PLAY DEMO", page::Demos, catchUp);
  DrawMenuButton(-s, 325, "OPTIONS", page::Options, catchUp);
  DrawMenuButton(-s, 360, "FULLSCREEN", command::ToggleFullScreen, catchUp);
  DrawMenuButton(-s, 395, "ACHIEVEMENTS", page::Achievements, catchUp);
  DrawMenuButton(-s, 430, "EXIT", command::SaveAndExit, catchUp);
}

void HardModeNoticePage(int s, int catchUp) {
  if (catchUp == 0) {
    DrawPanelFrame(s + 60, 40);
    DrawMenuSprite(29, -s, 0);
    plat::SetTextFont(normalFont);
    ShadowedLine("You have unlocked the hard mode!", 320 - s, 200, 64, 255, 255);
    ShadowedLine("You can toggle between normal and hard mode from", 320 - s, 215, 64, 255, 255);
    ShadowedLine("the option game or when starting a new game.", 320 - s, 230, 64, 255, 255);
    plat::SetTextFont(nullptr);
    plat::SetDrawColour(255, 255, 255);
  }
  DrawMenuButton(220 - s, 430, "CONTINUE", page::TitleRequested, catchUp);
}

void StartGamePage(int s, int catchUp) {
  // The difficulty button appears only once hard mode has been unlocked, meaning any nonzero
  // hardModeUnlocked.
  if (hardModeUnlocked != 0) {
    const char* label = hardModeSetting == 0 ? "DIFFICULTY : NORMAL" : "DIFFICULTY : HARD";
    if (DrawActionButton(-s, 220, label, catchUp)) Cycle(hardModeSetting, 2);
  }
  DrawMenuButton(-s, 255, "MAGMORRA ZUDE", command::NormalGamePage, catchUp);
  DrawMenuButton(-s, 325, "VANDREL VOLCANOES...", page::CustomVolcanoes, catchUp);
  // The quick button is labelled with the title found for customVolcanoId, or <MOST RECENT> when
  // none matches.
  std::string quick = customvolcanoheader::FindTitle(customVolcanoHeaders, customVolcanoId);
  if (quick.empty()) quick = "<MOST RECENT>";
  // Plays the volcano loaded last again without reading its file; ignored until one is loaded.
  if (DrawActionButton(-s, 360, quick, catchUp) && customVolcanoId > 0 && customVolcano)
    StartCustomGame(customVolcano);
  DrawMenuButton(-s, 430, "BACK", page::TitleRequested, catchUp);
}

void CustomVolcanoPage(int s, int catchUp) {
  const int count = static_cast<int>(customVolcanoHeaders.size());
  if (catchUp == 0 && count == 0) {
    plat::SetTextFont(normalFont);
    plat::SetDrawColour(255, 255, 255);
    DrawTextBlock("You currently have no custom volcanoes inside your \"volcanoes\" folder.", 321 - s, 200, 1, 1);
    DrawTextBlock("To play a custom volcano, install a volcano file there and restart the game.", 321 - s, 215, 1, 1);
    plat::SetTextFont(nullptr);
  }
  // The ListTop span is 140 pixels per volcano less one 420-pixel screenful. With 5 volcanoes it
  // is 280, so listScroll 1 moves the first row to -260 and the last to 300.
  DrawCustomVolcanoes(40 - s, ListTop(count * 140 - 420), catchUp);
  DrawScrollBar(580, 20, 380, catchUp);
  DrawMenuButton(260 - s, 430, "BACK", page::TitleRequested, catchUp);
}

void BeforeGamePage(int s, int catchUp) {
  if (catchUp == 0) DrawMenuSprite(577, -s, 0);
  if (hardModeSetting == 0) {
    DrawMenuButton(400 - s, 430, "BEGIN", command::LeaveMenu, catchUp);
    DrawMenuButton(120 - s, 430, "BACK", page::TitleRequested, catchUp);
    if (DrawActionButton(135 - s, 395, kWebHostLabel, catchUp)) plat::OpenWebAddress(kWebAddress);
    if (catchUp == 0) {
      plat::SetTextFont(normalFont);
      plat::SetDrawScale(1, 1);
      // Two passes draw the credits: the first at half brightness, one pixel right of the second,
      // as its shadow. The first 20 credit lines are yellow and the rest green, 12 pixels apart
      // from y 35. These lines slide right with s while the page's buttons slide left.
      for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < static_cast<int>(tables::creditLines.size()); ++i) {
          const std::string& line = tables::creditLines[static_cast<size_t>(i)];
          const int w = plat::MeasureTextWidth(line);
          const int full = pass == 0 ? 128 : 255;
          if (i < 20)
            plat::SetDrawColour(full, full, 0);
          else
            plat::SetDrawColour(0, full, 0);
          plat::DrawString(line, static_cast<float>((pass == 0 ? 321 : 320) - w / 2 + s),
                           static_cast<float>(35 + 12 * i));
        }
      }
      plat::SetTextFont(nullptr);
      plat::SetDrawColour(255, 255, 255);
    }
    return;
  }
  if (catchUp == 0) {
    plat::SetTextFont(normalFont);
    ShadowedLine("To help you face this very though volcano, Ostrik offers you to", 320 + s, 35, 255, 255, 255);
    ShadowedLine("pick one of the following items.", 320 + s, 50, 255, 255, 255);
    plat::SetTextFont(nullptr);
  }
  // The six offered items are centred on x 320, 35 pixels apart from y 80. A click only records
  // chosenStartItem, which StartNewGame then passes to the new world when BEGIN is pressed.
  for (int i = 0; i < 6; ++i) {
    const int item = kOfferedItems[i];
    const std::string label = item < 0 ? "NO THANKS!" : "SELECT " + Upper(tables::ItemName(item));
    if (DrawActionButton(320 - BigTextWidth(label) / 2 + s, 80 + 35 * i, label, catchUp))
      chosenStartItem = item;
  }
  // The preview shows sprite 496 plus the item, and its description, only for items 0 to 31, so NO
  // THANKS! (-1) shows nothing.
  if (catchUp == 0 && chosenStartItem >= 0 && chosenStartItem < 32) {
    DrawMenuSprite(496 + chosenStartItem, 270 - s, 300);
    plat::SetTextFont(normalFont);
    plat::SetDrawColour(255, 255, 255);
    DrawTextBlock(tables::ItemDescription(chosenStartItem), 320 - s, 387, 1, 1);
    plat::SetTextFont(nullptr);
  }
  DrawMenuButton(120 - s, 430, "BACK", page::TitleRequested, catchUp);
  DrawMenuButton(400 - s, 430, "BEGIN", command::LeaveMenu, catchUp);
}

void PausePage(int s, int catchUp) {
  if (catchUp == 0) DrawCapturedBackdrop(s);
  DrawMenuButton(-s, 255, "CONTINUE", command::LeaveMenu, catchUp);
  DrawMenuButton(-s, 360, "FULLSCREEN", command::ToggleFullScreen, catchUp);
  DrawMenuButton(-s, 395, "ACHIEVEMENTS", page::Achievements, catchUp);
  DrawMenuButton(-s, 430, "MAIN MENU", command::BackToTitle, catchUp);
  // An action button used as a label: its click changes nothing here, but it still marks the click
  // used.
  DrawActionButton(-s, 20, "In game time : " + FormatTime(replayLength), catchUp);
  if (catchUp == 0) {
    plat::SetTextFont(normalFont);
    plat::SetDrawColour(255, 255, 255);
    const std::string limit = hardMode == 1 ? "20:00" : "15:00";
    plat::DrawString("Accepted replays for tournaments up to " + limit + ".", static_cast<float>(5 - s), 60);
    plat::SetTextFont(nullptr);
  }
}

void DemoPage(int s, int catchUp) {
  // hoveredItem is reset each update. On catch-up updates no slot is drawn, so nothing between
  // here and the label sets it again, and the button keeps the label BACK.
  hoveredItem = -1;
  if (catchUp == 0) {
    static const int kDemoPos[6][2] = {{40, 20}, {400, 20}, {40, 160}, {400, 160}, {40, 300}, {400, 300}};
    for (int i = 0; i < 6; ++i) DrawReplaySlotButton(kDemoPos[i][0] - s, kDemoPos[i][1], 0, i, 0);
  }
  std::string label = "BACK";
  if (hoveredItem >= 0) {
    const bool found = hoveredItem < kFoundItemFlags && itemsEverFound[static_cast<size_t>(hoveredItem)] != 0;
    label = found ? tables::ItemName(hoveredItem) : "???";
  }
  DrawMenuButton(UnderBackX(label, s), 430, label, page::TitleRequested, catchUp);
}

void ReplayListPage(int s, int saving, int catchUp) {
  // Slots sit two to a 140-pixel row: 20 slots give 10 rows and a span of 1400 - 420 = 980. The
  // clamp keeps the count inside the slot table.
  const int count = std::clamp(replaySlotCount, 0, kReplaySlotTableSize);
  DrawReplaySlots(40 - s, ListTop((count / 2) * 140 - 420), 1, saving, catchUp);
  if (saving == 0)
    DrawMenuButton(260 - s, 430, "BACK", page::TitleRequested, catchUp);
  else
    DrawMenuButton(110 - s, 430, "DO NOT SAVE REPLAY", page::TitleRequested, catchUp);
  DrawScrollBar(580, 20, 380, catchUp);
}

void AchievementsPage(int s, int catchUp) {
  // When the world is not the title background, including when there is no world, the captured
  // screen stays behind the panel and BACK returns to the pause page. Over the title replay, BACK
  // returns to the title.
  const bool overRun = !WorldIsTitleBackground();
  const int back = overRun ? page::Pause : page::TitleRequested;
  if (catchUp == 0) {
    if (overRun) DrawCapturedBackdrop(s);
    DrawPanelFrame(s + 60, 40);
    DrawMenuSpriteImage(579, 185 - s, 20);
  }
  const char* label = achievementsShowHard == 0 ? "Achievements : Normal Mode" : "Achievements : Hard Mode";
  if (DrawActionButton(UnderBackX(label, s), 395, label, catchUp)) achievementsShowHard = 1 - achievementsShowHard;
  DrawMenuButton(260 - s, 430, "BACK", back, catchUp);
  if (catchUp == 0) DrawAchievements(s + 60, 40, achievementsShowHard);
}

void OptionsPage(int s, int catchUp) {
  if (DrawActionButton(-s, 185, keyLayout == 0 ? "MINING CTRLS+ : QWE/A-D/ZXC" : "MINING CTRLS+ : ERT/D-G/CVB", catchUp))
    Cycle(keyLayout, 2);
  // The difficulty can be cycled before hard mode is unlocked, but it is forced straight back to
  // normal (0).
  if (DrawActionButton(-s, 220, hardModeSetting == 0 ? "DIFFICULTY : NORMAL" : "DIFFICULTY : HARD", catchUp)) {
    Cycle(hardModeSetting, 2);
    if (hardModeUnlocked == 0) hardModeSetting = 0;
  }
  const int choices = static_cast<int>(tables::replaySlotChoices.size());
  // The clamp keeps a stored choice from indexing outside replaySlotChoices. A click cycles
  // through the choices and copies the count into replaySlotCount, which the list pages and the
  // scroll bar read.
  replaySlotChoice = std::clamp(replaySlotChoice, 0, choices - 1);
  const std::string slots = std::to_string(tables::replaySlotChoices[static_cast<size_t>(replaySlotChoice)]);
  if (DrawActionButton(-s, 255, "REPLAY SLOTS: " + slots, catchUp)) {
    Cycle(replaySlotChoice, choices);
    replaySlotCount = tables::replaySlotChoices[static_cast<size_t>(replaySlotChoice)];
  }
  if (DrawActionButton(-s, 325, soundEnabled == 0 ? "TOGGLE SOUNDS: OFF" : "TOGGLE SOUNDS: ON", catchUp))
    soundEnabled = 1 - soundEnabled;
  musicVolume = DrawMenuSlider(-s, 360, "MUSIC: ", musicVolume, catchUp);
  // The volumes are applied on every update, catch-up ones included, not only when the slider
  // moves.
  ApplyVolumes();
  DrawMenuButton(260 - s, 430, "BACK", page::TitleRequested, catchUp);
}

}  // namespace

// Title and TitleRequested both run the title page, which turns the request into Title; any other
// state runs no page, so nothing is drawn or clicked.
void HandleMenuPage(int catchUp) {
  const int s = uiSlide;
  switch (uiState) {
    case page::Title:
    case page::TitleRequested: TitlePage(s, catchUp); break;
    case page::HardModeNotice: HardModeNoticePage(s, catchUp); break;
    case page::StartGame: StartGamePage(s, catchUp); break;
    case page::CustomVolcanoes: CustomVolcanoPage(s, catchUp); break;
    case page::BeforeGame: BeforeGamePage(s, catchUp); break;
    case page::Pause: PausePage(s, catchUp); break;
    case page::Demos: DemoPage(s, catchUp); break;
    case page::LoadReplay: ReplayListPage(s, 0, catchUp); break;
    case page::SaveReplay: ReplayListPage(s, 1, catchUp); break;
    case page::Achievements: AchievementsPage(s, catchUp); break;
    case page::Options: OptionsPage(s, catchUp); break;
    default: break;
  }
}

void DrawCustomVolcanoes(int x, int y, int catchUp) {
  if (catchUp == 1) return;
  plat::SetClipRect(0, 0, plat::kScreenWidth, kListBottom);
  int row = y;
  for (const auto& h : customVolcanoHeaders) {
    // Rows are 140 pixels apart, and only those whose top lies between -140 and 440 are drawn. A
    // click on an entry starts its file only when PointerInList holds and no page change is
    // pending.
    if (h && -140 < row && row < 440 && DrawVolcanoEntry(x, row, *h) != 0 && PointerInList() &&
        uiNextState == 0)
      StartCustomVolcanoFile(*h);
    row += 140;
  }
  plat::SetClipRect(0, 0, plat::kScreenWidth, plat::kScreenHeight);
  plat::SetDrawColour(0, 255, 255);
  plat::DrawLineSegment(0, kListBottom, plat::kScreenWidth, kListBottom);
  plat::SetDrawColour(255, 255, 255);
}

void DrawAchievements(int x, int y, int showHard) {
  plat::SetTextFont(normalFont);
  // Normal mode shows ids 0 to 47 in 12 columns (4 rows), and hard mode ids 64 to 90 in 9 columns
  // (3 rows), on a 40-pixel grid.
  const int first = showHard == 0 ? 0 : 64;
  const int last = showHard == 0 ? 47 : 90;
  const int columns = showHard == 0 ? 12 : 9;
  const int gridX = showHard == 0 ? x + 23 : x + 83;
  const int gridY = showHard == 0 ? y + 40 : y + 60;

  int position = 0, total = 0;
  const achievement* hovered = nullptr;
  // Each call takes the next grid cell in order. An achieved badge draws from badgeImages by its
  // id, and its cell stays empty when that image is missing.
  auto place = [&](const achievement& a, bool achieved) {
    const int px = gridX + 40 * (position % columns);
    const int py = gridY + 40 * (position / columns);
    ++position;
    if (achieved) {
      const size_t n = static_cast<size_t>(a.id);
      if (n < badgeImages.size() && badgeImages[n])
        plat::DrawImageFrame(badgeImages[n], static_cast<float>(px), static_cast<float>(py), 0);
    } else {
      DrawMenuSpriteImage(kLockedBadgeSprite, px, py);
    }
    if (MouseInBox(px, py, 32, 32)) hovered = &a;
  };
  plat::SetDrawColour(255, 255, 255);
  // Unlocked achievements are placed first and locked ones after, so earned badges fill the first
  // cells; locked hidden ones are left out. The total counts each unlocked one's points times 100,
  // so 3 unlocked at 2 points give 600.
  for (int n = first; n <= last; ++n) {
    const AchievementPtr& a = achievements[static_cast<size_t>(n)];
    if (a && a->unlocked != 0) {
      place(*a, true);
      total += a->points * 100;
    }
  }
  for (int n = first; n <= last; ++n) {
    const AchievementPtr& a = achievements[static_cast<size_t>(n)];
    if (a && a->unlocked == 0 && a->hidden == 0) place(*a, false);
  }

  auto at = [](const std::string& text, int tx, int ty) {
    plat::DrawString(text, static_cast<float>(tx), static_cast<float>(ty));
  };
  // Each heading is drawn twice one pixel apart to thicken it, over black copies one pixel lower.
  // The hovered badge is the last placed cell under the pointer, and its difficulty name is looked
  // up in rankNames by its points.
  if (hovered) {
    const achievement& a = *hovered;
    const bool achieved = a.unlocked != 0;
    const std::string head = (achieved ? "Achieved --- " : "Not yet achieved --- ") + a.title;
    const std::string desc = a.secretDescription != 0 ? "???" : a.description;
    const std::string points = "Achievement points : " + std::to_string(a.points * 100);
    const std::string rank = "Difficulty : " + std::string(tables::TextAt(tables::rankNames, a.points));
    const int hw = plat::MeasureTextWidth(head) / 2;
    plat::SetDrawColour(0, 0, 0);
    at(head, x + 260 - hw, y + 221);
    at(head, x + 261 - hw, y + 221);
    at(desc, x + 41, y + 301);
    at(points, x + 41, y + 251);
    at(rank, x + 41, y + 271);
    if (achieved)
      plat::SetDrawColour(0, 255, 0);
    else
      plat::SetDrawColour(255, 255, 255);
    at(head, x + 259 - hw, y + 220);
    at(head, x + 260 - hw, y + 220);
    at(points, x + 40, y + 250);
    plat::SetDrawColour(255, 255, 255);
    at(desc, x + 40, y + 300);
    at(rank, x + 40, y + 270);
  } else {
    const std::string m = "Hover over an achievement icon for details";
    const std::string totalLine = "Total Achievement points : " + std::to_string(total);
    const int hw = plat::MeasureTextWidth(m) / 2;
    plat::SetDrawColour(0, 0, 0);
    at(totalLine, x + 41, y + 261);
    at(m, x + 260 - hw, y + 221);
    at(m, x + 261 - hw, y + 221);
    plat::SetDrawColour(255, 255, 0);
    at(m, x + 259 - hw, y + 220);
    at(m, x + 260 - hw, y + 220);
    at(totalLine, x + 40, y + 260);
  }
  plat::SetDrawColour(255, 255, 255);
  plat::SetTextFont(nullptr);
}
