/*
 * Exercises replay files end to end: the writer run-length encodes the tick masks into a scrambled
 * file and prints a line for every run but the last, and the loaders read scrambled, short plain
 * and long plain layouts back into the shared buffer, length, seed and game settings and build a
 * playback world. A file that is refused leaves all of that shared state untouched, while a
 * damaged scrambled file ends the process. The slot copy re-encodes the temporary replay into a
 * slot and restarts the title replay.
 */
#include <climits>
#include <optional>

#include "platform/random.h"
#include "replay/replay_fixture.h"
#include "world/digest.h"
#include "world/volcano.h"

namespace replaytest {
namespace {

using ::testing::internal::CaptureStdout;
using ::testing::internal::GetCapturedStdout;

// ---- writer ----

TEST_F(ReplayTest, WriterEncodesRunsAndPrintsTheirLines) {
  // In the first case each run takes four bytes, count then mask; a mask change or the 65535 cap
  // closes a run and prints a "wrote:" line, while the last run gets none, so exactly 65535 ticks
  // print nothing and 70000 ticks split into 65535 + 4465.
  struct Case {
    const char* name;
    std::vector<int32_t> masks;
    int32_t firstEntry;  // buffer entry 0 when there are no ticks
    Bytes pairs;
    std::string lines;
  };
  const Case cases[] = {
      {"changes", {1, 1, 1, 5, 5, 0}, 0, {3, 0, 1, 0, 2, 0, 5, 0, 1, 0, 0, 0},
       "wrote:3-1\nwrote:2-5\n"},
      {"run longer than 16 bits", std::vector<int32_t>(70000, 7), 0,
       Pairs({{65535, 7}, {4465, 7}}), "wrote:65535-7\n"},
      {"exactly 65535", std::vector<int32_t>(65535, 3), 0, Pairs({{65535, 3}}), ""},
      {"no ticks", {}, 9, Pairs({{0, 9}}), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::copy(c.masks.begin(), c.masks.end(), replayInput.begin());
    // With no ticks the writer still emits one run of length 0 that carries buffer entry 0, so
    // that entry is set here.
    if (c.masks.empty()) replayInput[0] = c.firstEntry;
    replayLength = static_cast<int32_t>(c.masks.size());
    gameSeed = -42;
    replayslot record;
    record.score = 1500;
    record.overallClass = 3;
    record.grades = {1, 2, 4};
    record.gameKind = 1;
    record.hard = 1;
    record.version = 4;
    record.startItem = 6;
    CaptureStdout();
    // The "data" folder does not exist yet: the writer makes it.
    EXPECT_TRUE(SaveReplay(record, kTempReplayPath));
    EXPECT_EQ(GetCapturedStdout(), c.lines + "kvx replay saved\n");

    plat::Bank bank(ReadRaw(kTempReplayPath));
    ASSERT_TRUE(TryDescrambleBank(bank));
    // The header stores the tick count negated; a positive count in this layout is refused, as the
    // hostile cases show.
    const Bytes header = Header({.w0 = -replayLength, .seed = -42, .score = 1500, .overallClass = 3,
                                 .g0 = 1, .g1 = 2, .g2 = 4, .gameKind = 1, .hard = 1,
                                 .startItem = 6});
    EXPECT_EQ(bank.Bytes(), Cat(header, c.pairs));
  }
}

TEST_F(ReplayTest, FailedWritesSayHowAndLeaveNoFile) {
  std::fill_n(replayInput.begin(), 10, 4);  // one run: no "wrote:" line
  replayLength = 10;
  fs::create_directory("taken.kvx");  // a folder where the file should go
  CaptureStdout();
  // A directory cannot be opened for writing, so the save prints its error, returns false and
  // leaves the directory in place.
  EXPECT_FALSE(SaveReplay(replayslot{}, "taken.kvx"));
  EXPECT_EQ(GetCapturedStdout(), "error saving file\n");
  EXPECT_TRUE(fs::is_directory("taken.kvx"));

  // The plain layout under a scrambled name would stop every later start as corrupt.
  EXPECT_FALSE(SavePlainReplay("plain.kvx"));
  EXPECT_FALSE(SaveLongPlainReplay(replayslot{}, "long.kvx"));
  // Only the directory remains: none of the three failed saves left a file behind.
  EXPECT_EQ(FolderNames(), std::vector<std::string>{"taken.kvx"});
}

// ---- round trips ----

enum class Layout { Scrambled, ShortPlain, LongPlain };

// Each layout is written, the shared state is overwritten, and the file is loaded with flag 1; the
// load must restore buffer, length, seed, cursor, kind, hard flag and start item, and build a
// world in playback mode 2.
TEST_F(ReplayTest, EveryLayoutReadsBackWhatWasWritten) {
  struct Case {
    Layout layout;
    const char* path;
    int32_t kind, hard, startItem;  // what the playback world must get
    int32_t ticks;
  };
  const Case cases[] = {
      {Layout::Scrambled, "run.kvx", 1, 1, 6, 3000},
      {Layout::Scrambled, "empty.kvx", 0, 0, -1, 0},
      {Layout::ShortPlain, "run.dat", 0, 0, 8, 3000},
      {Layout::LongPlain, "run.lrp", 0, 1, 20, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // FillBuffer's seed 987654 is the value every load below must put back into gameSeed.
    FillBuffer(c.ticks, 987654);
    const std::vector<int32_t> masks(replayInput.begin(), replayInput.begin() + c.ticks);
    replayslot record;
    record.gameKind = c.kind;
    record.hard = c.hard;
    record.startItem = c.startItem;
    record.version = kReplayVersion;
    CaptureStdout();
    switch (c.layout) {
      case Layout::Scrambled: ASSERT_TRUE(SaveReplay(record, c.path)); break;
      case Layout::ShortPlain: ASSERT_TRUE(SavePlainReplay(c.path)); break;
      case Layout::LongPlain: ASSERT_TRUE(SaveLongPlainReplay(record, c.path)); break;
    }
    GetCapturedStdout();

    // Clobber everything the load must replace.
    std::fill_n(replayInput.begin(), std::max(c.ticks, 1) + 5, 0x2AA);
    replayLength = 99;
    replayCursor = 17;
    gameSeed = 1;
    gameKind = 2;
    hardMode = c.hard ^ 1;
    chosenStartItem = 8;  // a short plain replay keeps the menu's start item
    CaptureStdout();
    ASSERT_EQ(LoadReplay(c.path, 1), 1);
    EXPECT_EQ(GetCapturedStdout(), "");

    EXPECT_EQ(replayLength, c.ticks);
    EXPECT_EQ(gameSeed, 987654);
    EXPECT_EQ(replayCursor, 0);
    EXPECT_TRUE(std::equal(masks.begin(), masks.end(), replayInput.begin()));
    if (c.ticks == 0) {
      EXPECT_EQ(replayInput[0], 0);  // no stale input from an earlier run
    }
    EXPECT_EQ(gameKind, c.kind);
    EXPECT_EQ(hardMode, c.hard);
    EXPECT_EQ(chosenStartItem, c.startItem);  // the hard-mode offer and the next game show it
    ASSERT_TRUE(world);
    EXPECT_EQ(world->gameKind, c.kind);
    EXPECT_EQ(world->hardMode, c.hard);
    EXPECT_EQ(world->startItem, c.startItem);
    EXPECT_EQ(world->playbackMode, 2);

    // Seeded, then generated with nothing drawn in between: the same world a live run had.
    plat::SetRandomSeed(987654);
    volcano fresh(c.kind, c.hard, c.startItem);
    fresh.Generate();
    EXPECT_EQ(WorldDigest(*world), WorldDigest(fresh));
  }
}

// Flag 0 gives playback mode 1 and rescans the slot files: slot 0 picks up the 4-tick replay just
// saved there, and slot 31 has an entry although this test wrote no file for it.
TEST_F(ReplayTest, TitleBackgroundFlagGivesPlaybackModeOneAndRescansSlots) {
  FillBuffer(4, 3);
  ASSERT_TRUE(SavePlainReplay("title.dat"));
  CaptureStdout();
  ASSERT_TRUE(SaveReplay(replayslot{}, ReplaySlotPath(0)));
  GetCapturedStdout();
  ASSERT_EQ(LoadReplay("title.dat", 0), 1);
  EXPECT_EQ(world->playbackMode, 1);
  ASSERT_TRUE(replaySlots[0]);
  EXPECT_EQ(replaySlots[0]->length, 4);
  EXPECT_TRUE(replaySlots[31]);
  EXPECT_FALSE(replaySlots[32]);  // only the shown slots are scanned
}

// ---- plain layout check ----

TEST_F(ReplayTest, PlainLayoutIsChosenBySizeAndFirstWord) {
  struct Case {
    const char* path;
    Bytes bytes;
    int loaded;
    int32_t ticks;
    std::string line;
  };
  const Case cases[] = {
      {"three.rep", Words({3, 11, 1, 2, 4}), 1, 3, ""},
      {"four.rep", Words({4, 11, 1, 2, 4}), 0, 0, "replaysize =20  replaylen =4\n"},
      // Upper-case extension is not the scrambled layout.
      {"upper.KVX", Words({3, 11, 1, 2, 4}), 1, 3, ""},
      {"upper4.KVX", Words({4, 11, 1, 2, 4}), 0, 0, "replaysize =20  replaylen =4\n"},
      // 40 bytes with 6 passes only the long check but is read as short (sign decides).
      {"forty.rep", Words({6, 11, 1, 2, 3, 4, 5, 6, 0, 0}), 1, 6, ""},
      // 4 bytes holding -1 passes the short check; as a long replay its bytes are missing.
      {"four-bytes.rep", Words({-1}), 0, 0, ""},
      {"empty.rep", {}, 0, 0, "replaysize =0  replaylen =0\n"},
      {"three-bytes.rep", {5, 0, 0}, 0, 0, "replaysize =3  replaylen =5\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    WriteRaw(c.path, c.bytes);
    // 555 marks a refused load, which must leave replayLength unchanged.
    replayLength = 555;
    CaptureStdout();
    EXPECT_EQ(LoadReplay(c.path, 1), c.loaded);
    EXPECT_EQ(GetCapturedStdout(), c.line);
    EXPECT_EQ(replayLength, c.loaded ? c.ticks : 555);
  }
  // A file too large for any replay is refused unread, but the check still reports its size.
  WriteRaw("huge.rep", Words({7, 11}));
  // resize_file pads the file with zeros, so only its size is wrong, and the message still shows
  // the first word, 7.
  const auto huge = static_cast<uintmax_t>(kMaxReplayFileBytes + 4);
  fs::resize_file("huge.rep", huge);
  CaptureStdout();
  EXPECT_EQ(LoadReplay("huge.rep", 1), 0);
  EXPECT_EQ(GetCapturedStdout(), "replaysize =" + std::to_string(huge) + "  replaylen =7\n");
}

// Embedded names start with "incbin::" and report size -1, but the count must still fit the words
// held and the buffer: demo_04 claims 100 ticks over three words and demo_03 one more than
// capacity, so both are refused, and a missing name prints nothing.
TEST_F(ReplayTest, EmbeddedReplaysSkipTheSizeCheckButNotTheBytes) {
  RegisterEmbedded("demo_00.dat", Words({3, 21, 1, 1, 2}));
  RegisterEmbedded("demo_05.dat", Words({2, 22, 8, 8}));
  RegisterEmbedded("demo_04.dat", Words({100, 23, 1, 2, 3}));  // claims more than it holds
  RegisterEmbedded("demo_03.dat", Words({kReplayCapacity + 1, 24}));
  struct Case {
    const char* path;
    int loaded;
    int32_t kind;
    std::string line;
  };
  const Case cases[] = {
      {"incbin::demo_00.dat", 1, 0, "replaysize =-1  replaylen =3\n"},
      {"incbin::demo_05.dat", 1, 1, "replaysize =-1  replaylen =2\n"},
      {"incbin::demo_04.dat", 0, 0, "replaysize =-1  replaylen =100\n"},
      {"incbin::demo_03.dat", 0, 0, "replaysize =-1  replaylen =262145\n"},
      {"incbin::missing.dat", 0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Successful loads here end with hardMode 0 and the row's kind, while refused loads keep the 1
    // and 2 set here.
    hardMode = 1;
    gameKind = 2;
    CaptureStdout();
    EXPECT_EQ(LoadReplay(c.path, 1), c.loaded);
    EXPECT_EQ(GetCapturedStdout(), c.line);
    EXPECT_EQ(gameKind, c.loaded ? c.kind : 2);
    EXPECT_EQ(hardMode, c.loaded ? 0 : 1);
  }
}

// ---- hostile files ----

struct Sentinel {
  int32_t length = 1234, seed = 4321, cursor = 56, kind = 1, hard = 1, first = 0x155;
};

// Every refused load must leave the game exactly as it was.
void ExpectUnchanged(const Sentinel& s, const volcano* before) {
  EXPECT_EQ(replayLength, s.length);
  EXPECT_EQ(gameSeed, s.seed);
  EXPECT_EQ(replayCursor, s.cursor);
  EXPECT_EQ(gameKind, s.kind);
  EXPECT_EQ(hardMode, s.hard);
  EXPECT_EQ(replayInput[0], s.first);
  EXPECT_EQ(replayInput[1], s.first);
  EXPECT_EQ(world.get(), before);
}

// A scrambled count must be negative and within capacity, and INT_MIN is refused too; the runs
// must add up to the count exactly, and zero-length runs add nothing. Kinds 3 and -1 are refused,
// kind 2 is a custom run whose volcano is absent, the hard flag must be 0 or 1, and the start item
// is checked against its range; long plain files get the same kind and item checks.
TEST_F(ReplayTest, HostileFilesAreRefusedAndChangeNothing) {
  struct Case {
    const char* name;
    const char* path;
    Bytes payload;  // scrambled for ".kvx" paths, written as is otherwise
  };
  const Bytes three = Pairs({{3, 1}});
  const Case cases[] = {
      {"tick count negative", "neg.kvx", Cat(Header({.w0 = 3}), three)},
      {"tick count 262145", "big.kvx", Header({.w0 = -(kReplayCapacity + 1)})},
      {"tick count INT_MIN", "min.kvx", Cat(Header({.w0 = INT_MIN}), three)},
      {"runs overshoot", "over.kvx", Cat(Header({.w0 = -3}), Pairs({{2, 1}, {2, 1}}))},
      {"runs stop short", "short.kvx", Cat(Header({.w0 = -5}), Pairs({{2, 1}, {2, 4}}))},
      {"zero runs forever", "zeros.kvx", Cat(Header({.w0 = -5}), Pairs({{0, 0}, {0, 0}, {0, 0}}))},
      {"header cut off", "cut.kvx", Words({-1, 2, 3, 4})},
      {"game kind 3", "kind3.kvx", Cat(Header({.w0 = -3, .gameKind = 3}), three)},
      {"game kind -1", "kindm.kvx", Cat(Header({.w0 = -3, .gameKind = -1}), three)},
      {"custom volcano kind", "custom.kvx", Cat(Header({.w0 = -3, .gameKind = 2}), three)},
      {"hard flag 2", "hard2.kvx", Cat(Header({.w0 = -3, .hard = 2}), three)},
      {"start item 21", "item21.kvx", Cat(Header({.w0 = -3, .hard = 1, .startItem = 21}), three)},
      {"start item -2", "itemm2.kvx", Cat(Header({.w0 = -3, .hard = 1, .startItem = -2}), three)},
      {"long plain kind 7", "long.lrp", Cat(Header({.w0 = -2, .gameKind = 7}), Words({1, 2}))},
      {"long plain item 99", "long2.lrp",
       Cat(Header({.w0 = -2, .hard = 1, .startItem = 99}), Words({1, 2}))},
      {"long plain custom", "long3.lrp", Cat(Header({.w0 = -2, .gameKind = 2}), Words({1, 2}))},
      {"short plain past capacity", "huge.rep",
       Words({kReplayCapacity + 1, 3})},  // fails the size check
      {"missing file", "nothing.kvx", {}},
      {"missing plain file", "nothing.rep", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The two "missing" cases write no file at all.
    if (std::string(c.name).rfind("missing", 0) != 0) {
      if (std::string(c.path).ends_with(".kvx")) WriteScrambledPayload(c.path, c.payload);
      else WriteRaw(c.path, c.payload);
    }
    const Sentinel s;
    replayLength = s.length;
    gameSeed = s.seed;
    replayCursor = s.cursor;
    gameKind = s.kind;
    hardMode = s.hard;
    replayInput[0] = replayInput[1] = s.first;
    const volcano* before = world.get();
    CaptureStdout();
    EXPECT_EQ(LoadReplay(c.path, 1), 0);
    GetCapturedStdout();
    ExpectUnchanged(s, before);
  }
}

// Four capped runs plus 4 give 4 × 65535 + 4 = 262144, exactly kReplayCapacity, which prints as
// 262145 plus one in the embedded test.
TEST_F(ReplayTest, BoundaryHeadersLoad) {
  struct Case {
    const char* name;
    Bytes payload;
    int32_t ticks;
  };
  const Case cases[] = {
      {"full buffer", Cat(Header({.w0 = -kReplayCapacity}),
                          Pairs({{65535, 1}, {65535, 2}, {65535, 3}, {65535, 4}, {4, 5}})),
       kReplayCapacity},
      {"start item -1", Cat(Header({.w0 = -2, .hard = 1, .startItem = -1}), Pairs({{2, 1}})), 2},
      {"start item 20", Cat(Header({.w0 = -2, .hard = 1, .startItem = 20}), Pairs({{2, 1}})), 2},
      // Only a custom run needs its volcano: a normal one naming an absent volcano plays.
      {"normal run naming a volcano", Cat(Header({.w0 = -2, .volcanoId = 123456}), Pairs({{2, 1}})), 2},
      {"zero-length runs between", Cat(Header({.w0 = -2}), Pairs({{0, 3}, {1, 1}, {0, 0}, {1, 2}})), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteScrambledPayload("edge.kvx", c.payload);
    ASSERT_EQ(LoadReplay("edge.kvx", 1), 1);
    EXPECT_EQ(replayLength, c.ticks);
  }
  // These check the last case: its zero-length runs add no ticks, so mask 3 never reaches the
  // buffer and the entries are 1 then 2.
  EXPECT_EQ(replayInput[0], 1);
  EXPECT_EQ(replayInput[1], 2);
}

// Opening a FIFO for reading blocks until a writer appears, so a loader that waited on one would
// hang this test; folders must be refused as well.
TEST_F(ReplayTest, FifosAndFoldersAreSkippedWithoutWaiting) {
  for (const char* path : {"pipe.kvx", "pipe.rep"}) ASSERT_EQ(::mkfifo(path, 0600), 0);
  for (const char* path : {"folder.kvx", "folder.rep"}) fs::create_directory(path);
  for (const char* path : {"pipe.kvx", "pipe.rep", "folder.kvx", "folder.rep"}) {
    SCOPED_TRACE(path);
    replayLength = 8;
    CaptureStdout();
    EXPECT_EQ(LoadReplay(path, 1), 0);
    GetCapturedStdout();
    EXPECT_EQ(replayLength, 8);
  }
}

// A damaged scrambled file ends the program, as for every scrambled file the game reads; it
// happens before anything is changed or written.
TEST_F(ReplayTest, DamagedScrambledFilesAreFatal) {
  FillBuffer(50, 8);
  CaptureStdout();
  ASSERT_TRUE(SaveReplay(replayslot{}, "good.kvx"));
  GetCapturedStdout();
  Bytes flipped = ReadRaw("good.kvx");
  // One flipped bit inside an otherwise good file must be caught, as well as an empty file and a
  // three-byte file.
  flipped[20] ^= 0x10;
  struct Case {
    const char* path;
    Bytes bytes;
  };
  const Case cases[] = {{"empty.kvx", {}}, {"three.kvx", {1, 2, 3}}, {"flipped.kvx", flipped}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    WriteRaw(c.path, c.bytes);
    const auto before = FolderNames();
    // EXPECT_EXIT runs the load in a child process that must exit with code 255 and print exactly
    // this message; the folder listing afterwards shows the child wrote nothing.
    EXPECT_EXIT(LoadReplay(c.path, 1), ::testing::ExitedWithCode(255),
                std::string("^") + c.path + " is damaged\nCorrupted data file\n$");
    EXPECT_EQ(FolderNames(), before);
  }
}

// ---- the slot copy ----

class KeepLastReplayTest : public ReplayTest {
 protected:
  // The registered title replay has 2 ticks and seed 31337, which is how the tests below tell that
  // it restarted.
  void SetUp() override {
    ReplayTest::SetUp();
    RegisterEmbedded("REPLMAIN.dat", Words({2, 31337, 4, 4}));
  }
};

TEST_F(KeepLastReplayTest, CopiesTheTemporaryReplayIntoTheSlotAndRestartsTheTitle) {
  FillBuffer(700, 2468);
  replayslot record;
  record.score = 9876;
  record.overallClass = 4;
  record.grades = {3, 5, 6};
  record.gameKind = 0;
  record.hard = 1;
  record.version = 4;
  record.startItem = 9;
  CaptureStdout();
  ASSERT_TRUE(SaveReplay(record, kTempReplayPath));
  GetCapturedStdout();
  // The temporary replay must read back before the copy, so a failure further down points at the
  // copy itself.
  const std::optional<ReplayData> temp = ReadReplayFile(kTempReplayPath);
  ASSERT_TRUE(temp);

  CaptureStdout();
  SaveLastReplayToSlot(3);
  const std::string out = GetCapturedStdout();
  EXPECT_NE(out.find("kvx replay saved\n"), std::string::npos);

  // Re-encoded byte for byte, and in the scrambled layout the slot scan reads.
  EXPECT_EQ(ReadRaw(ReplaySlotPath(3)), ReadRaw(kTempReplayPath));
  // The title replay runs again, and the slot list already shows the new slot.
  EXPECT_EQ(replayLength, 2);
  EXPECT_EQ(gameSeed, 31337);
  ASSERT_TRUE(world);
  EXPECT_EQ(world->playbackMode, 1);
  ASSERT_TRUE(replaySlots[3]);
  EXPECT_EQ(replaySlots[3]->length, 700);
  EXPECT_EQ(replaySlots[3]->score, 9876);
  EXPECT_EQ(replaySlots[3]->hard, 1);
}

// KeepLastReplay writes no slot file when the temporary replay is missing, holds a bare count
// without a header, or has runs that fall short, yet in every case the title replay restarts.
TEST_F(KeepLastReplayTest, WritesNothingWithoutAUsableTemporaryReplay) {
  struct Case {
    const char* name;
    std::optional<Bytes> payload;
  };
  const Case cases[] = {
      {"missing", std::nullopt},
      {"headerless plain count", Words({5, 1, 1, 1, 1, 1, 1})},
      {"runs stop short", Cat(Header({.w0 = -9}), Pairs({{3, 1}}))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removing the data folder makes the missing case truly missing and clears any slot file an
    // earlier row may have left.
    fs::remove_all("data");
    if (c.payload) {
      fs::create_directory("data");
      WriteScrambledPayload(kTempReplayPath, *c.payload);
    }
    CaptureStdout();
    KeepLastReplay(0);
    GetCapturedStdout();
    EXPECT_FALSE(fs::exists(ReplaySlotPath(0)));
    EXPECT_EQ(replayLength, 2);  // the title replay still restarts
  }
}

// Eight bytes that do not descramble end the process with a message naming data/temprepl.kvx, and
// slot 1 is never written.
TEST_F(KeepLastReplayTest, DamagedTemporaryReplayIsFatalBeforeAnySlotIsWritten) {
  fs::create_directory("data");
  WriteRaw(kTempReplayPath, {9, 9, 9, 9, 9, 9, 9, 9});
  EXPECT_EXIT(KeepLastReplay(1), ::testing::ExitedWithCode(255),
              "^data/temprepl\\.kvx is damaged\nCorrupted data file\n$");
  EXPECT_FALSE(fs::exists(ReplaySlotPath(1)));
}

}  // namespace
}  // namespace replaytest
