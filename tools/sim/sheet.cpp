// magmorra-sim sheet: a contact sheet of every embedded picture, each on a checkerboard with
// its number beside it, so the whole art set can be reviewed at a glance.
//
// Pictures are loaded the way the game loads them (masked) and drawn with the software
// renderer onto a black back buffer; since no visible pixel of a masked picture is exact
// black, the black that remains is what the game would not draw, and the checkerboard shows
// through there. Small pictures are enlarged by whole pixels so their pixel art stays crisp.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/gfx.h"
#include "platform/system.h"
#include "tools/assetgen/catalogue.h"
#include "tools/sim/commands.h"

namespace {

constexpr int kPad = 6;
constexpr int kLabelHeight = 16;

struct Sheet {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;

  void Grow(int h) {
    if (h <= height) return;
    pixels.resize(static_cast<size_t>(width) * h, 0xFF3A3440u);
    height = h;
  }
  void Put(int x, int y, uint32_t argb) {
    if (x >= 0 && y >= 0 && x < width && y < height) pixels[static_cast<size_t>(y) * width + x] = argb;
  }
};

// Copies the back buffer's non-black pixels from (0, 0, w, h) to the sheet at (x, y),
// each as a zoom x zoom block, over a checkerboard where they are black.
void CopyBack(Sheet& sheet, int x, int y, int w, int h, int zoom, bool checker) {
  const uint32_t* back = plat::BackBuffer();
  for (int j = 0; j < h * zoom; ++j)
    for (int i = 0; i < w * zoom; ++i) {
      uint32_t p = back[(j / zoom) * plat::kScreenWidth + i / zoom] | 0xFF000000u;
      if (p == 0xFF000000u) {
        if (!checker) continue;
        p = ((i / 8 + j / 8) % 2) ? 0xFF8C8C94u : 0xFF6C6C74u;
      }
      sheet.Put(x + i, y + j, p);
    }
}

int RunSheet(const SimArgs& args) {
  const std::string out = SimOption(args, "--out", "");
  const long long first = SimIntOption(args, "--from", 0);
  const long long last = SimIntOption(args, "--to", 2047);
  const long long width = SimIntOption(args, "--width", 1600);
  const long long maxZoom = SimIntOption(args, "--zoom", 2);
  if (out.empty()) {
    std::fprintf(stderr, "magmorra-sim sheet: --out FILE.png is required\n");
    return 2;
  }
  if (width < 660 || width > 8192 || maxZoom < 1 || maxZoom > 8) {
    std::fprintf(stderr, "magmorra-sim sheet: --width is 660..8192 and --zoom 1..8\n");
    return 2;
  }

  plat::InitPlatform(plat::Backend::Headless);
  if (!plat::OpenDisplay(plat::kScreenWidth, plat::kScreenHeight, 0, 60)) {
    std::fprintf(stderr, "magmorra-sim sheet: cannot open the headless display\n");
    return 1;
  }
  RegisterEmbeddedFiles();

  Sheet sheet;
  sheet.width = static_cast<int>(width);
  int penX = kPad, penY = kPad, rowHeight = 0, drawn = 0, missing = 0;
  for (int n : assetgen::Expand(assetgen::PictureRanges())) {
    if (n < first || n > last) continue;
    char name[64];
    std::snprintf(name, sizeof name, "incbin::imgdat/ID%06d.bmp", n);
    const plat::ImagePtr image = plat::LoadImageAsset(name);
    const int w = image ? plat::ImagePixelWidth(image) : 32;
    const int h = image ? plat::ImagePixelHeight(image) : 32;
    if (!image) ++missing;

    // Whole-pixel enlargement for small pictures, a smooth reduction for ones wider or taller
    // than the back buffer.
    int zoom = 1;
    const int cellLimit = 48 * static_cast<int>(maxZoom);
    while (zoom < maxZoom && w * (zoom + 1) <= cellLimit && h * (zoom + 1) <= cellLimit) ++zoom;
    const float shrink = std::min({1.0f, static_cast<float>(plat::kScreenWidth) / w,
                                   static_cast<float>(plat::kScreenHeight - kLabelHeight) / h});
    const int dw = std::max(1, static_cast<int>(w * shrink)), dh = std::max(1, static_cast<int>(h * shrink));
    const int cellW = std::max(dw * zoom, 48), cellH = dh * zoom + kLabelHeight;
    if (penX + cellW + kPad > sheet.width) {
      penX = kPad;
      penY += rowHeight + kPad;
      rowHeight = 0;
    }
    sheet.Grow(penY + cellH + kPad);

    plat::ResetDrawState();
    plat::ClearToBlack();
    if (image) {
      plat::SetImageOrigin(image, 0, 0);
      plat::SetBlendMode(1);
      plat::SetDrawScale(shrink, shrink);
      plat::DrawImageFrame(image, 0, 0);
      plat::SetDrawScale(1, 1);
    }
    CopyBack(sheet, penX, penY + kLabelHeight, dw, dh, zoom, true);

    plat::ResetDrawState();
    plat::ClearToBlack();
    plat::SetDrawColour(image ? 255 : 255, image ? 230 : 80, image ? 140 : 80);
    plat::DrawString(std::to_string(n) + (image ? "" : "?"), 0, 0);
    CopyBack(sheet, penX, penY, 48, kLabelHeight, 1, false);

    penX += cellW + kPad;
    rowHeight = std::max(rowHeight, cellH);
    ++drawn;
  }
  if (drawn == 0) {
    std::fprintf(stderr, "magmorra-sim sheet: no picture numbers in %lld..%lld\n", first, last);
    return 2;
  }
  if (!plat::WritePng(out, sheet.width, sheet.height, sheet.pixels.data())) {
    std::fprintf(stderr, "magmorra-sim sheet: cannot write %s\n", out.c_str());
    return 1;
  }
  std::printf("wrote %s: %d pictures, %d missing\n", out.c_str(), drawn, missing);
  return missing == 0 ? 0 : 1;
}

const SimCommandRegistrar kSheet("sheet",
                                 "--out FILE.png [--from N] [--to N] [--width PX] [--zoom Z]"
                                 "  contact sheet of every picture with its number",
                                 RunSheet);

}  // namespace
