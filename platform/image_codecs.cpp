// Image file writers (PNG, 24-bit BMP) and the PNG / JPEG decoders, plus format sniffing.
// Every decoder treats its input as hostile: libpng and libjpeg report errors through
// longjmp rather than aborting, and dimensions are bounded before anything is allocated.
#include <png.h>

#include <bit>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <limits>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include "platform/gfx.h"
#include "platform/image_decode.h"

namespace plat {
namespace image_detail {
// Shared with the BMP and TGA decoders, which declare these themselves.
bool ImageSizeAcceptable(int64_t width, int64_t height);
bool AllocateDecoded(DecodedImage& out, int width, int height);

// ---------------------------------------------------------------- shared helpers

bool ImageSizeAcceptable(int64_t width, int64_t height) {
  if (width <= 0 || height <= 0) return false;
  if (width > kMaxImageSide || height > kMaxImageSide) return false;
  // Both sides are at most 2^13 here, so the product cannot wrap in 64 bits; it must
  // still fit in size_t wherever size_t is narrower.
  const uint64_t bytes = static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * 4u;
  return bytes <= std::numeric_limits<size_t>::max();
}

bool AllocateDecoded(DecodedImage& out, int width, int height) {
  if (!ImageSizeAcceptable(width, height)) return false;
  out.width = width;
  out.height = height;
  out.argb.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0u);
  return true;
}

}  // namespace image_detail

using image_detail::AllocateDecoded;
using image_detail::ImageSizeAcceptable;

namespace {

// ---------------------------------------------------------------- writers

bool WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  if (bytes.empty()) return false;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool wrote = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  const bool closed = std::fclose(f) == 0;
  return wrote && closed;  // a full disk often shows only when the buffer is flushed
}

void PngWriteToVector(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}
void PngFlushNothing(png_structp) {}

void PngErrorJump(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void PngWarningIgnore(png_structp, png_const_charp) {}

// Encodes straight-alpha ARGB pixels as an 8-bit RGBA PNG. Returns empty on failure.
std::vector<uint8_t> EncodePngRgba(int width, int height, const uint32_t* argb) {
  std::vector<uint8_t> out;
  if (!argb || !ImageSizeAcceptable(width, height)) return out;
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
  for (size_t i = 0, n = static_cast<size_t>(width) * height; i < n; ++i) {
    const uint32_t p = argb[i];
    rgba[i * 4 + 0] = static_cast<uint8_t>(p >> 16);
    rgba[i * 4 + 1] = static_cast<uint8_t>(p >> 8);
    rgba[i * 4 + 2] = static_cast<uint8_t>(p);
    rgba[i * 4 + 3] = static_cast<uint8_t>(p >> 24);
  }
  std::vector<png_bytep> rows(height);
  for (int y = 0; y < height; ++y) rows[y] = rgba.data() + static_cast<size_t>(y) * width * 4;

  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngErrorJump,
                                            PngWarningIgnore);
  if (!png) return out;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return out;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    out.clear();
    return out;
  }
  png_set_write_fn(png, &out, PngWriteToVector, PngFlushNothing);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

void PutLe16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}
void PutLe32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace

bool WritePng(const std::string& path, int width, int height, const uint32_t* argb) {
  return WriteWholeFile(path, EncodePngRgba(width, height, argb));
}

std::vector<uint8_t> EncodeBmp24(int width, int height, const uint32_t* argb) {
  std::vector<uint8_t> b;
  if (!argb || !ImageSizeAcceptable(width, height)) return b;
  const size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~static_cast<size_t>(3);
  const size_t pixelBytes = stride * static_cast<size_t>(height);
  const size_t headerBytes = 14 + 40;
  b.assign(headerBytes + pixelBytes, 0);
  b[0] = 'B';
  b[1] = 'M';
  PutLe32(b, 2, static_cast<uint32_t>(b.size()));
  PutLe32(b, 10, static_cast<uint32_t>(headerBytes));
  PutLe32(b, 14, 40);
  PutLe32(b, 18, static_cast<uint32_t>(width));
  PutLe32(b, 22, static_cast<uint32_t>(height));  // positive: bottom-up
  PutLe16(b, 26, 1);                              // planes
  PutLe16(b, 28, 24);                             // bits per pixel
  PutLe32(b, 30, 0);                              // BI_RGB
  PutLe32(b, 34, static_cast<uint32_t>(pixelBytes));
  PutLe32(b, 38, 2835);  // 72 dpi
  PutLe32(b, 42, 2835);
  for (int y = 0; y < height; ++y) {
    const uint32_t* src = argb + static_cast<size_t>(height - 1 - y) * width;
    uint8_t* dst = b.data() + headerBytes + stride * static_cast<size_t>(y);
    for (int x = 0; x < width; ++x) {
      dst[x * 3 + 0] = static_cast<uint8_t>(src[x]);
      dst[x * 3 + 1] = static_cast<uint8_t>(src[x] >> 8);
      dst[x * 3 + 2] = static_cast<uint8_t>(src[x] >> 16);
    }
  }
  return b;
}

