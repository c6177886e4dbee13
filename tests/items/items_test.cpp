/*
 * Tests the item and run-ending logic against the simtest::World fixture. The fixture's arrow
 * operator reaches the world state. Its services member records sounds, unlocks, found flags and
 * replay scores. The tests cover picking up items, hard-run gift lists, rewards for red kills,
 * class grades, ending a run and adding score. In the World constructor, 1 as the third argument
 * makes the hard runs these tests refer to, and the fifth argument picks the row of
 * tables::itemOffers used for gifts.
 */
#include <gtest/gtest.h>

#include "tests/terrain/sim_fixture.h"
#include "world/items.h"
#include "world/objects.h"
#include "world/tables.h"
#include "world/tick.h"

using simtest::World;

// A first pickup adds one to stats[6]. pickupItem holds the item number plus one, so an item of 0
// is never confused with "nothing shown".
TEST(CollectItem, NewItemIsOwnedShownAndCounted) {
  World t;
  CollectItem(*t, item::kTorch);
  EXPECT_EQ(t->items[item::kTorch], 1);
  EXPECT_EQ(t->stats[6], 1);
  EXPECT_EQ(t->player->pickupItem, item::kTorch + 1);
  EXPECT_EQ(t.services.SoundCount(25), 1);
  EXPECT_EQ(t.services.found.count(item::kTorch), 1u);
}

// Collecting an item already owned gives 100 points and adds to stats[0]. It shows the iron pickup
// (pickupItem 0 with pickupShowing 1) and leaves the item count in stats[6] alone.
TEST(CollectItem, OwnedItemGivesAHundredPointsAsAnIronPickup) {
  World t;
  t->items[item::kTorch] = 1;
  t->stats[6] = 4;
  CollectItem(*t, item::kTorch);
  EXPECT_EQ(t->score, 100);
  EXPECT_EQ(t->stats[0], 1);
  EXPECT_EQ(t->stats[6], 4);
  EXPECT_EQ(t->player->pickupShowing, 1);
  EXPECT_EQ(t->player->pickupItem, 0);
  EXPECT_EQ(t.services.UnlockCount(31), 1);
}

// The jetpack that comes with the icon behaves like any pickup: if it is already owned it turns
// into the 100-point repeat. Once the icon is held, even a later torch adds nothing to stats[6].
TEST(CollectItem, SacredIconBringsTheJetpackAndFreezesTheItemCount) {
  for (bool jetpackOwned : {false, true}) {
    World t;
    t->items[item::kJetpack] = jetpackOwned ? 1 : 0;
    CollectItem(*t, item::kSacredIcon);
    EXPECT_EQ(t->items[item::kSacredIcon], 1);
    EXPECT_EQ(t->items[item::kJetpack], 1);
    EXPECT_EQ(t->iconUntouched, 1);
    EXPECT_EQ(t->stats[6], 0);
    EXPECT_EQ(t->score, jetpackOwned ? 100 : 0);
    EXPECT_EQ(t->player->pickupItem, jetpackOwned ? 0 : item::kJetpack + 1);
    CollectItem(*t, item::kTorch);
    EXPECT_EQ(t->stats[6], 0);
  }
}

// Row 8 belongs to the crater cone and row 9 is the first row below it. Only normal runs put the
// boots there. Digging the cell open and running one terrain tick turns the cell item into a live
// artifact object.
TEST(CollectItem, ChargeInNormalModePlacesTheBootsWhereADigLetsThemOut) {
  for (int hard : {0, 1}) {
    World t(26, 10, hard);
    CollectItem(*t, item::kCharge);
    // Below the crater cone: row 8 of column 30 is cone, kept solid rock for ever.
    EXPECT_TRUE(geo::InCraterCone(30, 8));
    EXPECT_FALSE(geo::InCraterCone(30, 9));
    EXPECT_EQ(t->Cell(30, 8).item, -1);
    EXPECT_EQ(t->Cell(30, 9).item, hard == 0 ? cellitem::kArtifact : -1);
    if (hard == 0) {
      EXPECT_EQ(t->Cell(30, 9).itemParam, item::kBoots);
      t->Cell(30, 9).solid = 0;  // dug open
      TickTerrain(*t);
      EXPECT_EQ(t->Cell(30, 9).item, -1);
      bool released = false;
      // The loop scans every object slot up to ObjectScanEnd, looking for the released boots
      // artifact.
      for (int slot = 0; slot < ObjectScanEnd(*t); ++slot) {
        const obj* o = t->Object(slot);
        released = released || (o != nullptr && o->kind == objkind::kArtifact && o->param == item::kBoots);
      }
      EXPECT_TRUE(released);
    }
  }
}

