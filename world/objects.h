// World objects: everything besides the miner that moves or acts by itself.
#pragma once
#include <cstdint>

// Object kinds created so far.
namespace objkind {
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
constexpr int32_t kGiftBox = 29;
constexpr int32_t kVisitor = 30;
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
  // Handle of the channel playing a lit bomb's fuse, 0 for none. The sound interface that
  // fills it comes with the bombs.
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

  // Start state of a new object of a kind. Ore kinds 1..5 make one draw (their hop).
  // The fuse sound of a lit bomb is started by the bomb placement's sound interface.
  void Init(int x, int y, int kind);
};
