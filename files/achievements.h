// Achievements: 256 entries (0..47 normal set, 64..90 hard set) whose texts are stored
// scrambled and decoded only as far as the player may see them, and the sliding pop-up that
// announces each new one.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "files/string_crypt.h"
#include "platform/gfx.h"

struct achievement;
using AchievementPtr = std::shared_ptr<achievement>;

struct achievement {
  int32_t id = 0;
  std::string title;
  std::string description;
  int32_t points = 0;  // 1, 2, 3, 5, 10 or 50 in use; always kept within 0..63
  TStringCryptPtr titleSource, descriptionSource, pointsSource;
  int32_t hidden = 0;             // left off the achievements page until unlocked
  int32_t secretDescription = 0;  // description reads "???" until unlocked
  int32_t unlocked = 0;
  int32_t announced = 0;

  static AchievementPtr CreateCrypt(TStringCryptPtr titleSource, TStringCryptPtr descriptionSource,
                                    TStringCryptPtr pointsSource);
  void Decode(int skipDescription);
  void DecodeVisible();
  // Unlocks count only in live normal-kind games: the normal set in normal mode, the hard set
  // in hard mode. The world passes its own kind and mode, fixed when it was created.
  void Unlock(int playbackMode, int gameKind, int hardMode);
  void UnlockHard(int playbackMode, int gameKind, int hardMode);
  void Announce();
  void AnnounceNow();
  static void AnnouncePending();
  static void UpdatePopup(int withSound);
  static void DrawPopup(int x, int y, float alpha);
};

constexpr int kAchievementCount = 256;
constexpr int kBadgeCount = 255;

extern std::array<AchievementPtr, kAchievementCount> achievements;
extern int32_t nextAchievementId;
extern AchievementPtr popupAchievement;
extern int32_t popupTimer;
extern int32_t celebrationPending;
extern std::array<plat::ImagePtr, kBadgeCount> badgeImages;

// Start-up: builds the table from the scrambled texts (four strings per achievement), sets
// the hidden and secret flags, and decodes what may be seen.
void BuildAchievements(const CryptArray& sources);

// The decimal value of a points text: leading blanks skipped, an optional sign, digits up to
// the first other character; 0 when there are none.
int32_t ParsePoints(const std::string& text);
