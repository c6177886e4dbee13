// Writers against decoders, and small hand-made files with known pixels.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include "codec_test_util.h"

using namespace codec_test;
using plat::DecodedImage;
namespace fs = std::filesystem;

namespace {

// A pattern with every channel and alpha varying, so swapped channels or rows show.
std::vector<uint32_t> Pattern(int w, int h) {
  // Each channel comes from its own function of x and y, masked to one byte. For example, pixel
  // (1,0) gets alpha 37 (0x25), red 57 (0x39), green 3 and blue 1, which gives 0x25390301. Width
  // is cast to size_t first so the pixel count is computed in size_t.
  std::vector<uint32_t> px(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      px[y * w + x] = (uint32_t(x * 37 + y * 11) & 255) << 24 | (uint32_t(x * 50 + 7) & 255) << 16 |
                      (uint32_t(y * 60 + 3) & 255) << 8 | (uint32_t(x * y * 13 + 1) & 255);
  return px;
}

// Each test gets a fresh directory from mkdtemp, and TearDown removes it recursively whether the
// test passed or not.
class TempDir : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the six X's in place, so the template must be a writable array rather
    // than a pointer to a literal.
    char tmpl[] = "/tmp/mz_codecs_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};
using Writers = TempDir;

}  // namespace

// Alpha is dropped on encode, so each decoded pixel must equal the source with its alpha byte
// forced to 0xFF. Heights 1 and 3 check that single rows and row order both survive.
TEST(Bmp24, EncodeDecodeRoundTripDropsAlphaAndPadsRows) {
  // Widths 1..5 cover every row padding (3, 2, 1, 0 bytes).
  for (int w : {1, 2, 3, 4, 5, 17}) {
    for (int h : {1, 3}) {
      const std::vector<uint32_t> px = Pattern(w, h);
      const std::vector<uint8_t> bmp = plat::EncodeBmp24(w, h, px.data());
      // Rows hold 3 bytes per pixel, rounded up to a multiple of 4. For example, w = 5 gives 15
      // bytes, so (15 + 3) / 4 * 4 = 16 and one pad byte.
      const size_t stride = (w * 3 + 3) / 4 * 4;
      // The expected size is a 54-byte header plus the padded rows and nothing else, so any stray
      // trailer or missing pad byte changes the length.
      ASSERT_EQ(bmp.size(), 54 + stride * h) << w << "x" << h;
      DecodedImage img;
      ASSERT_TRUE(plat::DecodeBmp(bmp.data(), bmp.size(), img)) << w << "x" << h;
      ASSERT_EQ(img.width, w);
      ASSERT_EQ(img.height, h);
      for (size_t i = 0; i < px.size(); ++i)
        ASSERT_EQ(img.argb[i], px[i] | 0xFF000000u) << w << "x" << h << " pixel " << i;
    }
  }
}

// A 7 x 5 image is large enough to need row padding: 21 bytes per row become 24.
TEST_F(Writers, FilesHoldWhatTheEncodersMake) {
  const int w = 7, h = 5;
  const std::vector<uint32_t> px = Pattern(w, h);

  const fs::path bmpPath = dir_ / "a.bmp";
  ASSERT_TRUE(plat::WriteBmp24(bmpPath.string(), w, h, px.data()));
  // The file writer must produce exactly the bytes the in-memory encoder returns.
  EXPECT_EQ(ReadBytes(bmpPath), plat::EncodeBmp24(w, h, px.data()));

  // PNG keeps alpha exactly, including fully transparent pixels' colours.
  std::vector<uint32_t> withClear = px;
  // This pixel has alpha 0 but a non-zero colour. Exact equality below then requires the PNG path
  // to keep colours under full transparency rather than zeroing or premultiplying them.
  withClear[3] = 0x00123456;
  const fs::path pngPath = dir_ / "a.png";
  ASSERT_TRUE(plat::WritePng(pngPath.string(), w, h, withClear.data()));
  DecodedImage img;
  // This goes through the shared Decode helper rather than DecodePng directly, so the written file
  // must also be recognised from its content.
  ASSERT_TRUE(Decode(ReadBytes(pngPath), img));
  EXPECT_EQ(img.width, w);
  EXPECT_EQ(img.height, h);
  EXPECT_EQ(img.argb, withClear);
}

// Each case is refused on its own: zero or negative sides, one side past kMaxImageSide, or null
// pixels. The encoder must return an empty buffer and both writers must return false.
TEST_F(Writers, RefuseBadArgumentsAndUnwritablePaths) {
  const uint32_t px[4] = {};
  struct Case {
    int w, h;
    const uint32_t* argb;
  };
  const Case cases[] = {{0, 1, px}, {1, 0, px}, {-2, 2, px}, {2, -2, px},
                        {plat::kMaxImageSide + 1, 1, px}, {1, 1, nullptr}};
  for (const Case& c : cases) {
    // The same path is reused and checked after every case, so a file left by any single refusal
    // is caught.
    const fs::path p = dir_ / "bad";
    EXPECT_TRUE(plat::EncodeBmp24(c.w, c.h, c.argb).empty()) << c.w << "x" << c.h;
    EXPECT_FALSE(plat::WriteBmp24(p.string(), c.w, c.h, c.argb)) << c.w << "x" << c.h;
    EXPECT_FALSE(plat::WritePng(p.string(), c.w, c.h, c.argb)) << c.w << "x" << c.h;
    EXPECT_FALSE(fs::exists(p)) << "a failed write left a file";
  }
  // The parent directories do not exist, so opening the file fails before anything is written.
  const std::string missing = (dir_ / "no" / "such" / "dir.png").string();
  EXPECT_FALSE(plat::WritePng(missing, 1, 1, px));
  EXPECT_FALSE(plat::WriteBmp24(missing, 1, 1, px));
  // A full disk: the error only appears when the buffered bytes are flushed.
  if (fs::exists("/dev/full")) {
    EXPECT_FALSE(plat::WritePng("/dev/full", 1, 1, px));
    EXPECT_FALSE(plat::WriteBmp24("/dev/full", 1, 1, px));
  }
}

// ---------------------------------------------------------------- PNG layouts

namespace {

// libpng output callback: it appends each block libpng emits to the vector registered as the io
// pointer in png_set_write_fn.
void PngToVector(png_structp png, png_bytep data, png_size_t n) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + n);
}

