// Everything that writes back-buffer pixels: primitives, image draws and tiling. The
// conventions are listed in gfx_internal.h. One blend functor per (mode, tint, global alpha)
// keeps the inner loops free of branches on the draw state. Runs of pixels go through SSE2,
// or AVX2 when the processor has it, with exactly the scalar integer arithmetic, so every
// machine and every path draws the same pixels (tests hold the paths to each other).
#include <algorithm>
#include <cmath>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define MZ_GFX_AVX2 1
#include <immintrin.h>
#endif

#include "platform/gfx.h"
#include "platform/gfx_internal.h"

namespace plat::gfx {

namespace {

ImagePath g_path = ImagePath::Auto;

inline uint32_t Mul255(uint32_t a, uint32_t b) {
  const uint32_t x = a * b + 128;
  return (x + (x >> 8)) >> 8;
}

// (a * (256 - w) + b * w + 128) >> 8 on all four channels, w in 0..256.
inline uint32_t Lerp8(uint32_t a, uint32_t b, uint32_t w) {
  const uint32_t iw = 256 - w;
  const uint32_t rb = (((a & 0xFF00FFu) * iw + (b & 0xFF00FFu) * w + 0x800080u) >> 8) & 0xFF00FFu;
  const uint32_t ag = (((a >> 8) & 0xFF00FFu) * iw + ((b >> 8) & 0xFF00FFu) * w + 0x800080u) & 0xFF00FF00u;
  return rb | ag;
}

struct Shade {
  uint32_t cr = 255, cg = 255, cb = 255;  // clamped colour
  uint32_t ga = 256;                      // global alpha, 0..256
};

#if MZ_GFX_AVX2
// Eight pixels at a time on processors that have AVX2, chosen at run time. The arithmetic is
// the SSE2 body's, lane for lane, so every machine draws the same pixels.
bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}

#define MZ_AVX2 __attribute__((target("avx2")))

MZ_AVX2 inline __m256i Avx2Mul255(__m256i a, __m256i b) {
  const __m256i x = _mm256_add_epi16(_mm256_mullo_epi16(a, b), _mm256_set1_epi16(128));
  return _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), 8);
}

MZ_AVX2 inline __m256i Avx2Lerp(__m256i a, __m256i b, __m256i w) {
  const __m256i sum = _mm256_add_epi16(_mm256_mullo_epi16(a, _mm256_sub_epi16(_mm256_set1_epi16(256), w)),
                                       _mm256_mullo_epi16(b, w));
  return _mm256_srli_epi16(_mm256_add_epi16(sum, _mm256_set1_epi16(128)), 8);
}

template <int Mode, bool Tint, bool GA>
MZ_AVX2 inline __m256i Avx2Half(__m256i sv, __m256i dv, __m256i tint, __m256i ga) {
  const __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(sv, 0xFF), 0xFF);
  __m256i w = _mm256_add_epi16(a, _mm256_srli_epi16(a, 7));
  if constexpr (GA && (Mode == 1 || Mode == 3 || Mode == 4)) w = _mm256_srli_epi16(_mm256_mullo_epi16(w, ga), 8);
  if constexpr (Tint) sv = Avx2Mul255(sv, tint);
  if constexpr (Mode == 1) {
    const __m256i take = _mm256_cmpgt_epi16(w, _mm256_set1_epi16(127));
    return _mm256_or_si256(_mm256_and_si256(take, sv), _mm256_andnot_si256(take, dv));
  } else if constexpr (Mode == 2) {
    return sv;
  } else if constexpr (Mode == 3) {
    return Avx2Lerp(dv, sv, w);
  } else if constexpr (Mode == 4) {
    const __m256i add = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(sv, w), _mm256_set1_epi16(128)), 8);
    return _mm256_add_epi16(dv, add);
  } else {
    return Avx2Lerp(dv, Avx2Mul255(dv, sv), w);
  }
}

