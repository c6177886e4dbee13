// Layout of the live HUD and of the end panels, and what a HUD frame may change.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "hud_fixture.h"
#include "world/digest.h"
#include "world/draw/advisor_draw.h"
#include "world/tables.h"

namespace hudtest {
namespace {

constexpr uint32_t kGreen = 0x00FF00u;
constexpr uint32_t kRed = 0xFF0000u;

// Compares the whole back buffer with a pinned hash; on a mismatch the frame is written next
// to the test program. MZ_GOLDEN_UPDATE=1 writes every frame and prints the hashes to pin.
void ExpectFrame(const std::string& name, uint64_t expected) {
  const uint64_t actual = Hash(0, 0, plat::kScreenWidth, plat::kScreenHeight);
  const char* update = std::getenv("MZ_GOLDEN_UPDATE");
  if (update && std::string(update) == "1") {
    plat::WritePng("hud_" + name + ".png", plat::kScreenWidth, plat::kScreenHeight, plat::BackBuffer());
    std::printf("golden %s 0x%016" PRIx64 "\n", name.c_str(), actual);
    return;
  }
  if (actual == expected) return;
  const std::string path = "hud_" + name + "_actual.png";
  plat::WritePng(path, plat::kScreenWidth, plat::kScreenHeight, plat::BackBuffer());
  ADD_FAILURE() << "frame " << name << ": hash 0x" << std::hex << actual << ", expected 0x" << expected
                << std::dec << "; written to " << path;
}

int CountInRect(int x0, int y0, int x1, int y1, uint32_t colour) {
  int n = 0;
  for (int y = y0; y < y1; ++y) n += CountInRow(y, x0, x1, colour);
  return n;
}

void FillWhite() {
  plat::SetBlendMode(2);
  plat::SetDrawColour(255, 255, 255);
  plat::FillRect(0, 0, plat::kScreenWidth, plat::kScreenHeight);
  plat::SetBlendMode(1);
}

// A world whose run has ended by cause, with the panel fully uncovered.
std::unique_ptr<volcano> Ended(int kind, int hard, int cause) {
  auto w = HudWorld(kind, hard);
  w->player->endCause = cause;
  w->player->endAnimTicks = 100;
  w->player->ticksSinceEnd = 200;
  w->player->sprite = -1;
  w->score = 1234;
  w->stats[0] = 3;
  w->stats[4] = 2;
  w->grades = {2, 3, 4};
  return w;
}

// ---- live HUD ----

TEST_F(HudTest, ItemsBarPacksOwnedItemsAndEndsWithItsCap) {
  struct Case { std::vector<int> owned; };
  for (const Case& c : {Case{{}}, Case{{0}}, Case{{3, 9, 20}}}) {
    ClearScreen();
    auto w = HudWorld(0, 0);
    for (int n : c.owned) w->items[static_cast<size_t>(n)] = 1;
    DrawHud(*w);
    int s = 0;
    for (int n : c.owned) EXPECT_EQ(Back(2 + 33 * s++ + 20, 20), SpriteColour(639 + n)) << n;
    EXPECT_EQ(Back(2 + 33 * s + 20, 20), SpriteColour(660)) << c.owned.size() << " items";
    EXPECT_EQ(Back(470, 28), SpriteColour(755));
  }
}

// The recharge shade covers v div 2340 rows of the icon's face from row 9: all 28 at 0x10000.
TEST_F(HudTest, RechargeShadeShrinksWithItsTimer) {
  struct Case { int item; int32_t timer; int rows; };
  for (const Case& c : {Case{0, 0x10000, 28}, Case{0, 0x8000, 14}, Case{0, 2339, 0}, Case{16, 0x10000, 28},
                        Case{16, 0, 0}}) {
    ClearScreen();
    auto w = HudWorld(0, 0);
    w->items[static_cast<size_t>(c.item)] = 1;
    if (c.item == 0) w->timeStopRecharge = c.timer;
    else w->player->reviveTimer = c.timer;
    DrawHud(*w);
    const uint32_t icon = SpriteColour(639 + c.item);
    int shaded = 0;
    for (int y = 9; y < 32; ++y) shaded += Back(20, y) != icon;
    EXPECT_EQ(shaded, std::min(c.rows, 32 - 9)) << c.item << " " << c.timer;
    EXPECT_EQ(Back(4, 20), icon) << "the shade starts 3 pixels in";
  }
}

TEST_F(HudTest, HoveringAnItemShowsItsNameAndDescription) {
  for (int kind : {0, 1}) {
    auto w = HudWorld(kind, 0);
    w->items[2] = w->items[7] = 1;
    mouseX = 5 + 33 + 14;  // the second owned icon, item 7
    mouseY = 20;
    DrawHud(*w);
    const info& a = *w->info;
    // The text runs from the entry's 24th character, the name's last pad blank.
    std::string title = tables::ItemName(7), text(" Cave-ins are no longer lethal.");
    if (kind == 1)
      for (std::string* s : {&title, &text})
        for (char& ch : *s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_EQ(a.messageTitle, title) << kind;
    EXPECT_EQ(a.messageText, text) << kind;
    EXPECT_EQ(a.messageTimer, 149) << "shown, then one frame of the advisor";
    EXPECT_EQ(a.hintTimer, 0);
    EXPECT_EQ(a.showDetails, 0);
  }
}

// What the HUD shows by game kind and mode: the seismograph (tinted frame) only outside
// challenges; the score in green, or the challenge total in red; the alternative advisor
// icon in challenges and in the frozen secret.
TEST_F(HudTest, ChallengeAndNormalGamesShowDifferentWidgets) {
  struct Case { int kind, hard, frozen; bool seismo; uint32_t score; int icon; };
  for (const Case& c : {Case{0, 0, 0, true, kGreen, 880}, Case{0, 1, 0, true, kGreen, 880},
                        Case{2, 0, 0, true, kGreen, 880}, Case{1, 0, 0, false, kRed, 885},
                        Case{0, 0, 1, true, kGreen, 885}}) {
    ClearScreen();
    auto w = HudWorld(c.kind, c.hard);
    w->strength = 5000;
    w->frozenSecret = c.frozen;
    w->score = 77;
    w->challengeTotal = 88;
    DrawHud(*w);
    EXPECT_EQ(Back(17, 367) == Rgb(255, 0, 255), c.seismo) << c.kind << c.hard << c.frozen;
    EXPECT_GT(CountInRect(560, 10, 626, 42, c.score), 20) << c.kind << c.hard << c.frozen;
    EXPECT_EQ(Back(600, 410), SpriteColour(c.icon)) << c.kind << c.hard << c.frozen;
  }
}

TEST_F(HudTest, SeismographAlarmBlinksWhenWeakExceptInHardMode) {
  struct Case { int hard, strength, erupting, ticks; bool alarm; };
  for (const Case& c : {Case{0, 80, 0, 0, true}, Case{0, 80, 0, 24, true}, Case{0, 80, 0, 25, false},
                        Case{0, 81, 0, 0, false}, Case{0, 5000, 1, 0, true}, Case{1, 0, 0, 0, false},
                        Case{1, 0, 1, 30, true}}) {
    ClearScreen();
    auto w = HudWorld(0, c.hard);
    w->strength = c.strength;
    w->erupting = c.erupting;
    w->ticks = c.ticks;
    DrawHud(*w);
    EXPECT_EQ(Back(17, 367), c.alarm ? Rgb(255, 192, 255) : Rgb(255, 0, 255))
        << c.hard << " " << c.strength << " " << c.erupting << " " << c.ticks;
  }
}

// The air gauge is 157 pixels for the normal 500 and scales with the maximum; it hides once
// the air has been steady for 120 ticks.
TEST_F(HudTest, AirGaugeWidthFollowsTheMaximum) {
  struct Case { int airMax, steady, left, right; };
  for (const Case& c : {Case{500, 0, 460, 620}, Case{1000, 0, 303, 620}, Case{300, 119, 523, 620},
                        Case{500, 120, -1, -1}}) {
    ClearScreen();
    auto w = HudWorld(0, 0);
    w->player->airMax = c.airMax;
    w->player->air = c.airMax;
    w->airSteadyTicks = c.steady;
    DrawHud(*w);
    const int outline = CountInRow(58, 250, 628, 0xFFFFFFu);
    if (c.left < 0) {
      EXPECT_EQ(outline, 0);
      continue;
    }
    EXPECT_EQ(Back(c.left, 58), 0xFFFFFFu) << c.airMax;
    EXPECT_EQ(Back(c.left - 1, 58), 0u) << c.airMax;
    EXPECT_EQ(outline, c.right - c.left + 1) << c.airMax;
  }
}

TEST_F(HudTest, OrbiterGaugeAndMinimapNeedTheirItems) {
  for (int owned : {0, 1}) {
    ClearScreen();
    auto w = HudWorld(0, 0);
    w->items[10] = w->items[14] = static_cast<uint8_t>(owned);
    w->special->energy = 65536;
    w->minimapDepth = 50;
    DrawHud(*w);
    EXPECT_EQ(Back(220, 440) == Rgb(32, 64, 128), owned == 1) << "red bar outline";
    EXPECT_EQ(Back(573, 61) == SpriteColour(605), owned == 1) << "minimap cap";
  }
}

TEST_F(HudTest, RemoteBombIconsRowUpLeftwardsSkippingBombsThatAreGone) {
  auto w = HudWorld(0, 0);
  w->objects.resize(geo::kObjectSlots);
  auto place = [&](int slot, int serial, int age, int param, int icon) {
    auto o = std::make_unique<obj>();
    o->kind = objkind::kRemoteBomb;
    o->serial = serial;
    o->age = age;
    o->param = param;
    o->iconSprite = icon;
    w->objects[static_cast<size_t>(slot)] = std::move(o);
  };
  place(4, 1, 0, 1, 0);     // never drawn yet: its frame from age and param, 1053
  place(9, 2, 25, 0, 1052);
  place(2, 3, 0, 0, 0);
  w->remoteBombs = {{4, 1}, {9, 2}, {2, 99}, {2, 3}};  // the third node's bomb is gone
  DrawRemoteBombIcons(*w, 588, 360);
  EXPECT_EQ(Back(588 + 16, 376), SpriteColour(1053));
  EXPECT_EQ(Back(556 + 16, 376), SpriteColour(1052));
  EXPECT_EQ(Back(524 + 16, 376), SpriteColour(1050));
  EXPECT_EQ(Back(492 + 16, 376), 0u);
}

// ---- the advisor ----

TEST_F(HudTest, AdvisorHintFadesOverItsLastThirtyFrames) {
  info a;
  std::vector<float> alpha;
  for (int frame = 1; frame <= 305; ++frame) {
    EXPECT_EQ(UpdateAdvisor(a, -1, -1), 0);
    alpha.push_back(a.alpha);
  }
  EXPECT_EQ(alpha[269], 1.0f) << "frame 270";
  EXPECT_FLOAT_EQ(alpha[270], 29 / 30.0f) << "frame 271";
  EXPECT_EQ(alpha[299], 0.0f) << "frame 300";
  EXPECT_EQ(a.hintTimer, 0);
  int w = -1;
  EXPECT_EQ(AdvisorBoxText(a, w), "");
  EXPECT_EQ(w, 0);
}

TEST_F(HudTest, AdvisorMessagesHoverAndPriority) {
  info a;
  ShowMessage(a, 0, "Title", "text", 0);
  EXPECT_EQ(a.hintTimer, 0) << "a message hides the hint";
  int w = 0;
  EXPECT_EQ(AdvisorBoxText(a, w), "Title/text");
  // Hovering the icon without a hover hint reports the mouse but changes no timer.
  EXPECT_EQ(UpdateAdvisor(a, 600, 410), 1);
  EXPECT_EQ(a.messageTimer, 149);
  // The edges of the icon are outside.
  for (auto [x, y] : {std::pair{590, 410}, {622, 410}, {600, 400}, {600, 432}})
    EXPECT_EQ(UpdateAdvisor(a, x, y), 0) << x << "," << y;
  // With a hover hint set, hovering cancels the message and shows the hint for 120 frames.
  a.hoverHint = 12;
  a.hintIndex = 3;
  a.hintTimer = 50;
  EXPECT_EQ(UpdateAdvisor(a, 600, 410), 1);
  EXPECT_EQ(a.messageTimer, 0);
  EXPECT_EQ(a.hoverTimer, 119);
  EXPECT_EQ(a.hintTimer, 49) << "the hint runs again once the message is gone";
  EXPECT_EQ(AdvisorBoxText(a, w),
            std::string(tables::advisorTexts[3]) + "/" + std::string(tables::advisorTexts[12]));
  // SetText replaces lines only; challenge games write capitals.
  ShowMessage(a, 1, "Mixed Case", "abc 1/2", 1);
  SetText(a, 1, "again", "x");
  EXPECT_EQ(a.messageTitle, "AGAIN");
  EXPECT_EQ(a.messageTimer, 150);
  EXPECT_EQ(a.showDetails, 1);
  // Numbers from outside the table show nothing rather than reading past it.
  info bad;
  bad.hintIndex = 9999;
  bad.hoverHint = -5;
  bad.hoverTimer = 10;
  EXPECT_EQ(AdvisorBoxText(bad, w), "/");
  EXPECT_NO_THROW(DrawAdvisor(bad, 0));
}

// During a playback, hovering the icon shows the replay details; afterwards the HUD keeps the
// lines current each frame while the message runs out.
TEST_F(HudTest, ReplayDetailsFollowThePlayback) {
  auto w = HudWorld(0, 0);
  w->playbackMode = 2;
  w->strength = 250;
  replayCursor = 3600;
  replayLength = 7200;
  mouseX = 600;
  mouseY = 410;
  DrawHud(*w);
  const info& a = *w->info;
  EXPECT_EQ(a.messageTitle, "Replay details");
  EXPECT_EQ(a.messageText, "Volcano strength : Dangerous --- Replay time : 01:00 \\ 02:00");
  EXPECT_EQ(a.showDetails, 1);
  mouseX = mouseY = -100;
  replayCursor = 3660;
  DrawHud(*w);
  EXPECT_EQ(a.messageText, "Volcano strength : Dangerous --- Replay time : 01:01 \\ 02:00");
  EXPECT_EQ(a.messageTimer, 149) << "set at 150 after the first frame's countdown";
  // A live game shows no details when the icon is hovered.
  auto live = HudWorld(0, 0);
  mouseX = 600;
  mouseY = 410;
  DrawHud(*live);
  EXPECT_EQ(live->info->messageTimer, 0);
}

TEST_F(HudTest, StrengthWordsLastMatchWins) {
  struct Case { int strength, erupting; const char* word; };
  for (const Case& c : {Case{1000, 0, "OK"}, Case{999, 0, "Weak"}, Case{299, 0, "Dangerous"},
                        Case{99, 0, "Critical"}, Case{-50, 0, "Critical"}, Case{-51, 0, "Out of control"},
                        Case{5000, 1, "Out of control"}}) {
    auto w = HudWorld(0, 0);
    w->strength = c.strength;
    w->erupting = c.erupting;
    EXPECT_STREQ(StrengthWord(*w), c.word) << c.strength;
  }
}

// The live score doubles while the treasure is held; a challenge shows its own total live and
// adds it to the score at the end.
TEST_F(HudTest, LiveAndFinalScores) {
  struct Case { int kind, treasure; int64_t live, final; };
  for (const Case& c : {Case{0, 0, 77, 77}, Case{0, 1, 154, 77}, Case{2, 1, 154, 77}, Case{1, 1, 88, 165}}) {
    auto w = HudWorld(c.kind, 0);
    w->score = 77;
    w->challengeTotal = 88;
    w->treasureTaken = c.treasure;
    EXPECT_EQ(HudScore(*w), c.live) << c.kind << " " << c.treasure;
    EXPECT_EQ(FinalScore(*w), c.final) << c.kind << " " << c.treasure;
  }
}

// ---- challenge corner and countdown ----

TEST_F(HudTest, ChallengeTextsByGoalAndBanner) {
  const std::string name3(tables::goalNames[3]), name7(tables::goalNames[7]), name9(tables::goalNames[9]);
  const std::string cond2(tables::goalConditions[2]);
  auto w = HudWorld(1, 0);
  const struct {
    int kind, depth, banner, goalIndex;
    std::string first, second;
    bool showSecond, showTime;
  } cases[] = {
      {3, 0, 0, 0, name3 + "         4 / 20", cond2, true, false},
      {3, 40, 0, 2, name3 + "         4 / 20", cond2 + " 40", true, true},
      {7, 0, 0, 1, name7 + " 20", cond2, true, true},
      {9, 0, 0, 1, name9, cond2, false, true},
      {3, 0, 5, 1, "Mission completed!", "Ready for the next one?", true, false},
      {3, 0, -5, 1, "Mission failed!", "Better luck next time.", true, false},
      {9, 0, -5, 1, "Mission failed!", "Better luck next time.", false, false},
  };
  for (const auto& c : cases) {
    mastergoal g;
    g.kind = c.kind;
    g.amount = 20;
    g.progress = 4;
    g.condition = 2;
    g.depth = c.depth;
    g.timeLeft = 3600;
    w->currentGoal = g;
    w->bannerTimer = c.banner;
    w->goalIndex = c.goalIndex;
    const ChallengeLines lines = ChallengeTexts(*w);
    EXPECT_EQ(lines.first, c.first) << c.kind << " " << c.banner;
    EXPECT_EQ(lines.second, c.second) << c.kind << " " << c.banner;
    EXPECT_EQ(lines.showSecond, c.showSecond) << c.kind << " " << c.banner;
    EXPECT_EQ(lines.showTime, c.showTime) << c.kind << " " << c.banner;
    if (c.showTime) {
      EXPECT_EQ(lines.time, "Time : 01:00");
    }
    EXPECT_EQ(lines.banner, c.banner > 0);
  }
  // The escape goal after a failed tenth goal has no time; its clock runs on below 0.
  w->currentGoal = mastergoal::Start(tables::escapeGoal);
  w->currentGoal->timeLeft = -36000;
  w->bannerTimer = 0;
  EXPECT_EQ(ChallengeTexts(*w).time, "Time : 00:00");
  w->currentGoal.reset();
  EXPECT_NO_THROW(ChallengeTexts(*w));
}

TEST_F(HudTest, LevelBannerRisesFivePixelsPerFrameUntilGone) {
  auto w = HudWorld(1, 0);
  w->levelBanner = 300;
  w->levelCount = 3;
  DrawHud(*w);
  EXPECT_EQ(w->levelBanner, 295);
  EXPECT_GT(CountInRect(200, 295, 440, 295 + 7 * 16, 0xFFFFFFu), 500) << "LEVEL 3 at scale 7";
  for (int i = 0; i < 200; ++i) DrawHud(*w);
  EXPECT_EQ(w->levelBanner, -200);
  // A normal game never moves it.
  auto normal = HudWorld(0, 0);
  normal->levelBanner = 480;
  DrawHud(*normal);
  EXPECT_EQ(normal->levelBanner, 480);
}

TEST_F(HudTest, CountdownShowsForTheFrozenSecretOrTheTreasureCountdown) {
  struct Case { int frozen, frozenTicks, active, countdownTicks; bool shown; int32_t value; };
  for (const Case& c : {Case{0, 0, 0, 0, false, 0}, Case{1, 0, 0, 0, false, 0}, Case{1, 30, 0, 0, true, 570},
                        Case{0, 30, 0, 0, false, 0}, Case{0, 0, 1, 900, true, 900},
                        Case{1, 30, 1, 900, true, 900}, Case{1, 700, 0, 0, true, 0}}) {
    auto w = HudWorld(0, 0);
    w->frozenSecret = c.frozen;
    w->frozenTicks = c.frozenTicks;
    w->countdownActive = c.active;
    w->countdownTicks = c.countdownTicks;
    int32_t v = -1;
    EXPECT_EQ(CountdownShown(*w, v), c.shown) << c.frozen << c.frozenTicks << c.active << c.countdownTicks;
    if (c.shown) {
      EXPECT_EQ(v, c.value);
    }
  }
  struct Pulse { int32_t ticks; int q; };
  for (const Pulse& p : {Pulse{0, 0}, Pulse{49, 245}, Pulse{50, 255}, Pulse{99, 10}, Pulse{100, 0}})
    EXPECT_EQ(CountdownPulse(p.ticks), p.q) << p.ticks;
  // Drawn only outside challenges.
  for (int kind : {0, 1}) {
    ClearScreen();
    auto w = HudWorld(kind, 0);
    w->countdownActive = 1;
    w->countdownTicks = 600;
    DrawHud(*w);
    EXPECT_EQ(CountInRect(270, 50, 370, 82, Rgb(255, 0, 0)) > 20, kind == 0) << kind;
  }
}

// ---- end panels ----

TEST_F(HudTest, EndPanelByCause) {
  struct Case { int cause, kind, hard; uint32_t backdrop; bool classShown; };
  const uint32_t grave = SpriteColour(767);
  for (const Case& c : {Case{9, 0, 0, 0xFFFFFFu, true}, Case{9, 0, 1, 0xFFFFFFu, false},
                        Case{9, 1, 0, 0xFFFFFFu, false}, Case{9, 2, 0, 0xFFFFFFu, false},
                        Case{1, 0, 0, grave, true}, Case{3, 0, 1, grave, false}, Case{11, 1, 0, grave, false}}) {
    ClearScreen();
    auto w = Ended(c.kind, c.hard, c.cause);
    DrawHud(*w);
    const std::string tag = std::to_string(c.cause) + "/" + std::to_string(c.kind) + "/" + std::to_string(c.hard);
    EXPECT_EQ(Back(30, 40), c.backdrop) << tag;
    // Class letters: grades D, C, B in their greens.
    const int letterY = c.cause == 9 ? 358 : 403, letterX = c.cause == 9 ? 220 : 180;
    EXPECT_EQ(CountInRect(letterX - 10, letterY - 25, letterX + 72, letterY, Rgb(0, 210, 0)) > 0, c.classShown)
        << tag;
    // Score rows: iron at row 0, diamond at row 3.
    const int iconX = c.cause == 9 ? 100 : 70;
    EXPECT_EQ(Back(iconX + 16, 200 + 16), SpriteColour(661)) << tag;
    EXPECT_EQ(Back(iconX + 16, 296 + 16), SpriteColour(665)) << tag;
    EXPECT_GT(CountInRect(iconX + 40, 216, iconX + 200, 232, Rgb(0, 192, 0)), 10) << tag;
    EXPECT_EQ(CountInRect(60, 330, 300, 360, Rgb(255, 0, 0)) > 0, c.kind == 1) << "challenge score " << tag;
    EXPECT_GT(CountInRect(320, 350, 640, 400, kGreen), 100) << "final score " << tag;
    int x, y, cw, ch;
    plat::GetClipRect(x, y, cw, ch);
    EXPECT_EQ(cw, plat::kScreenWidth);
  }
}

TEST_F(HudTest, MaxGradesGildTheCertificateAndReadMax) {
  auto w = Ended(0, 0, 9);
  w->grades = {6, 6, 6};
  DrawHud(*w);
  EXPECT_EQ(Back(30, 40), Rgb(192, 160, 32));
  // M, A, X over the glow: the rotating glow always covers the point 8 pixels below each letter.
  for (int x : {220, 250, 280}) EXPECT_NE(Back(x, 358 + 8), Back(30, 40)) << x;
  auto some = Ended(0, 0, 9);
  some->grades = {6, 6, 5};
  ClearScreen();
  DrawHud(*some);
  EXPECT_EQ(Back(30, 40), 0xFFFFFFu);
}

// An escape with no score gets its own epitaph line.
TEST_F(HudTest, EscapeWithoutScoreChangesTheEpitaphLine) {
  std::set<uint64_t> lines;
  for (int score : {0, 5, 9}) {
    ClearScreen();
    auto w = Ended(0, 0, 9);
    w->score = score;
    DrawHud(*w);
    lines.insert(Hash(18, 172, 360, 22));
  }
  EXPECT_EQ(lines.size(), 2u);
}

// Death veils cover the whole screen at once; the panel is uncovered 8 pixels per tick from
// the left while the HUD frame fades over 80 ticks.
TEST_F(HudTest, DeathVeilsAndTheUncoveringPanel) {
  struct Case { int cause, animTicks; uint32_t centre; };
  // Enemies: grey 240 - 6 t multiplied in; the countdown: red, reaching full at t = 43.
  for (const Case& c : {Case{3, 10, Rgb(180, 180, 180)}, Case{14, 10, Rgb(180, 180, 180)},
                        Case{3, 50, 0u}, Case{11, 50, Rgb(255, 0, 0)}, Case{1, 10, 0xFFFFFFu}}) {
    FillWhite();
    auto w = Ended(0, 0, c.cause);
    w->player->endAnimTicks = c.animTicks;
    w->player->ticksSinceEnd = 0;
    DrawHud(*w);
    EXPECT_EQ(Back(320, 240), c.centre) << c.cause << " " << c.animTicks;
  }
  ClearScreen();
  auto w = Ended(0, 0, 1);
  w->player->ticksSinceEnd = 10;
  DrawHud(*w);
  EXPECT_EQ(Back(79, 460), SpriteColour(767));
  EXPECT_EQ(Back(80, 460), 0u);
}

TEST_F(HudTest, HudFrameFadesAfterTheEnd) {
  struct Case { int ticks; float alpha; };
  for (const Case& c : {Case{0, 1.0f}, Case{40, 0.5f}, Case{80, 0.0f}, Case{500, 0.0f}}) {
    ClearScreen();
    auto w = HudWorld(0, 0);
    w->player->ticksSinceEnd = c.ticks;
    DrawHudFrame(*w);
    // The bottom strip, where no other piece overlaps.
    const int r = static_cast<int>((SpriteColour(752) >> 16) & 0xFF);
    EXPECT_NEAR(static_cast<int>((Back(30, 476) >> 16) & 0xFF), r * c.alpha, 1.0) << c.ticks;
  }
}

TEST_F(HudTest, TitleBackgroundReplayDrawsNoHud) {
  auto w = HudWorld(0, 0);
  w->playbackMode = 1;
  w->levelBanner = 100;
  DrawHud(*w);
  EXPECT_EQ(Hash(0, 0, plat::kScreenWidth, plat::kScreenHeight), (ClearScreen(), Hash(0, 0, 640, 480)));
  EXPECT_EQ(w->info->hintTimer, 300) << "advisor timers stand still";
}

// Frames of a generated world, live and ended, leave the simulation exactly as they found it,
// the shared random state included (the end panel's letters flicker all the same).
TEST_F(HudTest, FramesChangeNoSimulationState) {
  for (int kind : {0, 1, 2}) {
    for (int cause : {0, 9, 3}) {
      plat::SetRandomSeed(11 + kind);
      auto w = std::make_unique<volcano>(kind, 0, -1);
      w->Generate();
      w->items.fill(1);
      w->player->endCause = cause;
      w->player->ticksSinceEnd = cause != 0 ? 100 : 0;
      w->grades = {6, 6, 6};
      w->frozenSecret = 0;
      mouseX = 20;  // over the first item
      mouseY = 20;
      const uint64_t before = WorldDigest(*w);
      const int32_t random = plat::RandomState();
      for (int frame = 0; frame < 3; ++frame) DrawWorld(*w);
      EXPECT_EQ(WorldDigest(*w), before) << kind << " " << cause;
      EXPECT_EQ(plat::RandomState(), random) << kind << " " << cause;
    }
  }
}

// ---- golden frames of the whole stage ----

TEST_F(HudTest, GoldenFrames) {
  {
    auto w = HudWorld(0, 0);
    for (int n : {0, 4, 10, 14, 16}) w->items[static_cast<size_t>(n)] = 1;
    w->timeStopRecharge = 0x6000;
    w->score = 45210;
    w->strength = 60;
    w->airSteadyTicks = 10;
    w->player->air = 180;
    w->player->inWater = 1;
    w->special->energy = 30000;
    w->minimapDepth = 40;
    w->player->cellY = 30;
    for (int i = 0; i < 120; ++i) w->seismograph->ring[static_cast<size_t>(i % 99)] = (i * 17) % 51;
    w->seismograph->index = 20;
    w->seismograph->reading = 33;
    w->frozenSecret = 1;
    w->frozenTicks = 100;
    DrawHud(*w);
    ExpectFrame("live_normal", 0x02cd6be67d9671e0ull);
  }
  {
    ClearScreen();
    auto w = HudWorld(1, 0);
    mastergoal g;
    g.kind = 2;
    g.amount = 30;
    g.progress = 12;
    g.condition = 1;
    g.timeLeft = 5000;
    w->currentGoal = g;
    w->goalIndex = 3;
    w->challengeTotal = 5100;
    w->levelBanner = 250;
    w->levelCount = 4;
    DrawHud(*w);
    ExpectFrame("live_challenge", 0xf65a8efa9e9c29b3ull);
  }
  {
    ClearScreen();
    auto w = Ended(0, 0, 9);
    DrawHud(*w);
    ExpectFrame("escape", 0xa7d96157a7682c33ull);
  }
  {
    ClearScreen();
    auto w = Ended(1, 0, 5);
    w->challengeTotal = 700;
    DrawHud(*w);
    ExpectFrame("failure_challenge", 0x9d79db7b1ca83262ull);
  }
}

}  // namespace
}  // namespace hudtest
