/*
 * Draws the HUD stage of a world frame. DrawHud draws the fading frame, then uses the player's end
 * cause to choose between two paths. DrawLiveHud draws the items bar, score, seismograph, minimap,
 * orbiter gauge, bomb icons, air gauge, advisor, and the challenge corner or countdown.
 * DrawEndPanel draws a darkening or red wash, the death sprite, a certificate or gravestone with
 * ore rows, the epitaph, class letters and the final score. The widgets share draw state (colour,
 * blend, scale, alpha, clip, font), so steps set what they need and mostly put back blend mode 1
 * and scale (1, 1). The public score, strength and challenge helpers only compute values, so tests
 * can check them without drawing.
 */
#include "world/draw/hud.h"

#include <algorithm>
#include <array>

#include "platform/gfx.h"
#include "platform/system.h"
#include "world/draw/advisor_draw.h"
#include "world/draw/hud_widgets.h"
#include "world/draw/mouse_snapshot.h"
#include "world/draw/sprites.h"
#include "world/draw/text_block.h"
#include "world/replay_input.h"
#include "world/tables.h"
#include "world/volcano.h"

namespace {

constexpr int kFrameTop = 753, kFrameBottom = 752, kFrameRight = 747, kFrameLeft = 750;
constexpr int kItemIcon = 639;
constexpr int kItemsBarEnd = 660;
constexpr int kScorePlate = 755;
constexpr int kOreIcon = 661;
constexpr int kCertificate = 999;
constexpr int kGravestone = 767;

constexpr int kItemTimeStop = 0, kItemOrbiterGauge = 10, kItemMinimap = 14, kItemRevive = 16;
constexpr int kCauseEnemy = 3, kCauseEnemyShot = 14, kCauseEscape = 9, kCauseCountdown = 11;
// Ore kinds of the score rows: iron, silver, gold, diamond.
constexpr std::array<int, 4> kRowOres = {0, 1, 2, 4};

// An item is owned when its slot in w.items is non-zero; an index outside the vector counts as not
// owned, so callers may pass any item constant.
bool Owns(const volcano& w, int item) {
  return item >= 0 && item < static_cast<int>(w.items.size()) && w.items[static_cast<size_t>(item)] != 0;
}

// A sprite number is usable only inside the table and with a loaded entry; DrawSprite silently
// skips anything else.
bool HasSprite(int n) {
  return n >= 0 && n < static_cast<int>(graphics.size()) && graphics[static_cast<size_t>(n)];
}

void DrawSprite(int n, int x, int y) {
  if (HasSprite(n)) Sprite(n).Draw(x, y);
}

void Text(const std::string& s, int x, int y) {
  plat::DrawString(s, static_cast<float>(x), static_cast<float>(y));
}

// A text drawn twice: its shadow one pixel down and right, then the text.
void ShadowedText(const std::string& s, int x, int y, int sr, int sg, int sb, int r, int g, int b) {
  plat::SetDrawColour(sr, sg, sb);
  Text(s, x + 1, y + 1);
  plat::SetDrawColour(r, g, b);
  Text(s, x, y);
}

void FullClip() { plat::SetClipRect(0, 0, plat::kScreenWidth, plat::kScreenHeight); }

// Owned items are packed left to right in 33-pixel slots, so an icon's x depends on how many owned
// items come before it, not on its number. For example, owning only items 0 and 14 puts 14 in slot
// 1, drawn at x 35. After the loop s is the owned count, and the end cap goes right after the last
// slot.
void ItemsBar(volcano& w) {
  const player& p = *w.player;
  int s = 0;
  for (int n = 0; n < static_cast<int>(w.items.size()); ++n) {
    if (!Owns(w, n)) continue;
    const int x = 33 * s;
    DrawSprite(kItemIcon + n, 2 + x, 0);
    // Only the time stop and revive items have a recharge; the dark overlay hangs from the face's
    // top at y 9 and is taller the more recharge remains.
    int recharge = 0;
    if (n == kItemTimeStop) recharge = w.timeStopRecharge;
    if (n == kItemRevive) recharge = p.reviveTimer;
    if (recharge > 0) {
      // 0x10000 shades the whole 28-pixel face.
      plat::SetBlendMode(5);
      plat::SetDrawColour(64, 64, 64);
      plat::FillRect(static_cast<float>(5 + x), 9, 28, static_cast<float>(recharge / 2340));
      plat::SetBlendMode(1);
      plat::SetDrawColour(255, 255, 255);
    }
    // Hovering an icon's face (bounds inclusive) re-shows the item's name and description as the
    // advisor message on every frame the mouse stays there; Advisor, drawn later in the frame,
    // displays it.
    if (w.info && mouseX >= 5 + x && mouseX <= 33 + x && mouseY >= 9 && mouseY <= 37) {
      const std::string_view entry = tables::TextAt(tables::itemTexts, n);
      // The entry holds a fixed-width name field and then the description from
      // kItemDescriptionStart; blanks are stripped from the name, and an entry too short for a
      // description gives an empty second line.
      const std::string title = plat::StripBlanks(std::string(entry.substr(0, tables::kItemNameWidth)));
      const std::string text = entry.size() > tables::kItemDescriptionStart
                                   ? std::string(entry.substr(tables::kItemDescriptionStart))
                                   : std::string();
      ShowMessage(*w.info, w.gameKind, title, text, 0);
    }
    ++s;
  }
  DrawSprite(kItemsBarEnd, 2 + 33 * s, 0);
  DrawSprite(kScorePlate, 456, 0);
}

// The score is right-aligned to x 625: at scale 2 the measured width tw takes 2 * tw pixels, so a
// width of 30 starts at 565. It is red in challenge games and green otherwise.
void Score(const volcano& w) {
  const std::string text = std::to_string(HudScore(w));
  const int tw = plat::MeasureTextWidth(text);
  plat::SetDrawScale(2, 2);
  if (w.gameKind == gamekind::kChallenge)
    ShadowedText(text, 625 - 2 * tw, 10, 192, 0, 0, 255, 0, 0);
  else
    ShadowedText(text, 625 - 2 * tw, 10, 0, 192, 0, 0, 255, 0);
  plat::SetDrawScale(1, 1);
}

// Returns 1 to tint the seismograph frame. It does so whenever the volcano erupts. Outside hard
// mode it also does so at strength 80 or below, blinking on for ticks 0 to 24 of every 50 and off
// for 25 to 49.
int SeismographAlarm(const volcano& w) {
  const int erupting = w.erupting != 0 ? 1 : 0;
  if (w.hardMode != 0) return erupting;
  return w.strength <= 80 && w.ticks % 50 < 25 ? 1 : erupting;
}

// The gauge hides once air has been steady for 120 ticks. Its width scales with airMax in 64 bits
// (500 gives 157) and it is anchored on the right: it starts at 617 - width and spans width + 3,
// so 500 ends at 620. It blinks while either water or gas is set.
void AirGauge(const volcano& w) {
  const player& p = *w.player;
  if (w.airSteadyTicks >= 120) return;
  const int width = static_cast<int>(static_cast<int64_t>(p.airMax) * 157 / 500);
  DrawCyanBar(617 - width, 58, width + 3, 16, p.air, p.airMax, p.inWater != 0 ? p.inWater : p.inGas);
}

// UpdateAdvisor runs first, so onIcon reflects this frame's mouse. In playback mode 2, hovering
// the icon starts a fresh replay details message with details 1. While showDetails is set, later
// frames only refresh the text, keeping the replay time current without restarting the timer.
void Advisor(volcano& w) {
  if (!w.info) return;
  info& a = *w.info;
  const int onIcon = UpdateAdvisor(a, mouseX, mouseY);
  const bool hoverDetails = onIcon != 0 && w.playbackMode == 2;
  if (hoverDetails || a.showDetails != 0) {
    const std::string t = ReplayDetails(w);
    if (hoverDetails)
      ShowMessage(a, w.gameKind, "Replay details", t, 1);
    else
      SetText(a, w.gameKind, "Replay details", t);
  }
  // The alternative advisor icon is used for the frozen secret or, failing that, in challenge
  // games.
  int flag = w.frozenSecret;
  if (flag == 0 && w.gameKind == gamekind::kChallenge) flag = 1;
  DrawAdvisor(a, flag);
}

// Two passes draw the challenge lines: a darker shadow offset by one pixel, then the bright text.
// Banners drop the red channel, turning the usual yellow into green.
void ChallengeCorner(volcano& w) {
  const ChallengeLines lines = ChallengeTexts(w);
  for (int pass = 0; pass < 2; ++pass) {
    const int d = pass == 0 ? 1 : 0;  // the shadow first, one pixel down and right
    if (pass == 0)
      plat::SetDrawColour(lines.banner ? 0 : 128, 128, 0);
    else
      plat::SetDrawColour(lines.banner ? 0 : 255, 255, 0);
    Text(lines.first, 10 + d, 50 + d);
    if (lines.showSecond) Text(lines.second, 10 + d, 60 + d);
    if (lines.showTime) Text(lines.time, 10 + d, 70 + d);
  }
  // The level banner moves up 5 pixels per drawn frame until it passes -200. At scale 7 it is
  // centred on x 320 using half its measured width, rounded down.
  if (w.levelBanner > -200) {
    w.levelBanner -= 5;
    const std::string level = "LEVEL " + std::to_string(w.levelCount);
    const int tw = plat::MeasureTextWidth(level);
    plat::SetDrawScale(7, 7);
    plat::SetDrawColour(255, 255, 255);
    Text(level, 320 - 7 * (tw / 2), w.levelBanner);
    plat::SetDrawScale(1, 1);
  }
}

// The countdown is drawn at scale 2 around x 320 with a shadow one pixel down. Its green channel
// follows CountdownPulse of the world ticks, so it swings between red and near yellow.
void Countdown(const volcano& w) {
  int32_t v = 0;
  if (!CountdownShown(w, v)) return;
  const std::string t = FormatTime(v);
  const int tw = plat::MeasureTextWidth(t);
  const int q = CountdownPulse(w.ticks);
  plat::SetDrawScale(2, 2);
  plat::SetDrawColour(192, q, 0);
  Text(t, 320 - tw, 51);
  plat::SetDrawColour(255, q, 0);
  Text(t, 320 - tw, 50);
  plat::SetDrawScale(1, 1);
}

// The ore rows of the end panel, icons at iconX and texts 40 pixels to their right.
void ScoreRows(const volcano& w, int iconX) {
  for (int i = 0; i < 4; ++i) {
    const int k = kRowOres[static_cast<size_t>(i)];
    // The count and the product are 64-bit, so large ore counts cannot overflow the "count x value
    // = total" line.
    const int64_t count = w.stats[static_cast<size_t>(k)];
    const int64_t value = tables::oreValues[static_cast<size_t>(k)];
    plat::SetDrawColour(255, 255, 255);
    DrawSprite(kOreIcon + k, iconX, 200 + 32 * i);
    plat::SetDrawColour(0, 192, 0);
    Text(std::to_string(count) + " x " + std::to_string(value) + " = " + std::to_string(count * value),
         iconX + 40, 216 + 32 * i);
  }
}

// The shadow is drawn at (x, 344), then the brighter text one pixel up and to the left of it.
void ChallengeScoreLine(const volcano& w, int x) {
  if (w.gameKind != gamekind::kChallenge) return;
  const std::string s = "CHALLENGE SCORE = " + std::to_string(w.challengeTotal);
  plat::SetDrawColour(192, 0, 0);
  Text(s, x, 344);
  plat::SetDrawColour(255, 0, 0);
  Text(s, x - 1, 343);
}

// Class letters appear only in normal games outside hard mode.
bool ClassShown(const volcano& w) { return w.gameKind == gamekind::kNormal && w.hardMode == 0; }

}  // namespace

