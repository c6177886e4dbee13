// Objects on screen: the frame each kind shows as it ages, where and how it is drawn, and that
// drawing leaves the simulation alone.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/gfx.h"
#include "platform/gfx_internal.h"
#include "platform/random.h"
#include "tests/support/synthetic_graphic.h"
#include "world/digest.h"
#include "world/draw/object_draw.h"
#include "world/draw/sprites.h"
#include "world/draw/world_draw.h"
#include "world/objects.h"
#include "world/volcano.h"

namespace {

uint32_t Rgb(int r, int g, int b) { return static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | b; }

// Sprite n is a full 32 x 32 square (no black, so nothing is masked) whose left half is
// Left(n) and right half Right(n): a flip shows as swapped halves.
uint32_t Left(int n) { return Rgb(64 + (n * 37) % 128, 64 + (n * 91) % 128, 64 + (n * 53) % 128); }
uint32_t Right(int n) { return Rgb(192 + (n * 7) % 64, 192 + (n * 13) % 64, 192 + (n * 29) % 64); }

void InstallSprites() {
  std::vector<uint32_t> px(32 * 32);
  for (int n = 0; n < static_cast<int>(graphics.size()); ++n) {
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) px[static_cast<size_t>(y * 32 + x)] = 0xFF000000u | (x < 16 ? Left(n) : Right(n));
    graphics[static_cast<size_t>(n)] = testsupport::GraphicFromPixels(n, 32, 32, px.data());
  }
  replacementGameKind = 0;
}

uint32_t Back(int x, int y) { return plat::BackBuffer()[y * plat::kScreenWidth + x] & 0xFFFFFFu; }

void Clear() {
  plat::SetBlendMode(2);
  plat::ClearToBlack();
  plat::SetBlendMode(1);
  plat::SetDrawColour(255, 255, 255);
}

obj Make(int kind, int age = 0, int param = 0) {
  obj o;
  o.kind = kind;
  o.age = age;
  o.param = param;
  return o;
}

class ObjDrawTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InstallSprites(); }
  void SetUp() override {
    plat::ResetDrawState();
    Clear();
  }
};

// ---- frames ----

