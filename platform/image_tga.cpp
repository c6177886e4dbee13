// TGA decoder: uncompressed and RLE; 8-bit grey, 15/16/24/32-bit colour and 8-bit
// colour-mapped pictures; either origin. TGA has no magic number, so the header is checked
// field by field: a file must look plausible before any pixel is read.
#include <algorithm>

#include "platform/gfx.h"
#include "platform/image_decode.h"

namespace plat {
namespace {

uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

uint32_t Expand5(uint32_t v) { return (v << 3) | (v >> 2); }

// One stored value (1 to 4 bytes, little-endian) to 0xAARRGGBB.
uint32_t TrueColour(const uint8_t* p, int bits, bool alpha16) {
  switch (bits) {
    case 8:
      return 0xFF000000u | (uint32_t{p[0]} * 0x010101u);
    case 15:
    case 16: {
      const uint32_t v = Le16(p);
      const uint32_t a = (!alpha16 || (v & 0x8000)) ? 0xFFu : 0u;
      return (a << 24) | (Expand5((v >> 10) & 31) << 16) | (Expand5((v >> 5) & 31) << 8) |
             Expand5(v & 31);
    }
    case 24:
      return 0xFF000000u | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
    default:
      return (uint32_t{p[3]} << 24) | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
  }
}

bool ReadTga(const uint8_t* data, size_t size, DecodedImage& out) {
  if (!data || size < 18) return false;
  const int idLength = data[0];
  const int mapType = data[1];
  const int imageType = data[2];
  const int mapFirst = Le16(data + 3);
  const int mapLength = Le16(data + 5);
  const int mapBits = data[7];
  const int width = Le16(data + 12);
  const int height = Le16(data + 14);
  const int bits = data[16];
  const int descriptor = data[17];

  const bool rle = imageType >= 9;
  const int kind = rle ? imageType - 8 : imageType;  // 1 mapped, 2 true colour, 3 grey
  if (mapType > 1 || kind < 1 || kind > 3) return false;
  if ((descriptor & 0xC0) != 0) return false;  // interleaved rows: obsolete, never written
  if (!image_detail::ImageSizeAcceptable(width, height)) return false;
  if (mapType == 1 && mapBits != 15 && mapBits != 16 && mapBits != 24 && mapBits != 32)
    return false;
  if (mapType == 0 && (mapLength != 0 || mapFirst != 0)) return false;
  switch (kind) {
    case 1:
      if (mapType != 1 || bits != 8 || mapLength == 0) return false;
      break;
    case 2:
      if (bits != 15 && bits != 16 && bits != 24 && bits != 32) return false;
      break;
    default:
      if (bits != 8) return false;
      break;
  }
  // A 16-bit pixel's top bit is alpha only when the descriptor says it holds an attribute.
  const bool alpha16 = (descriptor & 0x0F) == 1;

  size_t pos = 18 + static_cast<size_t>(idLength);
  std::vector<uint32_t> palette;
  if (mapType == 1) {
    const size_t entryBytes = (mapBits + 7) / 8;
    const size_t mapBytes = entryBytes * mapLength;
    if (pos > size || mapBytes > size - pos) return false;
    if (kind == 1) {
      palette.resize(mapLength);
      for (int i = 0; i < mapLength; ++i)
        palette[i] = TrueColour(data + pos + i * entryBytes, mapBits, alpha16);
    }
    pos += mapBytes;
  }
  if (pos > size) return false;

  const int pixelBytes = (bits + 7) / 8;
  auto colourOf = [&](const uint8_t* p, uint32_t& argb) {
    if (kind != 1) {
      argb = TrueColour(p, bits, alpha16);
      return true;
    }
    const int index = p[0] - mapFirst;
    if (index < 0 || index >= static_cast<int>(palette.size())) return false;
    argb = palette[index];
    return true;
  };

  // Pixels in file order; placed by the origin bits afterwards.
  const size_t count = static_cast<size_t>(width) * height;
  // Refuse files too short for their size before allocating: raw pixels must all be
  // there, and one RLE byte stands for at most 128 pixels.
  if (!rle ? count * pixelBytes > size - pos : count > (size - pos) * 128) return false;
  if (!image_detail::AllocateDecoded(out, width, height)) return false;
  std::vector<uint32_t>& pixels = out.argb;
  if (!rle) {
    for (size_t i = 0; i < count; ++i)
      if (!colourOf(data + pos + i * pixelBytes, pixels[i])) return false;
  } else {
    size_t i = 0;
    while (i < count) {
      if (pos >= size) return false;
      const uint8_t packet = data[pos++];
      const size_t n = (packet & 0x7Fu) + 1u;
      if (n > count - i) return false;
      if (packet & 0x80) {
        uint32_t argb = 0;
        if (static_cast<size_t>(pixelBytes) > size - pos || !colourOf(data + pos, argb)) return false;
        pos += pixelBytes;
        for (size_t k = 0; k < n; ++k) pixels[i++] = argb;
      } else {
        if (n * pixelBytes > size - pos) return false;
        for (size_t k = 0; k < n; ++k, pos += pixelBytes)
          if (!colourOf(data + pos, pixels[i++])) return false;
      }
    }
  }

  // Stored rows run bottom-up unless the descriptor says otherwise.
  if ((descriptor & 0x20) == 0) {
    for (int y = 0; y < height / 2; ++y)
      std::swap_ranges(pixels.begin() + static_cast<size_t>(y) * width,
                       pixels.begin() + static_cast<size_t>(y + 1) * width,
                       pixels.begin() + static_cast<size_t>(height - 1 - y) * width);
  }
  if ((descriptor & 0x10) != 0) {
    for (int y = 0; y < height; ++y)
      std::reverse(pixels.begin() + static_cast<size_t>(y) * width,
                   pixels.begin() + static_cast<size_t>(y + 1) * width);
  }
  return true;
}

}  // namespace

bool DecodeTga(const uint8_t* data, size_t size, DecodedImage& out) {
  out = DecodedImage{};
  if (ReadTga(data, size, out)) return true;
  out = DecodedImage{};
  return false;
}

}  // namespace plat
