/*
 * Holds the game's constant tables, most built at compile time: challenge bands, ore values, item
 * graphics and gift offers for the simulation, and item, epitaph, advisor, goal, rank and demo
 * texts for the world and menus. Sparse tables come from constexpr builders that set only the
 * listed indices and leave every other entry as an empty view or span. Each item's text is one
 * string with the name padded to a fixed column, and ItemName and ItemDescription cut it back
 * apart and trim the pieces.
 */
#include "world/tables.h"

// `challenges` and `escapeGoal` are defined in mastergoal.cpp, beside the goal record.

namespace tables {

namespace {

// ---- item texts: the name padded to 24 characters, built at compile time ----

struct PaddedItemText {
  // 128 bytes must hold the padded name plus the description; writing past it during constant
  // evaluation is a compile error.
  char text[128] = {};
  size_t size = 0;
};

// A name shorter than kItemNameWidth is padded with spaces, so a 5-character name gets
// kItemNameWidth - 5 of them. A longer name is not cut, which moves its description to a later
// position.
constexpr PaddedItemText PadItemText(std::string_view name, std::string_view description) {
  PaddedItemText t;
  for (char c : name) t.text[t.size++] = c;
  while (t.size < kItemNameWidth) t.text[t.size++] = ' ';
  for (char c : description) t.text[t.size++] = c;
  return t;
}

// The index is the item number, the same number used by w.items, itemGraphic and the offer lists.
constexpr PaddedItemText kItemTextStore[] = {
    /*  0 */ PadItemText("Ostrik's Watch", "Powerful artifact from Ostrik. <TAB> for a brief time stop."),
    /*  1 */ PadItemText("Explosive charge", "<LCTRL>: Drop a bomb - 5s second delay"),
    /*  2 */ PadItemText("Aqualung", "Allow you to stay inside water for twice as long."),
    /*  3 */ PadItemText("Gas Mask", "You don't suffer from gas toxins anymore."),
    /*  4 */ PadItemText("Remote-Control charge", "<LCTRL>: Drop a detonator-free bomb. <ENTER> Ignite"),
    /*  5 */ PadItemText("NULL", "Allows you to dig horizontally in mid-air."),
    /*  6 */ PadItemText("Torch", "Light up the surroundings."),
    /*  7 */ PadItemText("Hard hat", "Cave-ins are no longer lethal."),
    /*  8 */ PadItemText("Rock burster", "<RSHIFT> Fire a bullet that explodes on impact."),
    /*  9 */ PadItemText("Enhanced scannox", "Detects powerful livings and ores in rocks."),
    /* 10 */ PadItemText("Indicator", "A misterious red tube - what it indicates is yet only know by Ostrik."),
    /* 11 */ PadItemText("Sacred icon", "Prevents replays from saving and class to be re-evaluated."),
    /* 12 */ PadItemText("NULL", "Doubles your score. Can stack with 3X for an higher multiplier."),
    /* 13 */ PadItemText("NULL", "Triples your score. Can stack with 2X for an higher multiplier."),
    /* 14 */ PadItemText("Magic map", "Displays a map of the volcano."),
    /* 15 */ PadItemText("Staff of Stasis", "Artifact from Miss Quenna. Makes earth more resistant to plasma."),
    /* 16 */ PadItemText("Halo of Heal", "Artifact from Miss Lirsel. Deflect lethal blows."),
    /* 17 */ PadItemText("Fork of Flames", "Artifact from Miss Dovett. Scale up the size of any explosion."),
    /* 18 */ PadItemText("Boots of Boost", "Artifact from Vandrel. Increases mobility."),
    /* 19 */ PadItemText("Warm Charm", "Artifact from Ostrik. It is given to brave miners."),
    /* 20 */ PadItemText("Jetpack", "<S + UP or DOWN> Controls vertical movement."),
    /* 21 */ PadItemText("Game Version 1.1", ""),
};

// Entries past the store (22 to 31) stay empty views. The rest point into kItemTextStore, which
// has static storage, so the views remain valid.
constexpr std::array<std::string_view, 32> BuildItemTexts() {
  std::array<std::string_view, 32> texts{};
  for (size_t i = 0; i < std::size(kItemTextStore); ++i)
    texts[i] = std::string_view(kItemTextStore[i].text, kItemTextStore[i].size);
  return texts;
}

// ---- lists behind the span tables ----

constexpr std::string_view kGoalWords[] = {"No goal", "HIGHEST POSSIBLE", "LOWEST POSSIBLE"};
constexpr std::string_view kMeasureWords[] = {"SDI class",   "score",     "depth value",
                                              "item amount", "time used", "disuption caused"};
constexpr std::string_view kLimitWords[] = {"NO LIMIT", "AFTER REACHING"};
constexpr std::string_view kValueWords[] = {"score",       "depth",       "item #",
                                            "time",        "disuption",   "total class",
                                            "class score", "class item",  "class depth"};
constexpr std::string_view kFirstJoinWords[] = {"ONLY", "OR", "AND"};
constexpr std::string_view kJoinWords[] = {".", "OR", "AND"};

// Each list holds four gift item numbers, read through OfferedGift by start item.
constexpr int32_t kOfferAfterCharge[] = {6, 7, 16, 0};    // start item 1
constexpr int32_t kOfferAfterTorch[] = {1, 18, 14, 9};    // start item 6
constexpr int32_t kOfferAfterHardHat[] = {1, 16, 6, 14};  // start item 7
constexpr int32_t kOfferAfterBurster[] = {6, 1, 9, 0};    // start item 8
constexpr int32_t kOfferAfterScannox[] = {8, 14, 6, 16};  // start item 9
constexpr int32_t kOfferWithoutItem[] = {6, 0, 1, 16};    // start item 19

// Start items for each demo, paired by index with demoTitles.
constexpr int32_t kDemo0Items[] = {1};
constexpr int32_t kDemo1Items[] = {9, 15, 17};
constexpr int32_t kDemo2Items[] = {1, 6};
constexpr int32_t kDemo3Items[] = {7, 16, 8};
constexpr int32_t kDemo4Items[] = {8, 0, 18, 21};
constexpr int32_t kDemo5Items[] = {9, 11, 20, 21};

// Only start items 1, 6, 7, 8, 9 and 19 get a list. Any other index holds an empty span, for which
// OfferedGift returns -1.
constexpr std::array<std::span<const int32_t>, 32> BuildItemOffers() {
  std::array<std::span<const int32_t>, 32> offers{};
  offers[1] = kOfferAfterCharge;
  offers[6] = kOfferAfterTorch;
  offers[7] = kOfferAfterHardHat;
  offers[8] = kOfferAfterBurster;
  offers[9] = kOfferAfterScannox;
  offers[19] = kOfferWithoutItem;
  return offers;
}

// Ranks sit at sparse indices 1, 2, 3, 5, 10 and 50; every other entry is empty.
constexpr std::array<std::string_view, 64> BuildRankNames() {
  std::array<std::string_view, 64> names{};
  names[1] = "Explorer / Beginner";
  names[2] = "Miner / Intermediate";
  names[3] = "Dwarf / Advanced";
  names[5] = "Super Dwarf / Master";
  names[10] = "Vandrel / Maniac";
  names[50] = "Ostrik / God";
  return names;
}

// Only leading and trailing bytes up to 32 (space and control characters) are removed, and the
// text in between is kept. The cast to unsigned char keeps bytes above 127 from counting as
// negative and being stripped.
std::string StripCodesUpToBlank(std::string_view text) {
  size_t begin = 0, end = text.size();
  while (begin < end && static_cast<unsigned char>(text[begin]) <= 32) ++begin;
  while (end > begin && static_cast<unsigned char>(text[end - 1]) <= 32) --end;
  return std::string(text.substr(begin, end - begin));
}

}  // namespace

// ---- read by the simulation ----

constexpr std::array<std::array<int32_t, kChallengeBandColumns>, kChallengeBandCount> challengeBands = {{
    /* 0 */ {1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 200, 20, 40, 80, 0},
    /* 1 */ {5, 5, 0, 0, 2, 0, 0, 0, 15, 0, 1, 0, 250, 30, 30, 60, 0},
    /* 2 */ {10, 5, 5, 0, 0, 0, 0, 5, 0, 0, 1, 0, 100, 35, 45, 85, 0},
    /* 3 */ {0, 10, 0, 0, 1, 0, 5, 0, 1, 0, 1, 0, 400, 5, 10, 99, 0},
    /* 4 */ {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0},
    /* 5 */ {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0},
    /* 6 */ {6, 5, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 50, 0},
    /* 7 */ {6, 5, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 50, 0},
    /* 8 */ {6, 5, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 50, 0},
}};

constexpr std::array<int32_t, 6> oreValues = {100, 250, 500, 750, 2500, 1000};

// Items 4, 10, 12 and 13 have 0 here, and the table stops at item 20, one short of the 22 item
// texts.
constexpr std::array<int32_t, 21> itemGraphic = {
    400, 403, 406, 409, 0, 415, 418, 421, 424, 427, 0,  // items 0..10
    430, 0, 0, 433, 436, 439, 442, 445, 448, 451,       // items 11..20
};

constexpr std::array<std::span<const int32_t>, 32> itemOffers = BuildItemOffers();

// Returns -1 for a start item outside 0..31, one with no list, or a gift index past its list. For
// example, OfferedGift(6, 1) gives 18, and OfferedGift(2, 0) gives -1.
int32_t OfferedGift(int32_t startItem, int32_t gift) {
  if (startItem < 0 || startItem >= static_cast<int32_t>(itemOffers.size())) return -1;
  const std::span<const int32_t> offer = itemOffers[static_cast<size_t>(startItem)];
  if (gift < 0 || gift >= static_cast<int32_t>(offer.size())) return -1;
  return offer[static_cast<size_t>(gift)];
}

// ---- texts drawn by the world and the menus ----

constexpr std::array<std::string_view, 15> epitaphTitles = {{
    /*  0 */ {},
    /*  1 */ "Here Lies Crushed",
    /*  2 */ "The wide-spreaded",
    /*  3 */ "Eaten at once",
    /*  4 */ "The very bright",
    /*  5 */ "The really cool",
    /*  6 */ "Here Lies or not",
    /*  7 */ {},
    /*  8 */ {},
    /*  9 */ "Magmorra survivor",
    /* 10 */ "Magmorra survivor",
    /* 11 */ "Victim of apocalypse",
    /* 12 */ "The dwarven water tank",
    /* 13 */ "Full of bad toxins",
    /* 14 */ "Victim of a myth",
}};

// Four lines per index, matching epitaphTitles; indices 0, 7 and 8 are empty in both tables.
constexpr std::array<std::array<std::string_view, 4>, 15> epitaphLines = {{
    /*  0 */ {},
    /*  1 */ {{"Zip format.", "Now smaller than his own/hat.", "Death and buried./At the same time.", "Is now a part of the scenery."}},
    /*  2 */ {{"Splited into a lot of/miner body part.", "Fought with an explosion", "What a quick death.", "Fertilized the scenery/with some ashes"}},
    /*  3 */ {{"That wasn't a tunnel,/It was a Pacman mouth!", "What are those pacmans/doing here at first!?", "Got scared blue,/pacman mistaken him for/a weakened ghost.", "All ghosts are blue now,/go get 'em!"}},
    /*  4 */ {{"Swimming prohibited!", "Hotter than hot.", "He just could have/run away...", "He doesn't need to worry/about catching a cold/anymore."}},
    /*  5 */ {{"Chilled out.", "May now count on his/fingers kelvin degrees!", "It's pretty, but it's cold.", "The ice plasma won/the race to the exit."}},
    /*  6 */ {{"What is this gravestone/used for?", "Found a shortcut/to the exit.", "Zero word: ...", "This gravestone looks/pretty on your screen."}},
    /*  7 */ {},
    /*  8 */ {},
    /*  9 */ {{"Good! He didn't get late/for dinner", "Yay! GOLD!", "Got his pockets full/of goodies.", "Will come back because/Magmorra is leet!"}},
    /* 10 */ {{"What an useless/certificate.", ":p", "That wasn't very useful", "<write a stupid comment here>"}},
    /* 11 */ {{"Oh noes!", "This grave is now the biggest/fragment of this volcano.", "No red wire to cut.", "It couldn't have been that easy."}},
    /* 12 */ {{"Water is not only a/source of life.", "Water is dangerous/when numbered!", "Now he's gonna stay in for/quite some time.", "Tovo don't liek Mudkipz"}},
    /* 13 */ {{"Not good for health,/definitivly.", "Eating green stuff is good/Breathing it is another story", "Not the best place to/breath freesh air.", "What if the green thing/was red?"}},
    /* 14 */ {{"They hardly changed/since their java version!", "Pacmans are better:/they eat in one bite", "Dwarves are not comestible/but myths don't know/about it.", "You just found the common/point with pacmans."}},
}};

// Built once at compile time from the padded store, with 32 slots of which 22 are filled.
constexpr std::array<std::string_view, 32> itemTexts = BuildItemTexts();

// Takes the first kItemNameWidth characters and trims them, so the padding spaces after a short
// name disappear.
std::string ItemName(int32_t item) {
  return StripCodesUpToBlank(TextAt(itemTexts, item).substr(0, kItemNameWidth));
}

// Text no longer than kItemDescriptionStart, such as an unfilled index's empty view, gives an
// empty string.
std::string ItemDescription(int32_t item) {
  std::string_view text = TextAt(itemTexts, item);
  return text.size() > kItemDescriptionStart ? StripCodesUpToBlank(text.substr(kItemDescriptionStart))
                                             : std::string();
}

// 64 slots; indices 24 to 28 and 32 onward are empty.
constexpr std::array<std::string_view, 64> advisorTexts = {
    /*  0 */ "Welcome to the Magmorra. Hover on me for advices and press <ESC> for more options.",
    /*  1 */ "You will be rewarded with an essential item if you go deep enough. Good luck!",
    /*  2 */ "There is a dangerous room further on, make sure you don't dig carelessly.",
    /*  3 */ "Good work. Take care, and remember to prepare yourself a way up.",
    /*  4 */ "Make sure you can go way up anytime soon, the volcano is getting unstable.",
    /*  5 */ "The volcano is suffering from major faults. You may want to go back now.",
    /*  6 */ "The situation is getting bad. Don't stay too long, this is getting dangerous!",
    /*  7 */ "The iceruption will occur in a matter of seconds! Go for the exit now!",
    /*  8 */ "Your doom is only a few step under you. Make sure you know what you are doing.",
    /*  9 */ "So you have found my artifact heh? Make wise use of it.",
    /* 10 */ "Hint: Try to remember the way(s) you get items. This will help you for your next games.",
    /* 11 */ "Hint: Pacmans are idle when they spawn. Try collapsing something on their head!",
    /* 12 */ "Hint: Keep an eye on the sismograph or my advices if you need to know when to escape.",
    /* 13 */ "Hint: If you fill lava holes, the lava will go up. This will help you manipulating it.",
    /* 14 */ "Hint: Torch attracts red pacmans from further. It's good to help you luring them.",
    /* 15 */ "Hint: Seismograph measures varies as you go deeper.",
    /* 16 */ "Hint: Steping further inside the heart of the volcano will make it icerupt instantly...",
    /* 17 */ "Hint: The Iceruption is very agressive and spread through walls insanely fast!",
    /* 18 */ "Hint: Executables can fight back. This is your only warning.",
    /* 19 */ "80% of my Alloc Replay Mem has been used up. I'll last for around 15 more minutes.",
    /* 20 */ "95% of my Alloc Replay Mem has been used up. I'll last for around 3 more minutes.",
    /* 21 */ "I'm afraid i ran out of Alloc Replay Mem. I won't be able to save your replay.",
    /* 22 */ "Hover on me for replay details and press <ESC> for more options.",
    /* 23 */ "HOVER FOR DETAIL DATA. PRESS <ESC> TO LOAD OPTION MENU.",
    /* 24 */ {},
    /* 25 */ {},
    /* 26 */ {},
    /* 27 */ {},
    /* 28 */ {},
    /* 29 */ "Hey there!",
    /* 30 */ "STEALTH MODE ERROR",
    /* 31 */ "STEALTH MODE RESET",
};

// Ten goal names fill the first slots, and the other 22 are empty.
constexpr std::array<std::string_view, 32> goalNames = {
    "Collect Iron",  "Collect Silver", "Collect Gold",     "Collect Diamond",
    "Collect Score", "Kill Pacmans",   "Kill Red Pacmans", "Reach Depth",
    "Collect Final Treasure", "Escape",
};

// Nine condition texts; the index is the one ControlPlayer passes to ResetGoalProgress (6 and 8).
constexpr std::array<std::string_view, 32> goalConditions = {
    "Only.",
    "Beneath depth",
    "From boulders",
    "In a row, beneath depth",
    "In a row, from boulders",
    "In a row, without digging",
    "In a row, without using explosive items",
    "In a row, without any collapse",
    "In a row, without jumping",
};

// ---- program shell ----

constexpr std::array<std::string_view, 6> loadingTexts = {
    "Greeting the player",
    "Listening to Ostrij musics",
    "Watching volcano fireworks",
    "Chatting with Ostrik",
    "Burying Pacmans",
    "Muying Mew Mickaxe",
};

// One word list per editor column. The value list fills columns 3, 5, 7 and 9, and the join lists
// sit before the later values, with the first join using its own list.
constexpr std::array<std::span<const std::string_view>, 10> challengeEditorWords = {
    kGoalWords, kMeasureWords, kLimitWords, kValueWords, kFirstJoinWords,
    kValueWords, kJoinWords, kValueWords, kJoinWords, kValueWords,
};

// Built once from the sparse builder above.
constexpr std::array<std::string_view, 64> rankNames = BuildRankNames();

// Paired by index with demoItems.
constexpr std::array<std::string_view, 6> demoTitles = {
    "Let's do it!", "Demonstration", "Together to the bottom.",
    "Demonstration", "Demonstration", "Next gen volcano?",
};

constexpr std::array<std::span<const int32_t>, 6> demoItems = {
    kDemo0Items, kDemo1Items, kDemo2Items, kDemo3Items, kDemo4Items, kDemo5Items,
};

// Five choices, each twice the one before.
constexpr std::array<int32_t, 5> replaySlotChoices = {16, 32, 64, 128, 256};

// Every number in hiddenAchievements below also appears in this list.
constexpr std::array<int32_t, 33> secretDescriptionAchievements = {
    7,  11, 14, 25, 27, 28, 29, 30, 31, 33, 37, 38, 39, 41, 42, 43, 44,
    45, 47, 73, 74, 76, 77, 78, 79, 81, 84, 85, 86, 87, 88, 89, 90,
};

// 15 entries, all drawn from secretDescriptionAchievements.
constexpr std::array<int32_t, 15> hiddenAchievements = {
    11, 27, 39, 43, 44, 45, 74, 76, 77, 78, 79, 81, 85, 88, 89,
};

// Not const, so unlike the tables above it starts as 32 empty strings that can be written at run
// time.
std::array<std::string, 32> creditLines;

}  // namespace tables
