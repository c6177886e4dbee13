// Finished miner: a stout dwarf in a yellow lamp helmet, blue tunic and ginger beard, 40 x 40
// frames facing right (the game mirrors him), feet on the cell's bottom edge at y = 36.
//
// Each frame is posed from a small table and built from body parts painted into a part map;
// every part is then shaded in three flat tones from the upper left (a pixel whose upper-left
// neighbour belongs to another part is lit, one whose lower-right neighbour does is shaded),
// and the whole figure gets the dark outline.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "tools/assetgen/art.h"
#include "tools/assetgen/art_kit.h"
#include "tools/assetgen/sketches.h"

namespace assetgen::art {

namespace {

constexpr int kSize = 40;
constexpr float kFloor = 36;

enum Part : uint8_t { kNone, kBoot, kLeg, kTunic, kBelt, kSkin, kBeard, kHelmet, kHandle, kSteel, kGlove, kTube, kPack, kGold };

struct Tones {
  Rgb light, mid, dark;
};
const std::array<Tones, 14> kTones = {{
    {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
    {{150, 100, 70}, {112, 72, 50}, {76, 48, 36}},       // boot
    {{112, 118, 154}, {80, 86, 124}, {56, 60, 92}},      // leg
    {{100, 166, 240}, {60, 116, 210}, {40, 76, 156}},    // tunic
    {{176, 116, 62}, {132, 84, 42}, {92, 56, 30}},       // belt
    {{255, 216, 178}, {238, 178, 138}, {200, 134, 102}}, // skin
    {{255, 172, 92}, {228, 114, 50}, {172, 72, 32}},     // beard
    {{255, 238, 134}, {242, 196, 58}, {192, 140, 32}},   // helmet
    {{200, 144, 88}, {154, 102, 58}, {108, 70, 40}},     // handle
    {{240, 244, 252}, {184, 192, 208}, {122, 130, 150}}, // steel
    {{184, 126, 74}, {144, 94, 54}, {104, 66, 38}},      // glove
    {{176, 206, 150}, {124, 156, 102}, {82, 108, 70}},   // burster tube
    {{206, 210, 220}, {150, 156, 172}, {104, 108, 124}}, // jet pack
    {{255, 242, 156}, {242, 202, 64}, {184, 134, 32}},   // gold
}};

// A part map: which part covers each pixel, in paint order.
class Rig {
 public:
  Rig() : id_(kSize * kSize, kNone) {}
  void Set(int x, int y, Part p) {
    if (x >= 0 && y >= 0 && x < kSize && y < kSize) id_[y * kSize + x] = p;
  }
  Part At(int x, int y) const { return x >= 0 && y >= 0 && x < kSize && y < kSize ? static_cast<Part>(id_[y * kSize + x]) : kNone; }
  void Ellipse(float cx, float cy, float rx, float ry, Part p) {
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
        if (dx * dx + dy * dy <= 1) Set(x, y, p);
      }
  }
  void Line(Pt a, Pt b, float width, Part p) {
    Canvas tmp(kSize, kSize);
    tmp.Line(a.x, a.y, b.x, b.y, width, Rgb{255, 255, 255});
    Stamp(tmp, p);
  }
  void Polygon(const std::vector<Pt>& pts, Part p) {
    Canvas tmp(kSize, kSize);
    tmp.FillPolygon(pts, Rgb{255, 255, 255});
    Stamp(tmp, p);
  }
  void Rect(int x, int y, int w, int h, Part p) {
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i) Set(i, j, p);
  }

  // Three-tone shading by part, then the outline.
  Canvas Render() const {
    Canvas c(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        const Part p = At(x, y);
        if (p == kNone) continue;
        const Tones& t = kTones[p];
        const bool litEdge = At(x - 1, y - 1) != p || At(x, y - 1) != p;
        const bool darkEdge = At(x + 1, y + 1) != p || At(x + 1, y) != p || At(x, y + 1) != p;
        c.Set(x, y, darkEdge ? t.dark : litEdge ? t.light : t.mid);
      }
    return c;
  }

