/*
 * Tests the platform's text drawing into the back buffer, both the built-in 8x16 bitmap font and
 * TrueType fonts loaded through FreeType. ReferenceFace opens the same font file with FreeType
 * directly, so expected widths, line heights and glyph placement come from the library instead of
 * hard-coded numbers. Font, scale, rotation, colour, alpha and blend are global draw state, so the
 * Text fixture resets it before and after each test, and Clear paints an opaque black screen
 * first. Results are compared by hashing every pixel's colour, by the bounding box of red ink, or
 * pixel by pixel against a composited expectation. The TrueType tests need two system font files
 * at fixed paths.
 */
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/builtin_font.h"
#include "platform/files.h"
#include "platform/gfx.h"

using namespace plat;

namespace {

// Absolute system paths; when a file is absent, ReferenceFace::ok and the LoadTextFont checks fail
// their ASSERTs.
const char* const kLiberation = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
const char* const kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Reads the whole file as bytes; a file that cannot be opened gives an empty vector, because
// iterating a failed stream yields nothing.
std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// 64-bit FNV-1a over the low 24 bits of each pixel, one step per pixel, so alpha never affects the
// hash; the golden value below depends on exactly this formula.
uint64_t HashScreen() {
  uint64_t h = 1469598103934665603ull;
  const uint32_t* p = BackBuffer();
  for (int i = 0; i < kScreenWidth * kScreenHeight; ++i) {
    h = (h ^ (p[i] & 0xFFFFFFu)) * 1099511628211ull;
  }
  return h;
}

// Red sits in bits 16..23 of each pixel; with a white pen on black, red alone shows coverage.
int Red(int x, int y) { return (BackBuffer()[y * kScreenWidth + x] >> 16) & 0xFF; }

// Pixels whose red channel passes the threshold, as a half-open box; empty when none.
struct Box {
  // Starts inverted (x0 at the width, x1 at 0), so Empty holds until a pixel widens the box; x1
  // and y1 are one past the last inked pixel.
  int x0 = kScreenWidth, y0 = kScreenHeight, x1 = 0, y1 = 0;
  bool Empty() const { return x1 <= x0; }
};
Box InkBox(int threshold = 1) {
  Box b;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x)
      if (Red(x, y) >= threshold) {
        // A single inked pixel at (5, 7) gives the box 5..6 by 7..8.
        b.x0 = std::min(b.x0, x), b.y0 = std::min(b.y0, y);
        b.x1 = std::max(b.x1, x + 1), b.y1 = std::max(b.y1, y + 1);
      }
  return b;
}

// Set MZ_TEXT_PREVIEW to a folder to get the pictures a test draws.
void Preview(const std::string& name) {
  // Unset, nothing is written, so normal runs leave no files.
  if (const char* dir = std::getenv("MZ_TEXT_PREVIEW"))
    WritePng(std::string(dir) + "/" + name + ".png", kScreenWidth, kScreenHeight, BackBuffer());
}

// FreeType on its own, loading glyphs the way the game's fonts load them.
class ReferenceFace {
 public:
  // bytes_ is declared before the FreeType handles and filled first; it lives as long as the face
  // because a memory face reads from the caller's buffer.
  ReferenceFace(const std::string& path, int size) : bytes_(ReadFile(path)) {
    FT_Init_FreeType(&lib_);
    // Short-circuits: an empty file, a face FreeType cannot parse or a rejected size all leave ok_
    // false; width 0 lets the height set both dimensions.
    ok_ = !bytes_.empty() &&
          FT_New_Memory_Face(lib_, bytes_.data(), static_cast<FT_Long>(bytes_.size()), 0, &face_) == 0 &&
          FT_Set_Pixel_Sizes(face_, 0, size) == 0;
  }
  ~ReferenceFace() {
    if (face_) FT_Done_Face(face_);
    FT_Done_FreeType(lib_);
  }
  bool ok() const { return ok_; }
  bool HasGlyph(unsigned char c) const { return FT_Get_Char_Index(face_, c) != 0; }
  // Size metrics are 26.6 fixed point; shifting right by 6 truncates to whole pixels.
  int Ascender() const { return static_cast<int>(face_->size->metrics.ascender >> 6); }
  int LineHeight() const { return static_cast<int>(face_->size->metrics.height >> 6); }
  // Loads c into the glyph slot; false when the font has no glyph for it.
  bool Load(unsigned char c) const { return HasGlyph(c) && FT_Load_Char(face_, c, FT_LOAD_RENDER) == 0; }
  FT_GlyphSlot Slot() const { return face_->glyph; }
  // Sums whole-pixel advances of the codes that load, so codes without a glyph add nothing, the
  // same rule MeasureTextWidth is held to.
  int Width(const std::string& s) const {
    int w = 0;
    for (unsigned char c : s)
      if (Load(c)) w += static_cast<int>(Slot()->advance.x >> 6);
    return w;
  }

