// Sprites for tests that draw without the game's art: a picture made from pixels, uncropped.
#pragma once
#include <cstdint>
#include <memory>

#include "platform/gfx.h"
#include "world/draw/sprites.h"

namespace testsupport {

// Sprite number n as a w x h picture of 0xAARRGGBB pixels, whole (no crop, no offset), masked
// the way loaded pictures are.
inline GraphicPtr GraphicFromPixels(int n, int w, int h, const uint32_t* px) {
  auto g = std::make_shared<graphic>();
  g->image = plat::ImageFromPixels(w, h, px, true);
  g->cropWidth = g->fullWidth = w;
  g->cropHeight = g->fullHeight = h;
  g->id = n;
  return g;
}

}  // namespace testsupport