// ---- pieces shared with tests ----

const char* StrengthWord(const volcano& w) {
  // The thresholds run from mild to severe and the last match wins: strength 250 gives Dangerous,
  // 90 gives Critical. Any eruption overrides them all.
  const char* word = "OK";
  if (w.strength < 1000) word = "Weak";
  if (w.strength < 300) word = "Dangerous";
  if (w.strength < 100) word = "Critical";
  if (w.strength < -50 || w.erupting != 0) word = "Out of control";
  return word;
}

std::string ReplayDetails(const volcano& w) {
  return std::string("Volcano strength : ") + StrengthWord(w) + " --- " + "Replay time : " +
         FormatTime(replayCursor) + " \\ " + FormatTime(replayLength);
}

// Taking the treasure doubles only the normal score shown live (1200 shows 2400); FinalScore does
// not double it.
int64_t HudScore(const volcano& w) {
  if (w.gameKind == gamekind::kChallenge) return w.challengeTotal;
  return w.treasureTaken != 0 ? 2 * static_cast<int64_t>(w.score) : w.score;
}

int64_t FinalScore(const volcano& w) {
  int64_t v = w.score;
  if (w.gameKind == gamekind::kChallenge) v += w.challengeTotal;
  return v;
}

// bannerTimer chooses the text: positive means a completed mission, negative a failed one, zero
// the current goal. Without a current goal, a default mastergoal supplies the kind, condition and
// numbers.
ChallengeLines ChallengeTexts(const volcano& w) {
  ChallengeLines out;
  const mastergoal g = w.currentGoal.value_or(mastergoal{});
  out.banner = w.bannerTimer > 0;
  if (w.bannerTimer > 0) {
    out.first = "Mission completed!";
    out.second = "Ready for the next one?";
  } else if (w.bannerTimer < 0) {
    out.first = "Mission failed!";
    out.second = "Better luck next time.";
  } else {
    out.first = std::string(tables::TextAt(tables::goalNames, g.kind));
    out.second = std::string(tables::TextAt(tables::goalConditions, g.condition));
    if (g.depth > 0) out.second.append(" ").append(std::to_string(g.depth));
    // Goal kind 7 appends only the amount; kind 9 appends nothing; other kinds append progress
    // against amount, for example "3 / 10".
    if (g.kind == 7)
      out.first.append(" ").append(std::to_string(g.amount));
    else if (g.kind != 9)
      out.first.append("         ").append(std::to_string(g.progress)).append(" / ").append(std::to_string(g.amount));
    // The time left shows only once goalIndex is above 0.
    if (w.goalIndex > 0) {
      out.showTime = true;
      out.time = "Time : " + FormatTime(g.timeLeft);
    }
  }
  // This runs for banners too, so a current goal of kind 9 also hides a banner's second line.
  out.showSecond = g.kind != 9;
  return out;
}

