/*
 * Holds the achievement table, decodes its scrambled texts only as far as they may be seen,
 * applies the unlock rules and runs a single on-screen pop-up. BuildAchievements fills the global
 * array at start-up, and each entry's id equals its index. Announce and AnnounceNow look entries
 * up by that id. Unlocking decodes the full texts and clears the hidden and secret flags. Each
 * call to UpdatePopup either picks the next unlocked but unannounced entry or advances the shown
 * one's timer and draws it.
 */
#include "files/achievements.h"

#include "platform/random.h"
#include "platform/system.h"
#include "world/draw/sprites.h"
#include "world/tables.h"

std::array<AchievementPtr, kAchievementCount> achievements;
int32_t nextAchievementId = 0;
AchievementPtr popupAchievement;
int32_t popupTimer = 0;
int32_t celebrationPending = 0;
std::array<plat::ImagePtr, kBadgeCount> badgeImages;

namespace {
constexpr int kCelebrationPoints = 50;
constexpr int kPopupJingle = 12;
constexpr int kMaxPoints = 63;  // points index the 64 difficulty names
}  // namespace

// Example: "  -12x" skips the blanks, takes the minus, reads 1 and then 12, and stops at x, giving
// -12. The running value is clamped at INT32_MAX after each digit, so a long digit run cannot
// overflow, and its negation stays in range.
int32_t ParsePoints(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > INT32_MAX) value = INT32_MAX;
  }
  return static_cast<int32_t>(negative ? -value : value);
}

AchievementPtr achievement::CreateCrypt(TStringCryptPtr t, TStringCryptPtr d, TStringCryptPtr p) {
  auto a = std::make_shared<achievement>();
  a->titleSource = std::move(t);
  a->descriptionSource = std::move(d);
  a->pointsSource = std::move(p);
  a->id = nextAchievementId++;
  return a;
}

void achievement::Decode(int skipDescription) {
  if (!titleSource) return;
  title = titleSource->Decode();
  if (skipDescription == 0 && descriptionSource) description = descriptionSource->Decode();
  const int32_t value = pointsSource ? ParsePoints(pointsSource->Decode()) : 0;
  // Our own table holds sane values; a damaged one must not index past the difficulty names.
  points = value < 0 ? 0 : (value > kMaxPoints ? kMaxPoints : value);
}

void achievement::DecodeVisible() {
  if (hidden == 0) Decode(secretDescription);
}

namespace {

// Unlocks count only in live normal-kind games, and only for the set of the run's mode.
void UnlockIfCounted(achievement& a, int playbackMode, int kind, bool modeMatches) {
  // Returns early for an entry already unlocked, a playback mode above 0, any game kind but 0, or
  // the other mode's set, so a second unlock of the same entry does nothing.
  if (a.unlocked == 1 || playbackMode > 0 || kind != 0 || !modeMatches) return;
  a.Decode(0);
  // A 50-point entry flags the celebration and is announced at once, taking over the pop-up even
  // if another is showing. Other entries wait for AnnouncePending.
  if (a.points == kCelebrationPoints) {
    celebrationPending = 1;
    a.AnnounceNow();
  }
  a.unlocked = 1;
  a.secretDescription = 0;
  a.hidden = 0;
}

}  // namespace

void achievement::Unlock(int playbackMode, int kind, int hard) {
  UnlockIfCounted(*this, playbackMode, kind, hard == 0);
}

void achievement::UnlockHard(int playbackMode, int kind, int hard) {
  UnlockIfCounted(*this, playbackMode, kind, hard != 0);
}

void achievement::Announce() {
  // Queues the entry only when no pop-up is showing. Otherwise announced stays 0, and
  // AnnouncePending tries again once the pop-up clears.
  if (announced == 1 || popupAchievement) return;
  announced = 1;
  popupAchievement = achievements[static_cast<size_t>(id)];
}

void achievement::AnnounceNow() {
  if (announced == 1) return;
  announced = 1;
  popupAchievement = achievements[static_cast<size_t>(id)];
  // Unlike Announce, this replaces any pop-up already showing and restarts its timer from 0.
  popupTimer = 0;
}

void achievement::AnnouncePending() {
  // Entries are scanned in id order. After the first one takes the pop-up, later Announce calls
  // find it set and return, so the lowest unlocked, unannounced id is shown next.
  for (auto& a : achievements)
    if (a && a->announced == 0 && a->unlocked != 0) a->Announce();
}

