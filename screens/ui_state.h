// The state the menus share with the frame loop: which page shows, what is pending, the
// page slide, and the mouse snapshot taken once per frame (kept with world drawing, whose
// HUD reads it too).
#pragma once
#include <array>
#include <cstdint>

#include "platform/gfx.h"
#include "world/draw/mouse_snapshot.h"

// Pages (values of uiState) and commands (values of uiNextState below -1).
namespace page {
constexpr int Title = 0, TitleRequested = -1, BeforeGame = 1, Pause = 2, Demos = 3,
              LoadReplay = 4, SaveReplay = 5, Achievements = 6, Options = 7, StartGame = 10,
              HardModeNotice = 20, CustomVolcanoes = 30;
}  // namespace page
namespace command {
constexpr int LeaveMenu = -2, SaveAndExit = -3, BackToTitle = -4, NormalGamePage = -5,
              ToggleFullScreen = -10;
}  // namespace command

extern int32_t uiState;
extern int32_t uiNextState;  // 0 when nothing is pending; widgets ignore clicks otherwise
extern int32_t uiSlide;      // 0 (page fully in) .. 825
// Scroll position (0..1) of the replay-slot lists and the custom-volcano list; never reset,
// so the list pages share it.
extern float listScroll;
// The item whose icon the pointer is over on the demo page, -1 none.
extern int32_t hoveredItem;
// The clip rectangle PushClipViewport saved (x, y, width, height); one slot, no nesting.
extern std::array<int32_t, 4> savedViewport;

// Set once an action button has acted on this snapshot's click: the menu update runs once
// per tick slot with the same snapshot, and a toggle must flip once per click, not once per
// slot.
extern int32_t mouseClickUsed;

// Samples the mouse into the snapshot (the frame loop and the celebration screen do this).
void SampleMouse();
// Sets the snapshot as SampleMouse does (headless tools and tests).
void SetMouseSnapshot(int32_t x, int32_t y, int32_t clicked, int32_t down);

// What menus choose for the next game; a world copies them when it is created.
extern int32_t gameKind;      // 0 normal, 1 challenge, 2 custom volcano
extern int32_t hardMode;
extern int32_t chosenStartItem;  // the hard-mode offer's choice, -1 for none

// The achievements page shows the hard set (1) or the normal set (0).
extern int32_t achievementsShowHard;

extern plat::ImagePtr screenCapture;  // backdrop of the pause and achievements pages

// One menu update per tick slot; only the first call of a frame (catchUp 0) draws.
void UpdateScreens(int catchUp);
