// Depth colours of a custom volcano: a colour per cell row, blended linearly between the
// volcano's colour keys. Pure tables; the caller sets the drawing colour it returns.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

struct LayerColor {
  int32_t r = 0, g = 0, b = 0;
  friend bool operator==(const LayerColor&, const LayerColor&) = default;
};

struct layercolors {
  // A colour key: colour packed as (r shl 16) + (g shl 8) + b, and the row it belongs to.
  struct Key {
    int32_t rgb = 0;
    int32_t depth = 0;
  };

  std::vector<int32_t> red, green, blue;  // one entry per row

  // The colour of row i; rows outside the table are black.
  LayerColor Apply(int i) const;
  // Entry i from upper key a and lower key b (either may be none).
  void Interpolate(int i, const Key* a, const Key* b);

  // A table of n rows from a key list in file order; empty entries are skipped.
  static std::shared_ptr<layercolors> Build(std::span<const std::optional<Key>> keys, int n);
  // Makes the table of a custom volcano's keys (1,024 rows) the current one.
  static void UseCustom(std::span<const std::optional<Key>> keys);
};

// The table of the custom volcano being played, or none.
extern std::shared_ptr<layercolors> currentLayerColors;

// The depth colour of row i from the current table; black when there is none.
LayerColor ApplyDepthColor(int i);
