// The remote bombs the miner has placed, oldest first. The list belongs to the world (it is
// created empty with it), so a replay fires exactly the bombs its live run placed. Nodes hold
// object slots; a listed bomb leaves its slot only through an explosion, which unlinks it.
#pragma once
#include <cstdint>

class volcano;
struct obj;

struct remotebomb {
  // Appends the bomb in slot to the list, makes it a remote bomb (kind 31), then MarkFirst.
  // A slot outside the table (a spawn that found it full) is ignored. Returns 0.
  static int Add(volcano& w, int slot);
  // Fires the oldest bomb: unlinks it, makes it kind 32 with age 0, then MarkFirst. Returns
  // the object, or nullptr when no bomb is placed.
  static obj* DetonateFirst(volcano& w);
  // Unlinks every node holding the object in slot (call it before emptying the slot), then
  // MarkFirst.
  static void Remove(volcano& w, int slot);
  // The oldest placed bomb's param becomes 1 (the one that fires next). Returns 0.
  static int MarkFirst(volcano& w);
  // The number of placed bombs; placing another is allowed below 8.
  static int Count(const volcano& w);
  // The i-th placed bomb, 0 for the oldest (for the HUD icons); nullptr past the end.
  static const obj* Placed(const volcano& w, int i);
};

constexpr int kRemoteBombLimit = 8;
