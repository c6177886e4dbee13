#include "tools/assetgen/art.h"

#include <cstdio>
#include <map>

#include "platform/gfx.h"
#include "tools/assetgen/catalogue.h"
#include "tools/assetgen/output.h"

namespace assetgen {

namespace {

struct Registry {
  std::map<int, SpriteEntry> entries;
  std::vector<int> conflicts;
};

Registry& Sprites() {
  static Registry registry;
  return registry;
}

bool In(int n, int first, int last) { return n >= first && n <= last; }

// Numbers in the player's frame block that are world objects instead.
bool IsObjectInPlayerBlock(int n) { return In(n, 114, 116) || In(n, 135, 137) || In(n, 163, 167); }

}  // namespace

Size PictureSize(int n) {
  // The miner: 40 x 40 frames centred on the 32 x 32 cell (drawn 4 px up and left).
  if ((In(n, 78, 212) && !IsObjectInPlayerBlock(n)) || In(n, 400, 455) || In(n, 1022, 1026) ||
      In(n, 1220, 1222))
    return {40, 40};
  // Blasts, dust and debris start one cell up and half a cell left: 64 x 64 around the cell.
  if (In(n, 41, 45) || In(n, 51, 54)) return {64, 64};
  switch (n) {
    case 28: return {280, 280};   // title picture at (s + 361, 200)
    case 29:                      // title backdrop
    case 577:                     // credits page backdrop
    case 767: return {640, 480};  // gravestone panel
    case 497: case 502: case 503: case 504: case 505: return {96, 80};  // hard-mode start items
    case 579: return {270, 56};   // achievements header
    case 580: return {50, 9};     // seismograph grid strip, 9-px period
    case 581: case 585: return {52, 28};  // scroll arrow
    case 583: return {58, 98};    // seismograph frame, inner window 50 x 90 at (4, 4)
    case 584: return {7, 12};     // seismograph marker
    case 596: case 598: case 602: case 604: return {20, 20};  // 9-slice corners
    case 597: case 603: return {80, 20};
    case 599: case 601: return {20, 80};
    case 600: return {80, 80};
    case 605: case 607: return {52, 12};  // minimap caps
    case 606: return {44, 32};            // minimap background tile
    case 660: return {12, 40};            // end cap of the items bar
    case 747: return {12, 480};           // HUD right strip at (628, 0)
    case 750: return {7, 480};            // HUD left strip
    case 752: return {621, 8};            // HUD bottom strip at (7, 472)
    case 753: return {621, 7};            // HUD top strip at (7, 0)
    case 755: return {184, 48};           // score plate at (456, 0)
    case 766: return {256, 256};          // cave backdrop tile
    case 898: return {96, 96};            // class-letter glow
    case 899: return {44, 44};            // scanner crosshair
    case 999: return {604, 420};          // escape certificate
    case 1000: return {512, 785};         // treasure chamber, drawn at scale 2
    case 1001: return {200, 200};         // time-stop clock face
    case 1002: return {12, 12};           // time-stop marker
    case 1250: return {64, 64};           // challenge backdrop tile
    case 1251: return {48, 48};           // the heart
    case 1252: return {320, 320};         // heart-cave glow
    default: break;
  }
  // Item icons: a 33-px slot; the 28 x 28 face lies at (3, 9).
  if (In(n, 639, 659)) return {33, 40};
  return {32, 32};
}

ArtRegistrar::ArtRegistrar(int first, int last, Painter painter, int priority, Size size) {
  Registry& reg = Sprites();
  for (int n = first; n <= last; ++n) {
    auto it = reg.entries.find(n);
    if (it != reg.entries.end()) {
      if (it->second.priority > priority) continue;
      if (it->second.priority == priority) reg.conflicts.push_back(n);
    }
    reg.entries[n] = SpriteEntry{painter, priority, size.width > 0 ? size : PictureSize(n)};
  }
}

const SpriteEntry* FindSprite(int n) {
  auto it = Sprites().entries.find(n);
  return it == Sprites().entries.end() ? nullptr : &it->second;
}

std::vector<int> ConflictingSprites() { return Sprites().conflicts; }

Canvas PaintPicture(int n) {
  const SpriteEntry* entry = FindSprite(n);
  const Size size = entry ? entry->size : PictureSize(n);
  Canvas canvas(size.width, size.height);
  if (entry && entry->painter) entry->painter(canvas, n);
  return canvas;
}

std::vector<uint8_t> CropRecord(int n) {
  int32_t v[6] = {0, 0, 0, 0, 0, 0};
  if (HasPicture(n)) {
    const SpriteEntry* entry = FindSprite(n);
    const Size s = entry ? entry->size : PictureSize(n);
    v[0] = v[4] = s.width;
    v[1] = v[5] = s.height;
  }
  std::vector<uint8_t> out;
  for (int32_t x : v)
    for (int b = 0; b < 4; ++b) out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(x) >> (8 * b)));
  return out;
}

bool WriteArt(const std::string& outDir) {
  bool ok = true;
  for (int n : ConflictingSprites()) {
    std::fprintf(stderr, "mz-assetgen: picture %d is registered twice at the same priority\n", n);
    ok = false;
  }
  for (int n : Expand(PictureRanges())) {
    if (!FindSprite(n)) {
      std::fprintf(stderr, "mz-assetgen: no painter for picture %d\n", n);
      ok = false;
      continue;
    }
    const Canvas c = PaintPicture(n);
    const std::vector<uint32_t> argb = c.ToArgb();
    ok &= WriteOutput(outDir, PictureName(n), plat::EncodeBmp24(c.Width(), c.Height(), argb.data()));
  }
  for (int n : Expand(CropRanges())) ok &= WriteOutput(outDir, CropName(n), CropRecord(n));
  const Canvas logo = PaintLogo();
  const std::vector<uint32_t> argb = logo.ToArgb();
  ok &= WriteOutput(outDir, kLogoName, plat::EncodeBmp24(logo.Width(), logo.Height(), argb.data()));
  return ok;
}

}  // namespace assetgen
