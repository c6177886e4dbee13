#include "tools/sim/plan_moves.h"

#include <algorithm>
#include <cstdlib>
#include <deque>

#include "tools/sim/bots.h"
#include "tools/sim/plan_route.h"
#include "world/explosions.h"
#include "world/remote_bombs.h"
#include "world/volcano.h"

namespace {

using route::Blocking;
using route::kExitColumn;
using route::kExitRow;
using route::Owns;
using route::Standable;

constexpr int kWaitTicks = 16;
constexpr int kMaxTicks = 90;        // any move but the bomb's retreat
constexpr int kMaxRetreatTicks = 200;
constexpr int kJetTicks = 20;
constexpr int kLavaUnsafe = 96;

bool Grounded(const volcano& w) { return w.player->airborne == 0; }
bool Earth(const volcano& w, int x, int y) {
  if (x <= 0 || x >= geo::kCellsX - 1 || y <= 0 || y >= geo::kCellsY - 1) return false;
  const dirt& c = w.Cell(x, y);
  return c.solid != 0 && c.rock == 0;
}
uint32_t Side(int dir) { return dir < 0 ? botkey::kLeft : dir > 0 ? botkey::kRight : 0u; }
int Sign(int v) { return (v > 0) - (v < 0); }

// The vent's open shaft beside the miner on the exit's floor row: a jump across its column
// leaves the volcano on the way. A walk over to it slides one cell past, and a jump from
// beside finds no ledge there to reckon with.
bool IsExitBeside(const volcano& w, int x, int y) {
  return x == kExitColumn && y == kExitRow && !Blocking(w, x, y) && !Blocking(w, x, y - 1);
}

}  // namespace

std::string MoveName(const Move& m) {
  static const char* const kNames[] = {"wait", "walk", "dig-side", "dig-down", "dig-up", "jump",
                                       "bomb", "detonate", "time-stop", "jet", "climb", "crush-ore"};
  std::string name = kNames[static_cast<int>(m.kind)];
  if (m.dir != 0) name += m.dir < 0 ? "-left" : "-right";
  return name;
}

// The cells behind the miner out to beyond the bomb's blast, earth or open ground without lava
// on firm ground: a way out he can dig (the way he came is often a shaft he cannot climb).
bool CanDigAway(const volcano& w, int dir) {
  const player& p = *w.player;
  for (int k = 1; k <= BombBlastRadius(w) + 1; ++k) {
    const int x = p.cellX - dir * k, y = p.cellY;
    if (x <= 0 || x >= geo::kCellsX - 1 || w.Cell(x, y).rock != 0 || !Blocking(w, x, y + 1) ||
        route::LavaAround(w, x, y) > 0 || (Blocking(w, x, y) && !Earth(w, x, y)))
      return false;
  }
  return true;
}

// A gift ore in (x, y) a blast beside it can crush: an uncracked earth cell on firm ground
// under plain, uncracked earth (a cracked cell above would only open in the blast; the ore
// cell must stand till then).
bool CrushableOre(const volcano& w, int x, int y) {
  if (!Earth(w, x, y) || !Earth(w, x, y - 1) || !Blocking(w, x, y + 1)) return false;
  const dirt& ore = w.Cell(x, y);
  const dirt& above = w.Cell(x, y - 1);
  return ore.item == cellitem::kGiftOre && ore.unstable == 0 && above.unstable == 0 &&
         above.item != cellitem::kArtifact;
}

bool CanCrushOre(const volcano& w, int dir) {
  const player& p = *w.player;
  if (!Owns(w, 1) || w.bombCooldown >= 1 || Owns(w, 4) || !CrushableOre(w, p.cellX + dir, p.cellY)) return false;
  return !EscapePath(w, p.cellX, p.cellY, BombBlastRadius(w)).empty() || CanDigAway(w, dir);
}

bool FindCrushSpot(const volcano& w, int minRow, int maxRow, CellPos& spot) {
  constexpr int kReachX = 12, kAbove = 4, kBelow = 8, kDry = 1;
  const player& p = *w.player;
  // The miner stands beside the ore for a while, and the cave-ins open the cells above the
  // ore and above him: no lava round any of them to run in.
  auto dry = [&](int cx, int cy) {
    for (int y = cy - kDry; y <= cy + kDry; ++y)
      for (int x = cx - kDry; x <= cx + kDry; ++x)
        if (x >= 0 && x < geo::kCellsX && y >= 0 && y < geo::kCellsY && route::LavaIn(w, x, y) > 0) return false;
    return true;
  };
  int best = 1 << 30;
  for (int y = std::max(p.cellY - kAbove, minRow); y <= std::min(p.cellY + kBelow, maxRow); ++y)
    for (int x = p.cellX - kReachX; x <= p.cellX + kReachX; ++x) {
      if (!CrushableOre(w, x, y) || !dry(x, y - 1)) continue;
      for (int side : {-1, 1}) {
        const int sx = x + side;
        // Somewhere to stand: earth or open ground, no lava, firm ground under it.
        if (sx <= 0 || sx >= geo::kCellsX - 1 || w.Cell(sx, y).rock != 0 || !Blocking(w, sx, y + 1) || !dry(sx, y) || !dry(sx, y - 1))
          continue;
        const int d = std::abs(sx - p.cellX) + std::abs(y - p.cellY);
        if (d < best) {
          best = d;
          spot = {sx, y};
        }
      }
    }
  return best < (1 << 30);
}