// Writes rows of raw samples in any PNG layout, for checking the expansions.
std::vector<uint8_t> MakePng(int w, int h, int depth, int colourType, bool interlaced,
                             const std::vector<uint8_t>& raw,
                             const std::vector<png_color>& palette = {},
                             const std::vector<uint8_t>& trnsAlpha = {},
                             const png_color_16* trnsColour = nullptr) {
  // The fixture is built in memory with libpng, so decoder tests do not depend on the project's
  // own encoder.
  std::vector<uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports errors by longjmp back to this point. The structs are then freed, the test is
  // marked failed and an empty vector is returned.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    ADD_FAILURE() << "could not build the PNG fixture";
    return {};
  }
  png_set_write_fn(png, &out, PngToVector, nullptr);
  // Depth and colour type are passed through unchecked, so an invalid pairing raises a libpng
  // error and takes the setjmp path.
  png_set_IHDR(png, info, w, h, depth, colourType,
               interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  // A palette is set only when one is given. tRNS carries either per-index alphas for palettes or
  // a single key colour for grey and RGB.
  if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  if (!trnsAlpha.empty() || trnsColour)
    png_set_tRNS(png, info, trnsAlpha.empty() ? nullptr : trnsAlpha.data(),
                 static_cast<int>(trnsAlpha.size()), trnsColour);
  png_write_info(png, info);
  // Rows must be packed with equal lengths, each padded to whole bytes. For example, 1-bit grey at
  // width 3 uses one byte per row, so {0xA0, 0x40} is two rows.
  const size_t rowBytes = raw.size() / h;
  std::vector<png_bytep> rows(h);
  for (int y = 0; y < h; ++y) rows[y] = const_cast<png_bytep>(raw.data() + y * rowBytes);
  // Given whole rows, png_write_image handles the Adam7 passes itself when interlacing is set.
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

}  // namespace