 private:
  void Stamp(const Canvas& tmp, Part p) {
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x)
        if (tmp.Opaque(x, y)) Set(x, y, p);
  }
  std::vector<uint8_t> id_;
};

struct Pose {
  float lean = 0;        // upper body shift along x
  float bob = 0;         // whole figure shift along y (down positive)
  float stride = 0;      // leg swing -1..1
  float tuck = 0;        // knees drawn up (airborne) 0..1
  float frontArm = 25;   // degrees from straight down, forward positive
  float backArm = -15;
  float frontBend = 30;  // forearm bend relative to the upper arm
  float backBend = 20;
  float toolAngle = 80;  // pick handle relative to the forearm
  enum Tool { kPick, kBurster, kNoTool } tool = kPick;
  bool flash = false;
  bool recoil = false;
  float jet = 0;         // flame length; >0 also straps on the jet pack
  bool eyesShut = false;
  bool mouthOpen = false;
  float headTilt = 0;    // head shift along x
  Rgb tint{255, 255, 255};
  float tintAmount = 0;
  float squash = 1;
  float dissolve = 0;
  int bubbles = 0;
  int sweat = 0;
  bool ice = false;
  bool flag = false;
  bool sit = false;
  bool lying = false;
  float tilt = 0;        // degrees the whole figure leans forward about its middle
  int heldOre = 0;
  int heldItem = -1;
  float lift = 0;        // 0..1, how high the held thing is raised
  bool stars = false;
  int seed = 0;
};

Pt Polar(Pt from, float degreesFromDown, float len) {
  const float a = degreesFromDown * kPi / 180;
  return {from.x + std::sin(a) * len, from.y + std::cos(a) * len};
}

// Returns the hand position.
Pt Arm(Rig& r, Pt shoulder, float angle, float bend) {
  const Pt elbow = Polar(shoulder, angle, 4.5f);
  const Pt hand = Polar(elbow, angle + bend, 4.5f);
  r.Line(shoulder, elbow, 3.6f, kTunic);
  r.Line(elbow, hand, 3.2f, kTunic);
  r.Ellipse(hand.x, hand.y, 2.1f, 2.1f, kGlove);
  return hand;
}

Pt Tool(Rig& r, Pt hand, float angle, const Pose& p) {
  Pt muzzleOut{-1, -1};
  if (p.tool == Pose::kPick) {
    const Pt tip = Polar(hand, angle, 12);
    const Pt tail = Polar(hand, angle + 180, 2);
    r.Line(tail, tip, 2.0f, kHandle);
    const Pt a = Polar(tip, angle + 90, 6.5f), b = Polar(tip, angle - 90, 5.0f);
    const Pt ac = Polar(Polar(tip, angle + 90, 3.5f), angle, 1.2f), bc = Polar(Polar(tip, angle - 90, 2.5f), angle, 1.0f);
    r.Polygon({a, ac, Polar(tip, angle, 1.6f), bc, b, Polar(tip, angle + 180, 1.2f)}, kSteel);
  } else if (p.tool == Pose::kBurster) {
    const float back = p.recoil ? -2.0f : 0.0f;
    const Pt rear{hand.x - 6 + back, hand.y - 1}, muzzle{hand.x + 5 + back, hand.y - 1};
    r.Line(rear, muzzle, 5, kTube);
    r.Rect(static_cast<int>(muzzle.x) - 1, static_cast<int>(muzzle.y) - 3, 3, 6, kSteel);
    r.Rect(static_cast<int>(hand.x) - 1, static_cast<int>(hand.y) + 1, 2, 3, kHandle);
    muzzleOut = {muzzle.x + 1, muzzle.y};
  }
  return muzzleOut;
}

