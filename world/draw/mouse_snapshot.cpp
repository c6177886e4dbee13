/*
 * Storage for the per-frame mouse sample; every value starts at zero.
 */
#include "world/draw/mouse_snapshot.h"

int32_t mouseX = 0, mouseY = 0;
int32_t mouseClicked = 0;
int32_t mouseDown = 0;
