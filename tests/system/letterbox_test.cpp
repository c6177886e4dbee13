// The picture's place in a window of any size, and the pointer mapped back through it.
#include <gtest/gtest.h>

#include "platform/letterbox.h"

using namespace plat;

namespace {

TEST(Letterbox, FitsThePictureCentredWithItsAspect) {
  struct Case {
    int areaW, areaH;
    ScreenRect expected;
  };
  const Case cases[] = {
      {640, 480, {0, 0, 640, 480}},       // the window's own size: one to one
      {1280, 960, {0, 0, 1280, 960}},     // same aspect: no bars
      {1280, 1024, {0, 32, 1280, 960}},   // taller: bars above and below
      {1920, 1080, {240, 0, 1440, 1080}}, // wider: bars left and right
      {1024, 1280, {0, 256, 1024, 768}},
      {300, 700, {0, 237, 300, 225}},
      {641, 481, {0, 0, 641, 481}},       // rounded to the nearest pixel
      {0, 480, {0, 0, 640, 480}},         // a minimised window draws nothing wrong
  };
  for (const Case& c : cases) {
    const ScreenRect r = LetterboxRect(c.areaW, c.areaH, 640, 480);
    EXPECT_EQ(r.x, c.expected.x) << c.areaW << "x" << c.areaH;
    EXPECT_EQ(r.y, c.expected.y) << c.areaW << "x" << c.areaH;
    EXPECT_EQ(r.w, c.expected.w) << c.areaW << "x" << c.areaH;
    EXPECT_EQ(r.h, c.expected.h) << c.areaW << "x" << c.areaH;
  }
}

TEST(Letterbox, PointerMapsBackThroughTheSameRectangle) {
  const ScreenRect one = LetterboxRect(640, 480, 640, 480);
  for (int v : {0, 1, 319, 479}) {
    EXPECT_EQ(AreaToPicture(one, 640, 480, v, v).x, v);
    EXPECT_EQ(AreaToPicture(one, 640, 480, v, v).y, v);
  }
  // 1920 x 1080: the picture is 1440 x 1080 from x 240, 2.25 screen pixels per game pixel.
  const ScreenRect wide = LetterboxRect(1920, 1080, 640, 480);
  struct Case {
    int x, y, gx, gy;
  };
  const Case cases[] = {
      {240, 0, 0, 0},         // the picture's first pixel
      {1679, 1079, 639, 479}, // its last
      {240 + 135, 855, 60, 380},  // FULLSCREEN on the title
      {239, 540, -1, 240},    // on the left bar: outside the game, never a click on its edge
      {1680, 540, 640, 240},  // on the right bar
      {0, 0, -107, 0},
  };
  for (const Case& c : cases) {
    const PicturePoint p = AreaToPicture(wide, 640, 480, c.x, c.y);
    EXPECT_EQ(p.x, c.gx) << c.x << "," << c.y;
    EXPECT_EQ(p.y, c.gy) << c.x << "," << c.y;
  }
  // Every game pixel is reached from the screen pixel at its centre.
  for (int gx = 0; gx < 640; ++gx) {
    const int sx = 240 + static_cast<int>((gx + 0.5) * 1440 / 640);
    ASSERT_EQ(AreaToPicture(wide, 640, 480, sx, 0).x, gx);
  }
}

}  // namespace