void achievement::UpdatePopup(int withSound) {
  if (!popupAchievement) {
    popupTimer = 0;
    AnnouncePending();
    return;
  }
  // Timeline in calls: 1..99 slide in from x = 501 with rising alpha, 100 until hold stay at x =
  // 600, the next 100 slide right while fading, and the pop-up clears at hold + 100, which is 400
  // calls, or 750 for a 50-point entry.
  const int32_t t = ++popupTimer;
  const int32_t hold = popupAchievement->points == kCelebrationPoints ? 650 : 300;
  if (t < 100) {
    DrawPopup(500 + t, 80, static_cast<float>(t) / 100.0f);
  } else if (t < hold) {
    DrawPopup(600, 80, 1.0f);
    if (t == 100 && withSound != 0) soundEffects[kPopupJingle]->Play();
  } else if (t < hold + 100) {
    const int32_t d = t - hold;
    DrawPopup(600 + d, 80, 1.0f - static_cast<float>(d) / 100.0f);
  } else {
    popupAchievement.reset();
  }
}

void achievement::DrawPopup(int x, int y, float alpha) {
  const achievement& a = *popupAchievement;
  plat::SetTextFont(nullptr);
  // The box extends left from x, which is its right edge. Its width is the title's width plus 44,
  // leaving room for the badge drawn at x - 36.
  const int w = plat::MeasureTextWidth(a.title) + 44;
  const int hh = plat::TextLineHeight() / 2;
  plat::SetBlendMode(3);
  plat::SetDrawAlpha(alpha);
  if (a.points == kCelebrationPoints) {
    plat::SetDrawColour(255, 255, 255);
    plat::FillRect(static_cast<float>(x - w - 8), static_cast<float>(y - 8), static_cast<float>(w + 16), 56);
  }
  if (a.points >= 10) {
    // Decorative colours must not disturb the world's random sequence: save and restore it.
    const int32_t saved = plat::RandomState();
    plat::SetRandomSeed(plat::MillisecondClock());
    const int blue = static_cast<int>(plat::RandomReal(128, 0)) + 128;
    const int green = static_cast<int>(plat::RandomReal(128, 0)) + 128;
    const int red = static_cast<int>(plat::RandomReal(128, 0)) + 128;
    plat::SetRandomSeed(saved);
    plat::SetDrawColour(red, green, blue);
  } else if (a.points == 5) {
    plat::SetDrawColour(64, 128, 192);
  } else if (a.id >= 64) {
    plat::SetDrawColour(128, 64, 32);
  } else {
    plat::SetDrawColour(64, 128, 32);
  }
  plat::FillRect(static_cast<float>(x - w), static_cast<float>(y), static_cast<float>(w), 40);
  plat::SetDrawColour(0, 0, 0);
  plat::DrawString(a.title, static_cast<float>(x - w + 4), static_cast<float>(y + 20 - hh));
  plat::SetDrawColour(255, 255, 255);
  plat::DrawString(a.title, static_cast<float>(x - w + 3), static_cast<float>(y + 19 - hh));
  // There are only 255 badge slots for 256 ids, so this check leaves id 255 without a badge.
  if (a.id >= 0 && a.id < kBadgeCount && badgeImages[static_cast<size_t>(a.id)])
    plat::DrawImageFrame(badgeImages[static_cast<size_t>(a.id)], static_cast<float>(x - 36),
                         static_cast<float>(y + 4), 0);
  plat::SetDrawAlpha(1.0f);
  plat::SetBlendMode(1);
}

void BuildAchievements(const CryptArray& sources) {
  // Resetting the counter makes each entry's id equal to its index, which Announce relies on when
  // it looks the entry up. Entry i takes sources 4i, 4i+1 and 4i+2; 4i+3 is not read here.
  nextAchievementId = 0;
  for (int i = 0; i < kAchievementCount; ++i)
    achievements[static_cast<size_t>(i)] = achievement::CreateCrypt(
        CryptArrayEntry(sources, 4 * i), CryptArrayEntry(sources, 4 * i + 1),
        CryptArrayEntry(sources, 4 * i + 2));
  for (int32_t n : tables::hiddenAchievements) achievements[static_cast<size_t>(n)]->hidden = 1;
  for (int32_t n : tables::secretDescriptionAchievements)
    achievements[static_cast<size_t>(n)]->secretDescription = 1;
  // This runs after the flags are set, so hidden entries stay undecoded and secret ones skip their
  // description.
  for (auto& a : achievements) a->DecodeVisible();
}
