// Player control: walking, digs, jumps, jetpack, swimming, bombs, time stop, collisions and
// the rock burster.
#include <gtest/gtest.h>

#include "player/miner_fixture.h"
#include "world/input.h"
#include "world/player_control.h"
#include "world/remote_bombs.h"

namespace {

using minertest::Miner;

void Press(Miner& m, int32_t mask) { m.w->input = tickinput::FromMask(mask); }

TEST(Control, WalkingSpeeds) {
  struct Case {
    bool boots, down, airborne;
    int32_t mask;
    int speed;
  };
  const Case cases[] = {
      {false, false, false, inputbit::kRight, 20}, {true, false, false, inputbit::kRight, 30},
      {false, true, false, inputbit::kRight, 10},  {true, true, false, inputbit::kLeft, -15},
      {false, true, true, inputbit::kRight, 20},   // crouching needs the ground
      {false, false, false, inputbit::kLeft | inputbit::kRight, 20},
  };
  for (const Case& c : cases) {
    Miner m;
    m.OpenBelow(3);
    if (c.boots) m.Give(18);
    m.p().airborne = c.airborne;
    Press(m, c.mask | (c.down ? inputbit::kDown : 0));
    ControlPlayer(*m.w);
    EXPECT_EQ(m.p().speedX, c.speed) << c.boots << c.down << c.airborne;
  }
}

TEST(Control, SideDigRightWins) {
  Miner m;
  Press(m, inputbit::kLeft | inputbit::kRight | inputbit::kDig);
  ControlPlayer(*m.w);
  EXPECT_EQ(m.p().actionActive, 1);
  EXPECT_EQ(m.p().digTargetX, 17);
  EXPECT_EQ(m.p().digTargetY, 20);
  EXPECT_EQ(m.p().facing, 0);
  EXPECT_EQ(m.p().speedX, 0);
}

TEST(Control, UpAndDownDigsSideFirst) {
  struct Case {
    int32_t mask;
    std::vector<std::pair<int, int>> open;
    int tx, ty;
  };
  const int32_t upRight = inputbit::kUp | inputbit::kRight | inputbit::kDig;
  const int32_t downLeft = inputbit::kDown | inputbit::kLeft | inputbit::kDig;
  const Case cases[] = {
      {upRight, {}, 17, 20},                  // right and above solid: the side first
      {upRight, {{17, 20}}, 17, 19},          // right open: above-right
      {upRight, {{16, 19}}, 17, 19},          // above open: above-right, over the side dig
      {inputbit::kUp | inputbit::kDig, {}, 16, 19},
      {downLeft, {}, 15, 20},
      {downLeft, {{16, 21}}, 15, 21},
      {inputbit::kDown | inputbit::kDig, {}, 16, 21},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    Miner m;
    for (auto [x, y] : c.open) m.Open(x, y);
    Press(m, c.mask);
    ControlPlayer(*m.w);
    EXPECT_EQ(m.p().actionActive, 1) << i;
    EXPECT_EQ(std::make_pair(m.p().digTargetX, m.p().digTargetY), std::make_pair(c.tx, c.ty)) << i;
    EXPECT_EQ(m.p().facing, (c.mask & inputbit::kLeft) != 0 ? 1 : 0) << i;
  }
}

TEST(Control, JumpThrustAndSwim) {
  {  // a jump from the ground
    Miner m;
    m.Open(16, 19);
    Press(m, inputbit::kUp);
    ControlPlayer(*m.w);
    EXPECT_EQ(m.p().speedY, -40);
    EXPECT_EQ(m.p().airborne, 1);
    EXPECT_EQ(m.p().jumpCooldown, 3);
    EXPECT_EQ(m.p().subX, 10);
    EXPECT_EQ(m.services.SoundCount(2), 1);
    // in the air Up does nothing more
    ControlPlayer(*m.w);
    EXPECT_EQ(m.p().speedY, -40);
  }
  {  // the jetpack without S: still a jump
    Miner m;
    m.Open(16, 19);
    m.Give(20);
    Press(m, inputbit::kUp);
    ControlPlayer(*m.w);
    EXPECT_EQ(m.p().speedY, -40);
    EXPECT_EQ(m.p().jetpackThrust, 0);
  }
  {  // jetpack with S: thrust even on the ground
    Miner m;
    m.Open(16, 19);
    m.Give(20);
    Press(m, inputbit::kUp | inputbit::kJetpack);
    ControlPlayer(*m.w);
    EXPECT_EQ(m.p().speedY, -2);
    EXPECT_EQ(m.p().jetpackThrust, 1);
    ControlPlayer(*m.w);
    EXPECT_EQ(m.p().speedY, -4);
    EXPECT_TRUE(m.services.sounds.empty());
  }
  {  // a ceiling: no jump
    Miner m;
    Press(m, inputbit::kUp);
    ControlPlayer(*m.w);
    EXPECT_EQ(m.p().speedY, 0);
    EXPECT_EQ(m.p().airborne, 0);
  }
  {  // swimming in the air
    Miner m;
    m.p().airborne = 1;
    m.p().inWater = 1;
    m.p().speedY = -39;
    Press(m, inputbit::kUp);
    ControlPlayer(*m.w);
    EXPECT_EQ(m.p().speedY, -41);
    ControlPlayer(*m.w);
    EXPECT_EQ(m.p().speedY, -41);
    m.p().speedY = 39;
    Press(m, inputbit::kDown);
    ControlPlayer(*m.w);
    EXPECT_EQ(m.p().speedY, 41);
  }
}

TEST(Control, BombsAndCooldown) {
  Miner m;
  m.Give(1);
  Press(m, inputbit::kBomb);
  std::vector<int> drops;
  for (int t = 0; t < 70; ++t) {
    const int before = m.w->bombsDropped;
    ControlPlayer(*m.w);
    if (m.w->bombsDropped != before) drops.push_back(t);
  }
  EXPECT_EQ(drops, (std::vector<int>{0, 31, 62}));
  int lit = 0;
  for (int s = 0; s < geo::kObjectSlots; ++s)
    if (const obj* o = m.w->Object(s)) lit += o->kind == objkind::kLitBomb;
  EXPECT_EQ(lit, 3);
}

TEST(Control, RemoteBombsStopAtEight) {
  Miner m;
  m.Give(1);
  m.Give(4);
  Press(m, inputbit::kBomb);
  for (int t = 0; t < 31 * 10; ++t) ControlPlayer(*m.w);
  EXPECT_EQ(remotebomb::Count(*m.w), 8);
  EXPECT_EQ(m.w->bombsDropped, 8);
  int remote = 0;
  for (int s = 0; s < geo::kObjectSlots; ++s)
    if (const obj* o = m.w->Object(s)) remote += o->kind == objkind::kRemoteBomb;
  EXPECT_EQ(remote, 8);
  // With eight placed, Control still sets the cooldown but drops nothing.
  EXPECT_EQ(m.w->bombCooldown, 0);
  ControlPlayer(*m.w);
  EXPECT_EQ(m.w->bombCooldown, 30);
  EXPECT_EQ(m.w->bombsDropped, 8);
}

TEST(Control, TimeStopAndFrozenSecret) {
  struct Case {
    int hard, playback, row, airborne, recharge;
    bool stops, secret;
    int frozenTicks = 0;
  };
  const Case cases[] = {
      {0, 0, 128, 1, 0, true, true},   {0, 0, 128, 0, 0, true, false}, {0, 0, 127, 1, 0, true, false},
      {1, 0, 128, 1, 0, true, false},  {0, 2, 128, 1, 0, true, false}, {0, 0, 128, 1, 16, false, false},
      {0, 0, 128, 1, 0, true, false, 1},  // once per world: a secret that has run never starts again
  };
  for (const Case& c : cases) {
    Miner m(0, c.hard, 16, c.row);
    m.OpenBelow(2);
    m.Give(0);
    m.w->playbackMode = c.playback;
    m.p().airborne = c.airborne;
    m.w->timeStopRecharge = c.recharge;
    m.w->frozenTicks = c.frozenTicks;
    Press(m, inputbit::kTimeStop);
    ControlPlayer(*m.w);
    EXPECT_EQ(m.w->timeStopped, c.stops ? 1 : 0);
    EXPECT_EQ(m.w->frozenSecret, c.secret ? 1 : 0);
    EXPECT_EQ(m.w->timeStopRecharge, c.stops ? 65536 : c.recharge);
  }
}

TEST(Control, HardLandingCracksFragileCells) {
  for (int speed : {20, 21}) {
    Miner m;
    m.Cell(16, 21).fragile = 1;
    m.p().airborne = 1;
    m.p().speedY = speed;
    m.p().subY = 5;
    CollidePlayer(*m.w);
    EXPECT_EQ(m.p().airborne, 0);
    EXPECT_EQ(m.p().speedY, 0);
    EXPECT_EQ(m.p().subY, 0);
    EXPECT_EQ(m.Cell(16, 21).unstable, speed > 20 ? 1 : 0) << speed;
    EXPECT_EQ(m.Cell(16, 21).stability, speed > 20 ? 30 : 1000) << speed;
  }
}

TEST(Control, WallsAndGround) {
  Miner m;
  m.p().subX = -120;
  CollidePlayer(*m.w);
  EXPECT_EQ(m.p().subX, -80);  // ground margin
  m.p().airborne = 1;
  m.p().subX = 100;
  m.p().subY = -5;
  m.p().speedY = -4;
  CollidePlayer(*m.w);
  EXPECT_EQ(m.p().subX, 40);  // air margin
  EXPECT_EQ(m.p().subY, 0);   // ceiling
  EXPECT_EQ(m.p().speedY, 0);

  // Off the left or top edge everything blocks; the rock below the grid too.
  EXPECT_EQ(IsCellBlocking(*m.w, -1, 5, 0), 1);
  EXPECT_EQ(IsCellBlocking(*m.w, 5, -1, 0), 1);
  EXPECT_EQ(IsCellBlocking(*m.w, 5, geo::kCellsY, 0), 1);
  EXPECT_EQ(IsCellBlocking(*m.w, 16, 20, 0), 0);

  // Nothing below: CheckPlayerGround lifts the miner, unless a jump just started.
  Miner fall;
  fall.OpenBelow(1);
  fall.p().jumpCooldown = 1;
  CheckPlayerGround(*fall.w);
  EXPECT_EQ(fall.p().airborne, 0);
  fall.p().jumpCooldown = 0;
  CheckPlayerGround(*fall.w);
  EXPECT_EQ(fall.p().airborne, 1);
}

TEST(Control, BursterShotBurstsAtTheFirstSolidCellOrTheSeventh) {
  struct Case {
    int facing, open;  // open cells in a row beside the miner, on the side it faces
    int burstX;
  };
  const Case cases[] = {
      {0, 6, 19}, {1, 6, 5}, {0, 8, 19}, {0, 2, 15}, {1, 0, 11},
  };
  for (const Case& c : cases) {
    Miner m(0, 0, 12, 20);
    const int dir = c.facing == 1 ? -1 : 1;
    for (int k = 1; k <= c.open; ++k) m.Open(12 + k * dir, 20);
    m.p().facing = c.facing;
    FireBurster(*m.w);
    int bursts = 0;
    for (int s = 0; s < geo::kObjectSlots; ++s)
      if (const obj* o = m.w->Object(s); o && o->kind == objkind::kBlastMarker) {
        ++bursts;
        EXPECT_EQ(std::make_pair(o->cellX, o->cellY), std::make_pair(c.burstX, 20))
            << "facing " << c.facing << " open " << c.open;
      }
    EXPECT_EQ(bursts, 1);
  }
}

TEST(Control, BursterReachAndRepeat) {
  // Open cells for 6 columns: the shot bursts in the 7th, whatever lies there.
  Miner m(0, 0, 8, 20);
  for (int x = 9; x <= 14; ++x) m.Open(x, 20);
  m.Give(8);
  MarkBursterTargets(*m.w);
  // The mark covers the blast square about the target: columns 14..16.
  EXPECT_EQ(m.Cell(16, 20).crackWarning, 985);
  EXPECT_EQ(m.Cell(13, 20).crackWarning, 0);
  EXPECT_EQ(m.Cell(7, 20).crackWarning, 0);  // the left shot would burst beside the miner

  // The repeat follows bit 10 of the tick's mask, not the keyboard.
  m.p().bursterFrame = 33;
  m.services.held = {161};
  Press(m, inputbit::kShift);
  RepeatBurster(*m.w);
  EXPECT_EQ(m.p().bursterFrame, 33);
  Press(m, inputbit::kShift | inputbit::kRightShift);
  RepeatBurster(*m.w);
  EXPECT_EQ(m.p().bursterFrame, 15);
  EXPECT_TRUE(m.services.queries.empty());
}

}  // namespace
