/*
 * Creates, copies and sets the playback mode of a world; copies go member by member through the
 * defaulted copy operations.
 */
#include "world/volcano.h"

#include "world/custom_world.h"

volcano::volcano(int32_t kind, int32_t hard, int32_t item)
    : objects(geo::kObjectSlots), gameKind(kind), hardMode(hard), startItem(item) {}

volcano::~volcano() = default;

volcano::volcano(const volcano&) = default;
volcano& volcano::operator=(const volcano&) = default;

void volcano::CopyFrom(const volcano& other) { *this = other; }

std::unique_ptr<volcano> volcano::Clone() const { return std::unique_ptr<volcano>(new volcano(*this)); }

// A zero flag gives mode 1, any other flag gives mode 2 and shows hint 22 plus the game kind
// (custom, kind 2, shows hint 24), but only when info exists.
void volcano::SetPlaybackMode(int flag) {
  playbackMode = 1;
  if (flag != 0) {
    playbackMode = 2;
    if (info) info->ShowHint(22 + gameKind);
  }
}
