// The software renderer: one global drawing state and a 640 x 480 ARGB back buffer.
//
// Blend modes: 1 mask (alpha >= 0.5 drawn opaque), 2 solid, 3 alpha, 4 additive,
// 5 multiply; any other value draws solid. Rotation (degrees) and scale form the matrix
// (ix, iy, jx, jy) = (cos * sx, -sin * sy, sin * sx, cos * sy) that maps a local point (x, y)
// to (x * ix + y * iy, x * jx + y * jy). Images are masked when loaded or grabbed (exact
// black becomes transparent and takes the mean colour of its non-black 3 x 3 neighbours)
// and sampled bilinearly.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plat {

class Bank;

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

// Pixels are 0xAARRGGBB with straight (not premultiplied) alpha.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::vector<uint32_t>> frames;  // each width * height
  float handleX = 0;  // the point that lands on the drawing position
  float handleY = 0;
};
using ImagePtr = std::shared_ptr<Image>;

// A writable view of one image frame.
struct Pixmap {
  uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int pitch = 0;  // in pixels
};

// ---- back buffer ----
uint32_t* BackBuffer();  // kScreenWidth * kScreenHeight pixels
// What opening a display does to the drawing state: white, blend 1, alpha 1, scale 1,
// rotation 0, full clip, built-in font, black back buffer.
void ResetDrawState();

// ---- drawing state ----
void SetDrawColour(int r, int g, int b);  // kept unclamped, clamped when used
void GetDrawColour(int& r, int& g, int& b);
void SetDrawAlpha(float alpha);
float GetDrawAlpha();
void SetBlendMode(int mode);
int GetBlendMode();
void SetDrawRotation(float degrees);
float GetDrawRotation();
void SetDrawScale(float sx, float sy);
void GetDrawScale(float& sx, float& sy);
void SetClipRect(int x, int y, int w, int h);
void GetClipRect(int& x, int& y, int& w, int& h);

// ---- primitives (clip, colour, alpha and blend apply) ----
void ClearToBlack();  // the clip rectangle, whatever the colour and blend
void PlotPixel(int x, int y);
void FillRect(float x, float y, float w, float h);     // local corners (0,0),(w,h) through the matrix
void FillEllipse(float x, float y, float w, float h);  // inscribed in the same rectangle
void DrawLineSegment(float x1, float y1, float x2, float y2);  // end pixel included

// ---- images ----
ImagePtr NewImage(int width, int height, int frames = 1);  // all pixels 0
// BMP, PNG, JPEG or TGA from a path or "incbin::" name; none when it cannot be read.
ImagePtr LoadImageAsset(const std::string& path);
ImagePtr LoadImageAsset(const Bank& bytes);
// An image from 0xAARRGGBB pixels. mask: apply the black-masking rule (loaded pictures);
// without it the alpha is kept as given (glyphs, generated art).
ImagePtr ImageFromPixels(int width, int height, const uint32_t* argb, bool mask);
int ImagePixelWidth(const ImagePtr& image);
int ImagePixelHeight(const ImagePtr& image);
void SetImageOrigin(const ImagePtr& image, float hx, float hy);
void CentreImageOrigin(const ImagePtr& image);
void DrawImageFrame(const ImagePtr& image, float x, float y, int frame = 0);
// Copies tiled over the clip rectangle, one placed at (x, y) about the handle; no rotation or scale.
void TileImageOverClip(const ImagePtr& image, float x, float y, int frame = 0);
// The back-buffer rectangle at (x, y) of the image's size into a frame, masked.
void GrabImageFrame(const ImagePtr& image, int x, int y, int frame = 0);
Pixmap LockImageFrame(const ImagePtr& image, int frame = 0);
void UnlockImageFrame(const ImagePtr& image, int frame = 0);
void PixmapFill(const Pixmap& pixmap, uint32_t argb);
void PixmapSetPixel(const Pixmap& pixmap, int x, int y, uint32_t argb);
uint32_t PixmapGetPixel(const Pixmap& pixmap, int x, int y);

// ---- text ----
struct Font;
using FontPtr = std::shared_ptr<Font>;
constexpr int kFontStyleSmooth = 4;
// A TrueType font at a pixel size from a path, "incbin::" name or buffer; none on failure.
FontPtr LoadTextFont(const std::string& path, int pixelSize, int style = kFontStyleSmooth);
FontPtr LoadTextFont(const Bank& bytes, int pixelSize, int style = kFontStyleSmooth);
void SetTextFont(const FontPtr& font);  // none selects the built-in 8 x 16 font
FontPtr GetTextFont();
void DrawString(const std::string& text, float x, float y);  // top-left at (x, y), full draw state
int MeasureTextWidth(const std::string& text);  // sum of whole-pixel advances, unscaled
int TextLineHeight();

// ---- image files written by tools and tests ----
bool WritePng(const std::string& path, int width, int height, const uint32_t* argb);
bool WriteBmp24(const std::string& path, int width, int height, const uint32_t* argb);
std::vector<uint8_t> EncodeBmp24(int width, int height, const uint32_t* argb);

// Decoders behind LoadImageAsset. Fill argb (0xAARRGGBB, alpha as stored or 255) and return
// true; return false for anything they cannot read safely. Dimensions are limited to
// kMaxImageSide per side.
constexpr int kMaxImageSide = 8192;
struct DecodedImage {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> argb;
};
bool DecodeImage(const uint8_t* data, size_t size, DecodedImage& out);
bool DecodeBmp(const uint8_t* data, size_t size, DecodedImage& out);
bool DecodePng(const uint8_t* data, size_t size, DecodedImage& out);
bool DecodeJpeg(const uint8_t* data, size_t size, DecodedImage& out);
bool DecodeTga(const uint8_t* data, size_t size, DecodedImage& out);

}  // namespace plat