Canvas Figure(const Pose& p) {
  Rig r;
  const float x = 19 + p.lean;
  const float hip = p.sit ? 32 : 29 - p.tuck * 2;
  const float torsoY = hip - 4.5f;
  const float headY = torsoY - 10.5f;
  const Pt backShoulder{x - 2.5f, torsoY - 3}, frontShoulder{x + 1.5f, torsoY - 3};

  // jet pack behind the back
  if (p.jet > 0) {
    r.Rect(static_cast<int>(x - 10), static_cast<int>(torsoY - 5), 5, 11, kPack);
    r.Rect(static_cast<int>(x - 10), static_cast<int>(torsoY + 6), 5, 2, kSteel);
  }
  // back arm; raised arms go behind the head so both hands flank it
  const bool armsUp = p.heldOre > 0 || p.heldItem >= 0;
  const float heldY = 5.5f - 2.2f * p.lift;  // before the pickup squash; hands at the prize's sides
  if (armsUp) {
    r.Line(backShoulder, {x - 5, heldY + 1}, 3.4f, kTunic);
    r.Line(frontShoulder, {x + 7, heldY + 1}, 3.4f, kTunic);
  } else {
    Arm(r, backShoulder, p.backArm, p.backBend);
  }
  // legs and boots
  for (int leg = 0; leg < 2; ++leg) {
    const float swing = (leg == 0 ? 1 : -1) * p.stride * 4.5f;
    const float hx = x - 2 + leg * 3.5f;
    Pt foot{hx + swing, kFloor - 1.5f - std::max(0.0f, -std::sin(p.stride * kPi / 2) * (leg == 0 ? 1 : -1)) * 1.5f};
    if (p.tuck > 0) foot = {hx + swing * 0.5f + p.tuck * (leg ? 2.0f : -1.0f), kFloor - 1.5f - p.tuck * 4};
    if (p.sit) foot = {hx + 5 + leg * 2.0f, kFloor - 1.5f};
    r.Line({hx, hip}, {foot.x, foot.y - 1}, 4.2f, kLeg);
    r.Ellipse(foot.x + 1.2f, foot.y + 0.3f, 3.4f, 2.1f, kBoot);
  }
  // torso, belt and buckle
  r.Ellipse(x, torsoY, 7.5f, 6.8f, kTunic);
  r.Rect(static_cast<int>(x - 7), static_cast<int>(torsoY + 2), 14, 3, kBelt);
  r.Rect(static_cast<int>(x + 1), static_cast<int>(torsoY + 2), 3, 3, kGold);
  // head: face, beard, nose, helmet with brim
  const float hx = x + 1 + p.headTilt;
  r.Ellipse(hx, headY + 1, 5.8f, 5.6f, kSkin);
  r.Polygon({{hx - 3.5f, headY + 2}, {hx + 6.5f, headY + 2}, {hx + 6.5f, headY + 6}, {hx + 3.5f, headY + 10.5f},
             {hx - 0.5f, headY + 9}, {hx - 3.5f, headY + 5}},
            kBeard);
  r.Ellipse(hx + 6.3f, headY + 1.8f, 1.9f, 1.7f, kSkin);  // nose
  r.Polygon({{hx - 6.5f, headY - 1}, {hx - 5.5f, headY - 5.5f}, {hx - 1, headY - 8}, {hx + 4, headY - 7.5f},
             {hx + 7, headY - 4}, {hx + 7.5f, headY - 1}},
            kHelmet);
  r.Rect(static_cast<int>(hx - 7), static_cast<int>(headY - 1), 16, 2, kHelmet);
  // front arm and tool
  Pt hand{x + 4, torsoY + 4}, muzzle{-1, -1};
  if (armsUp) {
    r.Ellipse(x - 5, heldY + 1, 2.2f, 2.2f, kGlove);
    r.Ellipse(x + 7, heldY + 1, 2.2f, 2.2f, kGlove);
  }
  if (!armsUp) {
    hand = Arm(r, frontShoulder, p.frontArm, p.frontBend);
    muzzle = Tool(r, hand, p.frontArm + p.frontBend + p.toolAngle, p);
  }
  if (p.flag) {
    r.Line({hand.x, hand.y + 2}, {hand.x + 3, hand.y - 14}, 1.4f, kHandle);
  }

  Canvas c = r.Render();
  // small details over the shading
  const int ex = static_cast<int>(hx + 3.5f), ey = static_cast<int>(headY);
  if (p.eyesShut) {
    c.Set(ex - 1, ey + 1, Rgb{70, 40, 40});
    c.Set(ex, ey + 1, Rgb{70, 40, 40});
  } else {
    c.Set(ex, ey, Rgb{40, 30, 50});
    c.Set(ex, ey + 1, Rgb{40, 30, 50});
    c.Set(ex - 1, ey, Rgb{250, 250, 250});
  }
  c.Set(ex - 1, ey - 1, kTones[kBeard].dark);  // brow
  c.Set(ex, ey - 1, kTones[kBeard].dark);
  c.Set(ex + 1, ey - 1, kTones[kBeard].dark);
  if (p.mouthOpen) {
    c.Set(ex + 1, ey + 4, Rgb{90, 30, 30});
    c.Set(ex + 2, ey + 4, Rgb{90, 30, 30});
  }
  // lamp on the helmet
  const int lx = static_cast<int>(hx + 5), ly = static_cast<int>(headY - 5);
  c.FillRect(lx, ly, 3, 3, Rgb{255, 252, 210});
  c.Set(lx + 1, ly + 1, Rgb{255, 255, 255});
  if (p.flag) {
    const Pt top{hand.x + 3, hand.y - 14};
    c.FillPolygon({{top.x, top.y}, {top.x + 9, top.y + 2}, {top.x + 7, top.y + 4}, {top.x + 9, top.y + 6}, {top.x, top.y + 6}},
                  Rgb{246, 246, 238});
  }
  c.Outline(kInk);
  if (p.flash && muzzle.x >= 0) {
    c.FillCircle(muzzle.x + 3, muzzle.y, 3.8f, Rgb{255, 150, 40});
    c.FillCircle(muzzle.x + 2.5f, muzzle.y, 2.4f, Rgb{255, 230, 120});
    c.FillCircle(muzzle.x + 2, muzzle.y, 1.2f, Rgb{255, 255, 235});
  }
  return c;
}

