// World generation: a normal, hard or challenge volcano from the shared generator, draw for
// draw. Every draw below is part of the sequence that replays and demos reproduce, so the
// order of calls (including the draws inside constructors) must not change.
#include <cstddef>

#include "platform/random.h"
#include "world/explosions.h"
#include "world/generate.h"
#include "world/tables.h"
#include "world/volcano.h"

namespace {

using Band = std::array<int32_t, 17>;
// Columns of a band row.
constexpr int kDirtOre = 0;   // [0..5] percent chance of ore code k in a solid, not-rock cell
constexpr int kRockOre = 6;   // [6..11] the same for rock cells
constexpr int kOpen = 12;     // per mille chance that a cell is open
constexpr int kRock = 13;     // percent chance that a solid cell is rock
constexpr int kLava = 14;     // percent chance that an open cell holds lava
constexpr int kLavaAmount = 15;
constexpr int kGrains = 16;   // open cells of the band receive grains when above 0

constexpr Band kNormalBands[5] = {
    {10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 100, 1, 0, 0, 0},
    {5, 2, 0, 0, 0, 0, 0, 5, 2, 0, 0, 0, 50, 2, 0, 0, 0},
    {1, 10, 2, 0, 0, 0, 0, 5, 5, 0, 2, 0, 50, 4, 0, 0, 0},
    {5, 5, 0, 0, 2, 0, 0, 0, 20, 0, 1, 0, 100, 5, 95, 99, 0},
    {0, 0, 4, 0, 8, 0, 0, 0, 0, 0, 0, 0, 5, 10, 50, 50, 0},
};

constexpr Band kHardBands[8] = {
    {5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 100, 1, 0, 0, 0},
    {1, 2, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 200, 20, 0, 0, 50},
    {1, 2, 0, 0, 0, 0, 0, 5, 5, 0, 0, 0, 50, 30, 0, 0, 50},
    {0, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 250, 5, 0, 0, 50},
    {5, 0, 0, 0, 2, 0, 0, 0, 4, 0, 0, 0, 100, 5, 10, 99, 50},
    {0, 4, 0, 0, 0, 0, 0, 0, 16, 0, 16, 0, 150, 25, 95, 99, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 300, 0, 0, 0, 50},
    {0, 0, 2, 0, 4, 0, 0, 0, 0, 0, 0, 0, 5, 10, 50, 50, 5},
};

struct KindParams {
  int rowsPerBand;
  int caveFlags[6];
  int caveFlagCount;
  int heartBand;
  int creatureBand;
  int chestBand;  // -1 none
};

constexpr KindParams kNormalParams{32, {2, 3, 5, 6, 11, 14}, 6, 2, 3, -1};
constexpr KindParams kHardParams{24, {2, 3, 4, 5}, 4, 2, 5, 3};
constexpr KindParams kChallengeParams{32, {5, 6, 11, 14}, 4, 2, 3, -1};

const KindParams& ParamsOf(const volcano& w) {
  if (w.gameKind == gamekind::kChallenge) return kChallengeParams;
  return w.hardMode ? kHardParams : kNormalParams;
}

// The band row of a cell row, from the world's band table.
Band BandOf(const volcano& w, int y) {
  const int h = ParamsOf(w).rowsPerBand;
  const int band = y / h;
  if (w.gameKind == gamekind::kChallenge) {
    constexpr int n = tables::kChallengeBandCount;
    const auto& src = tables::challengeBands[static_cast<size_t>(band < n - 1 ? band : n - 1)];
    Band row{};
    for (size_t k = 0; k < row.size(); ++k) row[k] = src[k];
    return row;
  }
  if (w.hardMode) return kHardBands[band < 7 ? band : 7];
  return kNormalBands[band < 4 ? band : 4];
}

// u < p / q for a unit draw u, evaluated exactly: u has 53 significant bits and q at most
// 10, so u * q is exact in extended precision.
bool Below(long double u, int32_t p, int32_t q) { return u * q < p; }

// The single-precision thresholds of the vein scattering, as their widened values.
constexpr long double kVeinSideways = 0.3f;
constexpr long double kVeinDown = 0.15f;
constexpr long double kVeinBoulder = 0.8f;

int Trunc(long double v) { return static_cast<int>(v); }
long double R(int n) { return plat::RandomReal(0, n); }

}  // namespace

int CaveBlobLimit(int r, int dx) {
  // Extended precision until the truncation: SquareOf(3) is a little above 9, which makes
  // rows 2 and 8 one lower than the plain square would.
  const long double v = 120.0L - 10 * geo::Abs(dx) - 3.0L * SquareOf(r - 5);
  return Trunc(v);
}

