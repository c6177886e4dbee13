// BMP decoder. Our own code rather than SDL's loader: the pure renderer does not depend on
// SDL, every offset and count read from the file is bounded here before use, and RLE
// streams that write outside the picture are refused instead of clipped or trusted.
// Reads 1/2/4/8-bit palettes, RLE4/RLE8, 16/24/32-bit with or without bit fields, top-down
// and bottom-up rows, Windows headers v3 to v5 and OS/2 1.x / 2.x headers; JPEG or PNG
// payloads go to their own decoders.
#include <bit>
#include <cstring>

#include "platform/gfx.h"
#include "platform/image_decode.h"

namespace plat {
namespace {

constexpr uint32_t kBiRgb = 0, kBiRle8 = 1, kBiRle4 = 2, kBiBitfields = 3, kBiJpeg = 4,
                   kBiPng = 5, kBiAlphaBitfields = 6;
// Beyond 25,400 dpi a resolution field is garbage, and so is the header it sits in.
constexpr int64_t kMaxPixelsPerMetre = 1000000;

uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Le32(const uint8_t* p) {
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

// One colour channel described by a contiguous bit mask.
struct Channel {
  uint32_t mask = 0;
  int shift = 0;
  uint32_t max = 0;  // largest value after shifting; 0 for an absent channel

  bool Set(uint32_t m) {
    mask = m;
    if (m == 0) return true;
    shift = std::countr_zero(m);
    const uint32_t v = m >> shift;
    if ((v & (v + 1)) != 0) return false;  // not contiguous
    max = v;
    return true;
  }
  uint32_t Get(uint32_t pixel, uint32_t absent) const {
    if (max == 0) return absent;
    const uint32_t v = (pixel & mask) >> shift;
    return static_cast<uint32_t>((uint64_t{v} * 255 + max / 2) / max);
  }
};

struct BmpHeader {
  int width = 0;
  int height = 0;  // always positive here
  bool topDown = false;
  int bpp = 0;
  uint32_t compression = kBiRgb;
  uint32_t imageSize = 0;
  size_t pixelOffset = 0;
  Channel red, green, blue, alpha;
  std::vector<uint32_t> palette;  // 0xFFRRGGBB
};

bool ReadHeader(const uint8_t* data, size_t size, BmpHeader& h) {
  if (size < 14 + 12 || data[0] != 'B' || data[1] != 'M') return false;
  const uint32_t fileSize = Le32(data + 2);
  if (fileSize > size) return false;  // truncated, or a nonsense size field
  const uint32_t offBits = Le32(data + 10);
  const uint32_t headerSize = Le32(data + 14);
  const bool core = headerSize == 12;
  const bool os2v2 = headerSize == 16 || headerSize == 64;
  if (!core && !os2v2 && headerSize != 40 && headerSize != 52 && headerSize != 56 &&
      headerSize != 108 && headerSize != 124)
    return false;
  if (14 + static_cast<size_t>(headerSize) > size) return false;
  const uint8_t* ih = data + 14;

  int64_t width = 0, height = 0;
  int planes = 0;
  uint32_t colorsUsed = 0;
  if (core) {
    width = Le16(ih + 4);
    height = Le16(ih + 6);
    planes = Le16(ih + 8);
    h.bpp = Le16(ih + 10);
  } else {
    width = static_cast<int32_t>(Le32(ih + 4));
    height = static_cast<int32_t>(Le32(ih + 8));
    planes = Le16(ih + 12);
    h.bpp = Le16(ih + 14);
    if (headerSize >= 40) {
      h.compression = Le32(ih + 16);
      h.imageSize = Le32(ih + 20);
      const int64_t xppm = static_cast<int32_t>(Le32(ih + 24));
      const int64_t yppm = static_cast<int32_t>(Le32(ih + 28));
      if (xppm < -kMaxPixelsPerMetre || xppm > kMaxPixelsPerMetre ||
          yppm < -kMaxPixelsPerMetre || yppm > kMaxPixelsPerMetre)
        return false;
      colorsUsed = Le32(ih + 32);
    }
  }
  if (planes != 1) return false;
  // OS/2 2.x reuses 3 and 4 for Huffman 1D and RLE24, which we do not read.
  if (os2v2 && (h.compression == 3 || h.compression == 4)) return false;
  if (height < 0) {
    h.topDown = true;
    height = -height;  // int32 min becomes 2^31 in 64 bits, then fails the size check
  }
  if (!image_detail::ImageSizeAcceptable(width, height)) return false;
  h.width = static_cast<int>(width);
  h.height = static_cast<int>(height);
  if (offBits >= size || offBits < 14 + headerSize) return false;
  h.pixelOffset = offBits;
  if (h.imageSize != 0 && h.imageSize > size - offBits) return false;

  size_t tableAt = 14 + headerSize;  // bit masks (v3 header only), then the palette
  switch (h.compression) {
    case kBiRgb:
      if (h.bpp != 1 && h.bpp != 2 && h.bpp != 4 && h.bpp != 8 && h.bpp != 16 && h.bpp != 24 &&
          h.bpp != 32)
        return false;
      if (h.bpp == 16) {
        h.red.Set(0x7C00);
        h.green.Set(0x03E0);
        h.blue.Set(0x001F);
      } else if (h.bpp == 32) {
        h.red.Set(0xFF0000);
        h.green.Set(0xFF00);
        h.blue.Set(0xFF);
      }
      break;
    case kBiRle8:
      if (h.bpp != 8 || h.topDown) return false;
      break;
    case kBiRle4:
      if (h.bpp != 4 || h.topDown) return false;
      break;
    case kBiBitfields:
    case kBiAlphaBitfields: {
      if (h.bpp != 16 && h.bpp != 32) return false;
      const int count = h.compression == kBiAlphaBitfields ? 4 : 3;
      const uint8_t* masks = nullptr;
      if (headerSize >= 52) {
        masks = ih + 40;  // inside the header
      } else if (headerSize == 40) {
        masks = data + tableAt;
        if (tableAt + 4 * count > size) return false;
        tableAt += 4 * count;
      } else {
        return false;
      }
      const bool alphaMask = count == 4 || headerSize >= 56;
      if (!h.red.Set(Le32(masks)) || !h.green.Set(Le32(masks + 4)) ||
          !h.blue.Set(Le32(masks + 8)) || !h.alpha.Set(alphaMask ? Le32(masks + 12) : 0))
        return false;
      // A channel with no bits means the masks are corrupt.
      if (h.red.max == 0 || h.green.max == 0 || h.blue.max == 0) return false;
      const uint64_t limit = h.bpp == 16 ? 0xFFFFu : 0xFFFFFFFFu;
      if ((uint64_t{h.red.mask} | h.green.mask | h.blue.mask | h.alpha.mask) > limit) return false;
      break;
    }
    case kBiJpeg:
    case kBiPng:
      return true;
    default:
      return false;
  }

  const size_t entrySize = core ? 3 : 4;
  size_t entries = 0;
  if (core) {
    entries = offBits > tableAt ? (offBits - tableAt) / 3 : 0;
  } else {
    if (static_cast<uint64_t>(colorsUsed) * entrySize > size - tableAt) return false;
    entries = colorsUsed;
  }
  if (h.bpp <= 8) {
    const size_t full = size_t{1} << h.bpp;
    if (entries == 0 && !core) entries = full;
    if (entries > full) entries = full;
    if (tableAt + entries * entrySize > size) return false;
    h.palette.resize(entries);
    for (size_t i = 0; i < entries; ++i) {
      const uint8_t* e = data + tableAt + i * entrySize;
      h.palette[i] = 0xFF000000u | (uint32_t{e[2]} << 16) | (uint32_t{e[1]} << 8) | e[0];
    }
    if (h.palette.empty()) return false;
  }
  return true;
}

// Maps a row index in file order to the picture row it fills.
int PictureRow(const BmpHeader& h, int fileRow) {
  return h.topDown ? fileRow : h.height - 1 - fileRow;
}

uint64_t RowStride(const BmpHeader& h) {
  return ((static_cast<uint64_t>(h.width) * h.bpp + 31) / 32) * 4;
}

// Whether the file holds every row; checked before the picture is allocated.
bool UncompressedDataPresent(size_t size, const BmpHeader& h) {
  // The last row's padding is often missing; only its pixels must be there.
  const uint64_t lastRow = (static_cast<uint64_t>(h.width) * h.bpp + 7) / 8;
  return RowStride(h) * (h.height - 1) + lastRow <= size - h.pixelOffset;
}

bool DecodeUncompressed(const uint8_t* data, const BmpHeader& h, DecodedImage& out) {
  const uint64_t stride = RowStride(h);
  const uint32_t palCount = static_cast<uint32_t>(h.palette.size());
  for (int fy = 0; fy < h.height; ++fy) {
    const uint8_t* row = data + h.pixelOffset + stride * fy;
    uint32_t* dst = out.argb.data() + static_cast<size_t>(PictureRow(h, fy)) * h.width;
    for (int x = 0; x < h.width; ++x) {
      switch (h.bpp) {
        case 1:
        case 2:
        case 4:
        case 8: {
          const int perByte = 8 / h.bpp;
          const int bit = (perByte - 1 - x % perByte) * h.bpp;
          const uint32_t index = (row[x / perByte] >> bit) & ((1u << h.bpp) - 1);
          if (index >= palCount) return false;
          dst[x] = h.palette[index];
          break;
        }
        case 24: {
          const uint8_t* p = row + x * 3;
          dst[x] = 0xFF000000u | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
          break;
        }
        default: {
          const uint32_t v = h.bpp == 16 ? Le16(row + x * 2) : Le32(row + x * 4);
          dst[x] = (h.alpha.Get(v, 255) << 24) | (h.red.Get(v, 0) << 16) |
                   (h.green.Get(v, 0) << 8) | h.blue.Get(v, 0);
          break;
        }
      }
    }
  }
  return true;
}

// RLE4 / RLE8. Pixels the stream skips stay transparent black. A stream that ends early
// leaves the rest unset; one that writes outside the picture is refused.
bool DecodeRle(const uint8_t* data, size_t size, const BmpHeader& h, DecodedImage& out) {
  size_t end = size;
  if (h.imageSize != 0) end = h.pixelOffset + h.imageSize;
  size_t pos = h.pixelOffset;
  const bool four = h.compression == kBiRle4;
  const uint32_t palCount = static_cast<uint32_t>(h.palette.size());
  int x = 0, y = 0;  // y counts file rows, bottom first

  auto put = [&](uint32_t index) {
    if (x >= h.width || y >= h.height || index >= palCount) return false;
    out.argb[static_cast<size_t>(PictureRow(h, y)) * h.width + x] = h.palette[index];
    ++x;
    return true;
  };

  while (end - pos >= 2) {
    const uint8_t count = data[pos], value = data[pos + 1];
    pos += 2;
    if (count > 0) {
      for (int i = 0; i < count; ++i) {
        const uint32_t index = four ? ((i & 1) ? value & 0x0F : value >> 4) : value;
        if (!put(index)) return false;
      }
      continue;
    }
    if (value == 0) {  // end of line
      x = 0;
      ++y;
    } else if (value == 1) {  // end of bitmap
      return true;
    } else if (value == 2) {  // delta
      if (end - pos < 2) return true;
      x += data[pos];
      y += data[pos + 1];
      pos += 2;
      if (x > h.width || y > h.height) return false;
    } else {  // absolute run of `value` pixels, padded to a 16-bit boundary
      const size_t bytes = four ? (value + 1u) / 2u : value;
      if (bytes > end - pos) return false;
      for (int i = 0; i < value; ++i) {
        const uint8_t b = data[pos + (four ? i / 2 : i)];
        const uint32_t index = four ? ((i & 1) ? b & 0x0F : b >> 4) : b;
        if (!put(index)) return false;
      }
      pos += (bytes + 1) & ~size_t{1};
      if (pos > end) pos = end;
    }
  }
  return true;
}

}  // namespace

bool DecodeBmp(const uint8_t* data, size_t size, DecodedImage& out) {
  out = DecodedImage{};
  if (!data) return false;
  BmpHeader h;
  if (!ReadHeader(data, size, h)) return false;

  if (h.compression == kBiJpeg || h.compression == kBiPng) {
    const size_t length = h.imageSize != 0 ? h.imageSize : size - h.pixelOffset;
    const uint8_t* payload = data + h.pixelOffset;
    const bool ok = h.compression == kBiJpeg ? DecodeJpeg(payload, length, out)
                                             : DecodePng(payload, length, out);
    if (!ok) out = DecodedImage{};
    return ok;
  }

  const bool rle = h.compression == kBiRle4 || h.compression == kBiRle8;
  if (!rle && !UncompressedDataPresent(size, h)) return false;
  if (!image_detail::AllocateDecoded(out, h.width, h.height)) return false;
  const bool ok = rle ? DecodeRle(data, size, h, out) : DecodeUncompressed(data, h, out);
  if (!ok) out = DecodedImage{};
  return ok;
}

}  // namespace plat
