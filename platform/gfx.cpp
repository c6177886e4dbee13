// Draw state, back buffer, images, masking and pixel access. Pixel-writing drawing lives in
// gfx_raster.cpp.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/files.h"
#include "platform/gfx.h"
#include "platform/gfx_internal.h"

namespace plat {

namespace {

// The back buffer as ARGB pixels, row by row, pixel (x, y) at y * kScreenWidth + x; it is filled
// with opaque black before first use.
uint32_t g_back[kScreenWidth * kScreenHeight];
gfx::DrawState g_state;
bool g_backInit = false;

// Images are capped well below what fits in memory: a hostile size never reaches the allocator.
constexpr int64_t kMaxImagePixels = int64_t{1} << 26;

// Every reader or writer of g_back calls this first, so a buffer never drawn to still reads as
// opaque black.
void EnsureBackInit() {
  if (!g_backInit) {
    std::fill(std::begin(g_back), std::end(g_back), 0xFF000000u);
    g_backInit = true;
  }
}

// Must follow every change of rotation or scale, since drawing uses the cached matrix rather than
// those fields.
void UpdateMatrix() {
  g_state.matrix = gfx::MakeMatrix(g_state.rotation, g_state.scaleX, g_state.scaleY);
}

// Null for a missing image, a frame index out of range, or a frame whose pixel count is not width
// * height, so drawing never reads past a frame.
const std::vector<uint32_t>* FramePixels(const ImagePtr& image, int frame) {
  if (!image || frame < 0 || frame >= static_cast<int>(image->frames.size())) return nullptr;
  const auto& px = image->frames[frame];
  if (image->width <= 0 || image->height <= 0 ||
      px.size() != static_cast<size_t>(image->width) * image->height)
    return nullptr;
  return &px;
}

}  // namespace

namespace gfx {

const DrawState& State() { return g_state; }

// Quarter turns get exact values so rotations by multiples of 90 give exact matrices; a non-finite
// angle acts as no rotation. Example: -90 leaves fmod at -90, plus 360 gives 270, so s = -1 and c
// = 0.
void SinCosDegrees(double degrees, double& s, double& c) {
  if (!std::isfinite(degrees)) {
    s = 0;
    c = 1;
    return;
  }
  double r = std::fmod(degrees, 360.0);
  if (r < 0) r += 360.0;
  // A tiny negative angle such as -1e-20 rounds to 360.0 after the addition, hence the second
  // test.
  if (r == 0 || r == 360.0) { s = 0; c = 1; return; }
  if (r == 90) { s = 1; c = 0; return; }
  if (r == 180) { s = 0; c = -1; return; }
  if (r == 270) { s = -1; c = 0; return; }
  const double rad = r * (3.14159265358979323846 / 180.0);
  s = std::sin(rad);
  c = std::cos(rad);
}

// Rotation combined with the scales; at 90 degrees with both scales 1 it gives ix = 0, iy = -1, jx
// = 1, jy = 0.
Matrix MakeMatrix(double degrees, double sx, double sy) {
  double s, c;
  SinCosDegrees(degrees, s, c);
  Matrix m;
  m.ix = c * sx;
  m.iy = -s * sy;
  m.jx = s * sx;
  m.jy = c * sy;
  return m;
}

// Intersects the clip rectangle with the screen, summing in 64 bits so a huge width or height
// cannot overflow; false when the result is empty or the clip size is not positive.
bool EffectiveClip(int& x0, int& y0, int& x1, int& y1) {
  if (g_state.clipW <= 0 || g_state.clipH <= 0) return false;
  const int64_t ax = g_state.clipX, ay = g_state.clipY;
  const int64_t bx = ax + g_state.clipW, by = ay + g_state.clipH;
  x0 = static_cast<int>(std::max<int64_t>(ax, 0));
  y0 = static_cast<int>(std::max<int64_t>(ay, 0));
  x1 = static_cast<int>(std::min<int64_t>(bx, kScreenWidth));
  y1 = static_cast<int>(std::min<int64_t>(by, kScreenHeight));
  return x0 < x1 && y0 < y1;
}

// Pixels whose RGB is non-zero become opaque with their colour kept; black pixels, whatever their
// alpha, get alpha 0 and the mean RGB of their non-black neighbours among the eight around them.
// Example: a black pixel beside 0xFF0000 and 0x000080 only becomes 0x007F0040.
void MaskPixels(const uint32_t* in, int w, int h, uint32_t* out) {
  for (int y = 0; y < h; ++y) {
    const uint32_t* row = in + static_cast<size_t>(y) * w;
    uint32_t* orow = out + static_cast<size_t>(y) * w;
    for (int x = 0; x < w; ++x) {
      const uint32_t p = row[x] & 0xFFFFFFu;
      if (p != 0) {
        orow[x] = 0xFF000000u | p;
        continue;
      }
      uint32_t sr = 0, sg = 0, sb = 0, n = 0;
      for (int dy = -1; dy <= 1; ++dy) {
        const int yy = y + dy;
        if (yy < 0 || yy >= h) continue;
        const uint32_t* nrow = in + static_cast<size_t>(yy) * w;
        for (int dx = -1; dx <= 1; ++dx) {
          const int xx = x + dx;
          if ((dx == 0 && dy == 0) || xx < 0 || xx >= w) continue;
          const uint32_t q = nrow[xx] & 0xFFFFFFu;
          if (q == 0) continue;
          sr += q >> 16;
          sg += (q >> 8) & 0xFF;
          sb += q & 0xFF;
          ++n;
        }
      }
      orow[x] = n ? ((sr / n) << 16 | (sg / n) << 8 | (sb / n)) : 0u;
    }
  }
}

// 64-bit FNV-1a over each pixel's four bytes, lowest byte first; pixels off the screen hash as 0,
// so a rectangle may extend past the edges.
uint64_t HashBackBuffer(int x, int y, int w, int h) {
  EnsureBackInit();
  uint64_t hash = 14695981039346656037ull;
  for (int yy = y; yy < y + h; ++yy)
    for (int xx = x; xx < x + w; ++xx) {
      uint32_t p = (xx >= 0 && yy >= 0 && xx < kScreenWidth && yy < kScreenHeight)
                       ? g_back[yy * kScreenWidth + xx]
                       : 0u;
      for (int i = 0; i < 4; ++i) {
        hash ^= (p >> (8 * i)) & 0xFF;
        hash *= 1099511628211ull;
      }
    }
  return hash;
}

}  // namespace gfx

// ---- back buffer and state ----

uint32_t* BackBuffer() {
  EnsureBackInit();
  return g_back;
}

// Clears the whole buffer whatever the clip, and resets the text font along with the draw state.
void ResetDrawState() {
  g_state = gfx::DrawState();
  UpdateMatrix();
  std::fill(std::begin(g_back), std::end(g_back), 0xFF000000u);
  g_backInit = true;
  SetTextFont(nullptr);
}

void SetDrawColour(int r, int g, int b) {
  g_state.r = r;
  g_state.g = g;
  g_state.b = b;
}

void GetDrawColour(int& r, int& g, int& b) {
  r = g_state.r;
  g = g_state.g;
  b = g_state.b;
}

void SetDrawAlpha(float alpha) { g_state.alpha = alpha; }
float GetDrawAlpha() { return g_state.alpha; }
void SetBlendMode(int mode) { g_state.blend = mode; }
int GetBlendMode() { return g_state.blend; }

void SetDrawRotation(float degrees) {
  g_state.rotation = degrees;
  UpdateMatrix();
}
float GetDrawRotation() { return g_state.rotation; }

void SetDrawScale(float sx, float sy) {
  g_state.scaleX = sx;
  g_state.scaleY = sy;
  UpdateMatrix();
}

void GetDrawScale(float& sx, float& sy) {
  sx = g_state.scaleX;
  sy = g_state.scaleY;
}

void SetClipRect(int x, int y, int w, int h) {
  g_state.clipX = x;
  g_state.clipY = y;
  g_state.clipW = w;
  g_state.clipH = h;
}

void GetClipRect(int& x, int& y, int& w, int& h) {
  x = g_state.clipX;
  y = g_state.clipY;
  w = g_state.clipW;
  h = g_state.clipH;
}

// Only the clipped part of the screen is cleared; an empty clip clears nothing.
void ClearToBlack() {
  int x0, y0, x1, y1;
  if (!gfx::EffectiveClip(x0, y0, x1, y1)) return;
  EnsureBackInit();
  for (int y = y0; y < y1; ++y)
    std::fill(g_back + y * kScreenWidth + x0, g_back + y * kScreenWidth + x1, 0xFF000000u);
}

// ---- images ----

ImagePtr NewImage(int width, int height, int frames) {
  if (width <= 0 || height <= 0 || frames <= 0 || width > kMaxImageSide || height > kMaxImageSide)
    return nullptr;
  // Multiplied in 64 bits so the total cannot overflow: 4096 x 4096 x 4 frames is exactly 2^26 and
  // passes, while a fifth frame fails.
  if (int64_t{width} * height * frames > kMaxImagePixels) return nullptr;
  auto image = std::make_shared<Image>();
  image->width = width;
  image->height = height;
  image->frames.assign(frames, std::vector<uint32_t>(static_cast<size_t>(width) * height, 0u));
  return image;
}

// With mask set the pixels pass through MaskPixels; otherwise they are copied unchanged, alpha
// included.
ImagePtr ImageFromPixels(int width, int height, const uint32_t* argb, bool mask) {
  if (!argb) return nullptr;
  ImagePtr image = NewImage(width, height, 1);
  if (!image) return nullptr;
  auto& px = image->frames[0];
  if (mask)
    gfx::MaskPixels(argb, width, height, px.data());
  else
    std::memcpy(px.data(), argb, px.size() * sizeof(uint32_t));
  return image;
}

namespace {
// The decoded pixel count must match width * height before the pixels are used, and decoded images
// are always masked.
ImagePtr ImageFromBytes(const uint8_t* data, size_t size) {
  if (!data || size == 0) return nullptr;
  DecodedImage decoded;
  if (!DecodeImage(data, size, decoded)) return nullptr;
  if (decoded.width <= 0 || decoded.height <= 0 ||
      decoded.argb.size() != static_cast<size_t>(decoded.width) * decoded.height)
    return nullptr;
  return ImageFromPixels(decoded.width, decoded.height, decoded.argb.data(), true);
}
}  // namespace

ImagePtr LoadImageAsset(const std::string& path) {
  BankPtr bank = LoadFileBuffer(path);
  if (!bank) return nullptr;
  return ImageFromBytes(bank->Data(), bank->Size());
}

ImagePtr LoadImageAsset(const Bank& bytes) { return ImageFromBytes(bytes.Data(), bytes.Size()); }

int ImagePixelWidth(const ImagePtr& image) { return image ? image->width : 0; }
int ImagePixelHeight(const ImagePtr& image) { return image ? image->height : 0; }

void SetImageOrigin(const ImagePtr& image, float hx, float hy) {
  if (!image) return;
  image->handleX = hx;
  image->handleY = hy;
}

// Half the size as a float, so an odd width of 5 gives 2.5.
void CentreImageOrigin(const ImagePtr& image) {
  if (!image) return;
  image->handleX = static_cast<float>(image->width / 2.0);
  image->handleY = static_cast<float>(image->height / 2.0);
}

void DrawImageFrame(const ImagePtr& image, float x, float y, int frame) {
  const auto* px = FramePixels(image, frame);
  if (!px) return;
  gfx::DrawPixels(px->data(), image->width, image->height, x, y, image->handleX, image->handleY);
}

// Screen pixels outside the back buffer start as opaque black, so after masking they come out with
// alpha 0 like any black pixel. The frame is resized to width * height, so even a frame of the
// wrong size is made whole.
void GrabImageFrame(const ImagePtr& image, int x, int y, int frame) {
  if (!image || frame < 0 || frame >= static_cast<int>(image->frames.size())) return;
  const int w = image->width, h = image->height;
  if (w <= 0 || h <= 0) return;
  EnsureBackInit();
  std::vector<uint32_t> copy(static_cast<size_t>(w) * h, 0xFF000000u);
  for (int yy = 0; yy < h; ++yy) {
    const int64_t sy = int64_t{y} + yy;
    if (sy < 0 || sy >= kScreenHeight) continue;
    for (int xx = 0; xx < w; ++xx) {
      const int64_t sx = int64_t{x} + xx;
      if (sx < 0 || sx >= kScreenWidth) continue;
      copy[static_cast<size_t>(yy) * w + xx] = g_back[sy * kScreenWidth + sx];
    }
  }
  auto& dst = image->frames[frame];
  dst.resize(copy.size());
  gfx::MaskPixels(copy.data(), w, h, dst.data());
}

// ---- pixel access: stored verbatim, no masking ----

Pixmap LockImageFrame(const ImagePtr& image, int frame) {
  Pixmap pm;
  if (!image || frame < 0 || frame >= static_cast<int>(image->frames.size())) return pm;
  auto& px = image->frames[frame];
  if (image->width <= 0 || image->height <= 0 ||
      px.size() != static_cast<size_t>(image->width) * image->height)
    return pm;
  pm.pixels = px.data();
  pm.width = image->width;
  pm.height = image->height;
  pm.pitch = image->width;
  return pm;
}

// Pixels live in memory and drawing reads them directly, so unlocking has nothing to publish.
void UnlockImageFrame(const ImagePtr&, int) {}

// Fills width pixels per row, stepping rows by pitch; a null Pixmap is ignored.
void PixmapFill(const Pixmap& pixmap, uint32_t argb) {
  if (!pixmap.pixels) return;
  for (int y = 0; y < pixmap.height; ++y)
    std::fill(pixmap.pixels + static_cast<size_t>(y) * pixmap.pitch,
              pixmap.pixels + static_cast<size_t>(y) * pixmap.pitch + pixmap.width, argb);
}

// Writes outside the Pixmap are dropped; PixmapGetPixel returns 0 for the same cases.
void PixmapSetPixel(const Pixmap& pixmap, int x, int y, uint32_t argb) {
  if (!pixmap.pixels || x < 0 || y < 0 || x >= pixmap.width || y >= pixmap.height) return;
  pixmap.pixels[static_cast<size_t>(y) * pixmap.pitch + x] = argb;
}

uint32_t PixmapGetPixel(const Pixmap& pixmap, int x, int y) {
  if (!pixmap.pixels || x < 0 || y < 0 || x >= pixmap.width || y >= pixmap.height) return 0;
  return pixmap.pixels[static_cast<size_t>(y) * pixmap.pitch + x];
}

}  // namespace plat
