// Plain earth round a miner with the charge, ticked with a bot's keys: the world the tests of
// the planner's moves and of the scripted player play in.
#pragma once
#include <cstdint>
#include <memory>
#include <utility>

#include "support/sim_world.h"
#include "tools/sim/bots.h"
#include "world/advisor.h"
#include "world/input.h"
#include "world/orbiter.h"
#include "world/tick.h"

struct EarthFixture : simworld::SimWorld {
  EarthFixture() : SimWorld(1, gamekind::kNormal, 0) {
    AllGround();
    w->strength = 3000;
    w->seismograph = std::make_unique<::seismograph>();
    w->info = std::make_unique<::info>();
    w->special = std::make_unique<::special>();
    w->items[1] = 1;
  }
  // One tick with the bot keys held (the few the moves use).
  void Tick(uint32_t keys) {
    services.held.clear();
    const std::pair<uint32_t, int> map[] = {{botkey::kLeft, vk::kLeft}, {botkey::kRight, vk::kRight},
                                            {botkey::kUp, vk::kUp},     {botkey::kDown, vk::kDown},
                                            {botkey::kDig, vk::kSpace}, {botkey::kBomb, vk::kLeftControl}};
    for (auto [bit, code] : map)
      if ((keys & bit) != 0) services.held.insert(code);
    TickWorld(*w);
    TickTerrain(*w);
  }
};
