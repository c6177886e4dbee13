// The mouse as sampled once per frame: the HUD's hover areas and every menu update of the
// frame see the same values. The frame loop (and the celebration screen) fill it.
#pragma once
#include <cstdint>

extern int32_t mouseX, mouseY;  // window pixels
extern int32_t mouseClicked;    // the left button went down since the previous sample
extern int32_t mouseDown;       // the left button is held