 private:
  std::vector<uint8_t> bytes_;
  FT_Library lib_ = nullptr;
  FT_Face face_ = nullptr;
  bool ok_ = false;
};

struct FontCase {
  const char* path;
  int size;
};
// Each font at a small and a larger size, to catch metrics that only hold at one size.
const FontCase kFonts[] = {{kLiberation, 14}, {kLiberation, 36}, {kDejaVu, 14}, {kDejaVu, 9}};

std::string CaseName(const FontCase& f) { return std::string(f.path) + " @" + std::to_string(f.size); }

class Text : public ::testing::Test {
 protected:
  void SetUp() override { ResetDrawState(); }
  void TearDown() override { ResetDrawState(); }
  // Opaque black screen, white pen, blend 3 so coverage shows as grey levels.
  static void Clear(int blend = 3) {
    // Resetting here as well drops any font or transform set earlier in the same test.
    ResetDrawState();
    std::fill(BackBuffer(), BackBuffer() + kScreenWidth * kScreenHeight, 0xFF000000u);
    SetBlendMode(blend);
  }
};

// A null font selects the built-in one: 16 pixels per line and 8 per drawn code, so "Hello,
// world!" (13 codes) is 104 and " ~\x7f" is 24.
TEST_F(Text, BuiltinFontMetricsSkipCodesWithoutGlyph) {
  SetTextFont(nullptr);
  EXPECT_EQ(GetTextFont(), nullptr);
  EXPECT_EQ(TextLineHeight(), 16);
  struct Case {
    std::string text;
    int width;
  };
  const Case cases[] = {
      {"", 0},
      {"A", 8},
      {"Hello, world!", 104},
      {" ~\x7f", 24},
      {std::string("A\0\x01\x1f\x80\xe9\xff" "B", 8), 16},  // 0..31 and 128..255 have no glyph
  };
  for (const Case& c : cases) EXPECT_EQ(MeasureTextWidth(c.text), c.width) << "'" << c.text << "'";
}

TEST_F(Text, BuiltinGlyphsAreDistinctAndStayInsideTheirCell) {
  std::set<std::pair<uint64_t, uint64_t>> seen;
  for (int code = kBuiltinFontFirst; code <= kBuiltinFontLast; ++code) {
    const uint8_t* rows = BuiltinGlyphRows(code);
    ASSERT_NE(rows, nullptr) << code;
    uint64_t top = 0, bottom = 0;
    // Packs the 16 row bytes into two 64-bit words, so the set catches any two codes with
    // identical bitmaps.
    for (int i = 0; i < 8; ++i) top = top << 8 | rows[i], bottom = bottom << 8 | rows[8 + i];
    EXPECT_TRUE(seen.insert({top, bottom}).second) << "duplicate glyph " << code;

    // Blend 1 draws set bits as opaque pen colour, which makes the exact per-pixel check below
    // possible.
    Clear(1);
    DrawString(std::string(1, static_cast<char>(code)), 40, 40);
    const Box ink = InkBox();
    if (code == ' ') {
      EXPECT_TRUE(ink.Empty());
      continue;
    }
    ASSERT_FALSE(ink.Empty()) << "no ink for " << code;
    // All ink must fall inside the 8x16 cell whose top-left corner is the draw position (40, 40).
    EXPECT_GE(ink.x0, 40) << code;
    EXPECT_GE(ink.y0, 40) << code;
    EXPECT_LE(ink.x1, 48) << code;
    EXPECT_LE(ink.y1, 56) << code;
    // Opaque white where set, nothing else.
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 8; ++x)
        ASSERT_EQ(BackBuffer()[(40 + y) * kScreenWidth + 40 + x] & 0xFFFFFFu,
                  (rows[y] & (0x80 >> x)) ? 0xFFFFFFu : 0u)
            << "code " << code << " at " << x << "," << y;
  }
  // Codes just outside the built-in range have no rows.
  EXPECT_EQ(BuiltinGlyphRows(31), nullptr);
  EXPECT_EQ(BuiltinGlyphRows(128), nullptr);
}