// The clock runs for the frozen secret or an active countdown, and needs one of the two tick
// counters above zero. An active countdown shows its own ticks. Otherwise the frozen time counts
// up as 600 - frozenTicks, so frozenTicks 450 shows 150.
bool CountdownShown(const volcano& w, int32_t& ticks) {
  const bool running = w.frozenSecret == 1 || w.countdownActive == 1;
  if (!running || (w.frozenTicks <= 0 && w.countdownTicks <= 0)) return false;
  ticks = w.countdownActive != 0 ? w.countdownTicks : 600 - w.frozenTicks;
  ticks = std::max(ticks, 0);  // a clock never shows negative time
  return true;
}

// A triangle wave with a period of 100 ticks: over ticks 0 to 49 q climbs from 0 to 245 in steps
// of 5, then over 50 to 99 it falls from 255 to 10.
int CountdownPulse(int32_t ticks) {
  const int q = (ticks % 50) * 5;
  return ticks % 100 > 49 ? 255 - q : q;
}

// Walks the bomb list in order and skips nodes whose slot no longer holds the same serial; i
// counts only drawn icons, so the gaps close up.
int DrawRemoteBombIcons(const volcano& w, int x, int y) {
  static constexpr int kFrames[8] = {0, 1, 2, 2, 2, 2, 1, 0};
  int i = 0;
  for (const volcano::RemoteBombNode& node : w.remoteBombs) {
    const obj* o = w.Object(node.slot);
    if (!o || o->serial != node.serial) continue;  // its bomb is gone; the list is stale
    // The icon is the bomb's current frame; a bomb not drawn yet has not stored one.
    int n = o->iconSprite;
    // An iconSprite outside 1050 to 1055 is replaced by a frame taken from the bomb's age. Age /
    // 10 steps through kFrames, wrapped so that negative ages still index 0 to 7, and a non-zero
    // param adds 3. For example, age 35 with param 1 gives 1050 + 2 + 3 = 1055.
    if (n < 1050 || n > 1055)
      n = 1050 + kFrames[((o->age / 10) % 8 + 8) % 8] + (o->param != 0 ? 3 : 0);
    DrawSprite(n, x - 32 * i, y);
    ++i;
  }
  return 0;
}

