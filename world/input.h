// The tick input: one tick's controls as flags, the mask they pack into, and the live keyboard
// reading and playback that fill them. A run is its seed plus one mask per alive tick.
#pragma once
#include <cstdint>

class volcano;

// The flags of one tick, 1 active, 0 not. Bits 0..9 of the mask in this order; bit 10 is
// right Shift held at the tick, which the rock burster's repeat reads.
struct tickinput {
  int32_t left = 0, right = 0, up = 0, down = 0, dig = 0;
  int32_t bomb = 0, shift = 0, jetpack = 0, timeStop = 0, detonate = 0;
  int32_t rightShift = 0;

  int32_t Mask() const;
  static tickinput FromMask(int32_t mask);
};

namespace inputbit {
constexpr int32_t kLeft = 1, kRight = 2, kUp = 4, kDown = 8, kDig = 16, kBomb = 32, kShift = 64,
                  kJetpack = 128, kTimeStop = 256, kDetonate = 512, kRightShift = 1024;
}  // namespace inputbit

// Key codes the tick asks about (the platform's virtual-key numbering).
namespace vk {
constexpr int kLeft = 37, kUp = 38, kRight = 39, kDown = 40, kSpace = 32, kTab = 9, kEnter = 13;
constexpr int kLeftShift = 160, kRightShift = 161, kLeftControl = 162, kRightControl = 163;
constexpr int kS = 83, kI = 73;
}  // namespace vk

// Live run: keyboard -> flags, then direct-dig keys, idle count and recording.
int ReadInput(volcano& w);
// Playback: flags from the replay buffer at the cursor; the cursor wraps at the length.
int PlayBackInput(volcano& w);
int SetMainInputs(volcano& w, int left, int right, int up, int down, int dig);
int ReadDirectDigKeys(volcano& w);
int CountIdle(volcano& w);
int RecordInput(volcano& w);
