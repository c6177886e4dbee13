// Text: the built-in 8 x 16 font and TrueType fonts through FreeType.
//
// Every glyph becomes a small white image whose alpha is the coverage, with one transparent
// pixel around it so that filtering fades the edges when the text is magnified. Glyphs are
// drawn with DrawImageFrame, the handle set so that the glyph lands at its place relative to
// the text position; that way the scale, rotation, tint, alpha, blend mode and clip apply to
// text exactly as they apply to images.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/builtin_font.h"
#include "platform/files.h"
#include "platform/gfx.h"
#include "platform/gfx_internal.h"

namespace plat {
namespace {

// The game uses 14 and 36 pixels; anything far beyond is a mistake and would only make
// FreeType render enormous bitmaps.
constexpr int kMaxFontPixelSize = 1024;
// White, fully transparent: the colour a filtered edge blends towards keeps the glyph white.
constexpr uint32_t kClearWhite = 0x00FFFFFFu;

struct FreeTypeLibrary {
  FT_Library library = nullptr;
  FreeTypeLibrary() {
    if (FT_Init_FreeType(&library) != 0) library = nullptr;
  }
  ~FreeTypeLibrary() {
    if (library) FT_Done_FreeType(library);
  }
  FreeTypeLibrary(const FreeTypeLibrary&) = delete;
  FreeTypeLibrary& operator=(const FreeTypeLibrary&) = delete;
};

// Every font keeps a reference, so the library outlives the last face even when a font
// held in a global is released during program exit.
std::shared_ptr<FreeTypeLibrary> SharedLibrary() {
  static std::shared_ptr<FreeTypeLibrary> library = [] {
    auto lib = std::make_shared<FreeTypeLibrary>();
    return lib->library ? lib : nullptr;
  }();
  return library;
}

struct Glyph {
  bool loaded = false;
  int advance = 0;  // whole pixels; 0 for codes without a glyph
  int imageX = 0;   // top-left of the padded image relative to the pen and the text top
  int imageY = 0;
  ImagePtr image;   // none when the glyph leaves no ink
};

}  // namespace

struct Font {
  std::shared_ptr<FreeTypeLibrary> library;
  std::vector<uint8_t> bytes;  // FreeType reads the face from here for as long as it lives
  FT_Face face = nullptr;
  int style = kFontStyleSmooth;
  int ascender = 0;
  int lineHeight = 0;
  std::array<Glyph, 256> glyphs;

  ~Font() {
    if (face) FT_Done_Face(face);
  }
};

namespace {

FontPtr g_currentFont;

// Coverage 0..255 as alpha over white, padded by one clear pixel on each side.
ImagePtr MakeGlyphImage(int width, int height, const std::vector<uint8_t>& coverage) {
  const int pw = width + 2, ph = height + 2;
  std::vector<uint32_t> argb(static_cast<size_t>(pw) * ph, kClearWhite);
  bool ink = false;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const uint32_t a = coverage[static_cast<size_t>(y) * width + x];
      if (a) ink = true;
      argb[static_cast<size_t>(y + 1) * pw + x + 1] = (a << 24) | 0x00FFFFFFu;
    }
  }
  if (!ink) return nullptr;
  return ImageFromPixels(pw, ph, argb.data(), false);
}

