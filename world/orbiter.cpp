#include "world/orbiter.h"

#include <cstdint>

namespace {

constexpr int kAnchorX = 16;
constexpr int kAnchorY = 592;

constexpr long double kPi = 3.141592653589793238462643383279502884L;

// Sine and cosine of an angle in degrees, in extended precision and without libm, so every
// build agrees. Multiples of 90 degrees are exact.
void SinCosDegrees(long double deg, long double& s, long double& c) {
  // Reduce to [0, 360) without fmod: the angle is a float, so its whole part is exact.
  const long double turns = deg / 360.0L;
  int64_t whole = static_cast<int64_t>(turns);
  if (turns < 0 && static_cast<long double>(whole) != turns) whole -= 1;
  long double a = deg - static_cast<long double>(whole) * 360.0L;
  // Quadrant and remainder in [0, 90).
  int q = static_cast<int>(a / 90.0L);
  if (q > 3) q = 3;
  if (q < 0) q = 0;
  const long double r = (a - q * 90.0L) * (kPi / 180.0L);
  long double sr = 0, cr = 1;
  if (r != 0) {
    // Taylor series; |r| < pi/2, so 30 terms are far past extended precision.
    long double term = r;
    sr = 0;
    for (int k = 1; k < 60; k += 2) {
      sr += term;
      term *= -r * r / ((k + 1) * (k + 2));
    }
    term = 1;
    cr = 0;
    for (int k = 0; k < 60; k += 2) {
      cr += term;
      term *= -r * r / ((k + 1) * (k + 2));
    }
  }
  switch (q) {
    case 0: s = sr; c = cr; break;
    case 1: s = cr; c = -sr; break;
    case 2: s = -sr; c = -cr; break;
    default: s = -cr; c = sr; break;
  }
}

// d = sqrt(n) * 32 as the float the drain stores. Only n < 4 can drain at all (d < 64), and
// those are exact constants; larger n use Newton's method in extended precision.
float DistancePixels(int64_t n) {
  switch (n) {
    case 0: return 0.0f;
    case 1: return 32.0f;
    case 2: return 0x1.6a09e6p+5f;  // 45.254833
    case 3: return 0x1.bb67aep+5f;  // 55.425625
    default: break;
  }
  int64_t g = 1;
  while (g * g <= n) g *= 2;
  long double x = static_cast<long double>(g);
  for (int i = 0; i < 80; ++i) {
    const long double next = (x + static_cast<long double>(n) / x) / 2;
    if (next == x) break;
    x = next;
  }
  return static_cast<float>(x * 32);
}

}  // namespace

int special::Reset() {
  energy = 65536;
  angle = 180.0f;
  radius = 8.0f;
  return 0;
}

int special::OffsetX() const {
  long double s, c;
  SinCosDegrees(angle, s, c);
  return static_cast<int>(c * static_cast<long double>(radius) * 32);
}

int special::OffsetY() const {
  long double s, c;
  SinCosDegrees(angle, s, c);
  return static_cast<int>(s * static_cast<long double>(radius) * 40);
}

int special::Drain(int x, int y, int r) {
  const int ax = kAnchorX + OffsetX() / 32;
  const int ay = kAnchorY + OffsetY() / 32;
  const int64_t dx = static_cast<int64_t>(x) - ax;
  const int64_t dy = static_cast<int64_t>(y) - ay;
  const float d = DistancePixels(dx * dx + dy * dy);
  const long double reach = 32.0L * r + 32;
  const long double h = reach - static_cast<long double>(d);
  if (h >= 1) {
    // Energy is 16.16 fixed point and may run below zero; it wraps rather than overflow.
    const int64_t loss = 40 * static_cast<int64_t>(h);
    energy = static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(energy) - loss));
  }
  return 0;
}
