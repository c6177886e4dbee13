/*
 * Checks how ScanReplaySlots turns slot files into replayslot records in replaySlots, each test
 * starting from the fixture's empty working directory and cleared table. A scan with argument 0
 * covers only entries below replaySlotCount; one with argument 1 also reaches later entries up to
 * 255. A file that fails its check ends the process.
 */
#include "replay/replay_fixture.h"

namespace replaytest {
namespace {

TEST_F(ReplayTest, ScanBuildsEntriesFromSlotHeaders) {
  // With sixteen shown slots, the first scan covers entries 0 to 15, so slot 20's file waits for
  // the full scan.
  replaySlotCount = 16;
  // Grades outside "FEDCBAX" come out clamped; the start item is not an entry field.
  WriteScrambledPayload(ReplaySlotPath(0),
                        Cat(Header({.w0 = -600, .score = 4242, .overallClass = 12, .g0 = 9, .g1 = -3,
                                    .g2 = 5, .hard = 1, .version = 3, .logoFlag = 1, .startItem = 7}),
                            Pairs({{600, 0}})));
  WriteScrambledPayload(ReplaySlotPath(1),
                        Cat(Header({.w0 = -5, .gameKind = 2, .volcanoId = 123456}), Pairs({{5, 0}})));
  fs::create_directory(ReplaySlotPath(2));                                    // a folder
  WriteScrambledPayload(ReplaySlotPath(3), Header({.w0 = -5, .gameKind = 9}));  // no replay
  // A positive first header word is read as no replay, like the header-only slot 3.
  WriteScrambledPayload(ReplaySlotPath(4), Header({.w0 = 1}));
  WriteScrambledPayload(ReplaySlotPath(5), {1, 2, 3});                      // header cut off
  WriteScrambledPayload(ReplaySlotPath(20), Cat(Header({.w0 = -8}), Pairs({{8, 1}})));
  auto kept = replayslot::CreateEmpty(20, 0);
  replaySlots[20] = kept;

  ScanReplaySlots(0);
  const replayslot& s0 = *replaySlots[0];
  EXPECT_EQ(s0.kind, 1);
  EXPECT_EQ(s0.index, 0);
  EXPECT_EQ(s0.length, 600);
  EXPECT_EQ(s0.score, 4242);
  // Clamping traced: overallClass 12 and grade 9 become 6, grade -3 becomes 0, and grade 5 stays,
  // keeping values within 0 to 6.
  EXPECT_EQ(s0.overallClass, 6);
  EXPECT_EQ(s0.grades, (std::array<int32_t, 3>{6, 0, 5}));
  EXPECT_EQ(s0.hard, 1);
  EXPECT_EQ(s0.version, 3);
  EXPECT_EQ(s0.logoFlag, 1);
  EXPECT_EQ(s0.startItem, 0);
  EXPECT_EQ(s0.headerValid, 1);
  EXPECT_EQ(s0.volcanoAvailable, 1);

  // A custom volcano that is not installed: listed, but not playable.
  EXPECT_EQ(replaySlots[1]->length, 5);
  EXPECT_EQ(replaySlots[1]->customVolcanoId, 123456);
  EXPECT_EQ(replaySlots[1]->volcanoAvailable, 0);

  // Folders, empty replays, positive first words, cut headers (2 to 5) and absent files (6, 15)
  // each still get an entry that keeps its index.
  for (int n : {2, 3, 4, 5, 6, 15}) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(replaySlots[static_cast<size_t>(n)]);
    EXPECT_EQ(replaySlots[static_cast<size_t>(n)]->length, 0);
    EXPECT_EQ(replaySlots[static_cast<size_t>(n)]->headerValid, 0);
    EXPECT_EQ(replaySlots[static_cast<size_t>(n)]->index, n);
  }
  // Beyond the shown count, entries keep what they held until a full scan.
  EXPECT_EQ(replaySlots[20], kept);
  EXPECT_FALSE(replaySlots[16]);
  // The full scan replaces the hand-placed entry with the one read from slot 20's file.
  ScanReplaySlots(1);
  EXPECT_EQ(replaySlots[20]->length, 8);
  EXPECT_TRUE(replaySlots[255]);
}

TEST_F(ReplayTest, ScanStopsAtADamagedSlotFileAndNamesIt) {
  WriteRaw(ReplaySlotPath(4), {1, 2, 3, 4, 5, 6, 7, 8, 9});
  // Unscrambled bytes fail the check: the exit code is 255, and the file name is printed before
  // the generic message.
  EXPECT_EXIT(ScanReplaySlots(1), ::testing::ExitedWithCode(255),
              "^replayslot4\\.kvx is damaged\nCorrupted data file\n$");
}

TEST(ReplaySlotRecord, DemosAndEmptySlots) {
  auto demo = replayslot::CreateDemo(5);
  EXPECT_EQ(demo->kind, 0);
  EXPECT_EQ(demo->index, 5);
  EXPECT_EQ(demo->volcanoAvailable, 1);
  auto empty = replayslot::CreateEmpty(7, 0);
  EXPECT_EQ(empty->kind, 1);
  EXPECT_EQ(empty->index, 7);
  EXPECT_EQ(empty->headerValid, 0);
  EXPECT_EQ(empty->volcanoAvailable, 1);
  EXPECT_EQ(ReplaySlotPath(0), "replayslot0.kvx");
  EXPECT_EQ(ReplaySlotPath(255), "replayslot255.kvx");
}

}  // namespace
}  // namespace replaytest