// Blends the whole groups of eight and returns how many pixels it did.
template <int Mode, bool Tint, bool GA, bool Lerp>
MZ_AVX2 int Avx2Row(const Shade& sh, uint32_t* d, const uint32_t* s, const uint32_t* s2, uint32_t fy, int n) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i opaque = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  const short cr = static_cast<short>(sh.cr), cg = static_cast<short>(sh.cg), cb = static_cast<short>(sh.cb);
  const __m256i tint = _mm256_setr_epi16(cb, cg, cr, 255, cb, cg, cr, 255, cb, cg, cr, 255, cb, cg, cr, 255);
  const __m256i ga = _mm256_set1_epi16(static_cast<short>(sh.ga));
  const __m256i fyv = _mm256_set1_epi16(static_cast<short>(fy));
  int k = 0;
  for (; k + 8 <= n; k += 8) {
    const __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + k));
    const __m256i dv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + k));
    __m256i slo = _mm256_unpacklo_epi8(sv, zero), shi = _mm256_unpackhi_epi8(sv, zero);
    if constexpr (Lerp) {
      const __m256i sv2 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s2 + k));
      slo = Avx2Lerp(slo, _mm256_unpacklo_epi8(sv2, zero), fyv);
      shi = Avx2Lerp(shi, _mm256_unpackhi_epi8(sv2, zero), fyv);
    }
    const __m256i lo = Avx2Half<Mode, Tint, GA>(slo, _mm256_unpacklo_epi8(dv, zero), tint, ga);
    const __m256i hi = Avx2Half<Mode, Tint, GA>(shi, _mm256_unpackhi_epi8(dv, zero), tint, ga);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + k), _mm256_or_si256(_mm256_packus_epi16(lo, hi), opaque));
  }
  return k;
}
#endif

template <int Mode, bool Tint, bool GA>
struct Blend {
  Shade sh;
  inline void operator()(uint32_t* dp, uint32_t s) const {
    const uint32_t ta = s >> 24;
    uint32_t w = ta + (ta >> 7);
    if constexpr (GA && (Mode == 1 || Mode == 3 || Mode == 4)) w = (w * sh.ga) >> 8;
    if constexpr (Mode == 1) {
      if (w < 128) return;
    } else if constexpr (Mode != 2) {
      if (w == 0) return;
    }
    uint32_t src = s & 0xFFFFFFu;
    if constexpr (Tint)
      src = Mul255(src >> 16, sh.cr) << 16 | Mul255((src >> 8) & 0xFF, sh.cg) << 8 |
            Mul255(src & 0xFF, sh.cb);
    if constexpr (Mode == 1 || Mode == 2) {
      *dp = 0xFF000000u | src;
    } else if constexpr (Mode == 3) {
      *dp = 0xFF000000u | (w >= 256 ? src : Lerp8(*dp, src, w));
    } else if constexpr (Mode == 4) {
      const uint32_t d = *dp;
      const uint32_t arb = (((src & 0xFF00FFu) * w + 0x800080u) >> 8) & 0xFF00FFu;
      const uint32_t ag = (((src & 0xFF00u) * w + 0x8000u) >> 8) & 0xFF00u;
      uint32_t rb = (d & 0xFF00FFu) + arb;
      uint32_t g = (d & 0xFF00u) + ag;
      const uint32_t orb = rb & 0x1000100u;
      const uint32_t og = g & 0x10000u;
      rb = (rb | (orb - (orb >> 8))) & 0xFF00FFu;
      g = (g | (og - (og >> 8))) & 0xFF00u;
      *dp = 0xFF000000u | rb | g;
    } else {
      const uint32_t d = *dp;
      const uint32_t m = Mul255((d >> 16) & 0xFF, src >> 16) << 16 |
                         Mul255((d >> 8) & 0xFF, (src >> 8) & 0xFF) << 8 |
                         Mul255(d & 0xFF, src & 0xFF);
      *dp = 0xFF000000u | (w >= 256 ? m : Lerp8(d, m, w));
    }
  }

  // A run of source pixels onto a run of destination pixels. The vector body does the same
  // integer arithmetic as operator() four pixels at a time (16-bit lanes never overflow:
  // every product is at most 255 * 256 plus the rounding term).
  void Row(uint32_t* d, const uint32_t* s, int n) const { RowImpl<false>(d, s, s, 0, n); }
  // The same with the source being Lerp8(a, b, fy), fy fixed.
  void RowLerp(uint32_t* d, const uint32_t* a, const uint32_t* b, uint32_t fy, int n) const {
    RowImpl<true>(d, a, b, fy, n);
  }