TEST(CollectItem, FoundFlagsOnlyInLiveRunsAndTheCollection) {
  World t;
  // In playbackMode 2 no found flags are written.
  t->playbackMode = 2;
  CollectItem(*t, item::kTorch);
  EXPECT_TRUE(t.services.found.empty());
  t->playbackMode = 0;
  for (int n : {1, 6, 7, 8, 9, 0, 15, 16, 17}) t.services.found.insert(n);
  // The found set already holds the listed numbers, and with those in place collecting the boots
  // fires unlock 20 once.
  CollectItem(*t, item::kBoots);
  EXPECT_EQ(t.services.UnlockCount(20), 1);
}

TEST(CollectItem, NumbersOutsideTheTableAreIgnored) {
  World t;
  // -1, 32 and 1000 are all rejected before they can change the score or the item count.
  for (int n : {-1, 32, 1000}) CollectItem(*t, n);
  EXPECT_EQ(t->score, 0);
  EXPECT_EQ(t->stats[6], 0);
}

TEST(Gifts, HardRunsReadTheirStartItemsListAndOthersGetNothing) {
  for (int start : {1, 6, 7, 8, 9, 19}) {
    World t(16, 40, 1, 0, start);
    // For these starting rows, gift k is read straight from itemOffers[start][k].
    for (int k = 0; k < 4; ++k) EXPECT_EQ(GetGiftItem(*t, k), tables::itemOffers[start][k]);
  }
  // Row 3, row 1000 and the indices 4 and -1 all give -1, meaning there is no gift.
  World odd(16, 40, 1, 0, 3);
  EXPECT_EQ(GetGiftItem(*odd, 0), -1);
  World bad(16, 40, 1, 0, 1000);
  EXPECT_EQ(GetGiftItem(*bad, 1), -1);
  World one(16, 40, 1, 0, 1);
  EXPECT_EQ(GetGiftItem(*one, 4), -1);
  EXPECT_EQ(GetGiftItem(*one, -1), -1);
}

// Before each kill the cell item is reset, so every placement is seen on its own. Only the second
// kill draws from the shared random sequence; its outcome is marked -2 and is not checked. Kill 3
// places artifact 7, kill 7 places 8, and kills 5, 6 and 8 place 16.
TEST(RedKills, NormalModeArtifactsAndTheOneDraw) {
  World t;
  t->score = 35000;
  auto state = [] { return plat::RandomState(); };
  struct Case { int kill, artifact; bool draws; };
  const Case cases[] = {{1, -1, false}, {2, -2, true}, {3, 7, false}, {4, -1, false},
                        {5, 16, false}, {6, 16, false}, {7, 8, false}, {8, 16, false},
                        {9, -1, false}};
  for (const Case& c : cases) {
    t->Cell(4, 60).item = -1;
    const int32_t before = state();
    CountRedKill(*t, 4, 60);
    EXPECT_EQ(t->redKills, c.kill);
    // A draw is detected by comparing the generator state before and after the kill.
    EXPECT_EQ(before != state(), c.draws) << c.kill;
    if (c.artifact >= 0) {
      EXPECT_EQ(t->Cell(4, 60).item, cellitem::kArtifact) << c.kill;
      EXPECT_EQ(t->Cell(4, 60).itemParam, c.artifact) << c.kill;
    } else if (c.artifact == -1) {
      EXPECT_EQ(t->Cell(4, 60).item, -1) << c.kill;
    }
  }
  EXPECT_EQ(t.services.UnlockCount(38), 1);
  // redKillsThisTick is never reset between these calls, so it reaches nine.
  EXPECT_EQ(t->redKillsThisTick, 9);
}

