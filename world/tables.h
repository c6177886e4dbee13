// The game's fixed vocabulary and number tables. Every table is constant data, ready before any
// code runs (no start-up order to respect); only `creditLines` is filled later, once.
// Texts are byte strings; a "/" inside a text is a line break where multi-line text is drawn.
// An entry without a text is the empty string; a list without entries is an empty span.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "world/mastergoal.h"

namespace tables {

// ---- read by the simulation ----

// Cell template columns per depth band (row div 32, at most 8) of challenge-mode worlds.
constexpr int kChallengeBandCount = 9;
constexpr int kChallengeBandColumns = 17;
extern const std::array<std::array<int32_t, kChallengeBandColumns>, kChallengeBandCount> challengeBands;

// The goals of a challenge game, played in index order; slots from kChallengeCount on hold none.
constexpr int kChallengeSlots = 100;
constexpr int kChallengeCount = 22;
extern const std::array<std::optional<mastergoal>, kChallengeSlots> challenges;
// The goal that follows a failed goal 9 or 19: kind 9, every other value 0.
extern const mastergoal escapeGoal;

// Score of one ore, by ore kind 0..5 in the order of the run's ore counters.
extern const std::array<int32_t, 6> oreValues;

// Sprite number for the pickup display of item 0..20; 0 for none.
extern const std::array<int32_t, 21> itemGraphic;

// The four gifts (item numbers, by gift number 0..3) of a hard-mode run, by its start item
// (19 for a start without an item). Start items other than 1, 6, 7, 8, 9, 19 have no list.
extern const std::array<std::span<const int32_t>, 32> itemOffers;
// Gift `gift` of a run started with `startItem`; -1 when there is none (no list, or either
// number out of range), so a start item read from a replay can never index past a list.
int32_t OfferedGift(int32_t startItem, int32_t gift);

// ---- texts drawn by the world (gravestone, certificate, HUD, advisor) and the menus ----

// Gravestone and certificate, by end cause; entries 0, 7, 8 are empty (their four lines too).
extern const std::array<std::string_view, 15> epitaphTitles;
extern const std::array<std::array<std::string_view, 4>, 15> epitaphLines;

// Item number 0..21 (21 is the version line): the name padded with blanks to 24 characters,
// then the description. Entries 22..31 are empty.
constexpr int kItemNameWidth = 24;
// The description is read from the 24th character on, the name's last (a blank pad in every
// entry we have).
constexpr int kItemDescriptionStart = kItemNameWidth - 1;
extern const std::array<std::string_view, 32> itemTexts;
// The first 24 characters, and the text from the 24th on, each without its blanks (codes
// <= 32) at both ends; empty for an index outside the table.
std::string ItemName(int32_t item);
std::string ItemDescription(int32_t item);

// Advisor hints; entries 0..23 and 29..31 are set.
extern const std::array<std::string_view, 64> advisorTexts;

// Challenge goal texts by goal kind (0..9) and by goal condition (0..8).
extern const std::array<std::string_view, 32> goalNames;
extern const std::array<std::string_view, 32> goalConditions;

// ---- program shell ----

// Loading screen texts by step; start-up shows the steps in the order 0, 1, 3, 2, 4, 5.
extern const std::array<std::string_view, 6> loadingTexts;

// The word lists that a custom volcano's challenge text is composed from.
extern const std::array<std::span<const std::string_view>, 10> challengeEditorWords;

// Difficulty names by achievement points; set at 1, 2, 3, 5, 10 and 50.
extern const std::array<std::string_view, 64> rankNames;

// Titles and item lists of the built-in demos 0..5. A demo is playable once every item of its
// list has been found in some run.
extern const std::array<std::string_view, 6> demoTitles;
extern const std::array<std::span<const int32_t>, 6> demoItems;

// Replay slot counts that the options page cycles through, by saved choice 0..4.
extern const std::array<int32_t, 5> replaySlotChoices;

// Achievements whose description stays "???" until unlocked, and those left off the
// achievements page until unlocked. Start-up sets these flags before decoding the texts.
extern const std::array<int32_t, 33> secretDescriptionAchievements;
extern const std::array<int32_t, 15> hiddenAchievements;

// Credits shown before a normal game: empty until the credits text is loaded at start-up.
extern std::array<std::string, 32> creditLines;

// Entry `index` of a text table, or the empty text when the index is outside it (for indexes
// that come from files, such as achievement points into rankNames).
template <size_t N>
constexpr std::string_view TextAt(const std::array<std::string_view, N>& table, int64_t index) {
  return index >= 0 && index < static_cast<int64_t>(N) ? table[static_cast<size_t>(index)]
                                                        : std::string_view();
}

}  // namespace tables