  template <bool Lerp>
  void RowImpl(uint32_t* d, const uint32_t* s, const uint32_t* s2, uint32_t fy, int n) const {
    int k = 0;
#if MZ_GFX_AVX2
    if (n >= 8 && HasAvx2()) k = Avx2Row<Mode, Tint, GA, Lerp>(sh, d, s, s2, fy, n);
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i c128 = _mm_set1_epi16(128);
    const __m128i c256 = _mm_set1_epi16(256);
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i tint = _mm_setr_epi16(static_cast<short>(sh.cb), static_cast<short>(sh.cg),
                                        static_cast<short>(sh.cr), 255, static_cast<short>(sh.cb),
                                        static_cast<short>(sh.cg), static_cast<short>(sh.cr), 255);
    const __m128i ga = _mm_set1_epi16(static_cast<short>(sh.ga));
    const __m128i fyv = _mm_set1_epi16(static_cast<short>(fy));
    auto mul255 = [&](__m128i a, __m128i b) {
      const __m128i x = _mm_add_epi16(_mm_mullo_epi16(a, b), c128);
      return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
    };
    auto lerp = [&](__m128i a, __m128i b, __m128i w) {
      const __m128i sum = _mm_add_epi16(_mm_mullo_epi16(a, _mm_sub_epi16(c256, w)), _mm_mullo_epi16(b, w));
      return _mm_srli_epi16(_mm_add_epi16(sum, c128), 8);
    };
    auto half = [&](__m128i sv, __m128i dv) {
      const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(sv, 0xFF), 0xFF);
      __m128i w = _mm_add_epi16(a, _mm_srli_epi16(a, 7));
      if constexpr (GA && (Mode == 1 || Mode == 3 || Mode == 4))
        w = _mm_srli_epi16(_mm_mullo_epi16(w, ga), 8);
      if constexpr (Tint) sv = mul255(sv, tint);
      if constexpr (Mode == 1) {
        const __m128i take = _mm_cmpgt_epi16(w, _mm_set1_epi16(127));
        return _mm_or_si128(_mm_and_si128(take, sv), _mm_andnot_si128(take, dv));
      } else if constexpr (Mode == 2) {
        (void)dv;
        return sv;
      } else if constexpr (Mode == 3) {
        return lerp(dv, sv, w);
      } else if constexpr (Mode == 4) {
        return _mm_add_epi16(dv, _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(sv, w), c128), 8));
      } else {
        return lerp(dv, mul255(dv, sv), w);
      }
    };
    for (; k + 4 <= n; k += 4) {
      const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + k));
      const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + k));
      __m128i slo = _mm_unpacklo_epi8(sv, zero), shi = _mm_unpackhi_epi8(sv, zero);
      if constexpr (Lerp) {
        const __m128i sv2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s2 + k));
        slo = lerp(slo, _mm_unpacklo_epi8(sv2, zero), fyv);
        shi = lerp(shi, _mm_unpackhi_epi8(sv2, zero), fyv);
      }
      const __m128i lo = half(slo, _mm_unpacklo_epi8(dv, zero));
      const __m128i hi = half(shi, _mm_unpackhi_epi8(dv, zero));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + k), _mm_or_si128(_mm_packus_epi16(lo, hi), opaque));
    }
#else
    (void)fy;
#endif
    for (; k < n; ++k) {
      if constexpr (Lerp)
        (*this)(d + k, Lerp8(s[k], s2[k], fy));
      else
        (*this)(d + k, s[k]);
    }
  }
};

inline uint32_t ClampChannel(int v) { return static_cast<uint32_t>(std::clamp(v, 0, 255)); }

Shade CurrentShade() {
  const DrawState& st = State();
  Shade sh;
  sh.cr = ClampChannel(st.r);
  sh.cg = ClampChannel(st.g);
  sh.cb = ClampChannel(st.b);
  const float a = st.alpha;
  if (!(a > 0))
    sh.ga = 0;
  else if (a >= 1)
    sh.ga = 256;
  else
    sh.ga = static_cast<uint32_t>(std::lround(static_cast<double>(a) * 256.0));
  return sh;
}

int EffectiveMode() {
  const int m = State().blend;
  return (m >= 1 && m <= 5) ? m : 2;
}

template <int M, class F>
void DispatchTint(const Shade& sh, bool tint, bool ga, F&& f) {
  if (tint) {
    if (ga)
      f(Blend<M, true, true>{sh});
    else
      f(Blend<M, true, false>{sh});
  } else {
    if (ga)
      f(Blend<M, false, true>{sh});
    else
      f(Blend<M, false, false>{sh});
  }
}

// Calls f with the blend functor of the current state. Images are tinted by the draw colour;
// primitives carry their colour in the source pixel and pass tint = false.
template <class F>
void Dispatch(const Shade& sh, bool tint, F&& f) {
  tint = tint && !(sh.cr == 255 && sh.cg == 255 && sh.cb == 255);
  const bool ga = sh.ga != 256;
  switch (EffectiveMode()) {
    case 1: DispatchTint<1>(sh, tint, ga, f); break;
    case 3: DispatchTint<3>(sh, tint, ga, f); break;
    case 4: DispatchTint<4>(sh, tint, ga, f); break;
    case 5: DispatchTint<5>(sh, tint, ga, f); break;
    default: DispatchTint<2>(sh, tint, false, f); break;
  }
}

