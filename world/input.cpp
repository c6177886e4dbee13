/*
 * Fills the world's tickinput once per tick, either live from keys asked of the world's services
 * or from the replay buffer. ReadInput reads the keys, lets a direct-dig key override movement and
 * dig, counts idle ticks, then records the final mask. PlayBackInput replaces all of that by
 * unpacking the mask at the cursor. The replay buffer, its length and its cursor are not members
 * of the world.
 */
#include "world/input.h"

#include "world/replay_input.h"
#include "world/volcano.h"

// Any nonzero flag sets its bit, so left and dig held together give 1 | 16 = 17.
int32_t tickinput::Mask() const {
  const int32_t flags[11] = {left, right, up, down, dig, bomb, shift, jetpack, timeStop, detonate,
                             rightShift};
  int32_t m = 0;
  for (int i = 0; i < 11; ++i)
    if (flags[i] != 0) m |= int32_t{1} << i;
  return m;
}

// Each flag comes out as 0 or 1, and bits above 10 are ignored, so FromMask(17) sets only left and
// dig.
tickinput tickinput::FromMask(int32_t m) {
  auto bit = [m](int i) -> int32_t { return (m >> i) & 1; };
  tickinput in;
  in.left = bit(0);
  in.right = bit(1);
  in.up = bit(2);
  in.down = bit(3);
  in.dig = bit(4);
  in.bomb = bit(5);
  in.shift = bit(6);
  in.jetpack = bit(7);
  in.timeStop = bit(8);
  in.detonate = bit(9);
  in.rightShift = bit(10);
  return in;
}

int ReadInput(volcano& w) {
  WorldServices& keys = *w.services;
  tickinput& in = w.input;
  // The order of the queries is fixed: press counts reset on being asked.
  in.left = keys.KeyHeld(vk::kLeft);
  in.right = keys.KeyHeld(vk::kRight);
  in.up = keys.KeyHeld(vk::kUp);
  in.down = keys.KeyHeld(vk::kDown);
  in.dig = keys.KeyHeld(vk::kSpace);
  in.bomb = keys.KeyHeld(vk::kLeftControl);
  if (in.bomb == 0) in.bomb = keys.KeyHeld(vk::kRightControl);
  in.rightShift = keys.KeyHeld(vk::kRightShift);
  // shift covers both Shift keys, while rightShift stays set only for the right key.
  in.shift = in.rightShift;
  if (in.shift == 0) in.shift = keys.KeyHeld(vk::kLeftShift);
  in.jetpack = keys.KeyHeld(vk::kS);
  in.timeStop = keys.KeyHeld(vk::kTab);
  // I is asked only when Enter was not pressed, so an I press in the same tick carries over.
  in.detonate = keys.KeyPresses(vk::kEnter) > 0;
  if (in.detonate == 0) in.detonate = keys.KeyPresses(vk::kI) > 0;
  // Direct-dig runs after the keys because it overwrites them. Recording comes last, so the stored
  // mask includes the override.
  ReadDirectDigKeys(w);
  CountIdle(w);
  RecordInput(w);
  return 0;
}

int PlayBackInput(volcano& w) {
  // A replay loader bounds these, but a bad cursor must not read outside the buffer.
  if (replayCursor < 0 || replayCursor >= kReplayCapacity) replayCursor = 0;
  w.input = tickinput::FromMask(replayInput[static_cast<size_t>(replayCursor)]);
  replayCursor += 1;
  // With a length of 0 or 1 the cursor returns to 0 on every tick, so entry 0 replays on every
  // tick.
  if (replayCursor >= replayLength || replayCursor >= kReplayCapacity) replayCursor = 0;
  return 0;
}

// Bomb, shift and the other flags keep their values.
int SetMainInputs(volcano& w, int left, int right, int up, int down, int dig) {
  w.input.left = left;
  w.input.right = right;
  w.input.up = up;
  w.input.down = down;
  w.input.dig = dig;
  return 0;
}

namespace {

struct DirectDigKey {
  int key[2];  // layout 0, layout 1
  int dx, dy;
  int left, right, up, down;
};

// Entries are scanned in order, and the first held key whose target cell is solid wins. For
// example, Q in layout 0 targets (-1, -1) and sets left and up.
constexpr DirectDigKey kDirectDig[8] = {
    {{'Q', 'E'}, -1, -1, 1, 0, 1, 0}, {{'W', 'R'}, 0, -1, 0, 0, 1, 0},
    {{'E', 'T'}, 1, -1, 0, 1, 1, 0},  {{'D', 'G'}, 1, 0, 0, 1, 0, 0},
    {{'C', 'B'}, 1, 1, 0, 1, 0, 1},   {{'X', 'V'}, 0, 1, 0, 0, 0, 1},
    {{'Z', 'C'}, -1, 1, 1, 0, 0, 1},  {{'A', 'D'}, -1, 0, 1, 0, 0, 0},
};

}  // namespace

int ReadDirectDigKeys(volcano& w) {
  // Any layout other than 1 reads as layout 0.
  const int layout = w.keyLayout == 1 ? 1 : 0;
  const int px = w.player ? w.player->cellX : 0;
  const int py = w.player ? w.player->cellY : 0;
  for (const DirectDigKey& k : kDirectDig) {
    if (!w.services->KeyHeld(k.key[layout])) continue;
    if (w.Cell(px + k.dx, py + k.dy).solid != 1) continue;
    SetMainInputs(w, k.left, k.right, k.up, k.down, 1);
    break;
  }
  return 0;
}

int CountIdle(volcano& w) {
  const tickinput& in = w.input;
  const bool alive = w.player && w.player->endCause == 0;
  const bool moving = in.left || in.right || in.down || in.dig || in.bomb || in.shift;
  // Up and jetpack break the idle count but leave iconUntouched as it is. A dead miner's count
  // resets to 0.
  if (!moving && !in.jetpack && !in.up && alive) {
    w.idleTicks += 1;
  } else {
    w.idleTicks = 0;
  }
  if (moving) w.iconUntouched = 0;
  return 0;
}

int RecordInput(volcano& w) {
  // When the buffer is full, this tick is not stored and hint 21 is shown instead.
  if (replayLength >= kReplayRecordLimit || replayLength < 0) {
    if (w.info) w.info->ShowHint(21);
    return 0;
  }
  replayInput[static_cast<size_t>(replayLength)] = w.input.Mask();
  replayLength += 1;
  return 0;
}
