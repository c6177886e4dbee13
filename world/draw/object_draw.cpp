#include "world/draw/object_draw.h"

#include "platform/gfx.h"
#include "world/draw/sprites.h"
#include "world/draw/world_draw.h"
#include "world/objects.h"

namespace {

// trunc(8 cos(2a degrees)) for a = 0..179: the visitor's bobbing over one turn.
constexpr int kBob[180] = {
    8,  7,  7,  7,  7,  7,  7,  7,  7,  7,  7,  7,  7,  7,  7,  6,  6,  6,  6,  6,  6,  5,  5,  5,
    5,  5,  4,  4,  4,  4,  4,  3,  3,  3,  2,  2,  2,  2,  1,  1,  1,  1,  0,  0,  0,  0,  0,  0,
    0,  -1, -1, -1, -1, -2, -2, -2, -2, -3, -3, -3, -4, -4, -4, -4, -4, -5, -5, -5, -5, -5, -6, -6,
    -6, -6, -6, -6, -7, -7, -7, -7, -7, -7, -7, -7, -7, -7, -7, -7, -7, -7, -8, -7, -7, -7, -7, -7,
    -7, -7, -7, -7, -7, -7, -7, -7, -7, -6, -6, -6, -6, -6, -6, -5, -5, -5, -5, -5, -4, -4, -4, -4,
    -4, -3, -3, -3, -2, -2, -2, -2, -1, -1, -1, -1, 0,  0,  0,  0,  0,  0,  0,  1,  1,  1,  1,  2,
    2,  2,  2,  3,  3,  3,  4,  4,  4,  4,  4,  5,  5,  5,  5,  5,  6,  6,  6,  6,  6,  6,  7,  7,
    7,  7,  7,  7,  7,  7,  7,  7,  7,  7,  7,  7};

// The remote bomb's blink: up, hold, down over 80 ticks.
constexpr int kBombBlink[8] = {0, 1, 2, 2, 2, 2, 1, 0};

constexpr int kVisitorLift = -20;     // sub-units: the visitor hovers 2 px above the centre line
constexpr int kVisitorLeaves = 240;   // age after which it flies off, faster each frame
constexpr int kCentredOffset = 17;    // centred sprites sit on the cell's centre plus a pixel

// Age-driven frame counters are never negative; keep them in range if one ever is.
int Mod(int a, int m) { return ((a % m) + m) % m; }

bool HasSprite(int n) { return n > 0 && n < static_cast<int>(graphics.size()) && graphics[static_cast<size_t>(n)]; }

bool DrawnCentred(const obj& o) {
  return o.kind == objkind::kCreature || (o.kind == objkind::kChest && o.param > 0);
}

}  // namespace

int ObjSprite(const obj& o) {
  const int k = o.kind;
  if (k >= objkind::kOreFirst && k <= objkind::kOreLast) return 660 + k;
  switch (k) {
    case objkind::kDebris: return o.age / 5 < 2 ? 52 + o.age / 5 : 54;
    case objkind::kDust: {
      const int s = o.age / 5 < 2 ? 51 + o.age / 5 : 53;
      return s > 51 ? s + 1 : s;  // 51, 53, 54
    }
    case objkind::kBlast: return o.age / 5 < 4 ? 41 + o.age / 5 : 45;
    case objkind::kLitBomb: return o.age / 50 < 4 ? 46 + o.age / 50 : 50;
    case objkind::kChest:
      if (o.param == 0) {
        if (Mod(o.age, 360) == 45 || Mod(o.age, 360) == 46) return 903;  // glint
        return Mod(o.age, 60) >= 30 ? 901 : 900;
      }
      if (o.param == 1) return o.speedX != 0 ? 904 + Mod(o.age / 6, 2) : 904;
      return 902;
    case objkind::kCreature: {
      const int base = o.param == 0 && o.gravityOn == 0 ? 915 : 911;
      return base + (o.speedX != 0 ? Mod(o.age / 6, 4) : 0);
    }
    case objkind::kEnemy:
    case objkind::kRedEnemy: {
      if (o.age < 80) return 1100;
      const int f = Mod(o.age / 3, 8);  // mouth opens over 1100..1104 and closes again
      return f < 5 ? 1100 + f : 1108 - f;
    }
    case objkind::kArtifact: return 1003;
    case objkind::kCustomEnemy:
      if (o.gravityOn == 0) return 163 + Mod(o.age / 15, 5);
      if (o.speedY < -5) return 135;
      return o.speedY > 5 ? 137 : 136;
    case objkind::kGiftBox: return 114 + o.param;
    case objkind::kVisitor: {
      int n = 886 + Mod(o.age, 3);
      if (o.age > 60 && o.age < 75) n += 3;
      if (o.age > kVisitorLeaves) n += 6;
      return n;
    }
    case objkind::kRemoteBomb:
      return 1050 + kBombBlink[Mod(o.age / 10, 8)] + (o.param != 0 ? 3 : 0);
    case objkind::kDetonatedBomb: return 1056;
    case objkind::kTreasure: return 665;
    default: return 0;
  }
}

int ObjUpdateFrame(obj& o) {
  const int n = ObjSprite(o);
  switch (o.kind) {
    case objkind::kChest:
      o.drawOffsetX = o.drawOffsetY = o.param == 0 ? 0 : kCentredOffset;
      break;
    case objkind::kCreature:
      o.drawOffsetX = o.drawOffsetY = kCentredOffset;
      break;
    case objkind::kVisitor:
      o.subY = kVisitorLift;
      if (o.age <= kVisitorLeaves)
        o.drawOffsetY = kBob[Mod(o.age, 180)];
      else
        o.drawOffsetY -= o.age - kVisitorLeaves;
      break;
    case objkind::kRemoteBomb:
      o.iconSprite = n;
      break;
    case objkind::kTreasure:
      o.drawOffsetX = -48;
      o.drawOffsetY = -96;
      break;
    default:
      break;
  }
  return n;
}

int ObjDraw(obj& o, int camX, int camY, int scaleX, int scaleY) {
  if (o.frozen != 0) return 0;
  // The place is taken before this frame's choice, so offsets it sets show from the next frame.
  const int px = o.cellX * 32 + o.subX / 10 + o.drawOffsetX - camX;
  const int py = o.cellY * 32 + o.subY / 10 + o.drawOffsetY - camY;
  const int n = ObjUpdateFrame(o);
  if (!HasSprite(n)) return 0;
  graphic& g = Sprite(n);
  const int flip = o.facing == 1 ? 1 : 0;
  if (o.kind == objkind::kRedEnemy) plat::SetDrawColour(255, 0, 0);
  if (o.kind == objkind::kVisitor) plat::SetDrawColour(255, 255, 255);

  if (DrawnCentred(o)) {
    g.DrawCentered(px, py, flip, 0, 1, 1);
  } else if (o.kind == objkind::kTreasure) {
    // A large translucent gold copy, then a grey additive shimmer that mirrors on odd ages.
    plat::SetDrawColour(255, 255, 0);
    plat::SetBlendMode(3);
    plat::SetDrawAlpha(0.7f);
    g.Draw(px, py, flip, 0, 4, 4);
    plat::SetBlendMode(4);
    plat::SetDrawColour(92, 92, 92);
    if (o.age % 2 == 0)
      g.Draw(px, py, 0, 0, 4, 4);
    else
      g.Draw(px + 128, py, 0, 0, -4, 4);
    plat::SetBlendMode(1);
    plat::SetDrawAlpha(1);
  } else {
    g.Draw(px, py, flip, 0, scaleX, scaleY);
  }
  return 0;
}