// floor(a / b) for b > 0. A double quotient (inputs stay below 2^57) corrected exactly
// beats a 64-bit integer division in the per-row span set-up.
inline int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = static_cast<int64_t>(static_cast<double>(a) / static_cast<double>(b));
  while (q * b > a) --q;
  while ((q + 1) * b <= a) ++q;
  return q;
}
inline int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }

// Narrows [k0, k1) to the steps k with 0 <= u0 + k * du < lim.
inline bool NarrowSpan(int64_t u0, int64_t du, int64_t lim, int64_t& k0, int64_t& k1) {
  if (du == 0) {
    if (u0 < 0 || u0 >= lim) return false;
  } else if (du > 0) {
    k0 = std::max(k0, CeilDiv(-u0, du));
    k1 = std::min(k1, FloorDiv(lim - 1 - u0, du) + 1);
  } else {
    k0 = std::max(k0, CeilDiv(u0 - (lim - 1), -du));
    k1 = std::min(k1, FloorDiv(u0, -du) + 1);
  }
  return k0 < k1;
}

constexpr double kFix = 65536.0;
constexpr double kMaxFixInput = 1e12;  // rows mapping beyond this are skipped: only absurd scales get there

// Round half up to 16.16 fixed point.
inline bool ToFixed(double v, int64_t& out) {
  if (!(std::fabs(v) < kMaxFixInput)) return false;
  const double t = v * kFix + 0.5;
  int64_t i = static_cast<int64_t>(t);
  if (static_cast<double>(i) > t) --i;
  out = i;
  return true;
}

// The destination box of a local rectangle [lx0, lx1] x [ly0, ly1] placed at (x, y) through m,
// intersected with the clip. False when empty.
bool TransformedBox(const Matrix& m, double x, double y, double lx0, double ly0, double lx1, double ly1,
                    int& bx0, int& by0, int& bx1, int& by1) {
  int cx0, cy0, cx1, cy1;
  if (!EffectiveClip(cx0, cy0, cx1, cy1)) return false;
  const double lx[4] = {lx0, lx1, lx0, lx1};
  const double ly[4] = {ly0, ly0, ly1, ly1};
  double minx = 1e300, maxx = -1e300, miny = 1e300, maxy = -1e300;
  for (int i = 0; i < 4; ++i) {
    const double sx = x + lx[i] * m.ix + ly[i] * m.iy;
    const double sy = y + lx[i] * m.jx + ly[i] * m.jy;
    if (!std::isfinite(sx) || !std::isfinite(sy)) return false;
    minx = std::min(minx, sx);
    maxx = std::max(maxx, sx);
    miny = std::min(miny, sy);
    maxy = std::max(maxy, sy);
  }
  // Both ends held inside the clip before narrowing to int: a shape far off one side gives
  // an empty box, never an out-of-range index.
  auto hold = [](double v, int lo, int hi) { return static_cast<int>(std::clamp<double>(v, lo, hi)); };
  bx0 = hold(std::floor(minx) - 1, cx0, cx1);
  by0 = hold(std::floor(miny) - 1, cy0, cy1);
  bx1 = hold(std::ceil(maxx) + 1, cx0, cx1);
  by1 = hold(std::ceil(maxy) + 1, cy0, cy1);
  return bx0 < bx1 && by0 < by1;
}

// Inverse mapping from a destination pixel centre to local coordinates (+ handle), as
// u = a * cx + b * cy + hx, v = c * cx + d * cy + hy with (cx, cy) = centre - position.
struct Inverse {
  double a, b, c, d;
};

bool Invert(const Matrix& m, Inverse& inv) {
  const double det = m.ix * m.jy - m.iy * m.jx;
  if (!std::isfinite(det) || !(std::fabs(det) > 1e-12)) return false;
  inv.a = m.jy / det;
  inv.b = -m.iy / det;
  inv.c = -m.jx / det;
  inv.d = m.ix / det;
  for (double v : {inv.a, inv.b, inv.c, inv.d})
    if (!(std::fabs(v) < 1e9)) return false;
  return true;
}

// Scratch rows of the image paths (the renderer is single-threaded).
struct Scratch {
  std::vector<int32_t> xa, xb;
  std::vector<uint32_t> fx;
  std::vector<uint32_t> h0, h1, out;
};
Scratch& TheScratch() {
  static Scratch sc;
  return sc;
}

