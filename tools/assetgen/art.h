// The art registry: which painter draws each sprite number, and at what size.
//
// Painters register a range of numbers with ArtRegistrar from any tools/assetgen/*.cpp file.
// Where ranges overlap, the higher priority wins, so finished art (priority kFinalArt)
// replaces the first sketches (priority kSketchArt) number by number without editing them.
// Every picture is stored uncropped: its crop record is (W, H, 0, 0, W, H), so raw draws,
// crop-aware draws and flipped draws all place it the same way.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/assetgen/raster.h"

namespace assetgen {

struct Size {
  int width = 0;
  int height = 0;
};

// The full-frame size the game draws each picture number at.
Size PictureSize(int n);

using Painter = std::function<void(Canvas& canvas, int number)>;

constexpr int kSketchArt = 0;
constexpr int kFinalArt = 1;

struct ArtRegistrar {
  // size {0, 0} means PictureSize(n).
  ArtRegistrar(int first, int last, Painter painter, int priority = kFinalArt, Size size = {});
};

struct SpriteEntry {
  Painter painter;
  int priority = -1;
  Size size;
};
// The winning registration for n, or null when none covers it.
const SpriteEntry* FindSprite(int n);
// Numbers registered more than once at the same priority (a mistake worth reporting).
std::vector<int> ConflictingSprites();

// Paints picture n at its size (a blank canvas when nothing is registered).
Canvas PaintPicture(int n);
// The 24-byte crop record of n: six little-endian int32 (W, H, 0, 0, W, H) for a picture,
// zeros for a number that has a record but no picture.
std::vector<uint8_t> CropRecord(int n);

// The studio logo "vandrel.bmp" (art_scenes.cpp).
Canvas PaintLogo();

// Writes every catalogued picture and crop record below outDir ("imgdat/...") and the logo.
// Says why on standard error and returns false when something cannot be written.
bool WriteArt(const std::string& outDir);

}  // namespace assetgen
