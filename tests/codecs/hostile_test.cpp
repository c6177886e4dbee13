// Damaged and malicious files: every decoder must refuse them cleanly, never crash, read
// out of bounds or allocate for sizes the file cannot back.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "codec_test_util.h"

using namespace codec_test;
using plat::DecodedImage;

namespace {

// Writes the low `bytes` bytes of `v` into `b` at offset `at`, least significant first, so 0x1234
// with 2 bytes becomes 0x34, 0x12. The caller must have sized `b` to hold them.
void PutLe(std::vector<uint8_t>& b, size_t at, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b[at + i] = uint8_t(v >> (8 * i));
}

// A BMP with a v3 (40-byte) header, built field by field so tests can break any one.
struct BmpRecipe {
  // The defaults give a 4 x 2 picture at 8 bits per pixel, so each row is exactly 4 bytes and
  // needs no padding.
  int32_t width = 4, height = 2;
  uint16_t planes = 1, bpp = 8;
  uint32_t compression = 0;
  uint32_t imageSize = 0;
  int32_t xppm = 2835;
  int64_t colorsUsed = -1;       // -1: the palette's size
  std::vector<uint32_t> masks;    // written after the header (bit fields)
  std::vector<uint32_t> palette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
  std::vector<uint8_t> pixels = {0, 1, 2, 3, 3, 2, 1, 0};  // bottom row first
  int64_t offBits = -1;           // -1: right after the palette
  int64_t fileSize = -1;          // -1: the real size

  // Lays out the 14-byte file header, the 40-byte info header, the masks, the palette and the
  // pixels back to back; for the defaults that is 14 + 40 + 0 + 16 = 70 bytes of tables and 78 in
  // all. Overridden fields are written as given and never checked against the bytes that follow,
  // which lets a test claim sizes and offsets the file does not back.
  std::vector<uint8_t> Build() const {
    const size_t tables = 14 + 40 + masks.size() * 4 + palette.size() * 4;
    std::vector<uint8_t> b(tables + pixels.size());
    b[0] = 'B';
    b[1] = 'M';
    PutLe(b, 2, fileSize < 0 ? uint32_t(b.size()) : uint32_t(fileSize), 4);
    // With the defaults the pixel offset is 70, the first byte after the palette.
    PutLe(b, 10, offBits < 0 ? uint32_t(tables) : uint32_t(offBits), 4);
    PutLe(b, 14, 40, 4);
    PutLe(b, 18, uint32_t(width), 4);
    PutLe(b, 22, uint32_t(height), 4);
    PutLe(b, 26, planes, 2);
    PutLe(b, 28, bpp, 2);
    PutLe(b, 30, compression, 4);
    PutLe(b, 34, imageSize, 4);
    PutLe(b, 38, uint32_t(xppm), 4);
    PutLe(b, 42, 2835, 4);
    PutLe(b, 46, colorsUsed < 0 ? uint32_t(palette.size()) : uint32_t(colorsUsed), 4);
    size_t at = 54;
    // `(at += 4) - 4` writes at the current offset and then moves past it, so the masks and then
    // the palette follow one another from byte 54.
    for (uint32_t m : masks) PutLe(b, (at += 4) - 4, m, 4);
    for (uint32_t c : palette) PutLe(b, (at += 4) - 4, c, 4);
    // The pixels always follow the palette directly, wherever `offBits` claims they are.
    std::copy(pixels.begin(), pixels.end(), b.begin() + at);
    return b;
  }
};

// Palette entries have no alpha byte; the decoder is expected to return every colour fully opaque.
constexpr uint32_t kBlack = 0xFF000000, kRed = 0xFFFF0000, kGreen = 0xFF00FF00,
                   kBlue = 0xFF0000FF;

}  // namespace