inline int ClampIndex(int64_t v, int n) {
  return static_cast<int>(v < 0 ? 0 : (v >= n ? n - 1 : v));
}

// Lerp8(Lerp8(p00, p01, fx), Lerp8(p10, p11, fx), fy).
[[gnu::always_inline]] inline uint32_t Bilinear(uint32_t p00, uint32_t p01, uint32_t p10, uint32_t p11, uint32_t fx, uint32_t fy) {
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), c128 = _mm_set1_epi16(128);
  const __m128i v = _mm_setr_epi32(static_cast<int>(p00), static_cast<int>(p01), static_cast<int>(p10),
                                   static_cast<int>(p11));
  const __m128i wx = _mm_unpacklo_epi64(_mm_set1_epi16(static_cast<short>(256 - fx)),
                                        _mm_set1_epi16(static_cast<short>(fx)));
  __m128i t = _mm_mullo_epi16(_mm_unpacklo_epi8(v, zero), wx);
  __m128i b = _mm_mullo_epi16(_mm_unpackhi_epi8(v, zero), wx);
  t = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, _mm_srli_si128(t, 8)), c128), 8);
  b = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(b, _mm_srli_si128(b, 8)), c128), 8);
  const __m128i wy = _mm_unpacklo_epi64(_mm_set1_epi16(static_cast<short>(256 - fy)),
                                        _mm_set1_epi16(static_cast<short>(fy)));
  __m128i c = _mm_mullo_epi16(_mm_unpacklo_epi64(t, b), wy);
  c = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(c, _mm_srli_si128(c, 8)), c128), 8);
  return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(c, c)));
#else
  return Lerp8(Lerp8(p00, p01, fx), Lerp8(p10, p11, fx), fy);
#endif
}

// The general path: any matrix, four taps per pixel, horizontal blend first, then vertical.
template <class B>
void DrawGeneral(const B& blend, const uint32_t* px, int W, int H, double x, double y, double hx,
                 double hy, const Inverse& inv, int bx0, int by0, int bx1, int by1) {
  uint32_t* back = BackBuffer();
  int64_t du, dv;
  if (!ToFixed(inv.a, du) || !ToFixed(inv.c, dv)) return;
  const int64_t limU = int64_t{W} << 16, limV = int64_t{H} << 16;
  const double cx = bx0 + 0.5 - x;
  Scratch& sc = TheScratch();
  sc.out.resize(bx1 - bx0);
  uint32_t* out = sc.out.data();
  for (int py = by0; py < by1; ++py) {
    const double cy = py + 0.5 - y;
    int64_t u0, v0;
    if (!ToFixed(inv.a * cx + inv.b * cy + hx, u0) || !ToFixed(inv.c * cx + inv.d * cy + hy, v0))
      continue;
    int64_t k0 = 0, k1 = bx1 - bx0;
    if (!NarrowSpan(u0, du, limU, k0, k1) || !NarrowSpan(v0, dv, limV, k0, k1)) continue;
    int64_t u = u0 + k0 * du - 32768, v = v0 + k0 * dv - 32768;
    const int n = static_cast<int>(k1 - k0);
    for (int k = 0; k < n; ++k, u += du, v += dv) {
      const int64_t x0 = u >> 16, y0 = v >> 16;
      const uint32_t fx = static_cast<uint32_t>(u >> 8) & 0xFF;
      const uint32_t fy = static_cast<uint32_t>(v >> 8) & 0xFF;
      const int xa = ClampIndex(x0, W), xb = ClampIndex(x0 + 1, W);
      const uint32_t* ra = px + static_cast<size_t>(ClampIndex(y0, H)) * W;
      const uint32_t* rb = px + static_cast<size_t>(ClampIndex(y0 + 1, H)) * W;
      out[k] = Bilinear(ra[xa], ra[xb], rb[xa], rb[xb], fx, fy);
    }
    blend.Row(back + py * kScreenWidth + bx0 + k0, out, n);
  }
}