// The expected pixels follow the PNG rules. For 1-bit grey, 0xA0 is bits 1,0,1, giving white,
// black, white. For 16-bit grey, the high byte is kept, so 0x1235 becomes opaque 0x12, while
// 0x1234 matches the key and becomes transparent with its colour kept. For 2-bit palette, 0x18
// gives indexes 0,1,2, which get alphas 0, 77 (0x4D) and, past the tRNS table, 0xFF.
TEST(PngDecode, EveryLayoutExpandsToArgb) {
  const std::vector<png_color> pal = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
  png_color_16 greyKey{};
  greyKey.gray = 0x1234;
  struct Case {
    const char* what;
    std::vector<uint8_t> png;
    std::vector<uint32_t> want;  // 3 x 2 pixels
  };
  const std::vector<Case> cases = {
      {"grey 1-bit", MakePng(3, 2, 1, PNG_COLOR_TYPE_GRAY, false, {0xA0, 0x40}),
       {0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF, 0xFF000000}},
      {"grey 16-bit with key", MakePng(3, 2, 16, PNG_COLOR_TYPE_GRAY, false,
                                       {0x12, 0x34, 0xFF, 0xFF, 0x00, 0x00,
                                        0x80, 0x00, 0x12, 0x35, 0x12, 0x34},
                                       {}, {}, &greyKey),
       {0x00121212, 0xFFFFFFFF, 0xFF000000, 0xFF808080, 0xFF121212, 0x00121212}},
      {"grey+alpha", MakePng(3, 2, 8, PNG_COLOR_TYPE_GRAY_ALPHA, false,
                             {10, 0, 20, 128, 30, 255, 40, 1, 50, 2, 60, 3}),
       {0x000A0A0A, 0x80141414, 0xFF1E1E1E, 0x01282828, 0x02323232, 0x033C3C3C}},
      {"palette with tRNS", MakePng(3, 2, 2, PNG_COLOR_TYPE_PALETTE, false, {0x18, 0x90}, pal,
                                    {0, 77}),
       {0x00FF0000, 0x4D00FF00, 0xFF0000FF, 0xFF0000FF, 0x4D00FF00, 0x00FF0000}},
      {"RGB 16-bit interlaced", MakePng(3, 2, 16, PNG_COLOR_TYPE_RGB, true,
                                        {0x11, 0, 0x22, 0, 0x33, 0, 0xFF, 0xFF, 0, 0, 0, 0,
                                         0, 0, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF,
                                         1, 0, 2, 0, 3, 0, 0xAB, 0, 0xCD, 0, 0xEF, 0}),
       {0xFF112233, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF010203, 0xFFABCDEF}},
      {"RGBA interlaced", MakePng(3, 2, 8, PNG_COLOR_TYPE_RGBA, true,
                                  {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12,
                                   13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24}),
       {0x04010203, 0x08050607, 0x0C090A0B, 0x100D0E0F, 0x14111213, 0x18151617}},
  };
  for (const Case& c : cases) {
    DecodedImage img;
    // DecodePng is called directly so each layout is tested on the PNG path alone.
    ASSERT_TRUE(plat::DecodePng(c.png.data(), c.png.size(), img)) << c.what;
    EXPECT_EQ(img.width, 3) << c.what;
    EXPECT_EQ(img.height, 2) << c.what;
    EXPECT_EQ(img.argb, c.want) << c.what;
  }
}