TEST_F(ObjDrawTest, FrameOfEachKindByState) {
  struct Case { int kind, age, param, speedX, speedY, gravity, sprite; };
  const Case cases[] = {
      // ores
      {1, 0, 0, 0, 0, 0, 661}, {5, 99, 0, 0, 0, 0, 665}, {6, 0, 0, 0, 0, 0, 666},
      // debris, dust and blast step every 5 ages and hold their last frame
      {7, 4, 0, 0, 0, 0, 52}, {7, 5, 0, 0, 0, 0, 53}, {7, 10, 0, 0, 0, 0, 54}, {7, 19, 0, 0, 0, 0, 54},
      {8, 0, 0, 0, 0, 0, 51}, {8, 5, 0, 0, 0, 0, 53}, {8, 10, 0, 0, 0, 0, 54}, {8, 19, 0, 0, 0, 0, 54},
      {9, 0, 0, 0, 0, 0, 41}, {9, 19, 0, 0, 0, 0, 44}, {9, 24, 0, 0, 0, 0, 45},
      // the lit bomb's fuse burns down over 249 ages
      {15, 0, 0, 0, 0, 0, 46}, {15, 49, 0, 0, 0, 0, 46}, {15, 50, 0, 0, 0, 0, 47}, {15, 248, 0, 0, 0, 0, 50},
      // chest: blinks every 30, glints twice a turn of 360; runs and stops in hard mode
      {20, 0, 0, 0, 0, 0, 900}, {20, 30, 0, 0, 0, 0, 901}, {20, 59, 0, 0, 0, 0, 901},
      {20, 45, 0, 0, 0, 0, 903}, {20, 406, 0, 0, 0, 0, 903}, {20, 47, 0, 0, 0, 0, 901},
      {20, 6, 1, 3, 0, 0, 905}, {20, 12, 1, -3, 0, 0, 904}, {20, 6, 1, 0, 0, 0, 904}, {20, 6, 2, 3, 0, 0, 902},
      // creature: resting pose on the ground, walking frames while it moves
      {21, 0, 0, 0, 0, 0, 915}, {21, 18, 0, 2, 0, 0, 918}, {21, 24, 0, 2, 0, 0, 915},
      {21, 18, 0, 2, 0, 1, 914}, {21, 18, 1, 0, 0, 0, 911}, {21, 6, 1, -2, 0, 0, 912},
      // enemies stay closed while young
      {25, 79, 0, 0, 0, 0, 1100}, {26, 0, 0, 0, 0, 0, 1100},
      {27, 5, 0, 0, 0, 0, 1003},
      // custom-world enemy: hovering cycle, or rising, level and falling
      {28, 0, 0, 0, 0, 0, 163}, {28, 74, 0, 0, 0, 0, 167}, {28, 75, 0, 0, 0, 0, 163},
      {28, 0, 0, 0, -6, 1, 135}, {28, 0, 0, 0, -5, 1, 136}, {28, 0, 0, 0, 5, 1, 136}, {28, 0, 0, 0, 6, 1, 137},
      {29, 0, 2, 0, 0, 0, 116},
      // visitor: three wing frames, a greeting pose, then flying off
      {30, 0, 0, 0, 0, 0, 886}, {30, 2, 0, 0, 0, 0, 888}, {30, 60, 0, 0, 0, 0, 886},
      {30, 61, 0, 0, 0, 0, 890}, {30, 74, 0, 0, 0, 0, 891}, {30, 75, 0, 0, 0, 0, 886},
      {30, 240, 0, 0, 0, 0, 886}, {30, 241, 0, 0, 0, 0, 893},
      // remote bomb blink, 3 higher for the next to fire
      {31, 0, 0, 0, 0, 0, 1050}, {31, 10, 0, 0, 0, 0, 1051}, {31, 59, 0, 0, 0, 0, 1052},
      {31, 60, 0, 0, 0, 0, 1051}, {31, 79, 0, 0, 0, 0, 1050}, {31, 80, 0, 0, 0, 0, 1050}, {31, 25, 1, 0, 0, 0, 1055},
      {32, 3, 0, 0, 0, 0, 1056}, {50, 0, 0, 0, 0, 0, 665},
      // kinds that are never drawn
      {10, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}, {11, 0, 0, 0, 0, 0, 0}, {99, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    obj o = Make(c.kind, c.age, c.param);
    o.speedX = c.speedX;
    o.speedY = c.speedY;
    o.gravityOn = c.gravity;
    EXPECT_EQ(ObjSprite(o), c.sprite) << "kind " << c.kind << " age " << c.age << " param " << c.param;
  }
}

TEST_F(ObjDrawTest, EnemyMouthOpensAndClosesOnceOldEnough) {
  for (int kind : {objkind::kEnemy, objkind::kRedEnemy}) {
    std::vector<int> seen;
    for (int age = 96; age < 96 + 24; age += 3) seen.push_back(ObjSprite(Make(kind, age)));
    EXPECT_EQ(seen, (std::vector<int>{1100, 1101, 1102, 1103, 1104, 1103, 1102, 1101})) << kind;
  }
}

// ---- what choosing a frame writes ----

TEST_F(ObjDrawTest, UpdateFrameSetsOffsetsAndIcon) {
  struct Case { int kind, param, offX, offY; };
  for (const Case& c : {Case{20, 0, 0, 0}, Case{20, 1, 17, 17}, Case{20, 3, 17, 17}, Case{21, 0, 17, 17},
                        Case{50, 0, -48, -96}, Case{1, 0, 5, 5}}) {
    obj o = Make(c.kind, 0, c.param);
    o.drawOffsetX = o.drawOffsetY = 5;
    ObjUpdateFrame(o);
    EXPECT_EQ(o.drawOffsetX, c.offX) << c.kind << "/" << c.param;
    EXPECT_EQ(o.drawOffsetY, c.offY) << c.kind << "/" << c.param;
  }
  obj bomb = Make(objkind::kRemoteBomb, 25, 1);
  EXPECT_EQ(ObjUpdateFrame(bomb), 1055);
  EXPECT_EQ(bomb.iconSprite, 1055);
}

TEST_F(ObjDrawTest, VisitorHoversBobsThenFliesOffFasterEachFrame) {
  obj v = Make(objkind::kVisitor);
  struct Bob { int age, offset; };
  for (const Bob& b : {Bob{0, 8}, Bob{45, 0}, Bob{60, -4}, Bob{90, -8}, Bob{135, 0}, Bob{180, 8}, Bob{240, -4}}) {
    v.age = b.age;
    ObjUpdateFrame(v);
    EXPECT_EQ(v.drawOffsetY, b.offset) << "age " << b.age;
    EXPECT_EQ(v.subY, -20);
  }
  v.age = 250;
  ObjUpdateFrame(v);
  EXPECT_EQ(v.drawOffsetY, -14);
  ObjUpdateFrame(v);  // a second frame at the same age lifts it again
  EXPECT_EQ(v.drawOffsetY, -24);
}

// ---- drawing ----

TEST_F(ObjDrawTest, PlacedByCellSubPositionAndCameraFlippedByFacing) {
  for (int facing : {0, 1}) {
    Clear();
    obj o = Make(objkind::kCustomEnemy);
    o.cellX = 5;
    o.cellY = 4;
    o.subX = 59;   // 5 px
    o.subY = -19;  // -1 px (truncated toward zero)
    o.facing = facing;
    ObjDraw(o, 100, 20, 1, 1);
    const int px = 160 + 5 - 100, py = 128 - 1 - 20;
    const uint32_t left = facing ? Right(163) : Left(163), right = facing ? Left(163) : Right(163);
    EXPECT_EQ(Back(px, py), left) << facing;
    EXPECT_EQ(Back(px + 31, py + 31), right) << facing;
    EXPECT_EQ(Back(px - 1, py), 0u) << facing;
    EXPECT_EQ(Back(px + 32, py + 31), 0u) << facing;
    EXPECT_EQ(Back(px, py + 32), 0u) << facing;
  }
}

TEST_F(ObjDrawTest, ScaleIsPassedOnForThePlainKinds) {
  obj blast = Make(objkind::kBlast);
  blast.cellX = 3;
  blast.cellY = 3;
  ObjDraw(blast, 0, 0, 2, 2);
  EXPECT_EQ(Back(96, 96), Left(41));
  EXPECT_EQ(Back(96 + 63, 96 + 63), Right(41));
  EXPECT_EQ(Back(96 + 64, 96), 0u);
}

// The chest and creature are drawn centred; the offsets that centring sets show from the
// next frame on, since the place is taken before the frame is chosen.
TEST_F(ObjDrawTest, CentredKindsTakeTheirOffsetsFromTheNextFrame) {
  for (int kind : {objkind::kCreature, objkind::kChest}) {
    obj o = Make(kind, 0, 1);
    o.cellX = 4;
    o.cellY = 4;
    ObjDraw(o, 0, 0, 1, 1);
    // Centred on (128, 128): the picture spans 112..143.
    EXPECT_EQ(Back(114, 114), Left(ObjSprite(o))) << kind;
    EXPECT_EQ(Back(110, 114), 0u) << kind;
    Clear();
    ObjDraw(o, 0, 0, 1, 1);
    EXPECT_EQ(Back(114 + 17, 114 + 17), Left(ObjSprite(o))) << kind;
    EXPECT_EQ(Back(110 + 17, 114 + 17), 0u) << kind;
  }
}

TEST_F(ObjDrawTest, RedEnemyAndVisitorSetTheirOwnTint) {
  plat::SetDrawColour(40, 40, 40);  // a dark cell's light
  obj red = Make(objkind::kRedEnemy, 0);
  ObjDraw(red, 0, 0, 1, 1);
  EXPECT_EQ(Back(0, 0), Left(1100) & 0xFF0000u);
  plat::SetDrawColour(40, 40, 40);
  obj enemy = Make(objkind::kEnemy, 0);
  enemy.cellX = 2;
  ObjDraw(enemy, 0, 0, 1, 1);
  EXPECT_LT(Back(64, 0) >> 16, Left(1100) >> 16) << "the plain enemy takes the cell's light";
  plat::SetDrawColour(40, 40, 40);
  obj visitor = Make(objkind::kVisitor, 0);
  visitor.cellX = 4;
  visitor.cellY = 4;
  ObjDraw(visitor, 0, 0, 1, 1);
  EXPECT_EQ(Back(128, 128), Left(886));
}

TEST_F(ObjDrawTest, FrozenObjectsAndUnknownKindsDrawNothing) {
  obj marker = Make(objkind::kBlastMarker);
  marker.frozen = 1;
  obj chest = Make(objkind::kChest);
  chest.frozen = 1;
  obj odd = Make(77);
  for (obj* o : {&marker, &chest, &odd}) {
    o->cellX = o->cellY = 2;
    ObjDraw(*o, 0, 0, 1, 1);
  }
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x) ASSERT_EQ(Back(x, y), 0u) << x << "," << y;
  EXPECT_EQ(chest.drawOffsetX, 0);
}

