// "blaster": a bot that lays rows of bombs so that one blast sets off the next, runs from them,
// and digs down towards the lava bands in between, so that lava flows around the view. It
// first digs the row out and walks back, so the bombs go down faster than the fuse burns.
// With the remote charge it lays remote bombs and fires the oldest once it is safe.
// "blaster:lava" also opens the cell beside lava when it finds some, letting the lava in.
// MAGMORRA_BOT_TRACE=1 prints its mode and keys on every tick (stderr).
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "tools/sim/bots.h"
#include "world/explosions.h"
#include "world/lava_flow.h"
#include "world/objects.h"
#include "world/volcano.h"

namespace {

constexpr int kFuse = 249;          // ticks from a lit bomb's drop to its blast
constexpr int kTicksPerBomb = 40;   // cooldown plus one cell's walk, with a margin
constexpr int kRunOn = 3;           // cells to run on past the last bomb

bool IsBomb(const obj& o) {
  return o.kind == objkind::kLitBomb || o.kind == objkind::kRemoteBomb ||
         o.kind == objkind::kDetonatedBomb;
}

class BlasterBot : public SimBot {
 public:
  BlasterBot(uint32_t seed, bool seekLava) : rnd_(seed), seekLava_(seekLava) {}

  uint32_t Keys(const volcano& w) override {
    const uint32_t k = Choose(w);
    if (trace_) {
      const player& p = *w.player;
      std::fprintf(stderr, "blaster t%ld mode %d cell %d,%d air %d keys %x bombs %d/%d\n", tick_,
                   static_cast<int>(mode_), p.cellX, p.cellY, p.airborne, k, placed_, target_);
    }
    return k;
  }

 private:
  enum class Mode { kDescend, kTunnel, kReturn, kChain, kFlee, kWait };

  uint32_t Choose(const volcano& w) {
    const player& p = *w.player;
    tick_ += 1;
    Unstick(p);
    switch (mode_) {
      case Mode::kTunnel: return Tunnel(w, p);
      case Mode::kReturn: return Return(w, p);
      case Mode::kChain: return Chain(w, p);
      case Mode::kFlee: return Flee(w, p);
      case Mode::kWait: return Wait(w, p);
      case Mode::kDescend: break;
    }
    if (Owns(w, 1) && tick_ >= nextChain_ && Grounded(w, p) && p.cellY >= 12 && !InDanger(w))
      if (StartRow(w, p)) return Tunnel(w, p);
    return Descend(w, p);
  }

  static bool Owns(const volcano& w, int n) { return w.items[static_cast<size_t>(n)] != 0; }
  static bool Solid(const volcano& w, int x, int y) { return w.Cell(x, y).solid != 0; }
  // Rock and the walls: what the bot does not dig through sideways.
  static bool Rock(const volcano& w, int x, int y) {
    return x < 1 || x > 30 || w.Cell(x, y).rock != 0;
  }
  static bool Grounded(const volcano& w, const player& p) {
    return p.airborne == 0 && Solid(w, p.cellX, p.cellY + 1);
  }
  static bool HasLava(const volcano& w, int x, int y) {
    for (int sy = 4 * y; sy < 4 * y + 4; ++sy)
      for (int sx = 4 * x; sx < 4 * x + 4; ++sx)
        if (w.lava(sx, sy) > 8) return true;
    return false;
  }
  // A bomb whose blast (or chain) would catch the miner.
  static bool InDanger(const volcano& w) {
    for (int slot = 0, end = ObjectScanEnd(w); slot < end; ++slot) {
      const obj* o = w.Object(slot);
      if (o && IsBomb(*o) && IsPlayerInBlast(w, o->cellX, o->cellY, 0)) return true;
    }
    return false;
  }
  static bool AnyBomb(const volcano& w) {
    for (int slot = 0, end = ObjectScanEnd(w); slot < end; ++slot)
      if (const obj* o = w.Object(slot); o && IsBomb(*o)) return true;
    return false;
  }
  static bool BombInColumn(const volcano& w, const player& p) {
    for (int slot = 0, end = ObjectScanEnd(w); slot < end; ++slot) {
      const obj* o = w.Object(slot);
      if (o && IsBomb(*o) && o->cellX == p.cellX && o->cellY <= p.cellY) return true;
    }
    return false;
  }
  // Age of the oldest lit bomb, -1 for none.
  static int OldestFuse(const volcano& w) {
    int age = -1;
    for (int slot = 0, end = ObjectScanEnd(w); slot < end; ++slot) {
      const obj* o = w.Object(slot);
      if (o && o->kind == objkind::kLitBomb && o->age > age) age = o->age;
    }
    return age;
  }

