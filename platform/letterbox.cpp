#include "platform/letterbox.h"

#include <cstdint>

namespace plat {

namespace {

int64_t FloorDiv(int64_t a, int64_t b) {
  const int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// The picture pixel under the centre of area pixel p, along one axis.
int AxisToPicture(int p, int offset, int extent, int picture) {
  return static_cast<int>(FloorDiv((2 * int64_t{p - offset} + 1) * picture, 2 * int64_t{extent}));
}

}  // namespace

ScreenRect LetterboxRect(int areaW, int areaH, int pictureW, int pictureH) {
  if (areaW <= 0 || areaH <= 0 || pictureW <= 0 || pictureH <= 0)
    return {0, 0, pictureW, pictureH};
  ScreenRect r;
  if (int64_t{areaW} * pictureH <= int64_t{areaH} * pictureW) {
    r.w = areaW;  // narrower than the picture: bars above and below
    r.h = static_cast<int>((int64_t{areaW} * pictureH + pictureW / 2) / pictureW);
  } else {
    r.h = areaH;  // wider: bars left and right
    r.w = static_cast<int>((int64_t{areaH} * pictureW + pictureH / 2) / pictureH);
  }
  r.x = (areaW - r.w) / 2;
  r.y = (areaH - r.h) / 2;
  return r;
}

PicturePoint AreaToPicture(const ScreenRect& rect, int pictureW, int pictureH, int x, int y) {
  if (rect.w <= 0 || rect.h <= 0) return {x, y};
  return {AxisToPicture(x, rect.x, rect.w, pictureW), AxisToPicture(y, rect.y, rect.h, pictureH)};
}

}  // namespace plat