std::vector<Move> CandidateMoves(const volcano& w, int crushFromRow) {
  const player& p = *w.player;
  const int x = p.cellX, y = p.cellY;
  std::vector<Move> moves;
  moves.push_back({MoveKind::kWait, 0});
  if (!Grounded(w)) {  // falling or jumping: nothing to decide yet, but for the jetpack
    if (Owns(w, 20))
      for (int dir : {-1, 0, 1}) moves.push_back({MoveKind::kJet, dir});
    return moves;
  }
  for (int dir : {-1, 1}) {
    if (!Blocking(w, x + dir, y)) moves.push_back({MoveKind::kWalk, dir});
    if (Earth(w, x + dir, y)) moves.push_back({MoveKind::kDigSide, dir});
  }
  if (Earth(w, x, y + 1)) moves.push_back({MoveKind::kDigDown, 0});
  // Up beside only once the cell above is open: before that the game digs the cell beside.
  for (int dir : {-1, 0, 1})
    if (Earth(w, x + dir, y - 1) && (dir == 0 || !Blocking(w, x, y - 1)))
      moves.push_back({MoveKind::kDigUp, dir});
  if (!Blocking(w, x, y - 1)) {
    // Straight up only at the exit: anywhere else a jump lands where it started.
    if (x == kExitColumn && y <= kExitRow) moves.push_back({MoveKind::kJump, 0});
    for (int dir : {-1, 1})
      if (Standable(w, x + dir, y - 1) || (!Blocking(w, x, y - 2) && Standable(w, x + dir, y - 2)) ||
          IsExitBeside(w, x + dir, y))
        moves.push_back({MoveKind::kJump, dir});
  }
  // A step up through earth (the route's dig-step), in one move: its halves alone leave the
  // miner under a cracked cell or the ledge's floor dug away.
  for (int dir : {-1, 1}) {
    const bool aboveOk = Earth(w, x, y - 1) || !Blocking(w, x, y - 1);
    const bool sideOk = Earth(w, x + dir, y - 1);
    if (aboveOk && sideOk && Blocking(w, x + dir, y)) moves.push_back({MoveKind::kClimb, dir});
  }
  if (Owns(w, 1) && w.bombCooldown < 1 && (!Owns(w, 4) || remotebomb::Count(w) < 8))
    moves.push_back({MoveKind::kBomb, 0});
  if (Owns(w, 4) && remotebomb::Count(w) > 0) moves.push_back({MoveKind::kDetonate, 0});
  if (Owns(w, 0) && w.timeStopped == 0 && w.timeStopRecharge < 1)
    moves.push_back({MoveKind::kTimeStop, 0});
  if (y >= crushFromRow && w.fallingOreCount < 2 && !Owns(w, 0))
    for (int dir : {-1, 1})
      if (CanCrushOre(w, dir)) moves.push_back({MoveKind::kCrushOre, dir});
  if (Owns(w, 20))
    for (int dir : {-1, 0, 1}) moves.push_back({MoveKind::kJet, dir});
  return moves;
}

std::vector<CellPos> EscapePath(const volcano& w, int bx, int by, int radius) {
  constexpr int kMaxHops = 14;
  const player& p = *w.player;
  const CellPos start{p.cellX, p.cellY};
  auto index = [](CellPos c) { return c.y * geo::kCellsX + c.x; };
  std::vector<int> from(static_cast<size_t>(geo::kCellsX * geo::kCellsY), -2);
  std::vector<int> hops(from.size(), 0);
  std::deque<CellPos> queue{start};
  from[static_cast<size_t>(index(start))] = -1;
  auto safeCell = [&](CellPos c) {
    return route::LavaIn(w, c.x, c.y) <= kLavaUnsafe && w.Cell(c.x, c.y).ice < 16000;
  };
  while (!queue.empty()) {
    const CellPos c = queue.front();
    queue.pop_front();
    if (std::abs(c.x - bx) > radius || std::abs(c.y - by) > radius) {
      std::vector<CellPos> path;
      for (int i = index(c); i >= 0; i = from[static_cast<size_t>(i)])
        path.push_back({i % geo::kCellsX, i / geo::kCellsX});
      std::reverse(path.begin(), path.end());
      return path;
    }
    if (hops[static_cast<size_t>(index(c))] >= kMaxHops) continue;
    auto visit = [&](CellPos n) {
      const size_t i = static_cast<size_t>(index(n));
      if (from[i] != -2 || !safeCell(n)) return;
      from[i] = index(c);
      hops[i] = hops[static_cast<size_t>(index(c))] + 1;
      queue.push_back(n);
    };
    for (int dx : {-1, 1}) {
      CellPos n{c.x + dx, c.y};
      if (!Blocking(w, n.x, n.y)) {
        while (n.y + 1 < geo::kCellsY && !Blocking(w, n.x, n.y + 1) && n.y - c.y < 3) ++n.y;
        if (Standable(w, n.x, n.y)) visit(n);
      }
      for (int h = 1; h <= 2; ++h) {
        if (Blocking(w, c.x, c.y - h)) break;
        if (Standable(w, c.x + dx, c.y - h)) visit({c.x + dx, c.y - h});
      }
    }
  }
  return {};
}

