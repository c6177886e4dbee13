// "grains": a bot for hard-mode and challenge runs that lives to see the iceruption. It digs
// a staircase down (so that it can climb back up it), in hard mode on until the depth or the
// strength of the volcano starts the iceruption, in a challenge to a resting row where it
// waits for the goals to time out. Once the ice comes it climbs its own stairs back to the
// vent and tries to escape; the ice or a cave-in may get it first.
// In hard mode with the rock burster (start item 8) it stays near the vent and shoots along
// its row instead: every blast wears the volcano's strength down until the ice comes. With
// the explosive charge (start item 1) it does the same with bombs, running from each one;
// the blasts bring the ground down, so those runs often end under a falling block.
// "grains:ROW" sets the row where it stops digging down (default: 33 in a challenge, none in
// hard mode); "grains:stay" waits for the ice instead of climbing.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "tools/sim/bots.h"
#include "world/objects.h"
#include "world/volcano.h"

namespace {

class GrainsBot : public SimBot {
 public:
  GrainsBot(uint32_t seed, int restRow, bool stay) : rnd_(seed), restRow_(restRow), stay_(stay) {
    if (const char* at = std::getenv("GRAINS_BOT_MAP")) mapTick_ = std::atol(at);
  }

  uint32_t Keys(const volcano& w) override {
    const player& p = *w.player;
    tick_ += 1;
    if (tick_ == mapTick_) Dump(w);
    if (restRow_ < 0) restRow_ = w.gameKind == gamekind::kChallenge ? 33 : geo::kCellsY;
    // Hard mode with the explosive charge: wear the volcano's strength down with bombs near
    // the start, above the grain bands, until the iceruption comes.
    if (tick_ == 1) bomber_ = w.hardMode != 0 && w.items[1] != 0;
    if (p.actionActive != 0) return held_;  // a dig runs its 12 ticks
    if (w.erupting != 0) return held_ = stay_ ? 0u : Climb(w, p);
    if (w.hardMode != 0 && w.items[8] != 0) return held_ = Burst(w, p);
    if (bomber_) return held_ = Bomb(w, p);
    return held_ = Descend(w, p);
  }

 private:
  // A picture of the cells around the miner on stderr (GRAINS_BOT_MAP=TICK), for tuning.
  static void Dump(const volcano& w) {
    const player& p = *w.player;
    std::fprintf(stderr, "tick %d miner %d,%d sub %d,%d air %d erupting %d strength %d\n", w.ticks,
                 p.cellX, p.cellY, p.subX, p.subY, p.airborne, w.erupting, w.strength);
    for (int y = p.cellY - 8; y <= p.cellY + 6; ++y) {
      std::fprintf(stderr, "%4d ", y);
      for (int x = 0; x < geo::kCellsX; ++x) {
        const dirt& c = w.Cell(x, y);
        char ch = c.rock ? 'R' : c.solid ? '#' : '.';
        int g = 0;
        for (int j = 0; j < 4; ++j)
          for (int i = 0; i < 4; ++i) g += w.grains[geo::SubIndex(4 * x + i, 4 * y + j)];
        if (c.solid == 0 && g > 0) ch = g > 12 ? 'G' : 'g';
        if (Lava(w, x, y) > 0) ch = 'L';
        if (x == p.cellX && y == p.cellY) ch = '@';
        std::fputc(ch, stderr);
      }
      std::fputc('\n', stderr);
    }
  }
  static bool Solid(const volcano& w, int x, int y) { return w.Cell(x, y).solid != 0; }
  static bool Rock(const volcano& w, int x, int y) { return w.Cell(x, y).rock != 0; }
  static bool Wall(int x) { return x <= 1 || x >= geo::kCellsX - 2; }
  static int Lava(const volcano& w, int x, int y) {
    int sum = 0;
    for (int j = 0; j < 4; ++j)
      for (int i = 0; i < 4; ++i) sum += w.lava(4 * x + i, 4 * y + j);
    return sum;
  }
  uint32_t Side(int dir) const { return dir > 0 ? botkey::kRight : botkey::kLeft; }