void Compose(Canvas& c, const Pose& p) {
  const Canvas fig = Figure(p);
  Rng rng(static_cast<uint64_t>(p.seed) * 7919 + 5);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      float sx = static_cast<float>(x), sy = static_cast<float>(y) - p.bob;
      if (p.lying) {  // a quarter turn onto his back, head toward the back, on the floor
        const float fx = 47 - sy, fy = sx;
        sx = fx;
        sy = fy;
      }
      if (p.squash != 1) sy = kFloor - (kFloor - sy) / p.squash;
      if (p.tilt != 0) {  // inverse rotation about the body's middle
        const float a = -p.tilt * kPi / 180, mx = 20, my = 24;
        const float dx = sx - mx, dy = sy - my;
        sx = mx + dx * std::cos(a) - dy * std::sin(a);
        sy = my + dx * std::sin(a) + dy * std::cos(a);
      }
      const int ix = static_cast<int>(std::floor(sx)), iy = static_cast<int>(std::floor(sy));
      if (!fig.Opaque(ix, iy)) continue;
      if (p.dissolve > 0 && rng.Unit() < p.dissolve * (0.5f + 1.0f * (1 - y / 40.0f))) continue;
      Rgb col = fig.Get(ix, iy);
      const bool lampLight = col.r == 255 && col.g >= 250 && col.b >= 200;  // the lamp stays lit
      if (p.tintAmount > 0 && !lampLight) {
        const int lum = (col.r * 3 + col.g * 6 + col.b) / 10;
        col = Mix(col, Scale(p.tint, 0.3f + lum / 280.0f), p.tintAmount);
      }
      c.Set(x, y, col);
    }
  if (p.tilt != 0) c.Outline(kInk);  // rotation breaks the outline up; close it again
  if (p.jet > 0) {
    const float fx = 11.5f + p.lean, fy = 31 + p.bob;
    c.FillPolygon({{fx - 3, fy}, {fx + 3, fy}, {fx, fy + p.jet}}, Rgb{255, 140, 40});
    c.FillPolygon({{fx - 1.5f, fy}, {fx + 1.5f, fy}, {fx, fy + p.jet * 0.6f}}, Rgb{255, 236, 150});
  }
  if (p.heldOre > 0 || p.heldItem >= 0) {
    const float hy = 6.5f - 2.0f * p.lift + p.bob;
    if (p.heldOre > 0) Nugget(c, p.heldOre, 20.5f + p.lean, hy, 4.8f, 3);
    else sketch::PaintItemSymbol(c, p.heldItem, 20.5f + p.lean, hy, 11, false);
    if (p.lift > 0.9f) {
      Sparkle(c, static_cast<int>(29 + p.lean), static_cast<int>(hy - 4), 2, Rgb{255, 250, 200});
      Sparkle(c, static_cast<int>(10 + p.lean), static_cast<int>(hy + 1), 1, Rgb{255, 250, 200});
    }
  }
  for (int b = 0; b < p.bubbles; ++b) {
    const float bx = 28 + rng.Range(-3, 4), by = 13 - b * 5 + rng.Range(-1, 1);
    c.FillRing(bx, by, 0.9f, 2.0f, Rgb{210, 236, 255});
    c.Set(static_cast<int>(bx) - 1, static_cast<int>(by) - 1, Rgb{255, 255, 255});
  }
  for (int s = 0; s < p.sweat; ++s) {
    const int sx = 14 + s * 13 + static_cast<int>(p.lean), sy = 8 + (s * 5 + p.seed) % 4;
    c.Set(sx, sy, Rgb{200, 236, 255});
    c.Set(sx, sy + 1, Rgb{150, 200, 255});
    c.Set(sx - 1, sy + 1, Rgb{200, 236, 255});
    c.Set(sx + 1, sy + 1, Rgb{120, 170, 240});
    c.Set(sx, sy + 2, Rgb{120, 170, 240});
  }
  if (p.stars) {
    Sparkle(c, 8, 24, 2, Rgb{255, 240, 120});
    Sparkle(c, 30, 20, 2, Rgb{255, 240, 120});
  }
  if (p.ice) {
    c.Shade([](int, int, Rgb o) { return Mix(o, Rgb{176, 232, 255}, 0.5f); });
    for (int y = 7; y < 37; ++y)
      for (int x = 6; x < 34; ++x) {
        const bool edge = x == 6 || x == 33 || y == 7 || y == 36;
        if (edge) c.Set(x, y, Rgb{226, 248, 255});
        else if (!c.Opaque(x, y) && (x + 2 * y) % 9 == 0) c.Set(x, y, Rgb{150, 210, 240});
        else if (!c.Opaque(x, y) && x + y < 22) c.Set(x, y, Rgb{190, 236, 252});
      }
  }
}

