/*
 * Keeps the world's remoteBombs list in placement order. Each node is a slot plus the serial its
 * object had when added, so if the slot is reused by another object, the node no longer finds it.
 * Add appends and retypes, DetonateFirst takes the front node and turns it into a detonated bomb,
 * and Remove drops a slot's nodes. All three end in MarkFirst so the new front bomb carries param
 * 1, while Count and Placed only read the list.
 */
#include "world/remote_bombs.h"

#include "world/objects.h"
#include "world/volcano.h"

namespace {

// The node's object while it still holds its slot; nullptr once it is gone.
obj* NodeObject(volcano& w, const volcano::RemoteBombNode& node) {
  obj* o = w.Object(node.slot);
  return o && o->serial == node.serial ? o : nullptr;
}

const obj* NodeObject(const volcano& w, const volcano::RemoteBombNode& node) {
  const obj* o = w.Object(node.slot);
  return o && o->serial == node.serial ? o : nullptr;
}

}  // namespace

int remotebomb::Add(volcano& w, int slot) {
  obj* o = w.Object(slot);
  if (!o) return 0;
  w.remoteBombs.push_back({slot, o->serial});
  o->kind = objkind::kRemoteBomb;
  MarkFirst(w);
  return 0;
}

obj* remotebomb::DetonateFirst(volcano& w) {
  if (w.remoteBombs.empty()) return nullptr;
  const volcano::RemoteBombNode node = w.remoteBombs.front();
  w.remoteBombs.erase(w.remoteBombs.begin());
  obj* o = NodeObject(w, node);
  if (o) {
    o->kind = objkind::kDetonatedBomb;
    o->age = 0;
  }
  MarkFirst(w);
  return o;
}

void remotebomb::Remove(volcano& w, int slot) {
  const obj* o = w.Object(slot);
  auto& list = w.remoteBombs;
  for (size_t i = 0; i < list.size();) {
    // When the slot is already empty (o is nullptr), every node naming that slot goes, whatever
    // its serial.
    if (list[i].slot == slot && (!o || list[i].serial == o->serial))
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    else
      ++i;
  }
  MarkFirst(w);
}

int remotebomb::MarkFirst(volcano& w) {
  if (w.remoteBombs.empty()) return 0;
  if (obj* o = NodeObject(w, w.remoteBombs.front())) o->param = 1;
  return 0;
}

int remotebomb::Count(const volcano& w) { return static_cast<int>(w.remoteBombs.size()); }

const obj* remotebomb::Placed(const volcano& w, int i) {
  if (i < 0 || i >= Count(w)) return nullptr;
  return NodeObject(w, w.remoteBombs[static_cast<size_t>(i)]);
}