void volcano::Generate() {
  BuildCaveMap();

  for (int y = 0; y < geo::kCellsY; ++y) {
    for (int x = 0; x < geo::kCellsX; ++x) {
      dirt& c = Cell(x, y);
      c = dirt::New();
      if (x == 0 || x == geo::kCellsX - 1) {
        c.solid = 1;
        c.rock = 1;
        continue;
      }
      const dirt t = MakeCellTemplate(y, caveMap(x, y));
      c.solid = t.solid;
      c.rock = t.rock;
      c.item = t.item;
      if (pendingLava > 0) {
        FillLava(x, y, pendingLava);
        pendingLava = 0;
      }
      if (pendingGrains > 0 && ((x + y) % 2 == 0 || y > 72)) {
        FillGrains(x, y);
        pendingGrains = 0;
        if (y > 72 && R(8) < 1) c.item = 2;
        if (y > 72 && R(15) < 1) c.item = 4;
      }
    }
  }

  for (int i = 0; i < 24; ++i) {
    const int n = plat::RandomInt(1, i + 15) + 5;
    const int yv = i * 12 + 24 + plat::RandomInt(1, 24);
    const int xv = plat::RandomInt(1, 30);
    ScatterVein(xv, yv, n);
  }

  redKills = 0;
  score = 0;
  objectCount = 0;
  CarveStart();
  if (gameKind == gamekind::kNormal) {
    if (hardMode) Cell(geo::kHighWallX, geo::kHighWallY).item = cellitem::kBonus;
    else Cell(16, 5).item = cellitem::kBonus;
  }

  player = std::make_unique<::player>();
  seismograph = std::make_unique<::seismograph>();
  terrainRowToggle = 0;

  if (gameKind == gamekind::kChallenge) {
    for (int item : {1, 6, 9, 10}) items[static_cast<size_t>(item)] = 1;
  }
  strength = hardMode ? 5000 : 3000;
  if (hardMode) ApplyStartItem(startItem);
  treasureFlag = 0;

  if (gameKind == gamekind::kNormal) {
    if (!hardMode) {
      chestX = Trunc(R(30) + 1);
      chestY = Trunc(R(30) + 10);
      int ax = Trunc(R(5) + 4);
      const int ay = Trunc(R(15) + 12);
      if (geo::Abs(chestX - ax) < 2 && geo::Abs(chestY - ay) < 2) ax = chestX + 2;
      PlaceArtifact(ax, ay, 1);
      Cell(16, 143).solid = 0;
      Cell(16, 143).rock = 0;
      PlaceArtifact(16, 143, 11);
      Cell(ax, ay).rock = 0;
      const int bx = Trunc(27 - R(5));
      const int by = Trunc(R(15) + 44);
      PlaceArtifact(bx, by, 9);
      chestState = 1;
    }
    if (hardMode) {
      chestState = 2;
      if (obj* chest = Object(SpawnObject(chestX, chestY, objkind::kChest, 0))) chest->param = 1;
    } else {
      SpawnObject(chestX, chestY, objkind::kChest, 0);
    }
    creatureAlive = 1;
    creatureSlot = SpawnObject(creatureCaveX, creatureCaveY, objkind::kCreature, 0);
  }

  if (gameKind == gamekind::kChallenge) {
    goalIndex = 0;
    currentGoal = mastergoal::Start(*tables::challenges[0]);
    bannerTimer = 0;
    levelCount = 0;
    levelBanner = -200;
  }

  lavaBath = 0;
  timeStopped = 0;
  timeStopTicks = 0;
  special = std::make_unique<::special>();
  special->Reset();
  info = std::make_unique<::info>();
  playbackMode = 0;
  depthGiftGiven = 0;
  ticks = 0;
  epitaphVariant = Trunc(R(4));
  killsThisTick = 0;
  redKillsThisTick = 0;
  maxDepth = 0;
  bombsDropped = 0;
  exploded = 0;
  minimapDepth = player->cellY + 8;

  minimapImage.Create();
  minimapImage.Fill(0, 0x00FFFFB3u);  // fully transparent pale yellow
}

int volcano::BuildCaveMap() {
  const KindParams& p = ParamsOf(*this);
  const int h = p.rowsPerBand;
  for (int f = 0; f < p.caveFlagCount; ++f) {
    const int b = p.caveFlags[f];
    const int cx = Trunc(R(20) + 6);
    if (b == p.heartBand) {
      heartX = cx;
      heartY = 5 + b * h;
    } else if (b == p.creatureBand) {
      creatureCaveX = cx;
      creatureCaveY = 5 + b * h;
      caveMap(cx, 5) = 1;
    } else if (b == p.chestBand && hardMode == 1) {
      chestX = cx;
      chestY = 5 + b * h;
      caveMap(cx, 5) = 1;
    }
    for (int r = 0; r <= 10; ++r) {
      for (int x = cx - 10; x <= cx + 10; ++x) {
        if (x <= 0 || x >= geo::kCellsX - 1) continue;
        const int limit = CaveBlobLimit(r, x - cx);
        const long double u = plat::RandomUnit();
        caveMap(x, r + b * h) = u * 100 < limit ? 1 : 0;
      }
    }
  }
  return 0;
}

