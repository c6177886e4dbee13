// Shared by the image decoders: the one size check and allocation every decoder goes
// through before it trusts a width and height read from a file.
#pragma once
#include <cstdint>

#include "platform/gfx.h"

namespace plat::image_detail {

// Width and height within 1..kMaxImageSide and their pixel buffer addressable.
bool ImageSizeAcceptable(int64_t width, int64_t height);
// Sizes out for width x height pixels; false (and out empty) when the size is not acceptable.
bool AllocateDecoded(DecodedImage& out, int width, int height);

}  // namespace plat::image_detail
