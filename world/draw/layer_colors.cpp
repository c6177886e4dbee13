/*
 * Builds and reads per-row depth colour tables for custom volcanoes. For each row, Build scans the
 * key list to find the upper key (the last key at or above the row) and the lower key (the first
 * key below it). Interpolate then blends the two into three parallel channel vectors. UseCustom
 * installs a 1,024-row table as the shared current one, which ApplyDepthColor reads; while none is
 * installed, every row is black.
 */
#include "world/draw/layer_colors.h"

std::shared_ptr<layercolors> currentLayerColors;

namespace {

// Red is bits 16-23, green bits 8-15, blue bits 0-7. Converting to unsigned first keeps a negative
// packed value from sign-extending. For example, 0x12FF00 unpacks to (18, 255, 0).
LayerColor Unpack(int32_t rgb) {
  const uint32_t v = static_cast<uint32_t>(rgb);
  return {static_cast<int32_t>((v & 0xFF0000u) >> 16), static_cast<int32_t>((v & 0xFF00u) >> 8),
          static_cast<int32_t>(v & 0xFFu)};
}

// Depths come from a file: work in 64 bits so that no key can overflow the blend.
int32_t Blend(int32_t c1, int32_t c2, int64_t k, int64_t span) {
  // The division truncates toward zero. For example, c1 200, c2 0, k 25, span 100 gives 200 +
  // (-200 * 25) / 100 = 150.
  return static_cast<int32_t>(c1 + (static_cast<int64_t>(c2 - c1) * k) / span);
}

}  // namespace

LayerColor layercolors::Apply(int i) const {
  if (i < 0 || static_cast<size_t>(i) >= red.size()) return {};
  return {red[static_cast<size_t>(i)], green[static_cast<size_t>(i)], blue[static_cast<size_t>(i)]};
}

void layercolors::Interpolate(int i, const Key* a, const Key* b) {
  if (i < 0 || static_cast<size_t>(i) >= red.size()) return;
  const size_t at = static_cast<size_t>(i);
  // No upper key: black at row 0.
  const LayerColor top = a ? Unpack(a->rgb) : LayerColor{};
  // With no upper key, the blend runs from black at depth 0 down to the first key.
  const int64_t d1 = a ? a->depth : 0;
  LayerColor c = top;
  // b equals a when the walk passed every key and the last one is at or above the row; that row
  // then keeps the upper key's colour flat.
  if (b && b != a) {
    const LayerColor bottom = Unpack(b->rgb);
    const int64_t span = static_cast<int64_t>(b->depth) - d1;
    const int64_t k = static_cast<int64_t>(i) - d1;
    // The walk makes the lower key deeper than the row and the upper key not, so span >= 1.
    if (span > 0) {
      c.r = Blend(top.r, bottom.r, k, span);
      c.g = Blend(top.g, bottom.g, k, span);
      c.b = Blend(top.b, bottom.b, k, span);
    }
  }
  red[at] = c.r;
  green[at] = c.g;
  blue[at] = c.b;
}

std::shared_ptr<layercolors> layercolors::Build(std::span<const std::optional<Key>> keys, int n) {
  auto t = std::make_shared<layercolors>();
  // A zero or negative n gives empty vectors, and the row loop does not run.
  const size_t rows = n > 0 ? static_cast<size_t>(n) : 0;
  t->red.assign(rows, 0);
  t->green.assign(rows, 0);
  t->blue.assign(rows, 0);
  for (int i = 0; i < n; ++i) {
    const Key* a = nullptr;
    const Key* b = nullptr;
    for (const auto& entry : keys) {
      // b is set before the empty-entry skip. So if the list ends in an empty entry and no deeper
      // key was found, b is none and the row keeps its upper colour.
      b = entry ? &*entry : nullptr;
      if (!entry) continue;
      if (entry->depth <= i) a = &*entry;
      else break;
    }
    t->Interpolate(i, a, b);
  }
  return t;
}

void layercolors::UseCustom(std::span<const std::optional<Key>> keys) {
  // Replaces the shared pointer; any holder of the previous table keeps it alive.
  currentLayerColors = Build(keys, 1024);
}

LayerColor ApplyDepthColor(int i) {
  return currentLayerColors ? currentLayerColors->Apply(i) : LayerColor{};
}
