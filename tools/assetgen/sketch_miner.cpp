// First pictures of the miner: a small dwarf posed from a table, facing right, in 40 x 40
// frames centred on his cell (feet on the cell's bottom edge at y = 36).
#include <cmath>

#include "tools/assetgen/art.h"
#include "tools/assetgen/sketches.h"

namespace assetgen::sketch {

namespace {

constexpr float kPi = 3.14159265f;
const Rgb kHelmet{236, 196, 72};
const Rgb kLamp{255, 250, 196};
const Rgb kSkin{240, 188, 150};
const Rgb kBeard{214, 120, 56};
const Rgb kTunic{72, 112, 196};
const Rgb kBelt{120, 76, 40};
const Rgb kBoot{96, 62, 44};
const Rgb kHandle{150, 100, 56};
const Rgb kSteel{186, 190, 204};

// Returns the point len away from from, with the angle measured from straight down and turning
// towards +x: 0 gives (x, y + len), 90 gives (x + len, y), the way he faces, and 180 points
// straight up.
Pt Polar(Pt from, float degreesFromDown, float len) {
  const float a = degreesFromDown * kPi / 180;
  return {from.x + std::sin(a) * len, from.y + std::cos(a) * len};
}

// Draws one arm from the shoulder, and the tool in its hand only when withTool is set; the tube
// takes precedence over the pick, and with neither flag the hand is empty.
void Arm(Canvas& m, Pt shoulder, float angle, const MinerPose& p, bool withTool) {
  // Raised arms are drawn longer, 11 units instead of 7, so the hands reach above the helmet.
  const Pt hand = Polar(shoulder, angle, p.armsUp ? 11.0f : 7.0f);
  m.Line(shoulder.x, shoulder.y, hand.x, hand.y, 3, kTunic);
  m.FillCircle(hand.x, hand.y, 1.8f, kSkin);
  if (!withTool) return;
  if (p.tube) {
    // The tube ignores the arm angle and always points straight forward (90), 10 units from the
    // hand; the thinner line one pixel higher is its highlight.
    const Pt muzzle = Polar(hand, 90, 10);
    m.Line(hand.x - 2, hand.y, muzzle.x, muzzle.y, 4, Rgb{110, 120, 96});
    m.Line(hand.x - 2, hand.y - 1, muzzle.x, muzzle.y - 1, 1, Rgb{170, 180, 150});
    if (p.flash) {
      m.FillCircle(muzzle.x + 3, muzzle.y, 3.5f, Rgb{255, 220, 96});
      m.FillCircle(muzzle.x + 3, muzzle.y, 1.8f, Rgb{255, 255, 220});
    }
  } else if (p.pick) {
    // The handle angle is relative to the arm, so pickAngle 70 on an arm at 170 puts the handle at
    // 240; the head is two 5-unit halves at right angles to the handle at its tip, the front half
    // drawn thicker.
    const float handleAngle = angle + p.pickAngle;
    const Pt tip = Polar(hand, handleAngle, 11);
    m.Line(hand.x, hand.y, tip.x, tip.y, 2, kHandle);
    const Pt headA = Polar(tip, handleAngle + 90, 5), headB = Polar(tip, handleAngle - 90, 5);
    m.Line(headA.x, headA.y, tip.x, tip.y, 2.5f, kSteel);
    m.Line(tip.x, tip.y, headB.x, headB.y, 2, kSteel);
  }
}

void Body(Canvas& m, const MinerPose& p) {
  // x and torsoY must match the values Figure computes, because Figure hangs the arms from
  // shoulders derived from them.
  const float x = 19 + p.lean;
  const float hipY = p.crouch ? 30 : 28;
  // legs
  const float s = p.stride * 4;
  for (int leg = 0; leg < 2; ++leg) {
    const float swing = leg == 0 ? s : -s;
    const float hx = x - 1 + leg * 3;
    const float fx = hx + swing, fy = 34.5f - std::fabs(swing) * 0.3f;
    m.Line(hx, hipY, fx, fy, 3.5f, Rgb{84, 92, 120});
    m.FillEllipse(fx + 1, fy + 0.5f, 3, 2, kBoot);
  }
  // torso
  const float torsoY = p.crouch ? 25 : 23;
  // Parts are painted in order so later ones cover earlier ones: torso, belt and buckle, then the
  // face, the beard over its lower half, the helmet over its top, brim, lamp, nose and eye.
  m.FillEllipse(x, torsoY, 7, 6.5f, kTunic);
  m.FillRect(static_cast<int>(x - 6), static_cast<int>(torsoY + 3), 12, 2, kBelt);
  m.FillRect(static_cast<int>(x), static_cast<int>(torsoY + 3), 2, 2, Rgb{230, 200, 90});
  // head: helmet on top, a band of face with eye and nose, the beard below
  const float hy = torsoY - 8;
  // hy is 15 standing and 17 crouched; the face sits one unit ahead of the body centre.
  m.FillCircle(x + 1, hy, 5.2f, kSkin);
  m.FillPolygon({{x - 2, hy + 1.5f}, {x + 6.5f, hy + 1.5f}, {x + 4, hy + 8.5f}, {x - 1, hy + 6}}, kBeard);
  m.FillEllipse(x + 1, hy - 3.2f, 6.5f, 3.6f, kHelmet);
  m.FillRect(static_cast<int>(x - 5), static_cast<int>(hy - 1), 13, 1, Scale(kHelmet, 0.8f));
  m.FillCircle(x + 6.5f, hy - 3.5f, 1.5f, kLamp);
  m.FillRect(static_cast<int>(x + 6), static_cast<int>(hy), 1, 2, Scale(kSkin, 0.85f));  // nose
  if (p.eyesShut)
    m.FillRect(static_cast<int>(x + 3), static_cast<int>(hy + 1), 2, 1, Rgb{60, 40, 40});
  else
    m.FillRect(static_cast<int>(x + 3), static_cast<int>(hy), 1, 2, Rgb{40, 30, 50});
}

Canvas Figure(const MinerPose& p) {
  Canvas m(40, 40);
  const float x = 19 + p.lean;
  const float torsoY = p.crouch ? 25 : 23;
  const Pt backShoulder{x - 2, torsoY - 3}, frontShoulder{x + 2, torsoY - 3};
  // The back arm is painted before the body and the front arm after it, so the body hides the back
  // arm's root and the front arm lies over the tunic.
  if (p.armsUp) {
    // Raised arms point 20 degrees either side of straight up (180), and neither carries the tool.
    Arm(m, backShoulder, 200, p, false);
    Body(m, p);
    Arm(m, frontShoulder, 160, p, false);
  } else {
    // Lowered, the back arm swings the opposite way at half the angle, and only the front arm
    // carries the pick or tube.
    Arm(m, backShoulder, -p.armAngle * 0.5f, p, false);
    Body(m, p);
    Arm(m, frontShoulder, p.armAngle, p, true);
  }
  if (p.flag) {
    m.Line(x + 5, torsoY + 2, x + 9, torsoY - 14, 1, kHandle);
    m.FillPolygon({{x + 9, torsoY - 14}, {x + 17, torsoY - 12}, {x + 9, torsoY - 9}}, Rgb{244, 244, 236});
  }
  // The outline comes last so it rings the whole figure, arms, tool and flag included.
  m.Outline(kInk);
  return m;
}

// Builds the frame by inverse mapping: each destination pixel looks up a source pixel of the
// upright figure, so bob, rotation and squash leave no holes.
void Apply(Canvas& c, const Canvas& figure, const MinerPose& p) {
  Rng rng(static_cast<uint64_t>(p.seed) * 7919 + 17);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) {
      // source pixel for squash about the feet, lying rotation and bob
      float sx = static_cast<float>(x), sy = static_cast<float>(y) - p.bob;
      // A negative bob lifts the figure: with bob -2, row 10 reads source row 12. When lying,
      // destination (x, y) reads source (y - 16, 40 - x), so destination (4, 35) shows the feet
      // pixel (19, 36).
      if (p.lying) {  // rotated a quarter turn, head to the left, resting on the floor
        const float rx = sy - 36 + 20, ry = 36 - (sx - 4);
        sx = rx;
        sy = ry;
      }
      // Squash holds row 36 fixed and shrinks towards it: at squash 0.5, row 26 (10 above the
      // feet) reads row 16 (20 above).
      if (p.squash != 1) sy = 36 - (36 - sy) / p.squash;
      const int ix = static_cast<int>(std::floor(sx)), iy = static_cast<int>(std::floor(sy));
      // A random value is drawn for every pixel before the opacity test, so each frame makes
      // exactly 1600 draws and the bubble positions afterwards depend only on the seed. The drop
      // chance runs from 1.4 times dissolve on the top row to 0.62 times on the bottom, e.g. 0.7
      // at y = 0 for dissolve 0.5.
      const bool drop = rng.Unit() < p.dissolve * (0.6f + 0.8f * (1 - y / 40.0f));
      if (!figure.Opaque(ix, iy) || drop) continue;
      Rgb col = figure.Get(ix, iy);
      if (p.tintAmount > 0) {
        // Tinting keeps the shading: luminance weighs red, green and blue 3:6:1, and the tint is
        // scaled by 0.35 + lum / 300, so a pixel of luminance 150 mixes towards 0.85 of the tint.
        const int lum = (col.r * 3 + col.g * 6 + col.b) / 10;
        col = Mix(col, Scale(p.tint, 0.35f + lum / 300.0f), p.tintAmount);
      }
      // Figure pixels overwrite c; where the figure is transparent, c keeps what it already held.
      c.Set(x, y, col);
    }
  // Drawn after the figure so it covers his back: a flame triangle hanging jet units below y = 30
  // with a shorter bright core, and the pack above it.
  if (p.jet > 0) {
    const float x = 15 + p.lean;
    c.FillPolygon({{x - 2, 30}, {x + 2, 30}, {x, 30 + p.jet}}, Rgb{255, 150, 40});
    c.FillPolygon({{x - 1, 30}, {x + 1, 30}, {x, 30 + p.jet * 0.6f}}, Rgb{255, 240, 160});
    c.FillRect(static_cast<int>(x - 3), 18, 4, 11, Rgb{150, 156, 170});
  }
  if (p.heldOre > 0 || p.heldItem >= 0) {
    // hy is 7 at holdHeight 0 and 4 at holdHeight 1, and moves with bob; the sparkle shows only
    // when holdHeight is 1.
    const float hy = 7 - p.holdHeight * 3 + p.bob;
    if (p.heldOre > 0) PaintOre(c, p.heldOre, 20 + p.lean, hy, 5.5f);
    else PaintItemSymbol(c, p.heldItem, 20 + p.lean, hy, 13, false);
    if (p.holdHeight > 0.9f) {  // a little sparkle at the top of the lift
      c.Set(static_cast<int>(27 + p.lean), static_cast<int>(hy - 5), Rgb{255, 255, 230});
      c.Set(static_cast<int>(12 + p.lean), static_cast<int>(hy - 3), Rgb{255, 255, 230});
    }
  }
  // Bubbles climb from y = 14, 4 units apart, with random jitter.
  for (int b = 0; b < p.bubbles; ++b) {
    const float bx = 20 + rng.Range(-8, 10), by = 14 - b * 4 + rng.Range(-2, 2);
    c.FillRing(bx, by, 1.2f, 2.2f, Rgb{200, 230, 255});
  }
  if (p.iceBlock) {
    // Shade tints every opaque pixel of c, including anything c held before the miner was applied;
    // the streaks then fill every 7th diagonal of the transparent pixels inside the frame.
    c.Shade([](int, int, Rgb o) { return Mix(o, Rgb{170, 230, 255}, 0.45f); });
    c.FrameRect(6, 6, 28, 31, 1, Rgb{210, 245, 255});
    for (int y = 7; y < 36; ++y)
      for (int x = 7; x < 33; ++x)
        if (!c.Opaque(x, y) && ((x + y) % 7 == 0)) c.Set(x, y, Rgb{150, 210, 240});
  }
}

MinerPose Standing() { return MinerPose{}; }

// The pose of every frame, by graphics number.
MinerPose PoseFor(int n) {
  MinerPose p = Standing();
  p.seed = n;
  // step maps n from 0 at first to 1 at the end of a run of count frames; the max guards count 1.
  // Example: step(87, 85, 4) = 2/3.
  auto step = [](int n, int first, int count) { return static_cast<float>(n - first) / std::max(1, count - 1); };
  if (n >= 85 && n <= 88) {  // idle 0: wipes the brow
    // The arm angle falls from 140 to 40 over the four frames.
    p.armAngle = 40 + 100 * (1 - step(n, 85, 4));
    p.pick = false;
  } else if (n >= 93 && n <= 97) {  // idle 1: taps the pick on the ground
    p.armAngle = 30 + 25 * std::sin(step(n, 93, 5) * kPi * 2);
    p.pickAngle = 100;
  } else if (n >= 101 && n <= 105) {  // idle 2: stretches
    // Steps are 0, 0.25, 0.5, 0.75 and 1, so only frames 102 to 104 raise the arms, and the lift
    // peaks at frame 103.
    p.armsUp = step(n, 101, 5) > 0.2f && step(n, 101, 5) < 0.8f;
    p.bob = -std::sin(step(n, 101, 5) * kPi);
  } else if (n >= 98 && n <= 100) {  // warm: fans himself
    p.armAngle = 120 + 20 * (n - 98);
    p.pick = false;
    p.tint = {255, 150, 110};
    p.tintAmount = 0.25f;
  } else if (n >= 155 && n <= 159) {  // hot: pants, reddened
    p.bob = (n % 2) * 1.0f;
    p.tint = {255, 96, 64};
    p.tintAmount = 0.45f;
    p.eyesShut = n % 2;
  } else if (n >= 184 && n <= 191) {  // walk
    // Count 9 over eight frames keeps t below 2 pi (the last t is 7/4 pi), so a looping walk never
    // shows the same phase twice in a row.
    const float t = step(n, 184, 9) * 2 * kPi;
    p.stride = std::sin(t);
    p.bob = -std::fabs(std::sin(t)) * 1.0f;
    p.armAngle = 20 + 15 * std::sin(t);
  } else if (n >= 118 && n <= 120) {  // airborne: rising, level, falling
    p.stride = 0.6f;
    p.armAngle = 140 - 50 * (n - 118);
    p.bob = -2;
  } else if (n >= 1022 && n <= 1026) {  // jetpack thrust
    // Flame lengths cycle 5, 7, 9, 5, 7.
    p.jet = 5 + 2 * ((n - 1022) % 3);
    p.stride = 0.3f;
    p.bob = -2;
  } else if (n >= 109 && n <= 113) {  // swimming
    const float t = step(n, 109, 6) * 2 * kPi;
    p.armAngle = 90 + 60 * std::sin(t);
    p.stride = std::sin(t + 1.5f);
    p.pick = false;
    p.bubbles = 1;
    p.bob = -3;
  } else if ((n >= 124 && n <= 126) || (n >= 132 && n <= 134)) {  // dig swings
    // Frames 132 to 134 repeat the swing of 124 to 126 (k = 0, 1, 2 again, since 8 % 8 = 0) with a
    // stride and lift added.
    const int k = (n - 124) % 8;
    p.armAngle = 170 - 65 * k;
    p.pickAngle = 70 + 10 * k;
    p.lean = 1.0f * k;
    if (n >= 132) {
      p.stride = 0.5f;
      p.bob = -2;
    }
  } else if (n >= 168 && n <= 173) {  // rock burster
    p.tube = true;
    p.armAngle = 90;
    // Only frame 171 shows the flash; 172 and 173 lean back one unit.
    p.flash = n == 171;
    p.lean = n >= 172 ? -1.0f : 0.0f;
  } else if (n == 139 || n == 131) {  // holding breath in water or gas
    p.tint = n == 139 ? Rgb{120, 170, 255} : Rgb{140, 230, 100};
    p.tintAmount = 0.35f;
    p.eyesShut = true;
    p.bubbles = n == 139 ? 2 : 0;
  } else if (n >= 140 && n <= 154) {  // ore held up
    p.armsUp = true;
    p.pick = false;
    // Fifteen frames: ores 1 to 5, each at holdHeight 0, 0.5 and 1.
    p.heldOre = 1 + (n - 140) / 3;
    p.holdHeight = ((n - 140) % 3) / 2.0f;
  } else if (n >= 1220 && n <= 1222) {
    p.armsUp = true;
    p.pick = false;
    p.heldOre = 6;
    p.holdHeight = (n - 1220) / 2.0f;
  } else if ((n >= 400 && n <= 411) || (n >= 415 && n <= 453)) {  // item held up
    static const int kItems[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 14, 15, 16, 17, 18, 19, 20};
    p.armsUp = true;
    p.pick = false;
    // (n - 400) / 3 picks the item, three lift heights each; frames 412 to 414 (index 4) fall
    // outside both ranges, and 451 to 453 take the last entry.
    p.heldItem = kItems[(n - 400) / 3];
    p.holdHeight = ((n - 400) % 3) / 2.0f;
  } else if (n >= 79 && n <= 83) {  // gas
    const float t = step(n, 79, 5);
    p.tint = {110, 220, 80};
    p.tintAmount = 0.3f + 0.5f * t;
    p.squash = 1 - 0.35f * t;
    p.eyesShut = true;
    // Dissolve starts only past t = 0.7, so only the last frame (t = 1) fades, at 0.45.
    p.dissolve = t > 0.7f ? (t - 0.7f) * 1.5f : 0;
  } else if (n >= 89 && n <= 92) {  // lava or countdown: melts away
    const float t = step(n, 89, 4);
    p.tint = {255, 120, 30};
    p.tintAmount = 0.5f + 0.4f * t;
    p.squash = 1 - 0.6f * t;
    p.dissolve = 0.15f + 0.6f * t;
  } else if (n == 84) {  // escape: flies up cheering
    p.armsUp = true;
    p.jet = 7;
  } else if (n == 107) {  // killed by an enemy
    p.lying = true;
    p.eyesShut = true;
  } else if (n == 108) {  // crushed
    p.squash = 0.38f;
    p.eyesShut = true;
  } else if (n >= 127 && n <= 130) {  // gives up
    p.crouch = n >= 128;
    p.flag = n >= 128;
    p.pick = false;
    p.armAngle = n == 130 ? 120 : 100;
    p.bob = n == 130 ? -1.0f : 0.0f;
  } else if (n >= 192 && n <= 199) {  // drowned
    const float t = step(n, 192, 8);
    p.tint = {90, 140, 255};
    p.tintAmount = 0.3f + 0.5f * t;
    p.eyesShut = true;
    p.armsUp = t < 0.4f;
    // t runs in sevenths: the arms stay up for the first three frames, bubbles drop from 3 to 0,
    // and only the last two frames dissolve, at about 0.21 and 0.5.
    p.bubbles = 3 - static_cast<int>(t * 3);
    p.bob = -4 * t;
    p.dissolve = t > 0.75f ? (t - 0.75f) * 2 : 0;
  } else if (n >= 208 && n <= 212) {  // frozen
    const float t = step(n, 208, 5);
    p.tint = {150, 220, 255};
    p.tintAmount = 0.3f + 0.6f * t;
    p.eyesShut = t > 0.5f;
    // Steps are 0, 0.25, 0.5, 0.75 and 1: the ice block appears from frame 209 and the eyes shut
    // from 211.
    p.iceBlock = t > 0.2f;
  }
  // Numbers matching no branch, such as 78 or 454, get the standing pose with only the seed set.
  return p;
}

}  // namespace

// Paints a fresh figure for the pose and maps it onto c without clearing c first.
void PaintMiner(Canvas& c, const MinerPose& pose) { Apply(c, Figure(pose), pose); }

namespace {
void PaintFrame(Canvas& c, int n) { PaintMiner(c, PoseFor(n)); }

// Registered numbers with no branch in PoseFor draw the standing miner.
const ArtRegistrar kMiner1(78, 113, PaintFrame, kSketchArt);
const ArtRegistrar kMiner2(117, 134, PaintFrame, kSketchArt);
const ArtRegistrar kMiner3(138, 162, PaintFrame, kSketchArt);
const ArtRegistrar kMiner4(168, 212, PaintFrame, kSketchArt);
const ArtRegistrar kMiner5(400, 455, PaintFrame, kSketchArt);
const ArtRegistrar kMiner6(1022, 1026, PaintFrame, kSketchArt);
const ArtRegistrar kMiner7(1220, 1222, PaintFrame, kSketchArt);
}  // namespace

}  // namespace assetgen::sketch