// The treasure: a gold copy at four times the size, then a grey additive copy that mirrors
// itself on odd ages; both within the same 128 x 128 square. Drawing state is restored.
TEST_F(ObjDrawTest, TreasureShimmersAtFourTimesTheSize) {
  for (int age : {0, 1}) {
    Clear();
    obj t = Make(objkind::kTreasure, age);
    t.cellX = 5;
    t.cellY = 8;
    ObjUpdateFrame(t);  // offsets from the frame before
    ObjDraw(t, 0, 0, 1, 1);
    const int px = 160 - 48, py = 256 - 96;
    EXPECT_NE(Back(px, py), 0u) << age;
    EXPECT_NE(Back(px + 127, py + 127), 0u) << age;
    EXPECT_EQ(Back(px - 1, py), 0u) << age;
    EXPECT_EQ(Back(px + 128, py), 0u) << age;
    EXPECT_EQ(Back(px, py + 128), 0u) << age;
    // The gold copy has no blue, so blue comes from the grey copy alone (still at alpha 0.7):
    // the left half of the picture on even ages, the right half mirrored over it on odd ones.
    const int blue = static_cast<int>(Back(px + 20, py + 20) & 0xFFu);
    const int source = static_cast<int>((age == 0 ? Left(665) : Right(665)) & 0xFFu);
    EXPECT_NEAR(blue, source * 92 * 7 / 2550, 2) << age;
    EXPECT_EQ(plat::GetBlendMode(), 1);
    EXPECT_FLOAT_EQ(plat::GetDrawAlpha(), 1.0f);
  }
}