TEST_F(Text, BuiltinStringGolden) {
  Clear(1);
  SetDrawColour(255, 255, 255);
  DrawString("Magmorra 1.1C: Dig!", 3, 5);
  SetDrawColour(255, 128, 0);
  DrawString("{score} = 300,000", 3, 21);
  Preview("builtin");
  // Any change to glyph bits, colour or position changes the whole-screen hash; the actual value
  // is streamed in hex on failure.
  EXPECT_EQ(HashScreen(), 0x8953256833906f9bull) << std::hex << HashScreen();
}

TEST_F(Text, TrueTypeWidthAndLineHeightFollowFreeType) {
  // Covers an empty string and Latin-1 bytes above 127, read as character codes 128..255.
  const std::string texts[] = {"", "Magmorra", "FINAL SCORE 1234567890", "Caf\xe9 \xc4\xd6\xdc\xdf \xb1\xbd",
                               "The quick brown fox jumps over the lazy dog."};
  for (const FontCase& f : kFonts) {
    SCOPED_TRACE(CaseName(f));
    ReferenceFace ref(f.path, f.size);
    ASSERT_TRUE(ref.ok());
    FontPtr font = LoadTextFont(f.path, f.size);
    ASSERT_NE(font, nullptr);
    SetTextFont(font);
    EXPECT_EQ(GetTextFont(), font);
    EXPECT_EQ(TextLineHeight(), ref.LineHeight());
    for (const std::string& s : texts) EXPECT_EQ(MeasureTextWidth(s), ref.Width(s)) << s;
    // Widths are unscaled whatever the draw state.
    SetDrawScale(3, 2);
    SetDrawRotation(30);
    EXPECT_EQ(MeasureTextWidth(texts[1]), ref.Width(texts[1]));
    ResetDrawState();
  }
}

// Each glyph's coverage at (x + pen + left, y + ascender - top), composited like blend 3.
TEST_F(Text, RenderedGlyphsLandWhereFreeTypePlacesThem) {
  const std::string text = "Hgj|W\xe9y_";
  const int x = 101, y = 47;
  for (const FontCase& f : kFonts) {
    SCOPED_TRACE(CaseName(f));
    ReferenceFace ref(f.path, f.size);
    ASSERT_TRUE(ref.ok());
    std::vector<double> expected(kScreenWidth * kScreenHeight, 0.0);
    int pen = 0;
    for (unsigned char c : text) {
      ASSERT_TRUE(ref.Load(c));
      const FT_Bitmap& bm = ref.Slot()->bitmap;
      const int ox = x + pen + ref.Slot()->bitmap_left;
      const int oy = y + ref.Ascender() - ref.Slot()->bitmap_top;
      for (unsigned r = 0; r < bm.rows; ++r)
        for (unsigned col = 0; col < bm.width; ++col) {
          const double a = bm.buffer[r * bm.pitch + col] / 255.0;
          double& d = expected[(oy + r) * kScreenWidth + ox + col];
          d = 255 * a + d * (1 - a);
        }
      // The pen moves by whole-pixel advances, matching ReferenceFace::Width.
      pen += static_cast<int>(ref.Slot()->advance.x >> 6);
    }

    Clear(3);
    FontPtr font = LoadTextFont(f.path, f.size);
    ASSERT_NE(font, nullptr);
    SetTextFont(font);
    DrawString(text, x, y);
    Preview("placement_" + std::to_string(f.size));
    int worst = 0, wx = 0, wy = 0;
    for (int py = 0; py < kScreenHeight; ++py)
      for (int px = 0; px < kScreenWidth; ++px) {
        const int diff = std::abs(Red(px, py) - static_cast<int>(std::lround(expected[py * kScreenWidth + px])));
        if (diff > worst) worst = diff, wx = px, wy = py;
      }
    // Two grey levels of slack absorb rounding in the blend.
    EXPECT_LE(worst, 2) << "worst pixel at " << wx << "," << wy;
  }
}