  // Remembers each cell the miner stood on, in order, so the climb can retrace them.
  void Note(const player& p) {
    if (p.airborne != 0) return;
    if (!path_.empty() && path_.back().x == p.cellX && path_.back().y == p.cellY) return;
    path_.push_back({p.cellX, p.cellY});
  }

  // A cell the miner can walk into, or dig open from beside it.
  static bool Passable(const volcano& w, int x, int y) {
    return !Wall(x) && !Rock(w, x, y) && !NearLava(w, x, y) && !Grainy(w, x, y);
  }
  // Lava in the cell or where it would run in from once the cell is open.
  static bool NearLava(const volcano& w, int x, int y) {
    return Lava(w, x, y) + Lava(w, x - 1, y) + Lava(w, x + 1, y) + Lava(w, x, y - 1) +
               Lava(w, x - 1, y - 1) + Lava(w, x + 1, y - 1) > 0;
  }
  static bool Grainy(const volcano& w, int x, int y) {
    int g = 0;
    for (int j = 0; j < 4; ++j)
      for (int i = 0; i < 4; ++i) g += w.grains[geo::SubIndex(4 * x + i, 4 * y + j)];
    return w.Cell(x, y).solid == 0 && g > 8;
  }
  static bool Diggable(const volcano& w, int x, int y) {
    return Solid(w, x, y) && !Rock(w, x, y) && !NearLava(w, x, y) && Lava(w, x, y + 1) == 0;
  }

  // One step of the staircase in direction d, or 0 when that side is barred.
  uint32_t StairStep(const volcano& w, int x, int y, int d) {
    const int nx = x + d;
    if (!Passable(w, nx, y)) return 0;
    if (Solid(w, nx, y)) return Side(d) | botkey::kDig;
    if (Diggable(w, nx, y + 1)) return Side(d) | botkey::kDown | botkey::kDig;
    return Side(d);
  }

  static bool GrainsAround(const volcano& w, int x, int y) {
    for (int sy = 4 * (y - 2); sy < 4 * (y + 3); ++sy)
      for (int sx = 4 * (x - 2); sx < 4 * (x + 3); ++sx)
        if (geo::SubInside(sx, sy) && w.grains[geo::SubIndex(sx, sy)] != 0) return true;
    return false;
  }

  // After a bomb dropped in a pocket: back up the stairs out of its reach, then wait for the
  // blast and the blocks it loosens.
  uint32_t Retreat(const volcano& w, const player& p) {
    const int x = p.cellX, y = p.cellY;
    if (geo::Abs(x - bombX_) <= 1 && geo::Abs(y - bombY_) <= 1) return FollowPathUp(w, p);
    if (LitBombNear(w, bombX_, bombY_, 2)) return 0;
    if (++settle_ < 150) return 0;
    bombX_ = -1;
    stuck_ = 0;
    return 0;
  }

  uint32_t Descend(const volcano& w, const player& p) {
    if (bombX_ >= 0) return Retreat(w, p);
    Note(p);
    if (p.airborne != 0) return 0;
    const int x = p.cellX, y = p.cellY;
    if (y >= restRow_) return 0;  // wait for the goals to run out
    Track(x, y);
    if (stuck_ > 90 && w.items[1] != 0 && w.bombCooldown < 1 && path_.size() >= 4 &&
        !GrainsAround(w, x, y)) {
      bombX_ = x;
      bombY_ = y;
      settle_ = 0;
      path_.pop_back();  // the cell it stands on
      return botkey::kBomb;
    }
    if (stuck_ > 600) {
      // A pocket: turn round, dig wherever dirt is left, hop.
      stuck_ = 300;
      dir_ = -dir_;
      const uint32_t tries[4] = {botkey::kDown | botkey::kDig, Side(dir_) | botkey::kDig,
                                 botkey::kUp | botkey::kDig | Side(dir_), botkey::kUp | Side(dir_)};
      return tries[rnd_.Below(4)];
    }
    if (uint32_t k = StairStep(w, x, y, dir_)) return k;
    if (uint32_t k = StairStep(w, x, y, -dir_)) {
      dir_ = -dir_;
      return k;
    }
    if (Diggable(w, x, y + 1)) return botkey::kDown | botkey::kDig;
    return stuck_ % 120 == 60 ? (botkey::kUp | Side(dir_)) : 0u;
  }