TEST(BmpHostile, TheBaseFixtureDecodes) {
  const std::vector<uint8_t> b = BmpRecipe{}.Build();
  DecodedImage img;
  ASSERT_TRUE(plat::DecodeBmp(b.data(), b.size(), img));
  // The file stores the bottom row {0, 1, 2, 3} first and the decoder returns the top row first,
  // so the top row {3, 2, 1, 0} comes out as blue, green, red, black.
  EXPECT_EQ(img.argb, (std::vector<uint32_t>{kBlue, kGreen, kRed, kBlack,
                                             kBlack, kRed, kGreen, kBlue}));
}

TEST(BmpHostile, BrokenHeadersAreRejected) {
  struct Case {
    const char* what;
    std::function<void(BmpRecipe&)> breakIt;
  };
  // Each case breaks one part of the valid default recipe; "largest size, no data" claims the
  // biggest allowed picture with only 8 bytes of pixels, so it must be refused before anything is
  // allocated for it.
  const Case cases[] = {
      {"two planes", [](BmpRecipe& s) { s.planes = 2; }},
      {"3 bits per pixel", [](BmpRecipe& s) { s.bpp = 3; }},
      {"unknown compression", [](BmpRecipe& s) { s.compression = 9; }},
      {"zero width", [](BmpRecipe& s) { s.width = 0; }},
      {"negative width", [](BmpRecipe& s) { s.width = -4; }},
      {"zero height", [](BmpRecipe& s) { s.height = 0; }},
      {"lowest int height", [](BmpRecipe& s) { s.height = INT32_MIN; }},
      {"too wide", [](BmpRecipe& s) { s.width = plat::kMaxImageSide + 1; }},
      {"too tall top-down", [](BmpRecipe& s) { s.height = -(plat::kMaxImageSide + 1); }},
      {"largest size, no data", [](BmpRecipe& s) { s.width = s.height = plat::kMaxImageSide; }},
      {"pixels past the end", [](BmpRecipe& s) { s.offBits = 100000; }},
      {"pixels inside the header", [](BmpRecipe& s) { s.offBits = 20; }},
      {"file size beyond the data", [](BmpRecipe& s) { s.fileSize = 0x7FFFFFFF; }},
      {"image size beyond the data", [](BmpRecipe& s) { s.imageSize = 0x7FFFFFFF; }},
      {"huge palette count", [](BmpRecipe& s) { s.colorsUsed = 0x40000000; }},
      {"absurd resolution", [](BmpRecipe& s) { s.xppm = 30000000; }},
      {"index past the palette", [](BmpRecipe& s) { s.colorsUsed = 3; s.palette.pop_back(); }},
      {"one row short", [](BmpRecipe& s) { s.pixels.resize(4); }},
      {"bit fields at 8 bits", [](BmpRecipe& s) { s.compression = 3; s.masks = {0xE0, 0x1C, 3}; }},
      {"gapped mask", [](BmpRecipe& s) {
         // 16 bytes are two rows of 4 pixels at 2 bytes each; 0xF00F has a hole between its set
         // bits.
         s.bpp = 16; s.compression = 3; s.palette.clear(); s.masks = {0xF00F, 0x0F0, 0x0F00};
         s.pixels.assign(16, 0); }},
      {"empty colour mask", [](BmpRecipe& s) {
         s.bpp = 16; s.compression = 3; s.palette.clear(); s.masks = {0xFF00, 0xFF, 0};
         s.pixels.assign(16, 0); }},
      {"mask wider than the pixel", [](BmpRecipe& s) {
         s.bpp = 16; s.compression = 3; s.palette.clear(); s.masks = {0xF800, 0x7E0, 0x1F0000};
         s.pixels.assign(16, 0); }},
      {"RLE8 at 4 bits", [](BmpRecipe& s) { s.bpp = 4; s.compression = 1; }},
      {"RLE top-down", [](BmpRecipe& s) { s.compression = 1; s.height = -2; s.pixels = {0, 1}; }},
  };
  for (const Case& c : cases) {
    BmpRecipe recipe;
    c.breakIt(recipe);
    const std::vector<uint8_t> b = recipe.Build();
    DecodedImage img;
    EXPECT_FALSE(plat::DecodeBmp(b.data(), b.size(), img)) << c.what;
    // A refused file must leave no partial picture behind.
    EXPECT_TRUE(img.argb.empty()) << c.what;
  }
}

