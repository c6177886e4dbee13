/*
 * Reset gives a full energy bar (65536, 1.0 in 16.16) at angle 180 and radius 8.
 */
#include "world/special.h"

int special::Reset() {
  energy = 65536;
  angle = 180.0f;
  radius = 8.0f;
  return 0;
}