  // A cell the miner can stand in: open, with ground under it, nothing loose above.
  static bool Standable(const volcano& w, int x, int y) {
    if (Wall(x) || Solid(w, x, y) || Rock(w, x, y) || NearLava(w, x, y) || Grainy(w, x, y))
      return false;
    if (!Solid(w, x, y + 1) && !Grainy(w, x, y + 1)) return false;
    const dirt& above = w.Cell(x, y - 1);
    return !(above.solid != 0 && above.unstable != 0 && above.stability < 200);
  }
  static bool LitBombNear(const volcano& w, int x, int y, int reach) {
    for (int slot = 0; slot < w.objectSlotsUsed; ++slot) {
      const obj* o = w.Object(slot);
      if (o && o->kind == objkind::kLitBomb && geo::Abs(o->cellX - x) <= reach &&
          geo::Abs(o->cellY - y) <= reach)
        return true;
    }
    return false;
  }

  // Drops a bomb where it stands when it can run two cells aside, runs, waits for the blast
  // and the blocks it loosens, and digs room when there is none.
  uint32_t Bomb(const volcano& w, const player& p) {
    Note(p);
    if (p.airborne != 0) return fleeDir_ != 0 ? Side(fleeDir_) : 0u;
    const int x = p.cellX, y = p.cellY;
    Track(x, y);
    if (LitBombNear(w, x, y, 1)) {
      // Still in reach of a bomb: run on.
      if (fleeDir_ == 0) fleeDir_ = dir_;
      if (Solid(w, x + fleeDir_, y) || Rock(w, x + fleeDir_, y)) fleeDir_ = -fleeDir_;
      return Side(fleeDir_) | (stuck_ > 30 ? botkey::kUp : 0u);
    }
    fleeDir_ = 0;
    if (LitBombNear(w, x, y, 4) || wait_ > 0) {
      if (wait_ > 0) wait_ -= 1;
      return 0;
    }
    for (int d : {dir_, -dir_}) {
      if (Standable(w, x + d, y) && Standable(w, x + 2 * d, y) && geo::Abs(x - geo::kVentColumn) >= 2) {
        dir_ = -d;  // the next bomb goes the other way
        fleeDir_ = d;
        wait_ = 60;
        return botkey::kBomb | Side(d);
      }
    }
    // No room: dig aside (or down when both sides are barred), wandering when nothing works.
    if (stuck_ > 400) {
      stuck_ = 0;
      dir_ = -dir_;
      return botkey::kUp | Side(dir_);
    }
    // Long stuck, it risks cells with lava beside them (not above).
    const bool bold = stuck_ > 200;
    for (int d : {dir_, -dir_}) {
      const int nx = x + d;
      if (Wall(nx) || Rock(w, nx, y) || Grainy(w, nx, y)) continue;
      if (bold ? Lava(w, nx, y) + Lava(w, nx, y - 1) > 0 : NearLava(w, nx, y)) continue;
      dir_ = d;
      if (Solid(w, nx, y)) return Side(d) | botkey::kDig;
      return Side(d);
    }
    if (Diggable(w, x, y + 1) && y < 23) return botkey::kDown | botkey::kDig;
    return 0;
  }

  // Distance to the first solid cell in direction d within 6 cells; 7 when there is none
  // (where the burster's shot bursts).
  static int ShotDistance(const volcano& w, int x, int y, int d) {
    int k = 1;
    while (!Solid(w, x + k * d, y) && k < 7) k += 1;
    return k;
  }