// ---- a whole frame ----

std::unique_ptr<volcano> WorldWithObjects() {
  auto w = std::make_unique<volcano>(0, 0, -1);
  w->player = std::make_unique<player>();
  w->player->cellX = 16;
  w->player->cellY = 20;
  w->creatureSlot = -1;
  w->minimapImage.Create();
  w->minimapImage.Fill(0, 0x00FFFFB3u);
  for (int y = 12; y < 30; ++y)
    for (int x = 4; x < 28; ++x) {
      w->Cell(x, y).MakeEmpty();
      w->Cell(x, y).seen = 1;
      w->Cell(x, y).light = 200;
    }
  const int kinds[] = {1, 7, 8, 9, 15, 20, 21, 25, 26, 27, 28, 29, 30, 31, 32, 50};
  int x = 6;
  for (int kind : kinds) {
    const int slot = w->SpawnObject(x, 18 + x % 3, kind, kind == 31 ? 1 : 0);
    obj* o = w->Object(slot);
    o->age = 97 + x;
    o->speedX = x % 2 ? 3 : 0;
    o->facing = x % 2;
    if (kind == 21) w->creatureSlot = slot;
    ++x;
  }
  return w;
}

TEST_F(ObjDrawTest, FrameLeavesDigestAndRandomStateUnchanged) {
  auto w = WorldWithObjects();
  plat::SetRandomSeed(99);
  const int32_t rng = plat::RandomState();
  w->items[17] = 1;  // doubled blast and red bomb glow
  w->items[9] = 1;   // scanner markers
  const uint64_t digest = WorldDigest(*w);
  for (int frame = 0; frame < 3; ++frame) DrawWorld(*w);
  EXPECT_EQ(WorldDigest(*w), digest);
  EXPECT_EQ(plat::RandomState(), rng);
  // The drawing-only fields did move.
  bool iconSet = false, visitorLifted = false;
  for (int slot = 0; slot < 16; ++slot) {
    const obj* o = w->Object(slot);
    if (o->kind == objkind::kRemoteBomb) iconSet = o->iconSprite == ObjSprite(*o);
    if (o->kind == objkind::kVisitor) visitorLifted = o->subY == -20;
  }
  EXPECT_TRUE(iconSet);
  EXPECT_TRUE(visitorLifted);
}

}  // namespace
