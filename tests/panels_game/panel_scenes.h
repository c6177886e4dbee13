// The screens whose texts sit on our panels, rendered with the game's own art and fonts: the
// end panels (gravestone and certificate), and the menu pages over the title background or
// over a paused run.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/program.h"
#include "files/achievements.h"
#include "files/custom_volcano.h"
#include "files/replay_slots.h"
#include "files/settings_file.h"
#include "panels_game/text_contrast.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/system.h"
#include "screens/game_services.h"
#include "screens/ui_state.h"
#include "world/current.h"
#include "world/draw/world_draw.h"
#include "world/tick.h"
#include "world/volcano.h"
#include "support/headless_program.h"

namespace panels {

struct Scene {
  std::string name;
  std::vector<contrast::TextSample> texts;
};

// The program started headless, once per process, with the title background running.
inline void StartOnce() {
  static bool started = false;
  if (started) return;
  started = true;
  testsupport::StartHeadlessProgram(testsupport::Clock::Scripted);
  hardModeUnlocked = 2;
  // Unlocked achievements without their pop-ups (which are not part of any page).
  for (int n : {0, 1, 2, 5, 8, 64, 65}) {
    achievements[static_cast<size_t>(n)]->unlocked = 1;
    achievements[static_cast<size_t>(n)]->announced = 1;
    achievements[static_cast<size_t>(n)]->Decode(0);
  }
}

inline void Frames(int n) {
  for (int i = 0; i < n; ++i) RunFramePass();
}

// One frame of a menu page, fully slid in, with the pointer at (mx, my) (the frame samples it
// first).
inline Scene MenuPage(const std::string& name, int pageNumber, int mx = -100, int my = -100) {
  uiState = pageNumber;
  uiNextState = 0;
  uiSlide = 0;
  plat::InputMouseMove(mx, my);
  return {name, contrast::MeasureTexts([] { RunFramePass(); })};
}

// The title background plays on for a number of ticks, undrawn (drawing is what takes time).
inline void RunTitleBackground(int ticks) {
  for (int i = 0; i < ticks; ++i) {
    TickWorld(*world);
    TickTerrain(*world);
  }
}

// A few replay slots of every kind the slot button writes differently.
inline void FillReplaySlots() {
  replaySlotCount = 16;
  replaySlotChoice = 0;
  for (int i = 0; i < kReplaySlotTableSize; ++i) replaySlots[static_cast<size_t>(i)] = replayslot::CreateEmpty(i, 0);
  auto filled = [](int i) {
    replayslot r;
    r.kind = 1;
    r.version = 4;
    r.score = 48250;
    r.grades = {2, 4, 6};
    r.volcanoAvailable = 1;
    return replayslot::CreateFromHeader(i, 3600 * 12 + 754, r);
  };
  auto slot = [&](int i) -> replayslot& { return *(replaySlots[static_cast<size_t>(i)] = filled(i)); };
  slot(0).logoFlag = 1;
  slot(1).hard = 1;
  slot(2).gameKind = 1;
  replayslot& custom = slot(3);
  custom.gameKind = 2;
  custom.customVolcanoId = 4711;
  custom.volcanoTitle = "Ash Hollow";
  slot(4).version = 5;  // "Game update required!"
  replayslot& missing = slot(5);
  missing.gameKind = 2;
  missing.customVolcanoId = 90210;
  missing.volcanoAvailable = 0;  // "Requires V.ID #..."
  slot(6).version = 3;           // "Invalid replay version"
}

// Top-left corners of the replay-slot buttons on the list pages (first rows, scroll 0).
inline int SlotX(int i) { return 40 + (i % 2) * 320; }
inline int SlotY(int i) { return 20 + (i / 2) * 140; }

// The pages over the title background. The title replay starts at the sunlit top of the
// volcano and digs into the dark within half a minute; pages with a panel of their own are
// rendered at both moments. The options page has none: its buttons lie straight on the
// world, and over the sunlit crater earth (the depth palette's, not a panel) its hovered
// orange cannot reach 3:1, so it is rendered once the replay is underground, where it spends
// nearly all its loop.
inline std::vector<Scene> MenuScenes() {
  StartOnce();
  std::vector<Scene> scenes;
  for (const bool surface : {true, false}) {
    RunTitleBackground(surface ? 60 : 1440);  // its first second, then well underground
    auto add = [&](const std::string& name, int pageNumber, int mx = -100, int my = -100) {
      scenes.push_back(MenuPage(name + (surface ? " (surface)" : " (underground)"), pageNumber, mx, my));
    };
    add("title", page::Title);
    add("title, START GAME under the pointer", page::Title, 60, 240);
    if (!surface) {
      add("options", page::Options);
      add("options, a button under the pointer", page::Options, 60, 205);
      add("options, the slider under the pointer", page::Options, 60, 380);
    }
    add("hard-mode notice", page::HardModeNotice);
    customVolcanoHeaders.clear();
    add("custom volcanoes, none installed", page::CustomVolcanoes);
    auto header = std::make_shared<customvolcanoheader>();
    header->id = 4711;
    header->title = "Ash Hollow";
    header->subtitle = "A shallow crater full of traps";
    header->versionText = "V1.0";
    customVolcanoHeaders.push_back(header);
    add("custom volcanoes, one installed", page::CustomVolcanoes);
    add("custom volcanoes, one under the pointer", page::CustomVolcanoes, 140, 60);
    customVolcanoHeaders.clear();
    hardModeSetting = 0;
    add("credits", page::BeforeGame);
    hardModeSetting = 1;
    chosenStartItem = 8;
    add("hard-mode item offer", page::BeforeGame, 320, 95);
    hardModeSetting = 0;

    achievementsShowHard = 0;
    add("achievements", page::Achievements);
    add("achievements, an achieved badge", page::Achievements, 60 + 23 + 16, 40 + 40 + 16);
    add("achievements, a locked badge", page::Achievements, 60 + 23 + 40 * 10 + 16, 40 + 40 + 16);
    add("achievements, the set toggle under the pointer", page::Achievements, 300, 415);
    achievementsShowHard = 1;
    add("achievements, hard set", page::Achievements, 60 + 83 + 16, 40 + 60 + 16);
    achievementsShowHard = 0;

    FillReplaySlots();
    add("load replay", page::LoadReplay);
    add("load replay, a custom run under the pointer", page::LoadReplay, SlotX(3) + 100, SlotY(3) + 50);
    add("save replay", page::SaveReplay);
    add("save replay, a used slot under the pointer", page::SaveReplay, SlotX(0) + 100, SlotY(0) + 50);
    add("save replay, an empty slot under the pointer", page::SaveReplay, SlotX(7) + 100, SlotY(7) + 50);
    for (int i = 0; i < kFoundItemFlags; ++i) itemsEverFound[static_cast<size_t>(i)] = 1;
    add("demos", page::Demos);
    add("demos, one under the pointer", page::Demos, 140, 70);
    for (int i = 0; i < kFoundItemFlags; ++i) itemsEverFound[static_cast<size_t>(i)] = 0;
    add("demos, nothing found yet", page::Demos);
  }
  return scenes;
}

// A live normal run of a fixed seed, then the pause page and the achievements page over it.
inline std::vector<Scene> PausedRunScenes() {
  StartOnce();
  gameKind = 0;
  hardMode = 0;
  testsupport::StartLiveRun(7);
  Frames(3);
  plat::InputKeyEvent(plat::vk::Escape, true, false);
  Frames(1);
  plat::InputKeyEvent(plat::vk::Escape, false, false);
  std::vector<Scene> scenes;
  scenes.push_back(MenuPage("pause", page::Pause));
  scenes.push_back(MenuPage("pause, CONTINUE under the pointer", page::Pause, 60, 275));
  scenes.push_back(MenuPage("achievements over the paused run", page::Achievements, 60 + 23 + 16, 40 + 40 + 16));
  scenes.push_back(MenuPage("achievements over the paused run, no badge under the pointer", page::Achievements));
  return scenes;
}

struct EndRun {
  int cause = 5;
  int gameKind = 0;  // 0 normal, 1 challenge
  int score = 36750;
  std::array<int32_t, 3> grades{1, 3, 5};
  int variant = 0;
};

// A generated world of a game kind, made once: drawing an end panel changes no world state
// that a later panel shows.
inline volcano& EndWorld(int kind) {
  static std::unique_ptr<volcano> worlds[2];
  std::unique_ptr<volcano>& w = worlds[kind == 1 ? 1 : 0];
  if (!w) {
    StartOnce();
    plat::SetRandomSeed(11);
    w = std::make_unique<volcano>(kind, 0, -1);
    w->Generate();
    w->playbackMode = 0;
  }
  return *w;
}

// The end panel of a run, fully uncovered.
inline Scene EndPanel(const std::string& name, const EndRun& e) {
  volcano* w = &EndWorld(e.gameKind);
  w->score = e.score;
  w->grades = e.grades;
  w->epitaphVariant = e.variant;
  w->challengeTotal = e.gameKind == 1 ? 12000 : 0;
  w->stats[0] = 41;
  w->stats[1] = 17;
  w->stats[2] = 9;
  w->stats[4] = 2;
  w->player->endCause = e.cause;
  w->player->endAnimTicks = 200;
  w->player->ticksSinceEnd = 200;
  // The gravestone covers the whole screen, so only the certificate needs the world under it.
  const bool fullScreen = e.cause != 9;
  return {name, contrast::MeasureTexts([w, fullScreen] { fullScreen ? DrawHud(*w) : DrawWorld(*w); })};
}

inline std::vector<Scene> EndPanelScenes() {
  std::vector<Scene> scenes;
  const std::array<int32_t, 3> gradeSets[] = {{0, 1, 2}, {3, 4, 5}, {6, 5, 6}};
  for (int cause = 1; cause <= 14; ++cause) {
    if (cause == 9) continue;
    for (int variant = 0; variant < 4; ++variant) {
      EndRun e;
      e.cause = cause;
      e.variant = variant;
      e.grades = gradeSets[static_cast<size_t>((cause + variant) % 3)];
      const std::string name = "gravestone, cause " + std::to_string(cause) + " variant " + std::to_string(variant);
      scenes.push_back(EndPanel(name, e));
    }
  }
  EndRun challenge;
  challenge.gameKind = 1;
  scenes.push_back(EndPanel("gravestone, challenge", challenge));
  for (int variant = 0; variant < 4; ++variant)
    for (const auto& g : gradeSets) {
      EndRun e;
      e.cause = 9;
      e.variant = variant;
      e.grades = g;
      scenes.push_back(EndPanel("certificate, variant " + std::to_string(variant) + " grades " +
                                    std::to_string(g[0]) + std::to_string(g[1]) + std::to_string(g[2]),
                                e));
    }
  EndRun max;
  max.cause = 9;
  max.grades = {6, 6, 6};
  for (int frame = 0; frame < 6; ++frame)  // the letters flicker from frame to frame
    scenes.push_back(EndPanel("certificate, MAX, frame " + std::to_string(frame), max));
  EndRun none;
  none.cause = 9;
  none.score = 0;
  scenes.push_back(EndPanel("certificate, score 0", none));
  EndRun challengeEscape;
  challengeEscape.cause = 9;
  challengeEscape.gameKind = 1;
  scenes.push_back(EndPanel("certificate, challenge", challengeEscape));
  return scenes;
}

}  // namespace panels