// ---------------------------------------------------------------- TGA

namespace {

// This builds an 18-byte TGA header with little-endian 16-bit fields, followed by a two-byte id
// "id" that the decoder must skip. The colour-map type byte is 1 whenever mapLength is non-zero,
// and the caller places any map entries at the front of body, ahead of the pixels.
std::vector<uint8_t> MakeTga(int type, int bits, int w, int h, int descriptor,
                             const std::vector<uint8_t>& body, int mapFirst = 0,
                             int mapLength = 0, int mapBits = 0) {
  const uint8_t header[] = {2,  // id length; the id bytes follow the header
                            uint8_t(mapLength ? 1 : 0), uint8_t(type),
                            uint8_t(mapFirst), uint8_t(mapFirst >> 8),
                            uint8_t(mapLength), uint8_t(mapLength >> 8), uint8_t(mapBits),
                            0, 0, 0, 0,
                            uint8_t(w), uint8_t(w >> 8), uint8_t(h), uint8_t(h >> 8),
                            uint8_t(bits), uint8_t(descriptor), 'i', 'd'};
  std::vector<uint8_t> t(sizeof header + body.size());
  std::copy(std::begin(header), std::end(header), t.begin());
  std::copy(body.begin(), body.end(), t.begin() + sizeof header);
  return t;
}

}  // namespace

TEST(TgaDecode, ReadsEveryLayoutAndOrigin) {
  // Every case decodes to this 2 x 2 picture (top row first) unless noted.
  const std::vector<uint32_t> want = {0xFF102030, 0xFF405060, 0xFF708090, 0xFFA0B0C0};
  // Bottom-up BGR: the first stored triple {0x90, 0x80, 0x70} is the bottom-left pixel,
  // 0xFF708090.
  const std::vector<uint8_t> bottomUp24 = {0x90, 0x80, 0x70, 0xC0, 0xB0, 0xA0,
                                           0x30, 0x20, 0x10, 0x60, 0x50, 0x40};
  struct Case {
    const char* what;
    std::vector<uint8_t> tga;
    std::vector<uint32_t> want;
  };
  // Descriptor bits pick the origin and alpha width. 0x20 means top-down, 0x10 reverses each row,
  // and the low nibble counts alpha bits. So 16-bit 0xFC00 with one alpha bit gives alpha 1 and
  // red 31, which becomes 0xFFFF0000. RLE header 0x83 is a run of (0x83 & 0x7F) + 1 = 4 pixels,
  // and 0x01 is a raw packet of 2. In the colour-mapped case, index 7 is map entry 7 − 5 = 2,
  // which is {7, 8, 9}, giving 0xFF090807.
  const std::vector<Case> cases = {
      {"raw 24 bottom-up", MakeTga(2, 24, 2, 2, 0x00, bottomUp24), want},
      {"raw 24 top-down", MakeTga(2, 24, 2, 2, 0x20,
                                  {0x30, 0x20, 0x10, 0x60, 0x50, 0x40,
                                   0x90, 0x80, 0x70, 0xC0, 0xB0, 0xA0}), want},
      {"raw 24 right-to-left", MakeTga(2, 24, 2, 2, 0x30,
                                       {0x60, 0x50, 0x40, 0x30, 0x20, 0x10,
                                        0xC0, 0xB0, 0xA0, 0x90, 0x80, 0x70}), want},
      {"raw 32 keeps alpha", MakeTga(2, 32, 2, 1, 0x28, {1, 2, 3, 0, 4, 5, 6, 0x80}),
       {0x00030201, 0x80060504}},
      {"raw 16 with alpha bit", MakeTga(2, 16, 2, 1, 0x21, {0x1F, 0x00, 0x00, 0xFC}),
       {0x000000FF, 0xFFFF0000}},
      {"raw 16 without alpha", MakeTga(2, 16, 1, 1, 0x20, {0x00, 0x7C}), {0xFFFF0000}},
      // A run packet crossing the row boundary, then a raw packet.
      {"RLE 24", MakeTga(10, 24, 3, 2, 0x20, {0x83, 1, 2, 3, 0x01, 4, 5, 6, 7, 8, 9}),
       {0xFF030201, 0xFF030201, 0xFF030201, 0xFF030201, 0xFF060504, 0xFF090807}},
      {"raw grey", MakeTga(3, 8, 2, 1, 0x20, {0x00, 0x7F}), {0xFF000000, 0xFF7F7F7F}},
      {"RLE grey bottom-up", MakeTga(11, 8, 1, 3, 0x00, {0x81, 0x11, 0x00, 0x22}),
       {0xFF222222, 0xFF111111, 0xFF111111}},
      // Indexes count from the map's first entry (5 here).
      {"colour-mapped", MakeTga(1, 8, 3, 1, 0x20, {1, 2, 3, 4, 5, 6, 7, 8, 9, 7, 5, 6}, 5, 3, 24),
       {0xFF090807, 0xFF030201, 0xFF060504}},
      {"RLE colour-mapped", MakeTga(9, 8, 3, 1, 0x20, {1, 2, 3, 4, 5, 6, 0x82, 1}, 0, 2, 24),
       {0xFF060504, 0xFF060504, 0xFF060504}},
  };
  for (const Case& c : cases) {
    DecodedImage img;
    ASSERT_TRUE(plat::DecodeTga(c.tga.data(), c.tga.size(), img)) << c.what;
    EXPECT_EQ(img.argb, c.want) << c.what;
    DecodedImage sniffed;
    // Every fixture must also decode through the content-sniffing helper, not only through
    // DecodeTga.
    EXPECT_TRUE(Decode(c.tga, sniffed)) << c.what << " not recognised by DecodeImage";
  }
}

