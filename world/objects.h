// World objects: everything besides the miner that moves or acts by itself.
#pragma once
#include <cstdint>

class volcano;

// Object kinds.
namespace objkind {
constexpr int32_t kOreFirst = 1;  // kinds 1..6: ore pickup of ore code kind - 1
constexpr int32_t kOreLast = 6;
constexpr int32_t kDebris = 7;
constexpr int32_t kDust = 8;
constexpr int32_t kBlast = 9;
constexpr int32_t kBlastMarker = 10;
constexpr int32_t kLitBomb = 15;
constexpr int32_t kChest = 20;
constexpr int32_t kCreature = 21;
constexpr int32_t kEnemy = 25;
constexpr int32_t kRedEnemy = 26;
constexpr int32_t kArtifact = 27;
constexpr int32_t kCustomEnemy = 28;
constexpr int32_t kGiftBox = 29;
constexpr int32_t kVisitor = 30;
constexpr int32_t kRemoteBomb = 31;
constexpr int32_t kDetonatedBomb = 32;
constexpr int32_t kTreasure = 50;
}  // namespace objkind

struct obj {
  int32_t kind = 0;
  int32_t cellX = 0, cellY = 0;
  int32_t subX = 0, subY = 0;  // tenths of a pixel about the cell's centre
  int32_t speedX = 0, speedY = 0;
  int32_t gravityOn = 0;
  int32_t facing = 0;  // 0 right, 1 left
  int32_t age = 0;
  // Handle of the kept sound playing a lit bomb's fuse (WorldServices), 0 for none.
  int32_t loopChannel = 0;
  int32_t wallHits = 0;
  int32_t param = 0;
  int32_t drawOffsetX = 0, drawOffsetY = 0;  // written by drawing only
  int32_t fromRock = 0;
  int32_t targetX = 0, targetY = 0;
  int32_t fire = 0;
  int32_t frozen = 0;
  int32_t floating = 0;
  int32_t iconSprite = 0;  // written by drawing only
  // Spawn number in its world (1 for the first): tells an object from a later one that took
  // over its slot, which a pointer cannot once the memory is reused.
  int32_t serial = 0;

  // Start state of a new object of a kind. Ore kinds 1..5 make one draw (their hop).
  // A lit bomb's fuse is started by SpawnObject, which knows the world's services.
  void Init(int x, int y, int kind);
  // One motion step. A floating object other than the red enemy makes four draws.
  int Update();
  // A stopped object sets off away from the side it faces.
  int SetSpeed(int v);
  // Brings |speedX| towards target by step, keeping the direction (see SetSpeed).
  int Accelerate(int target, int step);
};

// The physics step's ground check and collisions (the game tick calls, per object while time
// runs: CheckObjectGround, obj.Update, CollideObject).
int CheckObjectGround(volcano& w, obj& o);
int CollideObject(volcano& w, obj& o);
// 1 when o's cell is the miner's cell.
int IsObjectAtPlayer(const volcano& w, const obj& o);
// The hard-mode creature's aim along its heading; sets the target and fire = 1 when a shot
// would catch the miner.
int AimEnemy(volcano& w, obj& o);

// End of the occupied part of the table: passes over the objects may stop here. Objects are
// created only through SpawnObject, which keeps it.
int ObjectScanEnd(const volcano& w);

// Empties a slot. The fuse of a lit bomb is left to the caller, like the game does.
void RemoveObject(volcano& w, int slot);
// Empties the slot only while it still holds the object of that spawn number: an explosion in
// between may have emptied it or given it to a new object.
void RemoveObjectIfSame(volcano& w, int slot, int32_t serial);
