// Items, score, the class grades and the end of a run.
#pragma once
#include <array>
#include <cstdint>

class volcano;

// Item numbers 0..20.
namespace item {
constexpr int32_t kWatch = 0;
constexpr int32_t kCharge = 1;
constexpr int32_t kAqualung = 2;
constexpr int32_t kGasMask = 3;
constexpr int32_t kRemoteCharge = 4;
constexpr int32_t kSideDig = 5;
constexpr int32_t kTorch = 6;
constexpr int32_t kHardHat = 7;
constexpr int32_t kBurster = 8;
constexpr int32_t kScannox = 9;
constexpr int32_t kIndicator = 10;
constexpr int32_t kSacredIcon = 11;
constexpr int32_t kMagicMap = 14;
constexpr int32_t kStasis = 15;
constexpr int32_t kHalo = 16;
constexpr int32_t kFork = 17;
constexpr int32_t kBoots = 18;
constexpr int32_t kWarmCharm = 19;
constexpr int32_t kJetpack = 20;
constexpr int32_t kCount = 21;
}  // namespace item

// End causes of a run (the miner's endCause); 0 while it goes on. 7, 8 and 10 are never set.
namespace endcause {
constexpr int32_t kNone = 0;
constexpr int32_t kCrushed = 1;
constexpr int32_t kBlown = 2;
constexpr int32_t kCreature = 3;
constexpr int32_t kBurnt = 4;
constexpr int32_t kFrozen = 5;
constexpr int32_t kAbandoned = 6;
constexpr int32_t kEscaped = 9;
constexpr int32_t kCountdown = 11;
constexpr int32_t kDrowned = 12;
constexpr int32_t kSuffocated = 13;
constexpr int32_t kCustomEnemy = 14;
}  // namespace endcause

// Grade letters by grade or class 0..6.
constexpr char kClassLetters[] = "FEDCBAX";
// Thresholds of the steps from grade g to g + 1, for the score, depth and item grades.
extern const std::array<std::array<int32_t, 6>, 3> kGradeSteps;

// 1 while the world owns item n (numbers outside 0..31 are never owned).
int HasItem(const volcano& w, int n);

// Gift k of a hard run (0 chest, 1 third red kill, 2 at 35,000 points, 3 second crushed ore);
// -1 when the run's start item has no list.
int GetGiftItem(const volcano& w, int k);
int CollectItem(volcano& w, int n);
int CountRedKill(volcano& w, int x, int y);
// Raises each grade by at most one step; the last step needs final = 1.
int UpdateClass(volcano& w, int final);
int AddScore(volcano& w, int points);
// Ends the run with a cause unless it has ended already or the halo saves the miner.
int EndRun(volcano& w, int cause);
// Writes the run as the temporary replay (through the world's services).
int SaveTempReplay(volcano& w);
