// Where the game's fixed-size picture goes in a window of any size: scaled to fit with its
// aspect kept, centred, black bars filling the rest. The pointer is mapped back through the
// same rectangle, so drawing and clicking can never disagree.
#pragma once

namespace plat {

struct ScreenRect {
  int x = 0, y = 0, w = 0, h = 0;
};

// The picture's rectangle inside an area of areaW x areaH (the picture's own size when the
// area is empty).
ScreenRect LetterboxRect(int areaW, int areaH, int pictureW, int pictureH);

struct PicturePoint {
  int x = 0, y = 0;
};
// The picture pixel under area pixel (x, y); a point on a bar maps outside the picture.
PicturePoint AreaToPicture(const ScreenRect& rect, int pictureW, int pictureH, int x, int y);

}  // namespace plat