TEST(BmpHostile, RleStreams) {
  // Pixels an RLE stream skips stay 0.
  const uint32_t __ = 0;  // pixels the stream never sets
  struct Case {
    const char* what;
    uint32_t compression;
    std::vector<uint8_t> stream;
    bool ok;
    // Tracing the first case: {4, 1} paints the bottom row red, {0, 0} ends the line, {2, 2} and
    // {2, 3} paint the top row green, green, blue, blue, and {0, 1} ends the picture.
    std::vector<uint32_t> want;  // 4 x 2, top row first
  };
  const std::vector<Case> cases = {
      {"runs and end of line", 1, {4, 1, 0, 0, 2, 2, 2, 3, 0, 1}, true,
       {kGreen, kGreen, kBlue, kBlue, kRed, kRed, kRed, kRed}},
      {"absolute run with padding", 1, {0, 3, 1, 2, 3, 0, 0, 1}, true,
       {__, __, __, __, kRed, kGreen, kBlue, __}},
      {"delta skips pixels", 1, {0, 2, 1, 1, 2, 3, 0, 1}, true,
       {__, kBlue, kBlue, __, __, __, __, __}},
      {"ends early", 1, {2, 1}, true, {__, __, __, __, kRed, kRed, __, __}},
      {"nibbles alternate", 2, {4, 0x12, 0, 0, 0, 4, 0x30, 0x21, 0, 1}, true,
       {kBlue, kBlack, kGreen, kRed, kRed, kGreen, kRed, kGreen}},
      {"run past the row end", 1, {5, 1, 0, 1}, false, {}},
      {"absolute run past the row end", 1, {0, 5, 1, 1, 1, 1, 1, 0}, false, {}},
      {"absolute run past the data", 1, {0, 4, 1, 1}, false, {}},
      {"delta out of the picture", 1, {0, 2, 9, 0, 1, 1}, false, {}},
      {"rows past the top", 1, {0, 0, 0, 0, 1, 1}, false, {}},
      {"nibble run past the row end", 2, {5, 0x11}, false, {}},
  };
  for (const Case& c : cases) {
    BmpRecipe recipe;
    recipe.compression = c.compression;
    // Compression 2 (RLE4) packs two pixels per byte, so it needs 4 bits per pixel; compression 1
    // (RLE8) needs 8.
    recipe.bpp = c.compression == 2 ? 4 : 8;
    recipe.pixels = c.stream;
    const std::vector<uint8_t> b = recipe.Build();
    DecodedImage img;
    EXPECT_EQ(plat::DecodeBmp(b.data(), b.size(), img), c.ok) << c.what;
    // Failing cases expect an empty result, so the decoder must also discard pixels it wrote
    // before it found the fault.
    EXPECT_EQ(img.argb, c.want) << c.what;
  }
}

