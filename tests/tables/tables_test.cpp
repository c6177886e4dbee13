/*
 * Checks the constant tables in world/tables.h against fixed expectations: which slots of each
 * text table hold text, sample strings, item name padding and the accessors' fallbacks, word-list
 * sizes, number tables, gift offers, challenge goals and achievement lists. Row, column and
 * element sums pin down whole numeric tables without listing every value, so changing any single
 * entry makes some check fail. The last tests exercise mastergoal::Create and mastergoal::Start on
 * the challenge entries. The helpers at the top turn tables and spans into vectors so gtest can
 * compare and print them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "world/mastergoal.h"
#include "world/tables.h"

using namespace tables;

namespace {

// Indexes of the non-empty entries of a text table.
template <size_t N>
std::vector<int> SetEntries(const std::array<std::string_view, N>& table) {
  std::vector<int> set;
  for (size_t i = 0; i < N; ++i)
    if (!table[i].empty()) set.push_back(static_cast<int>(i));
  return set;
}

// Inclusive at both ends, so Range(0, 23) has 24 entries; from > to gives an empty vector.
std::vector<int> Range(int from, int to) {
  std::vector<int> r;
  for (int i = from; i <= to; ++i) r.push_back(i);
  return r;
}

template <typename T>
std::vector<T> ToVector(std::span<const T> s) { return std::vector<T>(s.begin(), s.end()); }

TEST(Tables, OnlyTheListedEntriesAreSet) {
  // Advisor slots 0..23 and 29..31 hold text; 24..28 stay empty, which the TextAt test relies on
  // for slot 26.
  std::vector<int> advisor = Range(0, 23);
  advisor.insert(advisor.end(), {29, 30, 31});
  EXPECT_EQ(SetEntries(advisorTexts), advisor);
  EXPECT_EQ(SetEntries(rankNames), (std::vector<int>{1, 2, 3, 5, 10, 50}));
  EXPECT_EQ(SetEntries(itemTexts), Range(0, 21));
  EXPECT_EQ(SetEntries(goalNames), Range(0, 9));
  EXPECT_EQ(SetEntries(goalConditions), Range(0, 8));
  EXPECT_EQ(SetEntries(epitaphTitles), (std::vector<int>{1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14}));
  // Causes 0, 7 and 8 have no title, and every line of their epitaph must be empty as well.
  for (int cause : {0, 7, 8})
    for (std::string_view line : epitaphLines[cause]) EXPECT_TRUE(line.empty()) << cause;
  // Conversely, each titled cause must have all of its lines filled.
  for (int cause : SetEntries(epitaphTitles))
    for (std::string_view line : epitaphLines[cause]) EXPECT_FALSE(line.empty()) << cause;
  for (const std::string& line : creditLines) EXPECT_TRUE(line.empty());
}

TEST(Tables, TextEntriesAtBothEnds) {
  struct Case { std::string_view actual, expected; };
  // Each actual is a string_view into the table, compared by value with the literal.
  const Case cases[] = {
      {loadingTexts[0], "Greeting the player"},
      {loadingTexts[1], "Listening to Ostrij musics"},
      {loadingTexts[2], "Watching volcano fireworks"},
      {loadingTexts[3], "Chatting with Ostrik"},
      {loadingTexts[4], "Burying Pacmans"},
      {loadingTexts[5], "Muying Mew Mickaxe"},
      {epitaphTitles[1], "Here Lies Crushed"},
      {epitaphLines[1][0], "Zip format."},
      {epitaphLines[1][2], "Death and buried./At the same time."},
      {epitaphLines[3][2], "Got scared blue,/pacman mistaken him for/a weakened ghost."},
      {epitaphTitles[9], "Magmorra survivor"},
      {epitaphTitles[10], "Magmorra survivor"},
      {epitaphLines[9][3], "Will come back because/Magmorra is leet!"},
      {epitaphLines[10][1], ":p"},
      {epitaphLines[10][3], "<write a stupid comment here>"},
      {epitaphLines[12][3], "Tovo don't liek Mudkipz"},
      {epitaphTitles[14], "Victim of a myth"},
      {epitaphLines[14][3], "You just found the common/point with pacmans."},
      {rankNames[1], "Explorer / Beginner"},
      {rankNames[50], "Ostrik / God"},
      {advisorTexts[0], "Welcome to the Magmorra. Hover on me for advices and press <ESC> for more options."},
      {advisorTexts[19], "80% of my Alloc Replay Mem has been used up. I'll last for around 15 more minutes."},
      {advisorTexts[23], "HOVER FOR DETAIL DATA. PRESS <ESC> TO LOAD OPTION MENU."},
      {advisorTexts[29], "Hey there!"},
      {advisorTexts[31], "STEALTH MODE RESET"},
      {goalNames[0], "Collect Iron"},
      {goalNames[8], "Collect Final Treasure"},
      {goalNames[9], "Escape"},
      {goalConditions[0], "Only."},
      {goalConditions[6], "In a row, without using explosive items"},
      {goalConditions[8], "In a row, without jumping"},
      {demoTitles[0], "Let's do it!"},
      {demoTitles[2], "Together to the bottom."},
      {demoTitles[5], "Next gen volcano?"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
  // Titles 1, 3 and 4 share one text, so the two are checked against title 1 rather than against a
  // literal.
  EXPECT_EQ(demoTitles[1], demoTitles[3]);
  EXPECT_EQ(demoTitles[1], demoTitles[4]);
}

TEST(Tables, ItemTextsPadTheNameTo24Characters) {
  for (int item = 0; item <= 21; ++item) {
    const std::string_view text = itemTexts[item];
    // ASSERT stops the test here, so text[23] and substr(0, 24) below never read past a short
    // entry.
    ASSERT_GE(text.size(), 24u) << item;
    EXPECT_EQ(text[23], ' ') << item;  // every name is shorter than its field
    // The first 24 characters are the name padded with spaces: "Jetpack" (7 characters) is
    // followed by 17 spaces.
    EXPECT_EQ(ItemName(item) + std::string(24 - ItemName(item).size(), ' '), text.substr(0, 24)) << item;
  }
  struct Case { int item; const char* name; const char* description; };
  // Items 5 and 13 are named "NULL" yet keep a description, item 21 has an empty description, and
  // indexes 22, -1 and 32 give empty strings for both.
  const Case cases[] = {
      {0, "Ostrik's Watch", "Powerful artifact from Ostrik. <TAB> for a brief time stop."},
      {4, "Remote-Control charge", "<LCTRL>: Drop a detonator-free bomb. <ENTER> Ignite"},
      {5, "NULL", "Allows you to dig horizontally in mid-air."},
      {10, "Indicator", "A misterious red tube - what it indicates is yet only know by Ostrik."},
      {13, "NULL", "Triples your score. Can stack with 2X for an higher multiplier."},
      {20, "Jetpack", "<S + UP or DOWN> Controls vertical movement."},
      {21, "Game Version 1.1", ""},
      {22, "", ""},
      {-1, "", ""},
      {32, "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ItemName(c.item), c.name) << c.item;
    EXPECT_EQ(ItemDescription(c.item), c.description) << c.item;
  }
}

TEST(Tables, ChallengeEditorWordLists) {
  std::vector<size_t> sizes;
  for (auto list : challengeEditorWords) sizes.push_back(list.size());
  // Lists differ in length, so each list is a span of its own size rather than a fixed-width row.
  EXPECT_EQ(sizes, (std::vector<size_t>{3, 6, 2, 9, 3, 9, 3, 9, 3, 9}));
  EXPECT_EQ(challengeEditorWords[0][2], "LOWEST POSSIBLE");
  EXPECT_EQ(challengeEditorWords[1][0], "SDI class");
  EXPECT_EQ(challengeEditorWords[1][5], "disuption caused");
  EXPECT_EQ(challengeEditorWords[2][1], "AFTER REACHING");
  EXPECT_EQ(challengeEditorWords[3][0], "score");
  EXPECT_EQ(challengeEditorWords[3][8], "class depth");
  EXPECT_EQ(challengeEditorWords[4][0], "ONLY");
  EXPECT_EQ(challengeEditorWords[6][0], ".");
  EXPECT_EQ(challengeEditorWords[8][2], "AND");
  // Lists 5, 7 and 9 repeat list 3, and list 8 repeats list 6, compared element by element.
  for (int list : {5, 7, 9}) EXPECT_EQ(ToVector(challengeEditorWords[list]), ToVector(challengeEditorWords[3]));
  EXPECT_EQ(ToVector(challengeEditorWords[8]), ToVector(challengeEditorWords[6]));
}

TEST(Tables, NumberTablesAgreeWithTheirSums) {
  EXPECT_EQ(oreValues, (std::array<int32_t, 6>{100, 250, 500, 750, 2500, 1000}));
  // The sum pins down the whole table together with the exact entries that follow; entries 4, 10,
  // 12 and 13 have no graphic.
  EXPECT_EQ(std::accumulate(itemGraphic.begin(), itemGraphic.end(), 0), 7247);
  EXPECT_EQ(itemGraphic[0], 400);
  EXPECT_EQ(itemGraphic[20], 451);
  for (int none : {4, 10, 12, 13}) EXPECT_EQ(itemGraphic[none], 0) << none;
  EXPECT_EQ(replaySlotChoices, (std::array<int32_t, 5>{16, 32, 64, 128, 256}));

  // Each band's row sum and each column's sum over all bands; with the two exact cells below, most
  // single-entry changes show up in both.
  const int rowSums[kChallengeBandCount] = {346, 398, 291, 532, 7, 5, 70, 70, 70};
  const int columnSums[kChallengeBandColumns] = {34, 37, 22, 0, 3, 0, 5, 5, 16, 0, 3, 0, 975, 90, 125, 474, 0};
  for (int band = 0; band < kChallengeBandCount; ++band)
    EXPECT_EQ(std::accumulate(challengeBands[band].begin(), challengeBands[band].end(), 0), rowSums[band]) << band;
  for (int col = 0; col < kChallengeBandColumns; ++col) {
    int sum = 0;
    for (const auto& row : challengeBands) sum += row[col];
    EXPECT_EQ(sum, columnSums[col]) << col;
  }
  EXPECT_EQ(challengeBands[0][12], 200);
  EXPECT_EQ(challengeBands[3][15], 99);
  // Band 8 is a copy of band 6, which matches their equal row sums of 70.
  EXPECT_EQ(challengeBands[8], challengeBands[6]);
}

TEST(Tables, ItemOffersAndDemoItems) {
  // Only these six starts have offers, each of exactly four items; every other start in 0..31 has
  // an empty list.
  const std::set<int> starts = {1, 6, 7, 8, 9, 19};
  for (int start = 0; start < 32; ++start)
    EXPECT_EQ(itemOffers[start].size(), starts.count(start) ? 4u : 0u) << start;
  EXPECT_EQ(ToVector(itemOffers[1]), (std::vector<int32_t>{6, 7, 16, 0}));
  EXPECT_EQ(ToVector(itemOffers[6]), (std::vector<int32_t>{1, 18, 14, 9}));
  EXPECT_EQ(ToVector(itemOffers[7]), (std::vector<int32_t>{1, 16, 6, 14}));
  EXPECT_EQ(ToVector(itemOffers[8]), (std::vector<int32_t>{6, 1, 9, 0}));
  EXPECT_EQ(ToVector(itemOffers[9]), (std::vector<int32_t>{8, 14, 6, 16}));
  EXPECT_EQ(ToVector(itemOffers[19]), (std::vector<int32_t>{6, 0, 1, 16}));

  struct Case { int32_t start, gift, item; };
  // OfferedGift returns -1 for a start with no offers (2), a gift index past the list (4) or
  // negative, and a start outside the table (-1, 32, INT32_MIN); {1, 3, 0} shows item 0 is a real
  // gift, not absence.
  const Case cases[] = {{1, 0, 6}, {1, 3, 0}, {19, 3, 16}, {9, 1, 14}, {2, 0, -1}, {1, 4, -1},
                        {6, -1, -1}, {-1, 0, -1}, {32, 0, -1}, {INT32_MIN, 0, -1}};
  for (const Case& c : cases) EXPECT_EQ(OfferedGift(c.start, c.gift), c.item) << c.start << "/" << c.gift;

  const std::vector<std::vector<int32_t>> demos = {{1}, {9, 15, 17}, {1, 6}, {7, 16, 8}, {8, 0, 18, 21}, {9, 11, 20, 21}};
  for (int d = 0; d < 6; ++d) EXPECT_EQ(ToVector(demoItems[d]), demos[d]) << d;
}

TEST(Tables, ChallengeGoals) {
  // Of the kChallengeSlots optional entries, only the first kChallengeCount are filled.
  for (int i = 0; i < kChallengeSlots; ++i) EXPECT_EQ(challenges[i].has_value(), i < kChallengeCount) << i;
  int sums[5] = {};
  for (int i = 0; i < kChallengeCount; ++i) {
    const mastergoal& g = *challenges[i];
    sums[0] += g.kind;
    sums[1] += g.amount;
    sums[2] += g.condition;
    sums[3] += g.depth;
    sums[4] += g.seconds;
    // Table goals keep their working fields at zero; Start fills them for play.
    EXPECT_EQ(g.timeLeft, 0) << i;
    EXPECT_EQ(g.progress, 0) << i;
  }
  EXPECT_EQ(sums[0], 73);
  EXPECT_EQ(sums[1], 48865);
  EXPECT_EQ(sums[2], 44);
  EXPECT_EQ(sums[3], 144);
  EXPECT_EQ(sums[4], 1580);

  struct Case { int entry; mastergoal goal; };
  const Case cases[] = {
      {0, mastergoal::Create(7, 32, 0, 0, 0, 300)},
      {4, mastergoal::Create(3, 1, 3, 48, 60, 300)},
      {16, mastergoal::Create(5, 5, 7, 0, 120, 300)},
      {18, mastergoal::Create(1, 6, 3, 96, 75, 300)},
      {21, mastergoal::Create(4, 20000, 0, 0, 90, 300)},
  };
  for (const Case& c : cases) EXPECT_EQ(*challenges[c.entry], c.goal) << c.entry;
  EXPECT_EQ(*challenges[20], *challenges[21]);

  const mastergoal escape{9, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(escapeGoal, escape);
  // For this kind-9 goal the last argument makes no difference: 300 and -7 give equal goals.
  EXPECT_EQ(mastergoal::Create(9, 0, 0, 0, 0, 300), mastergoal::Create(9, 0, 0, 0, 0, -7));
}

TEST(Tables, AchievementFlagLists) {
  EXPECT_EQ(std::accumulate(secretDescriptionAchievements.begin(), secretDescriptionAchievements.end(), 0), 1758);
  EXPECT_EQ(std::accumulate(hiddenAchievements.begin(), hiddenAchievements.end(), 0), 936);
  // Sortedness is checked first because the subset check below uses binary_search.
  EXPECT_TRUE(std::is_sorted(secretDescriptionAchievements.begin(), secretDescriptionAchievements.end()));
  EXPECT_TRUE(std::is_sorted(hiddenAchievements.begin(), hiddenAchievements.end()));
  EXPECT_EQ(secretDescriptionAchievements.front(), 7);
  EXPECT_EQ(secretDescriptionAchievements.back(), 90);
  EXPECT_EQ(hiddenAchievements.front(), 11);
  EXPECT_EQ(hiddenAchievements.back(), 89);
  // Every hidden achievement also keeps its description secret.
  for (int32_t id : hiddenAchievements)
    EXPECT_TRUE(std::binary_search(secretDescriptionAchievements.begin(), secretDescriptionAchievements.end(), id)) << id;
}

TEST(Tables, TextAtGivesEmptyOutsideTheTable) {
  // Slot 10 holds text, slot 4 lies inside the table but is unset, and 64 and -1 lie outside; both
  // unset and out-of-range give "".
  EXPECT_EQ(TextAt(rankNames, 10), "Vandrel / Maniac");
  EXPECT_EQ(TextAt(rankNames, 4), "");
  EXPECT_EQ(TextAt(rankNames, 64), "");
  EXPECT_EQ(TextAt(rankNames, -1), "");
  EXPECT_EQ(TextAt(advisorTexts, 26), "");
  EXPECT_EQ(TextAt(epitaphTitles, 7), "");
}

}  // namespace

namespace {

TEST(Tables, StartMakesAFreshWorkingCopy) {
  mastergoal used = *tables::challenges[4];
  used.timeLeft = 17;
  used.progress = 3;
  // Start returns a new goal from the table fields: here progress 3 goes back to 0 and timeLeft 17
  // is replaced by 3600 for a goal of 60 seconds.
  const mastergoal copy = mastergoal::Start(used);
  EXPECT_EQ(copy, (mastergoal{3, 1, 3, 48, 60, 3600, 0}));
  // Entry 0 has 0 seconds, so its timeLeft stays 0.
  EXPECT_EQ(mastergoal::Start(*tables::challenges[0]).timeLeft, 0);  // the first goal has no limit
}

}  // namespace