bool WriteBmp24(const std::string& path, int width, int height, const uint32_t* argb) {
  return WriteWholeFile(path, EncodeBmp24(width, height, argb));
}

// ---------------------------------------------------------------- PNG decoder

namespace {

struct PngSource {
  const uint8_t* data;
  size_t size;
  size_t pos;
};

void PngReadFromMemory(png_structp png, png_bytep dst, png_size_t length) {
  auto* src = static_cast<PngSource*>(png_get_io_ptr(png));
  if (length > src->size - src->pos) png_error(png, "read past end of data");
  std::memcpy(dst, src->data + src->pos, length);
  src->pos += length;
}

// Everything that must outlive a longjmp lives here, not in locals of the setjmp frame.
struct PngDecodeState {
  png_structp png = nullptr;
  png_infop info = nullptr;
  std::vector<png_bytep> rows;
  ~PngDecodeState() {
    if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  }
};

bool DecodePngInto(PngDecodeState& s, PngSource& src, DecodedImage& out) {
  if (setjmp(png_jmpbuf(s.png))) return false;
  png_set_read_fn(s.png, &src, PngReadFromMemory);
  // Refuse oversized images inside libpng too, before it allocates anything row-sized.
  png_set_user_limits(s.png, kMaxImageSide, kMaxImageSide);
  png_set_chunk_malloc_max(s.png, 16u << 20);
  png_read_info(s.png, s.info);

  png_uint_32 width = 0, height = 0;
  int bitDepth = 0, colourType = 0, interlace = 0;
  png_get_IHDR(s.png, s.info, &width, &height, &bitDepth, &colourType, &interlace, nullptr,
               nullptr);
  if (!ImageSizeAcceptable(width, height)) return false;

  // Every layout becomes 8-bit RGBA with alpha 255 where the file has none...
  if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(s.png);
  if (colourType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(s.png);
  if (png_get_valid(s.png, s.info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(s.png);
  if (bitDepth == 16) png_set_strip_16(s.png);
  if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
    png_set_gray_to_rgb(s.png);
  png_set_filler(s.png, 0xFF, PNG_FILLER_AFTER);  // no-op when alpha is already present
  // ...in the byte order of a native 0xAARRGGBB word, so rows decode straight into `out`.
  if constexpr (std::endian::native == std::endian::little) {
    png_set_bgr(s.png);
  } else {
    png_set_swap_alpha(s.png);
  }
  if (interlace != PNG_INTERLACE_NONE) png_set_interlace_handling(s.png);
  png_read_update_info(s.png, s.info);
  if (png_get_rowbytes(s.png, s.info) != static_cast<size_t>(width) * 4) return false;

  if (!AllocateDecoded(out, static_cast<int>(width), static_cast<int>(height))) return false;
  s.rows.resize(height);
  for (png_uint_32 y = 0; y < height; ++y)
    s.rows[y] = reinterpret_cast<png_bytep>(out.argb.data() + static_cast<size_t>(y) * width);
  png_read_image(s.png, s.rows.data());
  png_read_end(s.png, nullptr);
  return true;
}

}  // namespace

bool DecodePng(const uint8_t* data, size_t size, DecodedImage& out) {
  out = DecodedImage{};
  if (!data || size < 8 || png_sig_cmp(const_cast<png_bytep>(data), 0, 8) != 0) return false;
  PngDecodeState s;
  s.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngErrorJump, PngWarningIgnore);
  if (!s.png) return false;
  s.info = png_create_info_struct(s.png);
  if (!s.info) return false;
  PngSource src{data, size, 0};
  if (!DecodePngInto(s, src, out)) {
    out = DecodedImage{};
    return false;
  }
  return true;
}

// ---------------------------------------------------------------- JPEG decoder

namespace {

struct JpegError {
  jpeg_error_mgr base;
  std::jmp_buf jump;
};

[[noreturn]] void JpegErrorExit(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<JpegError*>(cinfo->err);
  std::longjmp(err->jump, 1);
}
void JpegOutputNothing(j_common_ptr) {}

// A progressive file may hold thousands of tiny scans, each a full pass over the picture;
// real encoders write about ten.
constexpr int kMaxJpegScans = 256;
void JpegLimitScans(j_common_ptr cinfo) {
  auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
  if (cinfo->is_decompressor && d->input_scan_number > kMaxJpegScans) JpegErrorExit(cinfo);
}

struct JpegDecodeState {
  jpeg_decompress_struct cinfo{};
  JpegError err{};
  jpeg_progress_mgr progress{};
  bool created = false;
  std::vector<uint8_t> row;
  ~JpegDecodeState() {
    if (created) jpeg_destroy_decompress(&cinfo);
  }
};

bool DecodeJpegInto(JpegDecodeState& s, const uint8_t* data, size_t size, DecodedImage& out) {
  if (setjmp(s.err.jump)) return false;
  jpeg_create_decompress(&s.cinfo);
  s.created = true;
  // Cap libjpeg's own working memory; progressive files buffer every coefficient.
  s.cinfo.mem->max_memory_to_use = 512L << 20;
  s.progress.progress_monitor = JpegLimitScans;
  s.cinfo.progress = &s.progress;
  jpeg_mem_src(&s.cinfo, data, static_cast<unsigned long>(size));
  if (jpeg_read_header(&s.cinfo, TRUE) != JPEG_HEADER_OK) return false;
  if (!ImageSizeAcceptable(s.cinfo.image_width, s.cinfo.image_height)) return false;

  const bool gray = s.cinfo.jpeg_color_space == JCS_GRAYSCALE;
  s.cinfo.out_color_space = gray ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_start_decompress(&s.cinfo);
  const int width = static_cast<int>(s.cinfo.output_width);
  const int height = static_cast<int>(s.cinfo.output_height);
  const int comps = s.cinfo.output_components;
  if ((comps != 1 && comps != 3) || !AllocateDecoded(out, width, height)) return false;

  s.row.resize(static_cast<size_t>(width) * comps);
  while (s.cinfo.output_scanline < s.cinfo.output_height) {
    const int y = static_cast<int>(s.cinfo.output_scanline);
    JSAMPROW rowPtr = s.row.data();
    if (jpeg_read_scanlines(&s.cinfo, &rowPtr, 1) != 1) return false;
    uint32_t* dst = out.argb.data() + static_cast<size_t>(y) * width;
    for (int x = 0; x < width; ++x) {
      const uint8_t* p = &s.row[static_cast<size_t>(x) * comps];
      const uint32_t r = p[0], g = comps == 3 ? p[1] : p[0], b = comps == 3 ? p[2] : p[0];
      dst[x] = 0xFF000000u | (r << 16) | (g << 8) | b;
    }
  }
  jpeg_finish_decompress(&s.cinfo);
  return true;
}

}  // namespace

bool DecodeJpeg(const uint8_t* data, size_t size, DecodedImage& out) {
  out = DecodedImage{};
  if (!data || size < 4 || data[0] != 0xFF || data[1] != 0xD8) return false;
  if (size > 0xFFFFFFFFu) return false;  // jpeg_mem_src takes an unsigned long on every target
  JpegDecodeState s;
  s.cinfo.err = jpeg_std_error(&s.err.base);
  s.err.base.error_exit = JpegErrorExit;
  s.err.base.output_message = JpegOutputNothing;
  if (!DecodeJpegInto(s, data, size, out)) {
    out = DecodedImage{};
    return false;
  }
  return true;
}

// ---------------------------------------------------------------- sniffing

bool DecodeImage(const uint8_t* data, size_t size, DecodedImage& out) {
  out = DecodedImage{};
  if (!data || size < 2) return false;
  if (data[0] == 'B' && data[1] == 'M') return DecodeBmp(data, size, out);
  if (size >= 8 && png_sig_cmp(const_cast<png_bytep>(data), 0, 8) == 0)
    return DecodePng(data, size, out);
  if (data[0] == 0xFF && data[1] == 0xD8) return DecodeJpeg(data, size, out);
  // TGA has no magic; DecodeTga validates the header fields itself.
  return DecodeTga(data, size, out);
}

}  // namespace plat