// Every prefix of a valid file, and every single-byte corruption of its header area:
// refused, or decoded into a consistent picture. Under the sanitizers this also shows
// that no decoder reads past the bytes it was given.
TEST(AllDecoders, TruncatedAndCorruptedFilesStayInBounds) {
  // Each value i * 0x030507 stays below 2^24 for these 45 pixels, so every pixel differs and keeps
  // its alpha byte.
  const int w = 9, h = 5;
  std::vector<uint32_t> px(w * h);
  for (size_t i = 0; i < px.size(); ++i) px[i] = 0xFF000000u | uint32_t(i * 0x030507);
  std::vector<std::pair<const char*, std::vector<uint8_t>>> files;
  files.push_back({"bmp24", plat::EncodeBmp24(w, h, px.data())});
  {
    BmpRecipe rle;
    rle.compression = 1;
    // Two red pixels, end of line, an absolute run of 4 indexes (even, so no padding byte), then
    // end of picture.
    rle.pixels = {2, 1, 0, 0, 0, 4, 1, 2, 3, 0, 0, 1};
    files.push_back({"rle8", rle.Build()});
  }
  // The PNG is made by writing a temporary file, reading its bytes back and removing it.
  const std::string tmp = ::testing::TempDir() + "mz_hostile.png";
  ASSERT_TRUE(plat::WritePng(tmp, w, h, px.data()));
  files.push_back({"png", ReadBytes(tmp)});
  std::remove(tmp.c_str());
  {
    // A type 10 (run-length true colour) TGA of 3 x 2 pixels at 24 bits: packet 0x82 repeats one
    // pixel 3 times and packet 0x02 carries 3 raw pixels, 9 bytes, filling the 6 pixels.
    std::vector<uint8_t> tga = {0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 2, 0, 24, 0,
                                0x82, 1, 2, 3, 0x02, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    files.push_back({"tga rle", tga});
  }

  for (const auto& [what, file] : files) {
    DecodedImage img;
    // Each intact file must decode first, or the checks on its damaged copies below would prove
    // nothing.
    ASSERT_TRUE(Decode(file, img)) << what;
    for (size_t n = 0; n < file.size(); ++n) {
      // Exact-size copies so that any overread lands outside the allocation.
      std::vector<uint8_t> cut(file.begin(), file.begin() + n);
      if (Decode(cut, img)) {
        EXPECT_TRUE(Consistent(img)) << what << " cut to " << n;
      } else {
        EXPECT_TRUE(img.argb.empty()) << what << " cut to " << n;
      }
    }
    // Only the first 80 bytes, where the headers lie, are corrupted, each with five values at the
    // edges of the byte and signed ranges.
    for (size_t at = 0; at < std::min<size_t>(file.size(), 80); ++at) {
      for (uint8_t v : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
        std::vector<uint8_t> bad = file;
        bad[at] = v;
        if (Decode(bad, img)) {
          EXPECT_TRUE(Consistent(img)) << what << " byte " << at << " = " << int(v);
        } else {
          EXPECT_TRUE(img.argb.empty()) << what << " byte " << at << " = " << int(v);
        }
      }
    }
  }
}

TEST(AllDecoders, EmptyAndRandomInputs) {
  DecodedImage img;
  EXPECT_FALSE(plat::DecodeImage(nullptr, 0, img));
  EXPECT_FALSE(plat::DecodeImage(nullptr, 100, img));
  // Each decoder alone must refuse no data and a lone 'B' byte.
  for (auto* decode : {plat::DecodeBmp, plat::DecodePng, plat::DecodeJpeg, plat::DecodeTga}) {
    EXPECT_FALSE(decode(nullptr, 0, img));
    const uint8_t one = 'B';
    EXPECT_FALSE(decode(&one, 1, img));
  }
  // Random bytes behind each format's magic.
  std::mt19937 rng(1234);
  // The empty prefix gives fully random input; the others are the BMP, PNG and JPEG signatures,
  // used in turn since i cycles through all four.
  const std::vector<std::vector<uint8_t>> magics = {
      {}, {'B', 'M'}, {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}, {0xFF, 0xD8}};
  for (int i = 0; i < 400; ++i) {
    std::vector<uint8_t> bytes = magics[i % magics.size()];
    // The fixed seed makes these up to 299 random bytes the same on every run, so a failing input
    // number can be replayed.
    const size_t n = rng() % 300;
    for (size_t k = 0; k < n; ++k) bytes.push_back(uint8_t(rng()));
    if (plat::DecodeImage(bytes.data(), bytes.size(), img)) {
      EXPECT_TRUE(Consistent(img)) << "input " << i;
    } else {
      EXPECT_TRUE(img.argb.empty()) << "input " << i;
    }
  }
}
