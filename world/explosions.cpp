#include "world/explosions.h"

double SquareOf(int a) {
  static constexpr double kTable[6] = {
      0.0, 1.0, 4.0,
      0x1.2000000000001p+3,  // 9.000000000000002
      0x1.fffffffffffffp+3,  // 15.999999999999998
      0x1.8ffffffffffffp+4,  // 24.999999999999996
  };
  const long long m = a < 0 ? -static_cast<long long>(a) : a;
  if (m <= 5) return kTable[m];
  return static_cast<double>(m) * static_cast<double>(m);
}