// Axis-aligned draws: u depends on the column only and v on the row only. The column taps
// are found once, each source row is blended horizontally once (and kept while the next
// destination rows need it), and each destination row is one vertical blend of two such
// rows. Same arithmetic as DrawGeneral.
template <class B>
void DrawSeparable(const B& blend, const uint32_t* px, int W, int H, double x, double y, double hx,
                   double hy, const Inverse& inv, int bx0, int by0, int bx1, int by1) {
  uint32_t* back = BackBuffer();
  int64_t du, u0;
  if (!ToFixed(inv.a, du) || !ToFixed(inv.a * (bx0 + 0.5 - x) + hx, u0)) return;
  int64_t k0 = 0, k1 = bx1 - bx0;
  if (!NarrowSpan(u0, du, int64_t{W} << 16, k0, k1)) return;
  const int64_t limV = int64_t{H} << 16;
  const int n = static_cast<int>(k1 - k0);
  uint32_t* const dbase = back + bx0 + k0;
  Scratch& sc = TheScratch();

  // Whole-texel steps at texel centres: each source row is used as it is.
  const int64_t su0 = u0 + k0 * du - 32768;
  if (du == 65536 && (su0 & 0xFFFF) == 0) {
    const int64_t tx = su0 >> 16;
    for (int py = by0; py < by1; ++py) {
      int64_t v;
      if (!ToFixed(inv.d * (py + 0.5 - y) + hy, v) || v < 0 || v >= limV) continue;
      const int64_t sv = v - 32768;
      const uint32_t fy = static_cast<uint32_t>(sv >> 8) & 0xFF;
      const int ya = ClampIndex(sv >> 16, H), yb = ClampIndex((sv >> 16) + 1, H);
      const uint32_t* ra = px + static_cast<size_t>(ya) * W + tx;
      uint32_t* d = dbase + py * kScreenWidth;
      if (fy == 0 || ya == yb) {
        blend.Row(d, ra, n);
      } else {
        blend.RowLerp(d, ra, px + static_cast<size_t>(yb) * W + tx, fy, n);
      }
    }
    return;
  }

  sc.xa.resize(n);
  sc.xb.resize(n);
  sc.fx.resize(n);
  sc.h0.resize(n);
  sc.h1.resize(n);
  for (int k = 0; k < n; ++k) {
    const int64_t su = su0 + int64_t{k} * du;
    sc.xa[k] = ClampIndex(su >> 16, W);
    sc.xb[k] = ClampIndex((su >> 16) + 1, W);
    sc.fx[k] = static_cast<uint32_t>(su >> 8) & 0xFF;
  }
  const int32_t* xa = sc.xa.data();
  const int32_t* xb = sc.xb.data();
  const uint32_t* fx = sc.fx.data();
  uint32_t* h0 = sc.h0.data();
  uint32_t* h1 = sc.h1.data();
  int row0 = -1, row1 = -1;  // source rows held in h0 and h1
  auto fill = [&](uint32_t* h, int r) {
    const uint32_t* src = px + static_cast<size_t>(r) * W;
    for (int k = 0; k < n; ++k) h[k] = Lerp8(src[xa[k]], src[xb[k]], fx[k]);
  };
  for (int py = by0; py < by1; ++py) {
    int64_t v;
    if (!ToFixed(inv.d * (py + 0.5 - y) + hy, v) || v < 0 || v >= limV) continue;
    const int64_t sv = v - 32768;
    const uint32_t fy = static_cast<uint32_t>(sv >> 8) & 0xFF;
    const int ya = ClampIndex(sv >> 16, H), yb = ClampIndex((sv >> 16) + 1, H);
    if (row0 != ya) {
      if (row1 == ya) {
        std::swap(h0, h1);
        std::swap(row0, row1);
      } else {
        fill(h0, ya);
        row0 = ya;
      }
    }
    uint32_t* d = dbase + py * kScreenWidth;
    if (fy == 0 || ya == yb) {
      blend.Row(d, h0, n);
      continue;
    }
    if (row1 != yb) {
      fill(h1, yb);
      row1 = yb;
    }
    blend.RowLerp(d, h0, h1, fy, n);
  }
}

}  // namespace

void SetImagePathForTesting(ImagePath path) { g_path = path; }

void DrawPixels(const uint32_t* pixels, int w, int h, double x, double y, double hx, double hy) {
  if (!pixels || w <= 0 || h <= 0) return;
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(hx) || !std::isfinite(hy)) return;
  const Matrix& m = State().matrix;
  Inverse inv;
  if (!Invert(m, inv)) return;
  int bx0, by0, bx1, by1;
  if (!TransformedBox(m, x, y, -hx, -hy, w - hx, h - hy, bx0, by0, bx1, by1)) return;
  const bool axisAligned = m.iy == 0 && m.jx == 0 && g_path == ImagePath::Auto;
  Dispatch(CurrentShade(), true, [&](auto blend) {
    if (axisAligned)
      DrawSeparable(blend, pixels, w, h, x, y, hx, hy, inv, bx0, by0, bx1, by1);
    else
      DrawGeneral(blend, pixels, w, h, x, y, hx, hy, inv, bx0, by0, bx1, by1);
  });
}

}  // namespace plat::gfx