TEST(RedKills, HardModeThirdKillGivesTheSecondGift) {
  World t(16, 40, 1, 0, 6);
  // In a hard run the third kill places the second entry of the start row. Row 3, which gives no
  // gifts, places nothing.
  for (int i = 0; i < 3; ++i) CountRedKill(*t, 4, 60);
  EXPECT_EQ(t->Cell(4, 60).item, cellitem::kArtifact);
  EXPECT_EQ(t->Cell(4, 60).itemParam, tables::itemOffers[6][1]);
  World none(16, 40, 1, 0, 3);
  for (int i = 0; i < 3; ++i) CountRedKill(*none, 4, 60);
  EXPECT_EQ(none->Cell(4, 60).item, -1);
}

TEST(Classes, OverallClassFromTheThreeGrades) {
  struct Case { int s, d, i, cls; char letter; };
  // In all four cases the expected class equals the middle value of the three grades.
  const Case cases[] = {{6, 6, 6, 6, 'X'}, {4, 4, 3, 4, 'B'}, {1, 1, 0, 1, 'E'}, {0, 0, 1, 0, 'F'}};
  for (const Case& c : cases) {
    World t;
    t->grades = {c.s, c.d, c.i};
    // Measured values of 0 raise nothing, so the class is computed from these grades.
    UpdateClass(*t, 0);
    EXPECT_EQ(t->overallClass, c.cls);
    EXPECT_EQ(kClassLetters[t->overallClass], c.letter);
  }
}

// Each call raises a grade by at most one step. With a score of 100000, five calls bring grade 0
// up to 5. Grade 6 needs both a score of 166666 and a second argument of 1.
TEST(Classes, OneStepPerCallAndTheLastNeedsTheExit) {
  World t;
  t->score = 100000;
  UpdateClass(*t, 0);
  EXPECT_EQ(t->grades[0], 1);
  for (int i = 0; i < 3; ++i) UpdateClass(*t, 0);
  EXPECT_EQ(t->grades[0], 4);
  UpdateClass(*t, 0);
  EXPECT_EQ(t->grades[0], 5);
  UpdateClass(*t, 1);
  EXPECT_EQ(t->grades[0], 5);  // the last step needs 166,666
  t->score = 166666;
  for (int i = 0; i < 10; ++i) UpdateClass(*t, 0);
  EXPECT_EQ(t->grades[0], 5);
  UpdateClass(*t, 1);
  EXPECT_EQ(t->grades[0], 6);

  World depth;
  depth->maxDepth = 140;
  depth->stats[6] = 9;
  // A depth of 140 and nine counted items are enough to push the other two grades to 6 within six
  // calls.
  for (int i = 0; i < 6; ++i) UpdateClass(*depth, 1);
  EXPECT_EQ(depth->grades[1], 6);
  EXPECT_EQ(depth->grades[2], 6);
}

// Holding the sacred icon, or playing a hard run, stops the grades from rising even when the score
// would earn a step.
TEST(Classes, FrozenByTheIconAndInHardMode) {
  World icon;
  icon->items[item::kSacredIcon] = 1;
  icon->score = 5000;
  UpdateClass(*icon, 1);
  EXPECT_EQ(icon->grades[0], 0);
  World hard(16, 40, 1);
  hard->score = 5000;
  UpdateClass(*hard, 1);
  EXPECT_EQ(hard->grades[0], 0);
}

TEST(EndRun, FirstCauseStandsAndALiveRunWritesItsReplay) {
  World t;
  EndRun(*t, endcause::kBurnt);
  // The second EndRun neither replaces the first cause nor writes a second replay.
  EndRun(*t, endcause::kBlown);
  EXPECT_EQ(t->player->endCause, endcause::kBurnt);
  EXPECT_EQ(t.services.tempReplayScores.size(), 1u);
}

TEST(EndRun, NoReplayInPlaybackOrWithTheIcon) {
  World playback;
  playback->playbackMode = 2;
  EndRun(*playback, endcause::kBurnt);
  EXPECT_EQ(playback->player->endCause, endcause::kBurnt);
  EXPECT_TRUE(playback.services.tempReplayScores.empty());
  World icon;
  icon->items[item::kSacredIcon] = 1;
  EndRun(*icon, endcause::kBurnt);
  EXPECT_TRUE(icon.services.tempReplayScores.empty());
}