// The frame fades over the 80 ticks after the run ends: ticksSinceEnd 20 gives alpha 0.75, and 80
// or more gives 0.
void DrawHudFrame(const volcano& w) {
  const double alpha = std::max((80 - w.player->ticksSinceEnd) / 80.0, 0.0);
  plat::SetDrawColour(255, 255, 255);
  plat::SetBlendMode(3);
  plat::SetDrawAlpha(static_cast<float>(alpha));
  DrawSprite(kFrameTop, 7, 0);
  DrawSprite(kFrameBottom, 7, 472);
  DrawSprite(kFrameRight, 628, 0);
  DrawSprite(kFrameLeft, 0, 0);
  plat::SetDrawAlpha(1);
  plat::SetBlendMode(1);
}

// The items bar comes before Advisor because hovering an item sets the advisor message that
// Advisor shows in the same frame.
void DrawLiveHud(volcano& w) {
  const player& p = *w.player;
  plat::SetDrawColour(255, 255, 255);
  ItemsBar(w);
  Score(w);
  if (w.gameKind != gamekind::kChallenge && w.seismograph) DrawSeismograph(*w.seismograph, 16, 366, SeismographAlarm(w));
  if (Owns(w, kItemMinimap)) DrawMinimap(w, w.minimapDepth, p.cellX, p.cellY);
  // Energy is divided by 65536 for the fraction, so 32768 fills half the bar; FillWidth clamps
  // anything above a full bar.
  if (Owns(w, kItemOrbiterGauge) && w.special)
    DrawRedBar(220, 440, 400, 20, static_cast<float>(w.special->energy / 65536.0));
  plat::SetDrawColour(255, 255, 255);
  DrawRemoteBombIcons(w, 588, 360);
  AirGauge(w);
  Advisor(w);
  if (w.gameKind == gamekind::kChallenge)
    ChallengeCorner(w);
  else
    Countdown(w);
}