dirt volcano::MakeCellTemplate(int y, int cave) {
  const Band row = BandOf(*this, y);
  dirt t = dirt::New();
  const long double u1 = plat::RandomUnit();
  if (Below(u1, row[kOpen], 1000) || cave != 0) {
    t.solid = 0;
    if (Below(plat::RandomUnit(), row[kLava], 100)) pendingLava = row[kLavaAmount];
    if (row[kGrains] > 0) pendingGrains = 1;
    return t;
  }
  const bool rock = Below(plat::RandomUnit(), row[kRock], 100);
  if (rock) t.rock = 1;
  const int first = rock ? kRockOre : kDirtOre;
  for (int k = 0; k < 6; ++k)
    if (Below(plat::RandomUnit(), row[static_cast<size_t>(first + k)], 100)) t.item = k;
  return t;
}

int volcano::ScatterVein(int x, int y, int n) {
  for (int k = 0; k <= n; ++k) {
    const int dx = plat::RandomUnit() < 0.5L ? -1 : 1;
    const int dy = plat::RandomUnit() < 0.5L ? -1 : 1;
    int cx = x + dx;
    int cy = y + dy;
    while (plat::RandomUnit() < kVeinSideways) cx += dx;
    while (plat::RandomUnit() < kVeinDown) cy += dy;
    if (cx > 0 && cy > 0 && cx < geo::kCellsX - 1) {
      // Rows below the grid still make their draw; the accessor drops the write.
      dirt& c = Cell(cx, cy);
      if (c.item != cellitem::kFirstNest) c.item = k == 0 ? cellitem::kFirstNest : cellitem::kNest;
      if (plat::RandomUnit() < kVeinBoulder && c.solid) {
        c.rock = 1;
        c.blasted = 1;
      }
    }
  }
  return 0;
}

int volcano::CarveStart() {
  Cell(16, 2).MakeEmpty();
  Cell(16, 3).MakeEmpty();
  Cell(16, 4).MakeEmpty();
  Cell(15, 4).MakeEmpty();
  Cell(17, 4).MakeEmpty();
  Cell(14, 4).MakeEmpty();
  Cell(18, 4).MakeEmpty();
  Cell(16, 5).MakeRock();
  return 0;
}

int volcano::ApplyStartItem(int n) {
  countdownActive = 0;
  countdownTicks = 4139;
  // A start item that names no item (only possible from a damaged replay) counts as none.
  if (n == -1 || n == 19 || n < 0 || n >= geo::kItemCount) {
    strength += 1000;
    items[19] = 1;
    n = 19;
    SpawnObject(15, 187, objkind::kTreasure, 0);
    for (int y = 169; y <= 217; ++y) {
      for (int x = 1; x <= 30; ++x) {
        const bool rock = (y % 2 == 0 && (x == 5 || x == 25)) || (x == 15 && y > 187) ||
                          (y == 188 && x >= 13 && x <= 17) || (y == 187 && (x == 13 || x == 17));
        dirt& c = Cell(x, y);
        c.solid = rock ? 1 : 0;
        c.rock = rock ? 1 : 0;
        c.item = cellitem::kNone;
        if (y > 195) FillLava(x, y, 100);
        else ClearLava(x, y);
      }
    }
  } else {
    items[static_cast<size_t>(n)] = 1;
    dirt& c = Cell(15, 187);
    c.solid = 1;
    c.rock = 0;
    c.item = cellitem::kTreasure;
  }
  chosenStartItem = n;
  return 0;
}

int volcano::CarveChestChamber() {
  for (int y = chestY - 1; y <= chestY + 1; ++y) {
    for (int x = chestX - 1; x <= chestX + 1; ++x) {
      dirt& c = Cell(x, y);
      if (x == chestX && y == chestY) {
        c.solid = 0;
        c.item = cellitem::kNone;
        c.rock = 0;
      } else {
        c.solid = 1;
        c.rock = 1;
        c.unstable = 0;
      }
      c.ice = 0;
    }
  }
  if (hardMode && chestX > 0 && chestX < geo::kCellsX - 1) {
    for (const auto& [x, y] : {std::pair{chestX, chestY - 2}, std::pair{chestX - 2, chestY},
                               std::pair{chestX + 2, chestY}, std::pair{chestX, chestY + 2}}) {
      dirt& c = Cell(x, y);
      c.solid = 1;
      c.rock = 1;
      c.unstable = 0;
    }
  }
  return 0;
}