TEST(TgaDecode, RejectsImplausibleOrBrokenFiles) {
  // Twelve bytes is exactly 2 x 2 x 24-bit, so most cases here fail on the header rather than on
  // the data length.
  const std::vector<uint8_t> pixels(12, 0x55);
  struct Case {
    const char* what;
    std::vector<uint8_t> tga;
  };
  // Run lengths follow the same rule as above: 0x81 is 2 pixels where 4 are needed, and 0x82 is 3
  // pixels where only 2 fit. A map of 200 24-bit entries needs 600 bytes where 3 are present.
  // Seventeen bytes is one short of the fixed header.
  std::vector<Case> cases = {
      {"unknown type", MakeTga(4, 24, 2, 2, 0, pixels)},
      {"zero width", MakeTga(2, 24, 0, 2, 0, pixels)},
      {"too wide", MakeTga(2, 24, plat::kMaxImageSide + 1, 1, 0, pixels)},
      {"odd depth", MakeTga(2, 12, 2, 2, 0, pixels)},
      {"grey at 24 bits", MakeTga(3, 24, 2, 2, 0, pixels)},
      {"interleaved rows", MakeTga(2, 24, 2, 2, 0x40, pixels)},
      {"mapped without a map", MakeTga(1, 8, 2, 2, 0, pixels)},
      {"truncated raw", MakeTga(2, 24, 2, 2, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11})},
      {"truncated RLE", MakeTga(10, 24, 4, 1, 0, {0x81, 1, 2, 3})},
      {"RLE past the last pixel", MakeTga(10, 24, 2, 1, 0, {0x82, 1, 2, 3})},
      {"index past the map", MakeTga(1, 8, 1, 1, 0, {1, 2, 3, 4, 5, 6, 2}, 0, 2, 24)},
      {"index before the map", MakeTga(1, 8, 1, 1, 0, {1, 2, 3, 4}, 1, 1, 24)},
      {"map past the end", MakeTga(1, 8, 1, 1, 0, {1, 2, 3}, 0, 200, 24)},
      {"header only", std::vector<uint8_t>(17, 0)},
  };
  // A huge claimed size with a tiny RLE body must be refused before allocating.
  cases.push_back({"huge RLE", MakeTga(10, 32, plat::kMaxImageSide, plat::kMaxImageSide, 0,
                                       {0xFF, 1, 2, 3, 4})});
  for (const Case& c : cases) {
    DecodedImage img;
    EXPECT_FALSE(plat::DecodeTga(c.tga.data(), c.tga.size(), img)) << c.what;
    // A refused file must leave no pixels behind, not just return false.
    EXPECT_TRUE(img.argb.empty()) << c.what;
  }
}

