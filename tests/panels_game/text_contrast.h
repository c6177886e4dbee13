// Contrast of the texts of a rendered screen against what lies under them.
//
// A screen is drawn once with every string skipped and recorded (the platform's text hook),
// so the back buffer holds the panel without its texts. For each text its box (advance width
// by line height, scaled, cut to the clip in force) gives the mean colour of the pixels under
// it; the text's colour is taken as the renderer draws it (the clamped draw colour, blended
// as the blend mode and alpha in force would blend it over that mean). The contrast ratio is
// the relative-luminance ratio used for legibility (WCAG 2), from 1 to 21.
//
// A string drawn several times close together (its shadow, the one-pixel thickening of text
// blocks) counts once, by the draw that ends on top: the face the player reads.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/gfx.h"
#include "platform/gfx_internal.h"

namespace contrast {

struct Colour {
  double r = 0, g = 0, b = 0;  // 0..255
};

inline double Linear(double channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

inline double Luminance(const Colour& c) {
  return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}

inline double Ratio(const Colour& a, const Colour& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct TextSample {
  std::string text;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // box on screen, clip applied
  Colour colour;                        // as drawn
  Colour under;                         // mean of the pixels in the box, text left out
  float alpha = 1;                      // global alpha in force (below 1 on faded texts)
  double ratio = 0;

  std::string Describe() const {
    std::ostringstream s;
    s << '"' << text << "\" at (" << x0 << ", " << y0 << ")-(" << x1 << ", " << y1 << ") colour ("
      << std::lround(colour.r) << ", " << std::lround(colour.g) << ", " << std::lround(colour.b)
      << ") on mean (" << std::lround(under.r) << ", " << std::lround(under.g) << ", " << std::lround(under.b)
      << "): " << ratio << ":1";
    return s.str();
  }
};

namespace detail {

struct Draw {
  std::string text;
  float x = 0, y = 0;
  int width = 0, height = 0;
  plat::gfx::DrawState state;
};

inline Colour MeanUnder(int x0, int y0, int x1, int y1) {
  const uint32_t* back = plat::BackBuffer();
  double r = 0, g = 0, b = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const uint32_t p = back[y * plat::kScreenWidth + x];
      r += (p >> 16) & 0xFF;
      g += (p >> 8) & 0xFF;
      b += p & 0xFF;
    }
  const double n = static_cast<double>(x1 - x0) * (y1 - y0);
  return {r / n, g / n, b / n};
}

// The colour a fully covered glyph pixel gets over `under`.
inline Colour AsDrawn(const plat::gfx::DrawState& s, const Colour& under) {
  const Colour c{static_cast<double>(std::clamp(s.r, 0, 255)), static_cast<double>(std::clamp(s.g, 0, 255)),
                 static_cast<double>(std::clamp(s.b, 0, 255))};
  const double a = std::clamp(static_cast<double>(s.alpha), 0.0, 1.0);
  auto each = [&](auto f) { return Colour{f(c.r, under.r), f(c.g, under.g), f(c.b, under.b)}; };
  switch (s.blend) {
    case 3: return each([a](double t, double u) { return t * a + u * (1 - a); });
    case 4: return each([a](double t, double u) { return std::min(u + t * a, 255.0); });
    case 5: return each([](double t, double u) { return u * t / 255.0; });
    default: return c;
  }
}

// A later draw of the same string within a few pixels covers this one (shadows are drawn
// first, one to three pixels off).
inline bool CoveredLater(const std::vector<Draw>& draws, size_t i) {
  for (size_t j = i + 1; j < draws.size(); ++j)
    if (draws[j].text == draws[i].text && std::fabs(draws[j].x - draws[i].x) <= 3 &&
        std::fabs(draws[j].y - draws[i].y) <= 3)
      return true;
  return false;
}

}  // namespace detail

// Runs `draw` with the texts left out and returns one sample per visible text face.
inline std::vector<TextSample> MeasureTexts(const std::function<void()>& draw) {
  std::vector<detail::Draw> draws;
  plat::gfx::SetTextDrawHook([&draws](const std::string& text, float x, float y) {
    draws.push_back({text, x, y, plat::MeasureTextWidth(text), plat::TextLineHeight(), plat::gfx::State()});
    return false;
  });
  draw();
  plat::gfx::SetTextDrawHook(nullptr);

  std::vector<TextSample> samples;
  for (size_t i = 0; i < draws.size(); ++i) {
    const detail::Draw& d = draws[i];
    if (detail::CoveredLater(draws, i)) continue;
    const plat::gfx::DrawState& s = d.state;
    TextSample t;
    t.text = d.text;
    t.x0 = std::max({static_cast<int>(std::floor(d.x)), s.clipX, 0});
    t.y0 = std::max({static_cast<int>(std::floor(d.y)), s.clipY, 0});
    t.x1 = std::min({static_cast<int>(std::ceil(d.x + d.width * s.scaleX)), s.clipX + s.clipW, plat::kScreenWidth});
    t.y1 = std::min({static_cast<int>(std::ceil(d.y + d.height * s.scaleY)), s.clipY + s.clipH, plat::kScreenHeight});
    if (t.x1 <= t.x0 || t.y1 <= t.y0) continue;  // empty, or wholly clipped away
    t.under = detail::MeanUnder(t.x0, t.y0, t.x1, t.y1);
    t.colour = detail::AsDrawn(s, t.under);
    t.alpha = s.blend == 3 ? s.alpha : 1.0f;
    t.ratio = Ratio(t.colour, t.under);
    samples.push_back(t);
  }
  return samples;
}

}  // namespace contrast