void DrawEndPanel(volcano& w) {
  const player& p = *w.player;
  const int cause = p.endCause;
  // Endings by an enemy or an enemy shot fill the screen grey in blend mode 5, with the level
  // falling from 240 to 0 over the first 40 end animation ticks.
  if (cause == kCauseEnemy || cause == kCauseEnemyShot) {
    const int g = std::max(240 - 6 * p.endAnimTicks, 0);
    plat::SetBlendMode(5);
    plat::SetDrawColour(g, g, g);
    plat::FillRect(0, 0, plat::kScreenWidth, plat::kScreenHeight);
    plat::SetBlendMode(1);
    plat::SetDrawColour(255, 255, 255);
  }
  PlayerDrawDeath(p);
  // Countdown endings lay a red wash whose colour and alpha rise together by 6 per tick, clamped
  // at 255 from tick 43 on.
  if (cause == kCauseCountdown) {
    const int a = std::clamp(6 * p.endAnimTicks, 0, 255);
    plat::SetBlendMode(3);
    plat::SetDrawAlpha(static_cast<float>(a / 255.0));
    plat::SetDrawColour(a, 0, 0);
    plat::FillRect(0, 0, plat::kScreenWidth, plat::kScreenHeight);
    plat::SetDrawAlpha(1);
    plat::SetBlendMode(1);
    plat::SetDrawColour(255, 255, 255);
  }
  // The panel is uncovered from the left, 8 pixels per tick.
  plat::SetClipRect(0, 0, std::clamp(8 * p.ticksSinceEnd, 0, plat::kScreenWidth), plat::kScreenHeight);
  plat::SetTextFont(nullptr);
  if (cause == kCauseEscape) {
    // When the three grades add up to 18, the certificate turns gold and the class letters take
    // phases 1 to 3, spelling M, A, X.
    const int all = w.grades[0] + w.grades[1] + w.grades[2] == 18 ? 1 : 0;
    if (all != 0)
      plat::SetDrawColour(192, 160, 32);
    else
      plat::SetDrawColour(255, 255, 255);
    DrawSprite(kCertificate, 18, 30);
    ScoreRows(w, 100);
    ChallengeScoreLine(w, 100);
    DrawHeroName(198, 130, 0);
    DrawEpitaphTitle(198, 155, kCauseEscape);
    // Escapes use epitaph set 10 when the score is 0 and set 9 otherwise; other endings index
    // titles and lines by their cause.
    DrawEpitaphLine(198, 180, w.score == 0 ? 10 : 9, w.epitaphVariant);
    if (ClassShown(w)) {
      DrawClassLabel(145, 360);
      DrawClassLetter(220, 358, w.grades[0], all);
      DrawClassLetter(250, 358, w.grades[1], 2 * all);
      DrawClassLetter(280, 358, w.grades[2], 3 * all);
    }
  } else {
    plat::SetDrawColour(255, 255, 255);
    DrawSprite(kGravestone, 0, 0);
    ScoreRows(w, 70);
    ChallengeScoreLine(w, 70);
    DrawHeroName(158, 100, 1);
    DrawEpitaphTitle(158, 68, cause);
    DrawEpitaphLine(158, 150, cause, w.epitaphVariant);
    if (ClassShown(w)) {
      DrawClassLabel(105, 405);
      DrawClassLetter(180, 403, w.grades[0], 0);
      DrawClassLetter(210, 403, w.grades[1], 0);
      DrawClassLetter(240, 403, w.grades[2], 0);
    }
  }
  // The epitaph helpers leave normalFont set, so the final score switches back to the built-in
  // font.
  plat::SetTextFont(nullptr);
  plat::SetDrawScale(3, 3);
  ShadowedText(" FINAL SCORE ", 320, 350, 0, 192, 0, 0, 255, 0);
  // The value is drawn at 478 - 2 * tw, so it grows to the left as digits are added.
  const std::string v = std::to_string(FinalScore(w));
  const int tw = plat::MeasureTextWidth(v);
  plat::SetDrawScale(4, 4);
  ShadowedText(v, 478 - 2 * tw, 380, 0, 192, 0, 0, 255, 0);
  plat::SetDrawScale(1, 1);
  // Undoes the reveal clip so that later drawing is not cut off.
  FullClip();
}

// The font is reset before the early return, so the built-in font is set even when nothing is
// drawn; a missing player or playback mode 1 draws nothing.
void DrawHud(volcano& w) {
  plat::SetTextFont(nullptr);
  if (!w.player || w.playbackMode == 1) return;
  DrawHudFrame(w);
  if (w.player->endCause == 0)
    DrawLiveHud(w);
  else
    DrawEndPanel(w);
}