// ---------------------------------------------------------------- JPEG

namespace {

// This builds a baseline or progressive JPEG with libjpeg into a buffer allocated by
// jpeg_mem_dest. That buffer is copied out before the compressor is destroyed and is then released
// with free.
std::vector<uint8_t> MakeJpeg(int w, int h, int components, const std::vector<uint8_t>& raw,
                              bool progressive = false) {
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr err{};
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  unsigned char* buf = nullptr;
  unsigned long len = 0;
  jpeg_mem_dest(&cinfo, &buf, &len);
  cinfo.image_width = w;
  cinfo.image_height = h;
  cinfo.input_components = components;
  cinfo.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&cinfo);
  // Quality 95 keeps flat areas close enough to their source for the small tolerances used below.
  jpeg_set_quality(&cinfo, 95, TRUE);
  if (progressive) jpeg_simple_progression(&cinfo);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    // The raw samples are packed with no row padding, so row y starts at y * w * components.
    JSAMPROW row = const_cast<JSAMPROW>(raw.data() + cinfo.next_scanline * w * components);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  std::vector<uint8_t> out(buf, buf + len);
  jpeg_destroy_compress(&cinfo);
  std::free(buf);
  return out;
}

// Near compares all four bytes, alpha included, against the same tolerance.
bool Near(uint32_t got, uint32_t want, int tolerance) {
  for (int shift : {0, 8, 16, 24})
    if (std::abs(int((got >> shift) & 255) - int((want >> shift) & 255)) > tolerance) return false;
  return true;
}

}  // namespace

TEST(JpegDecode, ColourAndGreyDecodeOpaque) {
  // 16 x 16 in four flat quadrants: red, green, blue, white.
  const uint32_t quad[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
  std::vector<uint8_t> rgb;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const uint32_t c = quad[(y / 8) * 2 + x / 8];
      rgb.insert(rgb.end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)});
    }
  const std::vector<uint8_t> colour = MakeJpeg(16, 16, 3, rgb);
  DecodedImage img;
  ASSERT_TRUE(Decode(colour, img));
  ASSERT_EQ(img.width, 16);
  ASSERT_EQ(img.height, 16);
  for (int q = 0; q < 4; ++q) {
    // This samples the centre of each 8 x 8 quadrant, away from edges where compression blends
    // neighbouring colours. For q = 3, the index is (8 + 4) * 16 + 8 + 4 = 204.
    const uint32_t got = img.argb[(q / 2 * 8 + 4) * 16 + q % 2 * 8 + 4];
    EXPECT_TRUE(Near(got, quad[q], 12)) << "quadrant " << q << ": " << std::hex << got;
  }

  std::vector<uint8_t> greyRaw(24 * 8);
  // Each 24-pixel row is 40 (0x28) on its left half and 200 (0xC8) on its right half.
  for (size_t i = 0; i < greyRaw.size(); ++i) greyRaw[i] = i % 24 < 12 ? 40 : 200;
  const std::vector<uint8_t> grey = MakeJpeg(24, 8, 1, greyRaw);
  // The image from the colour decode is reused, so the checks below also require the decoder to
  // replace the earlier size and pixels.
  ASSERT_TRUE(plat::DecodeJpeg(grey.data(), grey.size(), img));
  ASSERT_EQ(img.width, 24);
  ASSERT_EQ(img.height, 8);
  for (uint32_t p : img.argb) {
    ASSERT_EQ(p >> 24, 0xFFu);
    ASSERT_EQ((p >> 16) & 255, p & 255) << "grey must stay grey";
    ASSERT_EQ((p >> 8) & 255, p & 255) << "grey must stay grey";
  }
  EXPECT_TRUE(Near(img.argb[4 * 24 + 4], 0xFF282828, 6));
  EXPECT_TRUE(Near(img.argb[4 * 24 + 20], 0xFFC8C8C8, 6));
}

