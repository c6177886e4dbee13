// Shared pieces of the first pictures: the palette, ore gems, item symbols and the miner.
#pragma once
#include "tools/assetgen/raster.h"

namespace assetgen::sketch {

// A dark but never black outline colour.
constexpr Rgb kInk{28, 20, 24};

// Ore kinds 1-6: iron, silver, gold, the 750-point ore, diamond, the 1000-point ore.
Rgb OreColour(int kind);
// A faceted gem or nugget of ore kind 1-6 centred at (cx, cy), radius r.
void PaintOre(Canvas& c, int kind, float cx, float cy, float r);
// The symbol of item 0-21 centred at (cx, cy) in a box of side size; grey for "not found".
void PaintItemSymbol(Canvas& c, int item, float cx, float cy, float size, bool grey);

struct MinerPose {
  float lean = 0;        // body shift along x
  float bob = 0;         // whole figure shift along y (down positive)
  float stride = 0;      // leg swing, -1..1
  float armAngle = 20;   // degrees from straight down, forward positive
  float pickAngle = 80;  // pick handle angle relative to the arm
  bool pick = true;
  bool armsUp = false;   // both hands above the head (holding something up)
  bool tube = false;     // holds the rock burster instead of the pick
  bool flash = false;    // muzzle flash of the burster
  float jet = 0;         // jetpack flame length
  bool crouch = false;
  bool eyesShut = false;
  Rgb tint{255, 255, 255};
  float tintAmount = 0;
  float squash = 1;      // vertical scale about the feet (crushed, melting)
  float dissolve = 0;    // fraction of pixels removed
  int bubbles = 0;
  bool iceBlock = false;
  bool flag = false;     // a white flag (giving up)
  bool lying = false;    // knocked flat
  int heldOre = 0;       // ore kind held up, 0 none
  int heldItem = -1;     // item held up, -1 none
  float holdHeight = 0;  // 0..1, how far the held thing is raised
  int seed = 0;
};
void PaintMiner(Canvas& c, const MinerPose& pose);

}  // namespace assetgen::sketch