namespace plat {

using namespace gfx;

void PlotPixel(int x, int y) {
  int cx0, cy0, cx1, cy1;
  if (!EffectiveClip(cx0, cy0, cx1, cy1)) return;
  if (x < cx0 || x >= cx1 || y < cy0 || y >= cy1) return;
  const Shade sh = CurrentShade();
  const uint32_t s = 0xFF000000u | sh.cr << 16 | sh.cg << 8 | sh.cb;
  uint32_t* d = BackBuffer() + y * kScreenWidth + x;
  Dispatch(sh, false, [&](auto blend) { blend(d, s); });
}

void FillRect(float x, float y, float w, float h) {
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(w) || !std::isfinite(h)) return;
  // Local rectangle [min(0, w), max(0, w)) x [min(0, h), max(0, h)).
  const double lx0 = std::min(0.0, double{w}), lx1 = std::max(0.0, double{w});
  const double ly0 = std::min(0.0, double{h}), ly1 = std::max(0.0, double{h});
  const Matrix& m = State().matrix;
  Inverse inv;
  if (!Invert(m, inv)) return;
  int bx0, by0, bx1, by1;
  if (!TransformedBox(m, x, y, lx0, ly0, lx1, ly1, bx0, by0, bx1, by1)) return;
  int64_t du, dv, limU, limV, offU, offV;
  if (!ToFixed(inv.a, du) || !ToFixed(inv.c, dv) || !ToFixed(lx1 - lx0, limU) ||
      !ToFixed(ly1 - ly0, limV) || !ToFixed(lx0, offU) || !ToFixed(ly0, offV))
    return;
  const Shade sh = CurrentShade();
  const uint32_t s = 0xFF000000u | sh.cr << 16 | sh.cg << 8 | sh.cb;
  uint32_t* back = BackBuffer();
  const double cx = bx0 + 0.5 - x;
  // A row of the colour, so full-screen veils go through the vector blend.
  std::vector<uint32_t>& row = TheScratch().out;
  row.assign(kScreenWidth, s);
  Dispatch(sh, false, [&](auto blend) {
    for (int py = by0; py < by1; ++py) {
      const double cy = py + 0.5 - y;
      int64_t u0, v0;
      if (!ToFixed(inv.a * cx + inv.b * cy, u0) || !ToFixed(inv.c * cx + inv.d * cy, v0)) continue;
      int64_t k0 = 0, k1 = bx1 - bx0;
      if (!NarrowSpan(u0 - offU, du, limU, k0, k1) || !NarrowSpan(v0 - offV, dv, limV, k0, k1))
        continue;
      blend.Row(back + py * kScreenWidth + bx0 + k0, row.data(), static_cast<int>(k1 - k0));
    }
  });
}

void FillEllipse(float x, float y, float w, float h) {
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(w) || !std::isfinite(h)) return;
  if (w == 0 || h == 0) return;
  const Matrix& m = State().matrix;
  Inverse inv;
  if (!Invert(m, inv)) return;
  const double lx0 = std::min(0.0, double{w}), lx1 = std::max(0.0, double{w});
  const double ly0 = std::min(0.0, double{h}), ly1 = std::max(0.0, double{h});
  int bx0, by0, bx1, by1;
  if (!TransformedBox(m, x, y, lx0, ly0, lx1, ly1, bx0, by0, bx1, by1)) return;
  const double rx = (lx1 - lx0) / 2, ry = (ly1 - ly0) / 2;
  const double ox = lx0 + rx, oy = ly0 + ry;
  const Shade sh = CurrentShade();
  const uint32_t s = 0xFF000000u | sh.cr << 16 | sh.cg << 8 | sh.cb;
  uint32_t* back = BackBuffer();
  // Covered when the mapped pixel centre lies strictly inside the inscribed ellipse.
  Dispatch(sh, false, [&](auto blend) {
    for (int py = by0; py < by1; ++py) {
      const double cy = py + 0.5 - y;
      uint32_t* d = back + py * kScreenWidth;
      for (int px = bx0; px < bx1; ++px) {
        const double cx = px + 0.5 - x;
        const double nx = (inv.a * cx + inv.b * cy - ox) / rx;
        const double ny = (inv.c * cx + inv.d * cy - oy) / ry;
        if (nx * nx + ny * ny < 1.0) blend(d + px, s);
      }
    }
  });
}