MoveRunner::MoveRunner(const Move& m, const volcano& w) : move_(m), active_(true) {
  const player& p = *w.player;
  startX_ = p.cellX;
  startY_ = p.cellY;
  wasAirborne_ = p.airborne != 0;
  switch (m.kind) {
    case MoveKind::kWalk: targetX_ = startX_ + m.dir, targetY_ = startY_; break;
    case MoveKind::kDigSide: targetX_ = startX_ + m.dir, targetY_ = startY_; break;
    case MoveKind::kDigDown: targetX_ = startX_, targetY_ = startY_ + 1; break;
    case MoveKind::kDigUp: targetX_ = startX_ + m.dir, targetY_ = startY_ - 1; break;
    case MoveKind::kBomb: {
      path_ = EscapePath(w, startX_, startY_, BombBlastRadius(w));
      break;
    }
    default: break;
  }
}

bool MoveRunner::Next(const volcano& w, uint32_t& keys) {
  if (!active_) return false;
  if (ticks_ > 0 && Over(w)) {
    active_ = false;
    return false;
  }
  keys = Keys(w);
  ++ticks_;
  if (w.player->airborne != 0) wasAirborne_ = true;
  return true;
}

bool MoveRunner::Over(const volcano& w) const {
  const player& p = *w.player;
  const bool landed = p.airborne == 0;
  const int limit = move_.kind == MoveKind::kBomb || move_.kind == MoveKind::kCrushOre ? kMaxRetreatTicks : kMaxTicks;
  if (ticks_ >= limit) return true;
  switch (move_.kind) {
    case MoveKind::kWait:
      return wasAirborne_ ? landed : ticks_ >= kWaitTicks;
    case MoveKind::kWalk:
      return (released_ && p.speedX == 0 && landed) || (p.cellY != startY_ && landed);
    case MoveKind::kDigSide:
    case MoveKind::kDigUp:
      // Over once the dig action has run out, so the next move starts with free hands.
      return p.actionActive == 0 && (!Blocking(w, targetX_, targetY_) || !Earth(w, targetX_, targetY_));
    case MoveKind::kDigDown:
      return (p.cellY > startY_ && landed) || (p.actionActive == 0 && Blocking(w, targetX_, targetY_) &&
                                               !Earth(w, targetX_, targetY_));
    case MoveKind::kClimb:
      if (stage_ < 2) return false;
      [[fallthrough]];
    case MoveKind::kJump:
      // Landed on the corner of the ledge, it walks on over: over once in the column beside.
      return jumpTick_ >= 0 && landed && (wasAirborne_ || ticks_ - jumpTick_ >= 3) &&
             (move_.dir == 0 || p.cellX != startX_ || Blocking(w, startX_ + move_.dir, p.cellY));
    case MoveKind::kBomb:
      return pathIndex_ >= path_.size() && landed;
    case MoveKind::kCrushOre:
      if (stage_ < 2) return false;
      if (path_.empty()) return std::abs(p.cellX - startX_) > BombBlastRadius(w) && landed && p.actionActive == 0;
      return pathIndex_ >= path_.size() && landed;
    case MoveKind::kDetonate:
    case MoveKind::kTimeStop:
      return true;
    case MoveKind::kJet:
      return ticks_ >= kJetTicks;
  }
  return true;
}

