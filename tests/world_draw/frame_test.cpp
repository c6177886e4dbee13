// Whole frames: golden renders with the synthetic sprite set, and what a frame must not touch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "draw_fixture.h"
#include "world/digest.h"

namespace drawtest {
namespace {

// Compares the whole back buffer with a pinned hash; on a mismatch the frame is written next
// to the test program so it can be looked at. MZ_GOLDEN_UPDATE=1 prints the hashes to pin.
void ExpectFrame(const std::string& name, uint64_t expected) {
  const uint64_t actual = plat::gfx::HashBackBuffer(0, 0, plat::kScreenWidth, plat::kScreenHeight);
  const char* update = std::getenv("MZ_GOLDEN_UPDATE");
  if (update && std::string(update) == "1") {
    plat::WritePng("world_draw_" + name + ".png", plat::kScreenWidth, plat::kScreenHeight, plat::BackBuffer());
    std::printf("golden %s 0x%016" PRIx64 "\n", name.c_str(), actual);
    return;
  }
  if (actual == expected) return;
  const std::string path = "world_draw_" + name + "_actual.png";
  plat::WritePng(path, plat::kScreenWidth, plat::kScreenHeight, plat::BackBuffer());
  ADD_FAILURE() << "frame " << name << ": hash 0x" << std::hex << actual << ", expected 0x" << expected
                << std::dec << "; written to " << path;
}

std::unique_ptr<volcano> Generated(int32_t seed, int kind, int hard) {
  plat::SetRandomSeed(seed);
  auto w = std::make_unique<volcano>(kind, hard, -1);
  w->Generate();
  return w;
}

// Moves the miner down to a lava band and marks the rows around it explored, with varied light.
void Explore(volcano& w, int row) {
  w.player->cellY = row;
  for (int y = row - 10; y <= row + 10; ++y)
    for (int x = 0; x < geo::kCellsX; ++x) {
      dirt& c = w.Cell(x, y);
      c.seen = (x + y) % 7 != 0;
      c.light = (x * 7 + y * 13) % 200;
      c.fragile = (x * 3 + y) % 11 == 0;
      c.ice = (x + y) % 5 == 0 ? 0x9000 : 0;
    }
}

TEST_F(DrawTest, GoldenFrameOfAFreshWorld) {
  auto w = Generated(1, 0, 0);
  DrawWorld(*w);
  ExpectFrame("fresh_normal", 0x1c8c07881921f421ull);
}

TEST_F(DrawTest, GoldenFrameOfAnExploredWorld) {
  auto w = Generated(1, 0, 0);
  Explore(*w, 100);
  DrawWorld(*w);
  ExpectFrame("explored_normal", 0xbf77e9d4806b1fd8ull);
}

TEST_F(DrawTest, AFrameChangesNoSimulationStateAndDrawsNoRandomNumbers) {
  for (int kind : {0, 1}) {
    for (int hard : {0, 1}) {
      if (kind == 1 && hard == 1) continue;
      auto w = Generated(5, kind, hard);
      Explore(*w, 100);
      for (int item : {9, 14, 16, 17, 19}) w->items[static_cast<size_t>(item)] = 1;
      w->erupting = 1;
      const uint64_t before = WorldDigest(*w);
      const int32_t random = plat::RandomState();
      DrawWorld(*w);
      DrawWorld(*w);
      EXPECT_EQ(WorldDigest(*w), before) << "kind " << kind << " hard " << hard;
      EXPECT_EQ(plat::RandomState(), random) << "kind " << kind << " hard " << hard;
    }
  }
}

TEST_F(DrawTest, FramesAreRebuiltFromScratch) {
  auto w = Generated(3, 0, 0);
  Explore(*w, 60);
  DrawWorld(*w);
  const uint64_t first = plat::gfx::HashBackBuffer(0, 0, plat::kScreenWidth, plat::kScreenHeight);
  // Leave every piece of drawing state changed; the next frame must not depend on it.
  plat::SetBlendMode(4);
  plat::SetDrawScale(3, 2);
  plat::SetDrawAlpha(0.5f);
  plat::SetDrawRotation(30);
  plat::SetClipRect(10, 10, 50, 50);
  plat::SetDrawColour(255, 0, 0);
  DrawWorld(*w);
  EXPECT_EQ(plat::gfx::HashBackBuffer(0, 0, plat::kScreenWidth, plat::kScreenHeight), first);
}

// Ore in a dark dirt cell is drawn after the lighting, so it shows at full colour; ore in
// rock stays buried in the dark and shows under the lighting once lit; the frozen secret
// hides the unlit items.
TEST_F(DrawTest, OreShowsInTheDarkOnlyInDirt) {
  struct Case { int rock, frozen, light; bool shows; };
  for (const Case& c : {Case{0, 0, 0, true}, Case{1, 0, 0, false}, Case{0, 1, 0, false},
                        Case{1, 0, 255, true}}) {
    auto w = BareWorld(0, 0, 16, 20);  // window from (6, 12), offsets (16, 16)
    for (int y = 19; y <= 21; ++y)
      for (int x = 9; x <= 11; ++x) w->Cell(x, y).light = c.light;  // no filtered fringe
    dirt& cell = w->Cell(10, 20);
    cell.rock = static_cast<uint8_t>(c.rock);
    cell.item = 1;
    w->frozenSecret = c.frozen;
    DrawWorld(*w);
    const int sx = (10 - 6) * 32 - 16, sy = (20 - 12) * 32 - 16;
    const uint32_t centre = Back(sx + 17, sy + 16);  // a pixel the rock overlay leaves alone
    if (c.shows)
      EXPECT_EQ(centre, SquareColour(628) & 0xFFFFFFu) << "rock " << c.rock << " light " << c.light;
    else
      EXPECT_LT(centre & 0xFF, 8u) << "rock " << c.rock << " frozen " << c.frozen;
  }
}

// Cell data can come from custom volcano files; unknown codes and stale slots draw nothing.
TEST_F(DrawTest, UnknownItemCodesAndStaleCreatureSlotsDrawWithoutFault) {
  for (int slot : {-1, 0, 12345, geo::kObjectSlots, geo::kObjectSlots + 7}) {
    auto w = BareWorld(0, 0, 16, 20);
    for (int x = 8; x < 14; ++x) {
      dirt& c = w->Cell(x, 20);
      c.item = x % 2 ? 100000 : 2000;
      c.rock = static_cast<uint8_t>(x % 3 == 0);
      c.light = 200;
      c.look = 7;
    }
    w->creatureSlot = slot;  // no object lives there
    w->objectCount = 5;      // more than the table holds
    EXPECT_NO_THROW(DrawWorld(*w)) << slot;
  }
}

// With the scanner item, objects of kinds above 19 get a spinning marker, drawn over the
// darkness, in the colour the previous object left; enemies, artifacts and visitors get
// none. The walk stops after objectCount objects.
TEST_F(DrawTest, ObjectWalkMarksScannedKindsAndStopsAtTheCount) {
  auto w = BareWorld(0, 0, 16, 20);  // camera (208, 400)
  w->items[9] = 1;
  // What shows at an object's centre: the scan marker, darkness (an unlit object), or the
  // object itself (dust is drawn at full brightness whatever the light).
  enum Shows { kMarker, kDark, kItself };
  struct Placed { int slot, kind, x, y; Shows shows; };
  const Placed placed[] = {
      {0, objkind::kCreature, 10, 20, kMarker}, {1, objkind::kEnemy, 12, 20, kDark},
      {3, objkind::kArtifact, 14, 20, kDark},   {4, objkind::kChest, 8, 18, kMarker},
      {5, objkind::kDust, 10, 22, kItself},     {9, objkind::kRedEnemy, 16, 22, kDark},
  };
  for (const Placed& p : placed) {
    auto o = std::make_unique<obj>();
    o->kind = p.kind;
    o->cellX = p.x;
    o->cellY = p.y;
    w->objects[static_cast<size_t>(p.slot)] = std::move(o);
  }
  w->objectCount = 5;  // slot 9 lies beyond the count: neither drawn nor marked
  DrawWorld(*w);
  for (const Placed& p : placed) {
    const uint32_t centre = Back(p.x * 32 + 16 - 208, p.y * 32 + 16 - 400);
    switch (p.shows) {
      case kMarker: EXPECT_EQ(centre, SquareColour(899) & 0xFFFFFFu) << "slot " << p.slot; break;
      case kDark: EXPECT_LT(centre & 0xFF, 8u) << "slot " << p.slot; break;
      case kItself: EXPECT_NE(centre & 0xFFFFFFu, 0u) << "slot " << p.slot; break;
    }
  }
}

// The frozen secret: a black backdrop with the heart pulsing in grey 192 +- 63; no lava,
// objects or ice glow, while the scanner markers still show.
TEST_F(DrawTest, FrozenSecretHidesLavaObjectsAndIceButKeepsMarkersAndThePulsingHeart) {
  // Camera (208, 400): cell (x, y) lies at screen (32x - 208, 32y - 400).
  auto centre = [](int x, int y) { return Back(32 * x - 208 + 16, 32 * y - 400 + 16); };
  for (int frozen : {0, 1}) {
    for (int ticks : {0, 90}) {
      auto w = BareWorld(0, 0, 16, 20);
      for (int y = 17; y <= 23; ++y)
        for (int x = 8; x <= 14; ++x) {
          OpenSeen(*w, x, y);
          w->Cell(x, y).light = 255;
        }
      w->frozenSecret = frozen;
      w->ticks = ticks;
      w->heartX = 12, w->heartY = 21;  // its picture is centred on the cell's corner
      w->items[9] = 1;
      for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) w->lava(4 * 10 + i, 4 * 20 + j) = 100;
      w->Cell(14, 22).ice = 0xC000;
      const std::pair<int, int> placed[] = {{objkind::kChest, 10}, {objkind::kDust, 14}};
      for (int i = 0; i < 2; ++i) {
        auto o = std::make_unique<obj>();
        o->kind = placed[i].first;
        o->cellX = placed[i].second;
        o->cellY = 18;
        w->objects[static_cast<size_t>(i)] = std::move(o);
      }
      w->objectCount = 2;
      DrawWorld(*w);
      const std::string at = "frozen " + std::to_string(frozen) + " ticks " + std::to_string(ticks);
      if (frozen == 0) {
        EXPECT_NE(centre(9, 22), 0u) << at;   // the backdrop
        EXPECT_NE(centre(10, 20), 0u) << at;  // lava
        EXPECT_NE(centre(14, 22), 0u) << at;  // ice glow
        EXPECT_NE(centre(14, 18), 0u) << at;  // dust
        continue;
      }
      EXPECT_EQ(centre(9, 22), 0u) << at;
      EXPECT_EQ(centre(10, 20), 0u) << at;
      EXPECT_EQ(centre(14, 22), 0u) << at;
      EXPECT_EQ(centre(14, 18), 0u) << at;
      EXPECT_EQ(centre(10, 18), SquareColour(899) & 0xFFFFFFu) << at;  // the chest's marker
      // Grey 255 at tick 0, 129 at tick 90 (cos 180 degrees = -1).
      const int g = ticks == 0 ? 255 : 129;
      const uint32_t sq = SquareColour(1251);
      auto tint = [&](int shift) { return (((sq >> shift) & 0xFF) * g + 127) / 255 << shift; };
      EXPECT_EQ(Back(12 * 32 - 208, 21 * 32 - 400), tint(16) | tint(8) | tint(0)) << at;
    }
  }
}

TEST_F(DrawTest, DrawCellByKindOfCell) {
  auto w = BareWorld(0, 0, 16, 20);
  // Lit pixels of the cell's 32 x 32 square, drawn at (100, 100) on black.
  auto litPixels = [&](int x, int y) {
    plat::SetBlendMode(2);
    plat::ClearToBlack();
    plat::SetBlendMode(1);
    DrawCell(*w, x, y, 100, 100);
    int n = 0;
    for (int yy = 100; yy < 132; ++yy)
      for (int xx = 100; xx < 132; ++xx) n += Back(xx, yy) != 0;
    return n;
  };
  // Rows 0 and 743 draw nothing.
  EXPECT_EQ(litPixels(5, 0), 0);
  EXPECT_EQ(litPixels(5, 743), 0);
  // An unseen open cell is drawn as a closed tile, like a solid one.
  w->Cell(5, 300).MakeEmpty();
  EXPECT_EQ(litPixels(5, 300), 32 * 32);
  const uint64_t open = plat::gfx::HashBackBuffer(100, 100, 32, 32);
  litPixels(6, 300);
  EXPECT_EQ(plat::gfx::HashBackBuffer(100, 100, 32, 32), open);
  // Open and seen: nothing, or the loose rock sprite 626 when it is rock.
  OpenSeen(*w, 5, 301);
  EXPECT_EQ(litPixels(5, 301), 0);
  w->Cell(5, 301).rock = 1;
  EXPECT_GT(litPixels(5, 301), 0);
  EXPECT_LT(litPixels(5, 301), 32 * 32);
  // Every path ends in the depth colour, except a dark cell's early return.
  int r, g, b;
  plat::GetDrawColour(r, g, b);
  EXPECT_EQ((std::clamp(r, 0, 255) << 16) + (std::clamp(g, 0, 255) << 8) + std::clamp(b, 0, 255),
            SetDepthColor(*w, 301));
}

}  // namespace
}  // namespace drawtest
