// libFuzzer target: any byte string through the format sniffer and every decoder behind it.
#include <cstddef>
#include <cstdint>

#include "platform/gfx.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  plat::DecodedImage img;
  if (plat::DecodeImage(data, size, img)) {
    // A success must describe its own buffer exactly.
    if (img.width <= 0 || img.height <= 0 || img.width > plat::kMaxImageSide ||
        img.height > plat::kMaxImageSide ||
        img.argb.size() != static_cast<size_t>(img.width) * static_cast<size_t>(img.height))
      __builtin_trap();
  } else if (!img.argb.empty()) {
    __builtin_trap();
  }
  // TGA has no magic, so DecodeImage only reaches it for leftovers; try it directly too.
  plat::DecodeTga(data, size, img);
  return 0;
}
