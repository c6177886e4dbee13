/*
 * Creates and resets cells. New makes the only random draw, and the two resets leave light, look
 * and ice as they were.
 */
#include "world/dirt.h"

#include "platform/random.h"

dirt dirt::New() {
  dirt d;
  d.look = plat::RandomReal(0, 1) < 0.5L ? 1 : 0;
  return d;
}

void dirt::MakeEmpty() {
  item = cellitem::kNone;
  stability = 1000;
  solid = 0;
  rock = 0;
  unstable = 0;
}

void dirt::MakeRock() {
  stability = 1000;
  unstable = 0;
  item = cellitem::kNone;
  solid = 1;
  rock = 1;
}

void dirt::Freeze() { ice = 65535; }
