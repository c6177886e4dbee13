#include "world/advisor.h"

namespace {
bool InTable(int n) { return n >= 0 && n < 32; }
}  // namespace

int info::SetHoverHint(int n) {
  if (!InTable(n) || shown[n] != 0) return 0;
  shown[n] = 1;
  hoverHint = n;
  return 0;
}

int info::ShowHint(int n) {
  if (!InTable(n) || shown[n] != 0) return 0;
  shown[n] = 1;
  hintIndex = n;
  hintTimer = 300;
  messageTimer = 0;
  return 0;
}
