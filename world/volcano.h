// The world of one run: the cell grid, the sub-cell grids, the miner, the object table, the
// widgets and every counter the simulation keeps. A world is self-contained: the game kind,
// hard mode and start item are copied in when it is created, so menus changing their
// settings never reach a live world.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "world/advisor.h"
#include "world/clone_ptr.h"
#include "world/dirt.h"
#include "world/geometry.h"
#include "world/grid.h"
#include "world/input.h"
#include "world/mastergoal.h"
#include "world/minimap.h"
#include "world/objects.h"
#include "world/player.h"
#include "world/seismograph.h"
#include "world/orbiter.h"
#include "world/services.h"

// A setting of the run, fixed when its world is created: it reads as an int, and only a copy
// of a whole world (a snapshot) writes it.
class RunSetting {
 public:
  constexpr RunSetting(int32_t v) : v_(v) {}
  constexpr operator int32_t() const { return v_; }
  RunSetting& operator=(int32_t) = delete;
  RunSetting(const RunSetting&) = default;
  RunSetting& operator=(const RunSetting&) = default;

 private:
  int32_t v_;
};

namespace gamekind {
constexpr int32_t kNormal = 0;
constexpr int32_t kChallenge = 1;
constexpr int32_t kCustom = 2;
}  // namespace gamekind

class volcano {
 public:
  // volcano.New: an empty world. The grid reads as solid rock until it is generated or built.
  // Draws nothing from the shared generator.
  volcano(int32_t gameKind, int32_t hardMode, int32_t startItem);
  ~volcano();

  // An exact, independent copy: every member, with what lives behind a pointer cloned, so
  // ticking the copy changes nothing in this world. The globals a tick uses besides the world
  // (the shared generator, the replay buffer) are WorldSnapshot's (world/snapshot.h).
  // Members must stay values or ClonePtr: a raw or shared pointer would be shared by the copy.
  // `services` is the one pointer copied as it is; give a copy quiet services to look ahead.
  std::unique_ptr<volcano> Clone() const;
  // Makes this world such a copy of `other`, reusing this world's storage (no allocation
  // when both have the same parts): the cheap way to restore the same snapshot many times.
  void CopyFrom(const volcano& other);

  // ---- fields, in their declared order ----
  Grid2<dirt, geo::kCellsX, geo::kCellsY> cells{dirt::SolidRock()};
  ClonePtr<::player> player;
  std::vector<ClonePtr<obj>> objects;  // kObjectSlots slots; empty = free
  int32_t objectCount = 0;
  ClonePtr<::seismograph> seismograph;
  int32_t score = 0;
  int32_t exitOpen = 0;
  std::array<uint8_t, geo::kItemCount> items{};
  Grid2<uint8_t, geo::kSubX, geo::kSubY> lava{0};
  int32_t pendingLava = 0;
  int32_t terrainRowToggle = 0;
  Grid1<uint8_t, geo::kSubCount> grains{0};
  Grid1<uint8_t, geo::kSubCount> grainOccupancy{0};
  int32_t grainDirection = 0;
  int32_t pendingGrains = 0;
  Grid2<uint8_t, geo::kCellsX, geo::kCellsY> caveMap{0};
  int32_t erupting = 0;
  int32_t bombCooldown = 0;
  int32_t chestX = 0, chestY = 0;
  int32_t chestState = 0;  // 1 standing chest, 2 hard-mode chest before it settles, 0 none
  int32_t creatureCaveX = 0, creatureCaveY = 0;
  int32_t creatureSlot = 0;
  int32_t creatureAlive = 0;
  int32_t timeStopped = 0;
  int32_t timeStopTicks = 0;
  int32_t timeStopRecharge = 0;
  int32_t redKills = 0;
  int32_t fallingOreCount = 0;
  std::array<int32_t, geo::kStatCount> stats{};
  ClonePtr<::special> special;
  int32_t playbackMode = 0;  // 0 live, 1 title background, 2 replay or demo
  int32_t strength = 0;
  int32_t overallClass = 0;
  std::array<int32_t, 3> grades{};
  int32_t depthGiftGiven = 0;
  ClonePtr<::info> info;
  int32_t frozenSecret = 0;
  int32_t frozenTicks = 0;
  int32_t ticks = 0;
  int32_t killsThisTick = 0, redKillsThisTick = 0;
  int32_t killTotal = 0;
  int32_t maxDepth = 0;
  int32_t challengeTotal = 0;
  std::optional<mastergoal> currentGoal;
  int32_t goalIndex = 0;
  int32_t bannerTimer = 0;
  int32_t levelCount = 0;
  int32_t levelBanner = 0;
  int32_t lavaBath = 0;
  int32_t heartX = 0, heartY = 0;
  int32_t bombsDropped = 0;
  int32_t exploded = 0;
  int32_t idleTicks = 0;
  int32_t iconUntouched = 0;
  int32_t crushAccum = 0, crushFlag = 0;
  int32_t chosenStartItem = 0;
  // The minimap picture; frame 0 is what the minimap's pixel access writes.
  MinimapPicture minimapImage;
  int32_t minimapDepth = 0;
  int32_t treasureTaken = 0;
  int32_t countdownActive = 0, countdownTicks = 0;
  int32_t treasureFlag = 0;
  int32_t grainsMelted = 0;
  int32_t lastAir = 0, airSteadyTicks = 120;
  int32_t recordRun = 0;

