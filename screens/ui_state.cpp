#include "screens/ui_state.h"

#include "platform/input.h"

int32_t uiState = page::Title;
int32_t uiNextState = 0;
int32_t uiSlide = 640;
float listScroll = 0.0f;

int32_t mouseX = 0, mouseY = 0;
int32_t mouseClicked = 0;
int32_t mouseDown = 0;

int32_t gameKind = 0;
int32_t hardMode = 0;
int32_t hardModeSetting = 0;
int32_t chosenStartItem = 0;

plat::ImagePtr screenCapture;

void SampleMouse() {
  mouseX = plat::MousePosX();
  mouseY = plat::MousePosY();
  mouseClicked = plat::MouseButtonPressCount(1) > 0 ? 1 : 0;
  mouseDown = plat::MouseButtonIsDown(1) ? 1 : 0;
}