// Coverage of a rendered FreeType bitmap as one byte per pixel, rows top down.
bool BitmapCoverage(const FT_Bitmap& bitmap, std::vector<uint8_t>& out) {
  const int width = static_cast<int>(bitmap.width);
  const int rows = static_cast<int>(bitmap.rows);
  if (width <= 0 || rows <= 0 || !bitmap.buffer) return false;
  if (width > kMaxImageSide - 2 || rows > kMaxImageSide - 2) return false;
  const int pitch = bitmap.pitch;
  const int stride = pitch < 0 ? -pitch : pitch;
  out.assign(static_cast<size_t>(width) * rows, 0);
  for (int y = 0; y < rows; ++y) {
    // A negative pitch stores the rows bottom up.
    const uint8_t* row = bitmap.buffer + static_cast<size_t>(pitch < 0 ? rows - 1 - y : y) * stride;
    uint8_t* dst = &out[static_cast<size_t>(y) * width];
    switch (bitmap.pixel_mode) {
      case FT_PIXEL_MODE_GRAY: {
        const int levels = bitmap.num_grays > 1 ? bitmap.num_grays - 1 : 1;
        for (int x = 0; x < width; ++x) {
          const int v = std::min<int>(row[x], levels);
          dst[x] = static_cast<uint8_t>(levels == 255 ? v : v * 255 / levels);
        }
        break;
      }
      case FT_PIXEL_MODE_MONO:  // embedded bitmap strikes
        for (int x = 0; x < width; ++x) dst[x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
        break;
      case FT_PIXEL_MODE_BGRA:  // colour glyphs: keep their shape only
        for (int x = 0; x < width; ++x) dst[x] = row[x * 4 + 3];
        break;
      default:
        return false;
    }
  }
  return true;
}

const Glyph& TrueTypeGlyph(Font& font, unsigned char code) {
  Glyph& glyph = font.glyphs[code];
  if (glyph.loaded) return glyph;
  glyph.loaded = true;
  FT_Face face = font.face;
  if (FT_Get_Char_Index(face, code) == 0) return glyph;
  if (FT_Load_Char(face, code, FT_LOAD_RENDER) != 0) return glyph;
  const FT_GlyphSlot slot = face->glyph;
  glyph.advance = static_cast<int>(slot->advance.x >> 6);
  std::vector<uint8_t> coverage;
  if (BitmapCoverage(slot->bitmap, coverage)) {
    glyph.image = MakeGlyphImage(static_cast<int>(slot->bitmap.width),
                                 static_cast<int>(slot->bitmap.rows), coverage);
    glyph.imageX = slot->bitmap_left - 1;
    glyph.imageY = font.ascender - slot->bitmap_top - 1;
  }
  return glyph;
}

const Glyph* BuiltinGlyph(unsigned char code) {
  static std::array<Glyph, 256> glyphs;
  const uint8_t* rows = BuiltinGlyphRows(code);
  if (!rows) return nullptr;
  Glyph& glyph = glyphs[code];
  if (!glyph.loaded) {
    glyph.loaded = true;
    glyph.advance = kBuiltinFontAdvance;
    std::vector<uint8_t> coverage(kBuiltinFontAdvance * kBuiltinFontHeight);
    for (int y = 0; y < kBuiltinFontHeight; ++y)
      for (int x = 0; x < kBuiltinFontAdvance; ++x)
        coverage[y * kBuiltinFontAdvance + x] = (rows[y] & (0x80 >> x)) ? 255 : 0;
    glyph.image = MakeGlyphImage(kBuiltinFontAdvance, kBuiltinFontHeight, coverage);
    glyph.imageX = -1;
    glyph.imageY = -1;
  }
  return &glyph;
}

const Glyph* GlyphFor(Font* font, unsigned char code) {
  if (!font) return BuiltinGlyph(code);
  const Glyph& glyph = TrueTypeGlyph(*font, code);
  return &glyph;
}

}  // namespace

FontPtr LoadTextFont(const Bank& bytes, int pixelSize, int style) {
  if (pixelSize < 1 || pixelSize > kMaxFontPixelSize || bytes.Size() == 0) return nullptr;
  auto library = SharedLibrary();
  if (!library) return nullptr;
  auto font = std::make_shared<Font>();
  font->library = library;
  font->bytes = bytes.Bytes();  // the caller's buffer may go away; the face reads ours
  font->style = style;
  if (FT_New_Memory_Face(library->library, font->bytes.data(),
                         static_cast<FT_Long>(font->bytes.size()), 0, &font->face) != 0) {
    font->face = nullptr;
    return nullptr;
  }
  if (FT_Set_Pixel_Sizes(font->face, 0, static_cast<FT_UInt>(pixelSize)) != 0 || !font->face->size)
    return nullptr;
  const FT_Size_Metrics& metrics = font->face->size->metrics;
  font->ascender = static_cast<int>(metrics.ascender >> 6);
  font->lineHeight = static_cast<int>(metrics.height >> 6);
  return font;
}

FontPtr LoadTextFont(const std::string& path, int pixelSize, int style) {
  BankPtr bytes = LoadFileBuffer(path);
  if (!bytes) return nullptr;
  return LoadTextFont(*bytes, pixelSize, style);
}

void SetTextFont(const FontPtr& font) { g_currentFont = font; }

FontPtr GetTextFont() { return g_currentFont; }

namespace {

gfx::TextDrawHook& TextHook() {
  static gfx::TextDrawHook hook;
  return hook;
}

}  // namespace

void gfx::SetTextDrawHook(TextDrawHook hook) { TextHook() = std::move(hook); }

void DrawString(const std::string& text, float x, float y) {
  if (TextHook() && !TextHook()(text, x, y)) return;
  Font* font = g_currentFont.get();
  int64_t pen = 0;
  for (const char ch : text) {
    const Glyph* glyph = GlyphFor(font, static_cast<unsigned char>(ch));
    if (!glyph) continue;
    if (glyph->image) {
      // The handle is the text origin seen from the glyph image, so the matrix scales and
      // turns the whole string about (x, y).
      glyph->image->handleX = static_cast<float>(-(pen + glyph->imageX));
      glyph->image->handleY = static_cast<float>(-glyph->imageY);
      DrawImageFrame(glyph->image, x, y, 0);
    }
    pen += glyph->advance;
  }
}

int MeasureTextWidth(const std::string& text) {
  Font* font = g_currentFont.get();
  int64_t width = 0;
  for (const char ch : text) {
    const Glyph* glyph = GlyphFor(font, static_cast<unsigned char>(ch));
    if (glyph) width += glyph->advance;
  }
  return static_cast<int>(std::clamp<int64_t>(width, INT_MIN, INT_MAX));
}

int TextLineHeight() {
  return g_currentFont ? g_currentFont->lineHeight : kBuiltinFontHeight;
}

}  // namespace plat