  // ---- the run's settings, fixed at creation ----
  RunSetting gameKind;   // 0 normal, 1 challenge, 2 custom volcano
  RunSetting hardMode;   // 0 or 1
  RunSetting startItem;  // hard-mode start item, -1 or 19 for none
  // Line of the end panel's epitaph, drawn when the world is generated (0..3).
  int32_t epitaphVariant = 0;

  // The program around the world (keyboard, sounds, achievements); never simulation state.
  WorldServices* services = &NoWorldServices();
  // Direct-dig key layout (0 or 1), copied from the options when the run starts.
  int32_t keyLayout = 0;

  // ---- state added by the game tick and the miner ----
  // The flags of the current tick, read live or played back while the miner is alive.
  tickinput input;
  // ---- state added by the terrain step, objects, items and score ----
  // One past the highest slot SpawnObject has ever filled: passes over the table stop there,
  // since every slot above it has always been empty.
  int32_t objectSlotsUsed = 0;
  // ---- state added by lava, explosions and remote bombs ----
  // The placed remote bombs, oldest first (the one that fires next is first). Each node names
  // its object by slot and spawn number, so a slot taken over by a later object is not it.
  struct RemoteBombNode {
    int32_t slot = 0;
    int32_t serial = 0;
  };
  std::vector<RemoteBombNode> remoteBombs;

  // ---- state added by the custom worlds ----
  // The custom volcano's settings and fluids, made by BuildCustomWorld; none in other worlds.
  ClonePtr<struct customworld> custom;

  // ---- the one accessor of each grid (reads outside see rock, writes outside are dropped) ----
  dirt& Cell(int x, int y) { return cells(x, y); }
  const dirt& Cell(int x, int y) const { return cells(x, y); }

  // ---- life cycle ----
  void SetPlaybackMode(int flag);

  // ---- generation ----
  void Generate();
  int ApplyStartItem(int n);
  int ScatterVein(int x, int y, int n);
  int CarveChestChamber();
  int CarveStart();
  int BuildCaveMap();
  // Returns the template's solid, rock and item (the only fields generation copies); may set
  // pendingLava and pendingGrains.
  dirt MakeCellTemplate(int y, int cave);

  // ---- lava ----
  int FillLava(int x, int y, int amount);
  int ClearLava(int x, int y);
  int SumCellLava(int x, int y, int quiet);

  // ---- grains ----
  int FillGrains(int x, int y);

  // ---- objects ----
  // Creates an object in the lowest free slot; returns the slot, or kObjectSlots when full.
  int SpawnObject(int x, int y, int kind, int param);
  int PlaceArtifact(int x, int y, int n);
  obj* Object(int slot) {
    return slot >= 0 && slot < geo::kObjectSlots ? objects[static_cast<size_t>(slot)].get() : nullptr;
  }
  const obj* Object(int slot) const {
    return slot >= 0 && slot < geo::kObjectSlots ? objects[static_cast<size_t>(slot)].get() : nullptr;
  }
 private:
  // Through Clone and CopyFrom only: a whole world is megabytes.
  volcano(const volcano&);
  volcano& operator=(const volcano&);
};