// Scale and rotation turn the whole string about its position; colour, alpha and blend apply.
TEST_F(Text, DrawStateAppliesToText) {
  FontPtr font = LoadTextFont(kLiberation, 14);
  ASSERT_NE(font, nullptr);
  const std::string text = "Tilt 42";
  const float x = 300, y = 200;

  Clear(3);
  SetTextFont(font);
  DrawString(text, x, y);
  // Threshold 128 ignores faint anti-aliased edges, which would otherwise make the box jitter
  // under scaling.
  const Box base = InkBox(128);
  ASSERT_FALSE(base.Empty());

  struct Case {
    float sx, sy, degrees;
  };
  const Case cases[] = {{2, 2, 0}, {3, 1, 0}, {1, 1, 90}, {2, 2, 180}, {-1, 1, 0}, {1.5f, 1.5f, 270}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "scale " << c.sx << "," << c.sy << " rotation " << c.degrees);
    Clear(3);
    SetTextFont(font);
    SetDrawScale(c.sx, c.sy);
    SetDrawRotation(c.degrees);
    DrawString(text, x, y);
    const Box got = InkBox(128);
    // The unscaled ink box, relative to (x, y), through the matrix.
    const double rad = c.degrees * M_PI / 180, cs = std::cos(rad), sn = std::sin(rad);
    double ex0 = 1e9, ey0 = 1e9, ex1 = -1e9, ey1 = -1e9;
    for (int corner = 0; corner < 4; ++corner) {
      // Bit 0 of corner picks the right edge and bit 1 the bottom edge, covering all four corners.
      const double lx = ((corner & 1) ? base.x1 : base.x0) - x;
      const double ly = ((corner & 2) ? base.y1 : base.y0) - y;
      const double gx = x + lx * cs * c.sx - ly * sn * c.sy;
      const double gy = y + lx * sn * c.sx + ly * cs * c.sy;
      ex0 = std::min(ex0, gx), ex1 = std::max(ex1, gx), ey0 = std::min(ey0, gy), ey1 = std::max(ey1, gy);
    }
    // Each source pixel spreads over up to |scale| pixels, so the tolerance grows with the larger
    // scale; -1 mirrors the text.
    const double tol = std::max(std::fabs(c.sx), std::fabs(c.sy)) + 1;
    EXPECT_NEAR(got.x0, ex0, tol);
    EXPECT_NEAR(got.x1, ex1, tol);
    EXPECT_NEAR(got.y0, ey0, tol);
    EXPECT_NEAR(got.y1, ey1, tol);
  }

  // Blend 1 thresholds coverage: every pixel is either untouched or exactly the tint.
  Clear(1);
  SetTextFont(font);
  SetDrawColour(255, 64, 0);
  DrawString(text, x, y);
  // The set of all pixel values must hold only the black background and the opaque tint 255, 64,
  // 0.
  std::set<uint32_t> colours(BackBuffer(), BackBuffer() + kScreenWidth * kScreenHeight);
  EXPECT_EQ(colours, (std::set<uint32_t>{0xFF000000u, 0xFFFF4000u}));

  // Half alpha in blend 3 keeps the brightest pixel near half of white.
  Clear(3);
  SetTextFont(font);
  SetDrawAlpha(0.5f);
  DrawString(text, x, y);
  int brightest = 0;
  // The low byte is blue; with a white pen it equals coverage times alpha, so full coverage at
  // alpha 0.5 reads about 128.
  for (int i = 0; i < kScreenWidth * kScreenHeight; ++i) brightest = std::max<int>(brightest, BackBuffer()[i] & 0xFF);
  EXPECT_NEAR(brightest, 128, 2);
}