  uint32_t Side() const { return dir_ > 0 ? botkey::kRight : botkey::kLeft; }
  uint32_t Toward(int x, const player& p) const {
    return x > p.cellX ? botkey::kRight : (x < p.cellX ? botkey::kLeft : 0u);
  }

  // Walk (or dig) one cell along dir_; false when rock or the wall is in the way.
  bool Step(const volcano& w, const player& p, uint32_t& k) const {
    const int nx = p.cellX + dir_;
    if (Rock(w, nx, p.cellY)) return false;
    k = Side() | (Solid(w, nx, p.cellY) ? botkey::kDig : 0u);
    return true;
  }

  void Unstick(const player& p) {
    if (p.cellX == lastX_ && p.cellY == lastY_) {
      if (++still_ > 300) {
        still_ = 0;
        if (mode_ != Mode::kWait && mode_ != Mode::kFlee) {
          mode_ = Mode::kDescend;
          dir_ = -dir_;
          hop_ = 20;
        }
      }
    } else {
      still_ = 0;
      lastX_ = p.cellX;
      lastY_ = p.cellY;
    }
  }

  // Picks a row with room for 2..6 bombs and the run past them; false when there is none.
  bool StartRow(const volcano& w, const player& p) {
    const int want = 2 + static_cast<int>(rnd_.Below(5));
    for (int d : {dir_, -dir_}) {
      int room = 0;
      while (room < want + kRunOn && !Rock(w, p.cellX + d * (room + 1), p.cellY)) room += 1;
      if (room - kRunOn >= 2) {
        mode_ = Mode::kTunnel;
        dir_ = d;
        target_ = room - kRunOn;
        placed_ = 0;
        startX_ = p.cellX;
        rowY_ = p.cellY;
        endX_ = p.cellX + d * room;
        return true;
      }
    }
    nextChain_ = tick_ + 60;  // no room here; try again further on
    return false;
  }

  bool OffRow(const player& p) {
    if (p.cellY == rowY_) return false;
    mode_ = Mode::kDescend;  // fell out of the row (a cave-in); start again later
    nextChain_ = tick_ + 100;
    return true;
  }

  uint32_t Tunnel(const volcano& w, const player& p) {
    if (OffRow(p)) return 0;
    if (p.cellX == endX_) {
      mode_ = Mode::kReturn;
      return Return(w, p);
    }
    uint32_t k = 0;
    if (!Step(w, p, k)) {
      mode_ = Mode::kDescend;
      return 0;
    }
    return k;
  }

  uint32_t Return(const volcano& w, const player& p) {
    if (OffRow(p)) return 0;
    if (p.cellX == startX_ && p.subX > -60 && p.subX < 60) {
      mode_ = Mode::kChain;
      lastDropX_ = -1;
      return Chain(w, p);
    }
    const int x = p.cellX == startX_ ? p.cellX - (p.subX > 0 ? 1 : -1) : startX_;
    const uint32_t k = Toward(x, p);
    const int nx = p.cellX + (x > p.cellX ? 1 : -1);
    return k | (Solid(w, nx, p.cellY) ? botkey::kDig : 0u);  // what caved in since
  }

