/*
 * Defines the shared menu state with its start values (title page, nothing pending, slide 640) and
 * fills the mouse snapshot from the platform's mouse.
 */
#include "screens/ui_state.h"

#include "platform/input.h"

int32_t uiState = page::Title;
int32_t uiNextState = 0;
int32_t uiSlide = 640;
float listScroll = 0.0f;
int32_t hoveredItem = -1;
std::array<int32_t, 4> savedViewport{0, 0, plat::kScreenWidth, plat::kScreenHeight};

int32_t mouseClickUsed = 0;

int32_t gameKind = 0;
int32_t hardMode = 0;
int32_t chosenStartItem = 1;

int32_t achievementsShowHard = 0;

plat::ImagePtr screenCapture;

void SetMouseSnapshot(int32_t x, int32_t y, int32_t clicked, int32_t down) {
  mouseX = x;
  mouseY = y;
  mouseClicked = clicked;
  mouseDown = down;
  // A new snapshot clears mouseClickUsed, so its click can act once more.
  mouseClickUsed = 0;
}

void SampleMouse() {
  const int32_t x = plat::MousePosX();
  const int32_t y = plat::MousePosY();
  // Several presses since the last sample still count as one click.
  const int32_t clicked = plat::MouseButtonPressCount(1) > 0 ? 1 : 0;
  SetMouseSnapshot(x, y, clicked, plat::MouseButtonIsDown(1) ? 1 : 0);
}
