// The built-in 8 x 16 console font, used whenever no TrueType font is selected.
#pragma once
#include <cstdint>

namespace plat {

constexpr int kBuiltinFontFirst = 32;
constexpr int kBuiltinFontLast = 127;
constexpr int kBuiltinFontAdvance = 8;
constexpr int kBuiltinFontHeight = 16;

// The 16 rows of a glyph, top row first, bit 7 the leftmost column; null for codes
// outside 32..127, which have no glyph.
const uint8_t* BuiltinGlyphRows(int code);

}  // namespace plat