void DrawLineSegment(float x1, float y1, float x2, float y2) {
  for (float v : {x1, y1, x2, y2})
    if (!std::isfinite(v)) return;
  int cx0, cy0, cx1, cy1;
  if (!EffectiveClip(cx0, cy0, cx1, cy1)) return;
  // Real ends are truncated toward zero; absurd coordinates are held to a range where the
  // step arithmetic cannot overflow.
  auto trunc = [](float v) {
    return static_cast<int64_t>(std::clamp(static_cast<double>(v), -1e9, 1e9));
  };
  const int64_t ax = trunc(x1), ay = trunc(y1), bx = trunc(x2), by = trunc(y2);
  const int64_t dx = bx - ax, dy = by - ay;
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  const int64_t n = xMajor ? std::llabs(dx) : std::llabs(dy);  // steps; n + 1 pixels
  const int64_t minorDelta = xMajor ? dy : dx;
  const int64_t majorSign = (xMajor ? dx : dy) < 0 ? -1 : 1;
  const int64_t majorStart = xMajor ? ax : ay;
  // Only the steps whose major coordinate is inside the clip are visited.
  const int64_t lo = xMajor ? cx0 : cy0, hi = xMajor ? cx1 - 1 : cy1 - 1;
  int64_t i0, i1;
  if (majorSign > 0) {
    i0 = std::max<int64_t>(0, lo - majorStart);
    i1 = std::min<int64_t>(n, hi - majorStart);
  } else {
    i0 = std::max<int64_t>(0, majorStart - hi);
    i1 = std::min<int64_t>(n, majorStart - lo);
  }
  if (i0 > i1) return;
  const Shade sh = CurrentShade();
  const uint32_t s = 0xFF000000u | sh.cr << 16 | sh.cg << 8 | sh.cb;
  uint32_t* back = BackBuffer();
  const int64_t absMinor = std::llabs(minorDelta);
  const int64_t minorSign = minorDelta < 0 ? -1 : 1;
  Dispatch(sh, false, [&](auto blend) {
    for (int64_t i = i0; i <= i1; ++i) {
      // Minor offset rounded half up: the pixels a Bresenham walk from the first end visits.
      const int64_t off = n == 0 ? 0 : FloorDiv(2 * i * absMinor + n, 2 * n);
      const int64_t major = majorStart + majorSign * i;
      const int64_t minor = (xMajor ? ay : ax) + minorSign * off;
      const int64_t px = xMajor ? major : minor, py = xMajor ? minor : major;
      if (px < cx0 || px >= cx1 || py < cy0 || py >= cy1) continue;
      blend(back + py * kScreenWidth + px, s);
    }
  });
}

void TileImageOverClip(const ImagePtr& image, float x, float y, int frame) {
  if (!image || frame < 0 || frame >= static_cast<int>(image->frames.size())) return;
  const int W = image->width, H = image->height;
  const auto& pixels = image->frames[frame];
  if (W <= 0 || H <= 0 || pixels.size() != static_cast<size_t>(W) * H) return;
  const double ox = double{x} - image->handleX, oy = double{y} - image->handleY;
  if (!std::isfinite(ox) || !std::isfinite(oy)) return;
  int cx0, cy0, cx1, cy1;
  if (!EffectiveClip(cx0, cy0, cx1, cy1)) return;
  // No filtering: each pixel takes the texel under its centre, the pattern repeating every
  // W x H. Whole-pixel placements give exactly what DrawImageFrame gives for each copy.
  auto phase = [](double origin, int pixel, int period) {
    const double t = std::floor(pixel + 0.5 - origin);
    double r = std::fmod(t, static_cast<double>(period));
    if (r < 0) r += period;
    return static_cast<int>(r);
  };
  const int tx0 = phase(ox, cx0, W);
  int ty = phase(oy, cy0, H);
  uint32_t* back = BackBuffer();
  const uint32_t* src = pixels.data();
  Dispatch(CurrentShade(), true, [&](auto blend) {
    for (int py = cy0; py < cy1; ++py) {
      const uint32_t* row = src + static_cast<size_t>(ty) * W;
      uint32_t* d = back + py * kScreenWidth;
      int tx = tx0;
      for (int px = cx0; px < cx1;) {
        const int run = std::min(W - tx, cx1 - px);
        blend.Row(d + px, row + tx, run);
        px += run;
        tx = 0;
      }
      if (++ty == H) ty = 0;
    }
  });
}

}  // namespace plat