// Codes a font has no glyph for draw nothing and add no width, in every font.
TEST_F(Text, MissingGlyphsAddNothing) {
  // Index 0 is the built-in font; glyph presence for the TrueType fonts is taken from a size-14
  // reference face, since it does not depend on size.
  const std::vector<FontPtr> fonts = {nullptr, LoadTextFont(kLiberation, 14), LoadTextFont(kDejaVu, 20)};
  const char* const paths[] = {nullptr, kLiberation, kDejaVu};
  for (size_t i = 0; i < fonts.size(); ++i) {
    SCOPED_TRACE(paths[i] ? paths[i] : "built-in");
    if (paths[i]) {
      ASSERT_NE(fonts[i], nullptr);
    }
    std::string missing;
    if (paths[i]) {
      ReferenceFace ref(paths[i], 14);
      for (int c = 0; c < 256; ++c) {
        if (!ref.HasGlyph(static_cast<unsigned char>(c))) missing += static_cast<char>(c);
      }
    } else {
      // The length constructor keeps the embedded \0; the list includes control codes, \n and
      // bytes above 127.
      missing = std::string("\0\x01\n\x1f\x80\xa0\xff", 7);
    }
    // Guards against a vacuous pass if a font happened to cover every code.
    ASSERT_FALSE(missing.empty());

    Clear(3);
    SetTextFont(fonts[i]);
    DrawString("AB", 20, 20);
    const uint64_t plain = HashScreen();
    const int plainWidth = MeasureTextWidth("AB");
    Clear(3);
    SetTextFont(fonts[i]);
    DrawString("A" + missing + "B", 20, 20);
    EXPECT_EQ(HashScreen(), plain);
    // Missing codes must neither ink pixels nor advance the pen, so "A…B" matches "AB" in both
    // pixels and width.
    EXPECT_EQ(MeasureTextWidth("A" + missing + "B"), plainWidth);
  }
}

// The font owns its bytes: a path, an embedded name and a buffer freed right after loading
// all give the same font.
TEST_F(Text, LoadsFromPathEmbeddedNameAndBuffer) {
  // static keeps the registered bytes alive for the rest of the run.
  static const std::vector<uint8_t> embedded = ReadFile(kDejaVu);
  ASSERT_FALSE(embedded.empty());
  EmbeddedFileRegister("text_test/dejavu.ttf", embedded.data(), embedded.size());

  auto bank = std::make_unique<Bank>(ReadFile(kDejaVu));
  FontPtr fromBank = LoadTextFont(*bank, 18);
  // The bank's bytes are overwritten and then freed before drawing, so fromBank only matches the
  // others if the font holds its own copy.
  std::fill(bank->Bytes().begin(), bank->Bytes().end(), 0xAB);
  bank.reset();
  // The "incbin::" prefix names the file registered above.
  const FontPtr fonts[] = {LoadTextFont(kDejaVu, 18), LoadTextFont("incbin::text_test/dejavu.ttf", 18), fromBank};

  const std::string text = "Volcano \xc5 depth 744";
  uint64_t firstHash = 0;
  int firstWidth = 0;
  // The first font sets the reference hash and width; the other two must match it exactly.
  for (size_t i = 0; i < std::size(fonts); ++i) {
    ASSERT_NE(fonts[i], nullptr) << i;
    Clear(3);
    SetTextFont(fonts[i]);
    DrawString(text, 10, 100);
    if (i == 0) {
      firstHash = HashScreen(), firstWidth = MeasureTextWidth(text);
      EXPECT_GT(firstWidth, 0);
      continue;
    }
    EXPECT_EQ(MeasureTextWidth(text), firstWidth) << i;
    EXPECT_EQ(HashScreen(), firstHash) << i;
  }
}