  uint32_t Chain(const volcano& w, const player& p) {
    const int oldest = OldestFuse(w);
    const bool late = oldest >= 0 && oldest + kTicksPerBomb + kRunOn * 20 > kFuse;
    if (placed_ >= target_ || late || p.cellY != rowY_) {
      mode_ = Mode::kFlee;
      return Flee(w, p);
    }
    if (p.cellX != lastDropX_) {
      if (Grounded(w, p) && w.bombCooldown < 1) {
        lastDropX_ = p.cellX;
        placed_ += 1;
        return botkey::kBomb;
      }
      return 0;  // wait for the cooldown on this cell
    }
    uint32_t k = 0;
    if (!Step(w, p, k)) {
      mode_ = Mode::kFlee;  // the row ends here
      return Flee(w, p);
    }
    return k;
  }

  uint32_t Flee(const volcano& w, const player& p) {
    if (!InDanger(w)) {
      mode_ = Mode::kWait;
      waited_ = 0;
      return 0;
    }
    if (hop_ > 0) {
      hop_ -= 1;
      return Side() | botkey::kUp | (Owns(w, 20) ? botkey::kJetpack : 0u);
    }
    if (p.airborne != 0) return 0;
    // On along the row, away from the bombs; down only where no bomb can follow the miner.
    uint32_t k = 0;
    if (Step(w, p, k)) return k;
    if (Grounded(w, p) && !Rock(w, p.cellX, p.cellY + 1) && !BombInColumn(w, p))
      return botkey::kDown | botkey::kDig;
    if (!Solid(w, p.cellX, p.cellY - 1)) {
      hop_ = 16;
      return botkey::kUp;
    }
    return botkey::kUp | botkey::kDig;  // dig out upwards
  }

  uint32_t Wait(const volcano& w, const player& p) {
    waited_ += 1;
    if (InDanger(w)) {
      mode_ = Mode::kFlee;
      return Flee(w, p);
    }
    if (!w.remoteBombs.empty() && waited_ % 20 == 1)
      return botkey::kDetonate;  // the oldest goes off, and with it its neighbours
    if ((!AnyBomb(w) && waited_ > 30) || waited_ > 600) {
      mode_ = Mode::kDescend;
      nextChain_ = tick_ + 200 + static_cast<long>(rnd_.Below(600));
    }
    return 0;
  }

  uint32_t Descend(const volcano& w, const player& p) {
    if (hop_ > 0) {
      hop_ -= 1;
      return Side() | botkey::kUp;
    }
    const int x = p.cellX, y = p.cellY;
    if (seekLava_ && Grounded(w, p)) {
      for (int d : {dir_, -dir_}) {
        if ((HasLava(w, x + 2 * d, y) || HasLava(w, x + 2 * d, y + 1)) && !Rock(w, x + d, y) &&
            Solid(w, x + d, y)) {
          dir_ = d;
          return Side() | botkey::kDig;
        }
      }
    }
    uint32_t k = 0;
    if (IsLavaDeadly(w, x, y + 1) && Grounded(w, p)) {
      if (Step(w, p, k)) return k;  // keep out of lava that would kill
      dir_ = -dir_;
      return botkey::kUp;
    }
    if (Solid(w, x, y + 1) && !Rock(w, x, y + 1)) return botkey::kDown | botkey::kDig;
    if (Solid(w, x, y + 1)) {
      if (Step(w, p, k)) return k;
      dir_ = -dir_;
      return Side();
    }
    return rnd_.Below(4) == 0 ? Side() : 0u;  // falling
  }

  BotRandom rnd_;
  bool seekLava_;
  bool trace_ = std::getenv("MAGMORRA_BOT_TRACE") != nullptr;
  Mode mode_ = Mode::kDescend;
  long tick_ = 0, nextChain_ = 0;
  int target_ = 0, placed_ = 0, lastDropX_ = -1;
  int startX_ = 0, endX_ = 0, rowY_ = 0;
  int dir_ = 1, hop_ = 0, still_ = 0, waited_ = 0;
  int lastX_ = -1, lastY_ = -1;
};

SimBotRegistrar blasterBot(
    "blaster", "rows of bombs that set each other off; digs to the lava (blaster:lava lets it in)",
    [](const std::string& arg, uint32_t seed) -> std::unique_ptr<SimBot> {
      return std::make_unique<BlasterBot>(seed * 2654435761u + 99, arg == "lava");
    });

}  // namespace