TEST(JpegDecode, BrokenStreamsFailWithoutLeavingPixels) {
  std::vector<uint8_t> rgb(8 * 8 * 3, 100);
  const std::vector<uint8_t> good = MakeJpeg(8, 8, 3, rgb);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  std::vector<Case> cases = {
      {"marker only", {0xFF, 0xD8}},
      {"header cut", std::vector<uint8_t>(good.begin(), good.begin() + 40)},
      {"garbage after SOI", {0xFF, 0xD8, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC}},
  };
  // Frame dimensions past the limit: patch the SOF0 marker's height and width.
  std::vector<uint8_t> wide = good;
  // Bytes 7 and 8 after the FF C0 marker hold the frame's big-endian width, after the length,
  // precision and height. The bound i + 8 < size keeps both writes inside the buffer.
  for (size_t i = 2; i + 8 < wide.size(); ++i) {
    if (wide[i] == 0xFF && wide[i + 1] == 0xC0) {
      wide[i + 7] = uint8_t((plat::kMaxImageSide + 1) >> 8);
      wide[i + 8] = uint8_t(plat::kMaxImageSide + 1);
      break;
    }
  }
  // If no SOF0 marker is found, nothing is patched and the buffer still equals the original.
  ASSERT_NE(wide, good) << "no SOF0 marker in the fixture";
  cases.push_back({"too wide", wide});
  for (const Case& c : cases) {
    DecodedImage img;
    EXPECT_FALSE(plat::DecodeJpeg(c.bytes.data(), c.bytes.size(), img)) << c.what;
    EXPECT_TRUE(img.argb.empty()) << c.what;
  }
}

TEST(JpegDecode, EndlessProgressiveScansAreCutOff) {
  std::vector<uint8_t> rgb(16 * 16 * 3);
  for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = uint8_t(i * 7);
  const std::vector<uint8_t> jpeg = MakeJpeg(16, 16, 3, rgb, true);
  // Repeat the last scan (its SOS marker up to EOI): libjpeg only warns about the
  // bogus progression and would run every copy over the whole picture.
  size_t lastScan = 0;
  // This finds the last FF DA (start of scan). Its bytes up to the trailing FF D9 form one
  // complete scan that can be appended again.
  for (size_t i = 0; i + 1 < jpeg.size(); ++i)
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDA) lastScan = i;
  ASSERT_GT(lastScan, 0u);
  ASSERT_EQ(jpeg[jpeg.size() - 1], 0xD9);
  const std::vector<uint8_t> scan(jpeg.begin() + lastScan, jpeg.end() - 2);
  // The stream is rebuilt without EOI, with the scan repeated, and EOI appended. Twenty copies
  // must still decode and two thousand must be refused; the test pins the cut-off only to
  // somewhere between those counts.
  for (int copies : {20, 2000}) {
    std::vector<uint8_t> bytes(jpeg.begin(), jpeg.end() - 2);
    for (int i = 0; i < copies; ++i) bytes.insert(bytes.end(), scan.begin(), scan.end());
    bytes.insert(bytes.end(), {0xFF, 0xD9});
    DecodedImage img;
    EXPECT_EQ(plat::DecodeJpeg(bytes.data(), bytes.size(), img), copies < 100) << copies;
  }
}