float Bell(int i, int count) { return std::sin(kPi * (i + 1) / (count + 1)); }

// The pose of every frame, by graphics number.
Pose PoseFor(int n) {
  Pose p;
  p.seed = n;
  auto in = [&](int a, int b) { return n >= a && n <= b; };
  if (in(85, 88)) {  // idle 0 (played 85 to 88): wipes his brow with the free hand
    const float t = Bell(n - 85, 4);
    p.tool = Pose::kNoTool;
    p.frontArm = 25 + 135 * t;
    p.frontBend = 30 + 40 * t;
    p.eyesShut = t > 0.8f;
  } else if (in(93, 97)) {  // idle 1: looks around, pick on the shoulder
    const float t = Bell(n - 93, 5);
    p.frontArm = 25 + 95 * t;
    p.frontBend = 40 + 40 * t;
    p.toolAngle = 80 + 60 * t;
    p.headTilt = n == 95 ? -1.0f : 0.0f;
  } else if (in(101, 105)) {  // idle 2: stretches and yawns
    const float t = Bell(n - 101, 5);
    p.tool = Pose::kNoTool;
    p.frontArm = 25 + 150 * t;
    p.backArm = -15 - 165 * t;
    p.frontBend = 20 - 20 * t;
    p.bob = -1.5f * t;
    p.mouthOpen = t > 0.7f;
    p.eyesShut = t > 0.7f;
  } else if (in(98, 100)) {  // warm: fans himself, sweating
    p.tool = Pose::kNoTool;
    p.frontArm = 120 + 25 * (n - 98);
    p.frontBend = 50;
    p.sweat = 1;
    p.tint = {255, 170, 120};
    p.tintAmount = 0.15f;
  } else if (in(155, 159)) {  // hot: panting, red in the face
    p.headTilt = (n % 2) * 0.6f;
    p.mouthOpen = true;
    p.eyesShut = n % 2;
    p.sweat = 2;
    p.tint = {255, 110, 70};
    p.tintAmount = 0.2f;
    p.frontArm = 15;
  } else if (in(184, 191)) {  // walk: eight steps, feet down on 185 and 189
    const float t = (n - 184) / 8.0f * 2 * kPi;
    p.stride = std::sin(t);
    p.bob = -std::fabs(std::sin(t)) * 1.0f;
    p.frontArm = 25 - 20 * std::sin(t);
    p.backArm = -15 + 20 * std::sin(t);
  } else if (in(118, 120)) {  // airborne: rising, level, falling
    const int k = n - 118;
    p.tuck = k == 1 ? 1.0f : 0.5f;
    p.stride = k == 0 ? 0.4f : -0.3f;
    p.frontArm = 150 - 55 * k;
    p.backArm = -150 + 60 * k;
    p.bob = -2;
  } else if (in(1022, 1026)) {  // jet pack thrust
    const int k = n - 1022;
    p.jet = 5.0f + (k % 2 ? 4.0f : 1.0f) + (k == 2 ? 2.0f : 0.0f);
    p.tuck = 0.4f;
    p.bob = -3;
    p.frontArm = 45;
  } else if (in(109, 113)) {  // swimming: breast stroke
    const float t = (n - 109) / 5.0f * 2 * kPi;
    p.tool = Pose::kNoTool;
    p.frontArm = 100 + 50 * std::sin(t);
    p.backArm = 80 + 50 * std::sin(t + 0.6f);
    p.frontBend = 20;
    p.stride = 0.8f * std::sin(t + 1.5f);
    p.bubbles = (n - 109) % 2;
    p.bob = -3;
    p.tilt = 35;
  } else if (in(124, 126) || in(132, 134)) {  // dig: wind up, swing, strike
    const int k = (n - 124) % 8;
    static const float kArm[3] = {175, 115, 55};
    static const float kTool[3] = {70, 75, 85};
    p.frontArm = kArm[k];
    p.frontBend = 10;
    p.toolAngle = kTool[k];
    p.lean = k == 2 ? 1.5f : k == 0 ? -1.0f : 0.0f;
    p.backArm = k == 0 ? 40.0f : -10.0f;
    p.stars = k == 2;
    if (n >= 132) {
      p.tuck = 0.6f;
      p.bob = -2;
    }
  } else if (in(168, 173)) {  // rock burster: raise, aim, fire, recoil, lower
    p.tool = Pose::kBurster;
    const int k = n - 168;
    p.frontArm = k < 2 ? 40.0f + 25 * k : 90;
    p.frontBend = k < 2 ? 30.0f - 15 * k : 0;
    p.flash = n == 171;
    p.recoil = n == 172;
    p.lean = n == 172 ? -1.5f : 0.0f;
    if (n == 173) p.frontArm = 70;
    p.backArm = 60;
    p.backBend = 30;
  } else if (n == 139 || n == 131) {  // holding breath in water or gas
    p.tint = n == 139 ? Rgb{120, 170, 255} : Rgb{150, 230, 100};
    p.tintAmount = 0.35f;
    p.eyesShut = true;
    p.bubbles = n == 139 ? 2 : 0;
  } else if (in(140, 154)) {  // ore held up high
    p.heldOre = 1 + (n - 140) / 3;
    p.lift = ((n - 140) % 3) / 2.0f;
    p.squash = 0.9f;
    p.tool = Pose::kNoTool;
    p.mouthOpen = true;
  } else if (in(1220, 1222)) {
    p.heldOre = 6;
    p.lift = (n - 1220) / 2.0f;
    p.squash = 0.9f;
    p.tool = Pose::kNoTool;
    p.mouthOpen = true;
  } else if (in(400, 455)) {  // an item held up
    static const int kItems[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 14, 15, 16, 17, 18, 19, 20, 21};
    p.heldItem = kItems[std::min((n - 400) / 3, 18)];
    p.lift = ((n - 400) % 3) / 2.0f;
    p.squash = 0.9f;
    p.tool = Pose::kNoTool;
    p.mouthOpen = true;
  } else if (in(79, 83)) {  // gas: turns green and crumples
    const float t = (n - 79) / 4.0f;
    p.tint = {110, 220, 80};
    p.tintAmount = 0.3f + 0.5f * t;
    p.squash = 1 - 0.4f * t;
    p.eyesShut = true;
    p.frontArm = 40 + 100 * std::min(t * 2, 1.0f);
    p.frontBend = 60;
    p.tool = Pose::kNoTool;
    p.dissolve = t > 0.6f ? (t - 0.6f) * 1.5f : 0;
  } else if (in(89, 92)) {  // lava or the countdown: glows and melts away
    const float t = (n - 89) / 3.0f;
    p.tint = {255, 120, 30};
    p.tintAmount = 0.5f + 0.4f * t;
    p.squash = 1 - 0.6f * t;
    p.dissolve = 0.1f + 0.6f * t;
    p.tool = Pose::kNoTool;
    p.frontArm = 160;
    p.backArm = -160;
  } else if (n == 84) {  // escape: flies off cheering
    p.tool = Pose::kNoTool;
    p.frontArm = 165;
    p.backArm = -165;
    p.jet = 8;
    p.tuck = 0.5f;
    p.mouthOpen = true;
  } else if (n == 107) {  // killed by an enemy: knocked flat
    p.lying = true;
    p.eyesShut = true;
    p.stars = true;
  } else if (n == 108) {  // crushed
    p.squash = 0.36f;
    p.eyesShut = true;
  } else if (in(127, 130)) {  // gives up: sits down, waves a white flag
    p.tool = Pose::kNoTool;
    p.sit = n >= 128;
    p.flag = n >= 128;
    p.frontArm = n == 130 ? 150.0f : n == 129 ? 130.0f : 60.0f;
    p.frontBend = 10;
    p.bob = 0;
  } else if (in(192, 199)) {  // drowned: struggles, then sinks and fades
    const float t = (n - 192) / 7.0f;
    p.tint = {90, 140, 255};
    p.tintAmount = 0.3f + 0.5f * t;
    p.eyesShut = t > 0.3f;
    p.tool = Pose::kNoTool;
    p.frontArm = 160 - 120 * t;
    p.backArm = -160 + 120 * t;
    p.bubbles = 3 - static_cast<int>(t * 3);
    p.bob = 3 * t;
    p.dissolve = t > 0.7f ? (t - 0.7f) * 2 : 0;
  } else if (in(208, 212)) {  // frozen solid
    const float t = (n - 208) / 4.0f;
    p.tint = {150, 220, 255};
    p.tintAmount = 0.3f + 0.5f * t;
    p.eyesShut = t > 0.5f;
    p.ice = t > 0.2f;
  }
  return p;
}

void PaintMinerFrame(Canvas& c, int n) { Compose(c, PoseFor(n)); }

const ArtRegistrar kMiner1(78, 113, PaintMinerFrame);
const ArtRegistrar kMiner2(117, 134, PaintMinerFrame);
const ArtRegistrar kMiner3(138, 162, PaintMinerFrame);
const ArtRegistrar kMiner4(168, 212, PaintMinerFrame);
const ArtRegistrar kMiner5(400, 455, PaintMinerFrame);
const ArtRegistrar kMiner6(1022, 1026, PaintMinerFrame);
const ArtRegistrar kMiner7(1220, 1222, PaintMinerFrame);

}  // namespace

Canvas MinerFrame(int n) {
  Canvas c(kSize, kSize);
  PaintMinerFrame(c, n);
  return c;
}

}  // namespace assetgen::art