// The halo's first blow revives the miner. It resets reviveTimer to 65536, adds one dust object,
// plays sound 26 and writes no replay.
TEST(EndRun, HaloRevivesThenIgnoresThenLetsABlowThrough) {
  World t(12, 60);
  t->items[item::kHalo] = 1;
  EndRun(*t, endcause::kBlown);
  EXPECT_EQ(t->player->endCause, 0);
  EXPECT_EQ(t->player->reviveTimer, 65536);
  EXPECT_EQ(t.Count(objkind::kDust), 1);
  EXPECT_EQ(t.services.SoundCount(26), 1);
  EXPECT_TRUE(t.services.tempReplayScores.empty());

  // At 65536 - 320 the blow is ignored without a new revive. At 65536 - 3200 the blow ends the run
  // and writes the replay.
  t->player->reviveTimer = 65536 - 10 * 32;
  EndRun(*t, endcause::kBlown);
  EXPECT_EQ(t->player->endCause, 0);
  EXPECT_EQ(t.Count(objkind::kDust), 1);

  t->player->reviveTimer = 65536 - 100 * 32;
  EndRun(*t, endcause::kBlown);
  EXPECT_EQ(t->player->endCause, endcause::kBlown);
  EXPECT_EQ(t.services.tempReplayScores.size(), 1u);
}

// "MAIN MENU" ends the run from outside the ticks: a revive there would send the player back
// into a run whose replay never saw it, and with the halo just spent.
TEST(EndRun, AbandoningIsNeverDeflectedByTheHalo) {
  for (int timer : {0, 65536, 65000}) {  // charged, just revived, ignoring blows
    World t;
    t->items[item::kHalo] = 1;
    t->player->reviveTimer = timer;
    // Every timer value leaves the halo untouched: there is no dust, no sound, and one replay is
    // written.
    EndRun(*t, endcause::kAbandoned);
    EXPECT_EQ(t->player->endCause, endcause::kAbandoned) << timer;
    EXPECT_EQ(t->player->reviveTimer, timer);
    EXPECT_EQ(t.Count(objkind::kDust), 0);
    EXPECT_EQ(t.services.SoundCount(26), 0);
    EXPECT_EQ(t.services.tempReplayScores.size(), 1u);
  }
}

TEST(EndRun, EscapeIsNeverDeflectedAndTreasureDoublesAfterTheReplay) {
  World t;
  t->items[item::kHalo] = 1;
  t->treasureTaken = 1;
  t->score = 60000;
  EndRun(*t, endcause::kEscaped);
  EXPECT_EQ(t->player->endCause, endcause::kEscaped);
  // The score doubles from 60000 to 120000 and treasureTaken is cleared. The replay keeps 60000,
  // so it was written before the doubling.
  EXPECT_EQ(t->score, 120000);
  EXPECT_EQ(t->treasureTaken, 0);
  ASSERT_EQ(t.services.tempReplayScores.size(), 1u);
  EXPECT_EQ(t.services.tempReplayScores[0], 60000);
}

TEST(Score, AddScoreWrapsInsteadOfOverflowing) {
  World t;
  t->score = 2147483000;
  // 2147483000 + 1000 = 2147484000, which is 353 past INT32_MAX. The result wraps to the
  // two's-complement value -2147483296.
  AddScore(*t, 1000);
  EXPECT_EQ(t->score, static_cast<int32_t>(2147484000u));
}

TEST(EndCauses, EveryCauseARunCanEndWithHasAnEpitaph) {
  using namespace endcause;
  for (int cause : {kCrushed, kBlown, kCreature, kBurnt, kFrozen, kAbandoned, kEscaped, kCountdown,
                    kDrowned, kSuffocated, kCustomEnemy}) {
    // Titles are read through TextAt, while the lines are indexed directly by the cause.
    EXPECT_FALSE(tables::TextAt(tables::epitaphTitles, cause).empty()) << cause;
    for (const auto& line : tables::epitaphLines[static_cast<size_t>(cause)])
      EXPECT_FALSE(line.empty()) << cause;
  }
}