  // With the rock burster: stand near the vent and shoot along the row, each shot's blast
  // and shake wearing the volcano's strength down, never at a cell beside the miner.
  uint32_t Burst(const volcano& w, const player& p) {
    Note(p);
    if (p.airborne != 0 || p.bursterActive != 0) return 0;
    const int x = p.cellX, y = p.cellY;
    Track(x, y);
    const int facing = p.facing == 1 ? -1 : 1;
    for (int d : {facing, -facing}) {
      if (ShotDistance(w, x, y, d) < 2) continue;
      if (d == facing) return botkey::kShift;
      return Side(d);  // turn round first
    }
    // Both sides closed in: dig the nearer block open (or wander when it is rock).
    for (int d : {dir_, -dir_}) {
      if (Rock(w, x + d, y) || Wall(x + d)) continue;
      dir_ = d;
      return Side(d) | botkey::kDig;
    }
    if (stuck_ > 300) {
      stuck_ = 0;
      return botkey::kUp | Side(dir_);
    }
    return 0;
  }

  void Track(int x, int y) {
    if (x == lastX_ && y == lastY_) {
      stuck_ += 1;
    } else {
      stuck_ = 0;
      lastX_ = x;
      lastY_ = y;
    }
  }

  uint32_t Climb(const volcano& w, const player& p) { return FollowPathUp(w, p); }

  // Back along the remembered cells towards the start, and from there to the vent.
  uint32_t FollowPathUp(const volcano& w, const player& p) {
    const int x = p.cellX, y = p.cellY;
    if (p.airborne != 0) return drift_;
    // Drop path cells at or below the miner's row that it has passed.
    while (!path_.empty() && path_.back().y >= y && !(path_.back().x == x && path_.back().y == y))
      path_.pop_back();
    if (!path_.empty() && path_.back().x == x && path_.back().y == y) path_.pop_back();
    int tx = geo::kVentColumn, ty = 0;
    if (!path_.empty()) {
      tx = path_.back().x;
      ty = path_.back().y;
    }
    const int dir = tx > x ? 1 : tx < x ? -1 : 0;

    Track(x, y);
    if (stuck_ > 90) {
      // Something closed the way: dig up and aside, as the control does it.
      const int d = dir != 0 ? dir : (rnd_.Below(2) == 0 ? 1 : -1);
      if (stuck_ > 400) stuck_ = 0;
      drift_ = Side(d);
      return botkey::kUp | botkey::kDig | (rnd_.Below(3) == 0 ? 0u : Side(d));
    }
    if (ty < y) {
      drift_ = dir != 0 ? Side(dir) : 0u;
      if (dir != 0 && !Solid(w, x + dir, y)) return Side(dir) | (Solid(w, x, y - 1) ? 0u : botkey::kUp);
      return botkey::kUp | drift_;
    }
    drift_ = dir != 0 ? Side(dir) : 0u;
    if (dir != 0 && Solid(w, x + dir, y)) return Side(dir) | botkey::kDig;
    return drift_;
  }

  struct Cell {
    int x, y;
  };
  BotRandom rnd_;
  int restRow_;
  bool stay_;  // waits for the ice instead of climbing
  long tick_ = 0, mapTick_ = -1;
  int dir_ = 1;
  uint32_t held_ = 0, drift_ = 0;
  std::vector<Cell> path_;
  int lastX_ = -1, lastY_ = -1, stuck_ = 0;
  bool bomber_ = false;
  int fleeDir_ = 0, wait_ = 0;
  int bombX_ = -1, bombY_ = -1, settle_ = 0;
};

SimBotRegistrar grainsBot("grains",
                          "hard/challenge: stairs down (or the burster's shots), waits for the iceruption, climbs out (grains:ROW, grains:stay)",
                          [](const std::string& arg, uint32_t seed) -> std::unique_ptr<SimBot> {
                            const bool stay = arg == "stay";
                            const int row = arg.empty() || stay ? -1 : std::atoi(arg.c_str());
                            return std::make_unique<GrainsBot>(seed * 2654435761u + 11, row, stay);
                          });

}  // namespace
