#include "world/volcano.h"

volcano::volcano(int32_t kind, int32_t hard, int32_t item)
    : objects(geo::kObjectSlots), gameKind(kind), hardMode(hard), startItem(item) {}

volcano::~volcano() = default;

void volcano::SetPlaybackMode(int flag) {
  playbackMode = 1;
  if (flag != 0) {
    playbackMode = 2;
    if (info) info->ShowHint(22 + gameKind);
  }
}