TEST_F(Text, BadFontsLoadAsNone) {
  const std::vector<uint8_t> good = ReadFile(kLiberation);
  ASSERT_GT(good.size(), 1000u);
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    int size;
  };
  std::vector<uint8_t> garbage(4096);
  // Deterministic filler: i * 131 + 7, truncated to a byte.
  for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<uint8_t>(i * 131 + 7);
  std::vector<uint8_t> fakeHeader = garbage;  // a TrueType signature over nonsense tables
  fakeHeader[0] = 0, fakeHeader[1] = 1, fakeHeader[2] = 0, fakeHeader[3] = 0;
  const Case cases[] = {
      {"empty", {}, 14},
      {"garbage", garbage, 14},
      {"signature over garbage", fakeHeader, 14},
      {"header only", std::vector<uint8_t>(good.begin(), good.begin() + 12), 14},
      {"size 0", good, 0},
      {"negative size", good, -14},
      {"absurd size", good, 1 << 20},
  };
  // Each case, from empty bytes to a size of 0, a negative size or 1 << 20, must load as nullptr
  // rather than as a half-made font.
  for (const Case& c : cases) EXPECT_EQ(LoadTextFont(Bank(c.bytes), c.size), nullptr) << c.name;
  EXPECT_EQ(LoadTextFont("/nonexistent/font.ttf", 14), nullptr);
  // A directory path and an unregistered embedded name fail like a missing file.
  EXPECT_EQ(LoadTextFont("/usr/share/fonts", 14), nullptr);
  EXPECT_EQ(LoadTextFont("incbin::no/such/font.ttf", 14), nullptr);
}

// A damaged font that FreeType still opens must measure and draw every code without harm.
TEST_F(Text, TruncatedOrDamagedFontsDoNotCrash) {
  const std::vector<uint8_t> good = ReadFile(kLiberation);
  std::vector<std::vector<uint8_t>> damaged;
  // Truncated copies keep half, an eighth, or only the first 2000 bytes.
  for (size_t keep : {good.size() / 2, good.size() / 8, size_t{2000}})
    damaged.emplace_back(good.begin(), good.begin() + keep);
  // Damage past the table directory: the face still opens, its glyph data is nonsense.
  for (size_t stride : {97u, 1013u}) {
    std::vector<uint8_t> flipped = good;
    // Every stride-th byte from one third of the file onward is XORed, leaving the start of the
    // file intact.
    for (size_t i = flipped.size() / 3; i < flipped.size(); i += stride) flipped[i] ^= 0x5A;
    damaged.push_back(std::move(flipped));
  }
  std::string all;
  // All 256 codes, including 0 and the codes without a glyph.
  for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
  int opened = 0;
  for (size_t i = 0; i < damaged.size(); ++i) {
    FontPtr font = LoadTextFont(Bank(damaged[i]), 20);
    if (!font) continue;
    ++opened;
    Clear(3);
    SetTextFont(font);
    // Scale 2 enlarges every glyph on the way to the buffer, so the damaged glyphs also pass
    // through the transform.
    SetDrawScale(2, 2);
    DrawString(all, 0, 0);
    EXPECT_GE(MeasureTextWidth(all), 0) << i;
    (void)TextLineHeight();
  }
  // At least one damaged font must open, or the loop checked nothing.
  EXPECT_GT(opened, 0) << "no damaged font opened, so nothing was exercised";
}

TEST_F(Text, ResettingTheDrawStateSelectsTheBuiltinFont) {
  SetTextFont(LoadTextFont(kLiberation, 36));
  ASSERT_NE(GetTextFont(), nullptr);
  EXPECT_NE(TextLineHeight(), 16);
  ResetDrawState();
  EXPECT_EQ(GetTextFont(), nullptr);
  EXPECT_EQ(TextLineHeight(), 16);
  // Back on the built-in font, five codes at 8 pixels each measure 40.
  EXPECT_EQ(MeasureTextWidth("Dwarf"), 40);
}

}  // namespace
