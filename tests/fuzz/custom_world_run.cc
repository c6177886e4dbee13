// libFuzzer target: any byte string as a custom volcano payload that, when it loads, becomes a
// world with its replacement sprites, music and depth colours, plays a few hundred ticks on
// scripted keys and draws frames along the way. The sanitizers judge what it touches.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "files/custom_game.h"
#include "files/custom_volcano.h"
#include "platform/gfx.h"
#include "platform/random.h"
#include "tests/support/synthetic_graphic.h"
#include "world/draw/sprites.h"
#include "world/draw/world_draw.h"
#include "world/input.h"
#include "world/replay_input.h"
#include "world/tick.h"
#include "world/volcano.h"

namespace {

constexpr int kTicks = 240;
constexpr int kFrameEvery = 60;

// Walks both ways, digs, drops bombs, bursts rock, flies, stops time and detonates, on a
// fixed timetable.
class ScriptedKeys final : public WorldServices {
 public:
  int tick = 0;
  bool KeyHeld(int key) override {
    const int t = tick;
    switch (key) {
      case vk::kLeft: return t % 64 < 20;
      case vk::kRight: return t % 64 >= 24 && t % 64 < 44;
      case vk::kDown: return t % 16 < 4;
      case vk::kUp: return t % 90 > 80;
      case vk::kSpace: return t % 3 == 0;
      case vk::kLeftControl: return t % 97 == 5;
      case vk::kLeftShift: return t % 71 == 9;
      case vk::kS: return t % 50 >= 30 && t % 50 < 40;
      case vk::kTab: return t % 150 == 75;
      default: return false;
    }
  }
  int KeyPresses(int key) override { return key == vk::kEnter && tick % 120 == 60 ? 1 : 0; }
};

// Every sprite a small opaque square, so that drawing reaches every path without the art.
void InstallSprites() {
  const std::vector<uint32_t> pixels(4 * 4, 0xFF8090A0u);
  for (size_t n = 0; n < graphics.size(); ++n)
    graphics[n] = testsupport::GraphicFromPixels(static_cast<int>(n), 4, 4, pixels.data());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The build's trace lines would drown the fuzzer's own output.
  if (!std::freopen("/dev/null", "w", stdout)) std::abort();
  InstallSprites();
  InitWorldDrawing();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  customvolcano def(1);
  if (!def.Decode(plat::Bank(std::vector<uint8_t>(data, data + size)))) return 0;

  gameSeed = 77;
  plat::SetRandomSeed(gameSeed);
  replayLength = 0;
  replayCursor = 0;
  auto w = std::make_unique<volcano>(gamekind::kCustom, 0, -1);
  BuildCustomWorld(*w, def);
  ScriptedKeys keys;
  w->services = &keys;
  w->playbackMode = 0;
  replacementGameKind = gamekind::kCustom;

  for (keys.tick = 0; keys.tick < kTicks; ++keys.tick) {
    TickWorld(*w);
    TickTerrain(*w);
    UpdateCustomMusic(*w);
    if (keys.tick % kFrameEvery == 0) DrawWorld(*w);
  }
  DrawWorld(*w);
  replacementGameKind = 0;
  return 0;
}