uint32_t MoveRunner::Keys(const volcano& w) {
  const player& p = *w.player;
  const uint32_t side = Side(move_.dir);
  switch (move_.kind) {
    case MoveKind::kWait:
      return 0;
    case MoveKind::kWalk:
      // Released once over the middle of the new cell; friction stops the miner there.
      if (!released_ && p.cellX == targetX_ && p.subX * move_.dir >= -40) released_ = true;
      return released_ ? 0u : side;
    case MoveKind::kDigSide:
      return side | botkey::kDig;
    case MoveKind::kDigDown:
      return p.cellY > startY_ ? 0u : (botkey::kDown | botkey::kDig);
    case MoveKind::kDigUp:
      return botkey::kUp | botkey::kDig | side;
    case MoveKind::kJump:
      return JumpKeys(w);
    case MoveKind::kClimb:
      return ClimbKeys(w);
    case MoveKind::kBomb:
      return ticks_ == 0 ? botkey::kBomb : FollowPath(w);
    case MoveKind::kCrushOre:
      return CrushKeys(w);
    case MoveKind::kDetonate:
      return botkey::kDetonate;
    case MoveKind::kTimeStop:
      return botkey::kTimeStop;
    case MoveKind::kJet:
      return botkey::kJetpack | botkey::kUp | side;
  }
  return 0;
}

// Up from the middle of the cell (off it, the cell above beside would stop the jump), steering
// to the side only where a ledge lies beside the row the miner has risen to.
uint32_t MoveRunner::JumpKeys(const volcano& w) {
  constexpr int kOffCentre = 70;
  const player& p = *w.player;
  if (jumpTick_ < 0) {
    if (std::abs(p.subX) > kOffCentre && ticks_ < 16) {
      if (p.speedX != 0) return 0;  // let it slide to a stop
      return Side(-Sign(p.subX));
    }
    jumpTick_ = ticks_;
    return botkey::kUp;
  }
  if (p.airborne == 0 && wasAirborne_) return Side(move_.dir);  // on the corner: walk on
  const int ahead = p.cellX + move_.dir;
  const bool ledge = Standable(w, ahead, p.cellY) || (p.cellX != startX_) ||
                     IsExitBeside(w, startX_ + move_.dir, startY_);
  return botkey::kUp | (ledge ? Side(move_.dir) : 0u);
}

uint32_t MoveRunner::ClimbKeys(const volcano& w) {
  const player& p = *w.player;
  const int x = startX_, y = startY_, side = startX_ + move_.dir;
  if (p.actionActive != 0 && stage_ < 2) return 0;  // a dig runs: the keys are not read
  if (stage_ == 0) {
    if (!Blocking(w, x, y - 1)) stage_ = 1;
    else if (Earth(w, x, y - 1)) return botkey::kUp | botkey::kDig;
    else stage_ = 2;  // rock: no step here
  }
  if (stage_ == 1) {
    if (!Blocking(w, side, y - 1)) stage_ = 2;
    else if (Earth(w, side, y - 1)) return botkey::kUp | botkey::kDig | Side(move_.dir);
    else stage_ = 2;
  }
  return JumpKeys(w);
}

// One hit cracks the ore cell (a second would open it and let the ore out); once the hit's
// action has run out, the bomb, dropped beside it: the blast opens the cracked ore cell and
// cracks the earth above, which falls into the ore cell before its ore is let out.
uint32_t MoveRunner::CrushKeys(const volcano& w) {
  const player& p = *w.player;
  if (stage_ == 0) {
    if (p.actionActive == 0) return Side(move_.dir) | botkey::kDig;
    stage_ = 1;
  }
  if (stage_ == 1) {
    if (p.actionActive != 0) return 0;
    stage_ = 2;
    path_ = EscapePath(w, p.cellX, p.cellY, BombBlastRadius(w));
    pathIndex_ = 1;
    return botkey::kBomb;
  }
  if (!path_.empty()) return FollowPath(w);
  // No way out but through the earth behind him: dug and walked away from the ore until the
  // blast cannot reach him.
  const int away = -move_.dir;
  if (std::abs(p.cellX - startX_) > BombBlastRadius(w) || p.actionActive != 0) return 0;
  return Blocking(w, p.cellX + away, p.cellY) ? (Side(away) | botkey::kDig) : Side(away);
}

uint32_t MoveRunner::FollowPath(const volcano& w) {
  const player& p = *w.player;
  while (pathIndex_ < path_.size() && p.cellX == path_[pathIndex_].x && p.cellY == path_[pathIndex_].y &&
         p.airborne == 0)
    ++pathIndex_;
  if (pathIndex_ >= path_.size()) return 0;
  const CellPos n = path_[pathIndex_];
  const int dx = Sign(n.x - p.cellX);
  if (p.airborne != 0) {
    // Rising or falling: over to the next cell once level with it or beside a ledge.
    const bool steer = dx != 0 && (p.cellY <= n.y || Standable(w, p.cellX + dx, p.cellY));
    return (n.y < p.cellY ? botkey::kUp : 0u) | (steer ? Side(dx) : 0u);
  }
  if (n.y < p.cellY) return botkey::kUp;  // jump straight, steer once up
  return Side(dx);
}
