/*
 * These tests cover the custom volcano format. Payloads built by the volcanotest Encode helper
 * from a FileRecipe go through customvolcano::Decode, which reads the whole definition, and
 * customvolcanoheader::Decode, which reads only the leading fields. Tests check exact round trips,
 * refusals that leave the object unchanged with a reason, and limits on counts, lengths and sizes.
 * File tests run in a temporary working directory and cover loading, folder listing, lookups by id
 * and the exit with code 255 on a damaged file; ambientbgm::Prepare is checked for decoded and
 * missing music.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "custom_volcano/volcano_writer.h"
#include "files/custom_volcano.h"
#include "platform/audio.h"
#include "platform/random.h"

using namespace volcanotest;
namespace fs = std::filesystem;

namespace {

constexpr int32_t kMax = 0x7FFFFFFF, kMin = -0x7FFFFFFF - 1;

// Null and empty banks both give empty bytes, so buffer comparisons do not tell them apart. Music
// null-ness is therefore checked separately.
std::vector<uint8_t> BytesOf(const plat::BankPtr& b) { return b ? b->Bytes() : std::vector<uint8_t>{}; }

void ExpectSameDefinition(const customvolcano& a, const customvolcano& b) {
  EXPECT_EQ(a.id, b.id);
  EXPECT_EQ(a.seed, b.seed);
  EXPECT_EQ(a.title, b.title);
  EXPECT_EQ(a.subtitle, b.subtitle);
  EXPECT_EQ(a.headerNumber, b.headerNumber);
  EXPECT_EQ(a.versionText, b.versionText);
  EXPECT_EQ(a.challengeWords, b.challengeWords);
  EXPECT_EQ(a.challengeNumbers, b.challengeNumbers);
  EXPECT_EQ(a.layers, b.layers);
  EXPECT_EQ(a.rowsPerLayer, b.rowsPerLayer);
  EXPECT_EQ(a.startStrength, b.startStrength);
  // The eleven reserved fields are packed into arrays so a single comparison shows them all.
  EXPECT_EQ((std::array{a.reserved1, a.reserved2, a.reserved3, a.reserved4, a.reserved5, a.reserved6,
                        a.reserved7, a.reserved8, a.reserved9, a.reserved10, a.reserved11}),
            (std::array{b.reserved1, b.reserved2, b.reserved3, b.reserved4, b.reserved5, b.reserved6,
                        b.reserved7, b.reserved8, b.reserved9, b.reserved10, b.reserved11}));
  EXPECT_EQ(a.iceruptionDepth, b.iceruptionDepth);
  EXPECT_EQ(a.iceDivisorOpen, b.iceDivisorOpen);
  EXPECT_EQ(a.iceDivisorBlocked, b.iceDivisorBlocked);
  EXPECT_EQ(a.oreValues, b.oreValues);
  EXPECT_EQ(a.scoreClassSteps, b.scoreClassSteps);
  EXPECT_EQ(a.depthClassSteps, b.depthClassSteps);
  EXPECT_EQ(a.itemClassSteps, b.itemClassSteps);
  EXPECT_EQ(a.lightBase, b.lightBase);
  EXPECT_EQ(a.counts, b.counts);
  ASSERT_EQ(a.colors.size(), b.colors.size());
  for (size_t i = 0; i < a.colors.size(); ++i) {
    EXPECT_EQ(a.colors[i].rgb, b.colors[i].rgb);
    EXPECT_EQ(a.colors[i].depth, b.colors[i].depth);
  }
  ASSERT_EQ(a.msgs.size(), b.msgs.size());
  for (size_t i = 0; i < a.msgs.size(); ++i) {
    const msg &x = a.msgs[i], &y = b.msgs[i];
    EXPECT_EQ(std::tie(x.param1, x.param2, x.text, x.param3, x.param4, x.param5),
              std::tie(y.param1, y.param2, y.text, y.param3, y.param4, y.param5));
  }
  ASSERT_EQ(a.banks.size(), b.banks.size());
  for (size_t i = 0; i < a.banks.size(); ++i) EXPECT_EQ(BytesOf(a.banks[i]), BytesOf(b.banks[i]));
  ASSERT_EQ(a.soundReplaces.size(), b.soundReplaces.size());
  for (size_t i = 0; i < a.soundReplaces.size(); ++i) {
    EXPECT_EQ(a.soundReplaces[i].id, b.soundReplaces[i].id);
    EXPECT_EQ(BytesOf(a.soundReplaces[i].sound), BytesOf(b.soundReplaces[i].sound));
  }
  ASSERT_EQ(a.imageReplaces.size(), b.imageReplaces.size());
  for (size_t i = 0; i < a.imageReplaces.size(); ++i) {
    EXPECT_EQ(a.imageReplaces[i].id, b.imageReplaces[i].id);
    EXPECT_EQ(BytesOf(a.imageReplaces[i].cropData), BytesOf(b.imageReplaces[i].cropData));
    EXPECT_EQ(BytesOf(a.imageReplaces[i].imageData), BytesOf(b.imageReplaces[i].imageData));
  }
  ASSERT_EQ(a.ambientBgms.size(), b.ambientBgms.size());
  for (size_t i = 0; i < a.ambientBgms.size(); ++i) {
    const ambientbgm &x = a.ambientBgms[i], &y = b.ambientBgms[i];
    EXPECT_EQ(BytesOf(x.music), BytesOf(y.music));
    EXPECT_EQ(std::tie(x.startRow, x.hysteresisRows, x.param3, x.param4),
              std::tie(y.startRow, y.hysteresisRows, y.param3, y.param4));
  }
  EXPECT_EQ(a.music != nullptr, b.music != nullptr);
  EXPECT_EQ(BytesOf(a.music), BytesOf(b.music));
}

// A folder of its own, made the working directory for the test.
class VolcanoFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/mz-volcano-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    // The previous directory is saved so TearDown can return to it before deleting the folder.
    before_ = plat::WorkingDirectory();
    ASSERT_TRUE(plat::ChangeDirectory(dir_));
    // ListFolder results are compared with dir_ plus a relative path, which needs this resolved
    // form.
    dir_ = plat::WorkingDirectory();  // as the game sees it, links resolved
  }
  void TearDown() override {
    plat::ChangeDirectory(before_);
    fs::remove_all(dir_);
  }
  std::string dir_, before_;
};

TEST(CustomVolcanoLoad, EveryFieldAndElementComesBack) {
  FileRecipe recipe;
  recipe.v = Sample();
  // The constructor argument becomes the id, as the refusal tests later rely on when they expect
  // 42 to survive.
  customvolcano loaded(1);
  std::string why;
  ASSERT_TRUE(loaded.Decode(Encode(recipe), &why)) << why;
  ExpectSameDefinition(loaded, recipe.v);
  // The Add operations were called without counting: counts are the numbers read.
  for (int k = 0; k < 6; ++k) EXPECT_EQ(loaded.counts[k], recipe.v.counts[k]) << k;
  EXPECT_EQ(loaded.counts[15], 77);
  // A buffer stored with size 0 is an empty buffer, not a missing one.
  ASSERT_NE(loaded.banks[0], nullptr);
  EXPECT_EQ(loaded.banks[0]->Size(), 0u);

  customvolcanoheader h;
  // The header reads the same bytes and must agree on the leading fields.
  ASSERT_TRUE(h.Decode(Encode(recipe), &why)) << why;
  EXPECT_EQ(std::tie(h.id, h.seed, h.title, h.subtitle, h.headerNumber, h.versionText),
            std::tie(recipe.v.id, recipe.v.seed, recipe.v.title, recipe.v.subtitle, recipe.v.headerNumber,
                     recipe.v.versionText));
  EXPECT_EQ(h.challengeWords, recipe.v.challengeWords);
  EXPECT_EQ(h.challengeNumbers, recipe.v.challengeNumbers);
}

TEST(CustomVolcanoLoad, LoadReplacesListsAndLayersButOnlyAStoredMusicReplacesTheMusic) {
  FileRecipe recipe;
  recipe.v.layers.clear();
  recipe.v.music = BankOf({1, 2, 3});
  struct Case { int32_t flag; std::vector<uint8_t> music; };
  // Any flag other than 0 means a music buffer follows; 0 keeps what the definition had.
  for (const Case& c : {Case{0, {0xAA}}, Case{1, {1, 2, 3}}, Case{5, {1, 2, 3}}, Case{-1, {1, 2, 3}}}) {
    recipe.musicFlag = c.flag;
    customvolcano v = Sample();
    v.music = BankOf({0xAA});
    // spareList is filled before decoding so the test can see that Decode clears it.
    v.spareList = {1, 2};
    ASSERT_TRUE(v.Decode(Encode(recipe))) << c.flag;
    EXPECT_TRUE(v.spareList.empty());
    EXPECT_EQ(BytesOf(v.music), c.music) << c.flag;
    EXPECT_TRUE(v.layers.empty());
    EXPECT_TRUE(v.colors.empty() && v.msgs.empty() && v.banks.empty() && v.soundReplaces.empty() &&
                v.imageReplaces.empty() && v.ambientBgms.empty());
    // The counts are replaced by the encoded recipe's, which are all zero here.
    EXPECT_EQ(v.counts, (std::array<int32_t, kVolcanoCountSlots>{}));
  }
  // Bytes after the music are ignored.
  plat::Bank longer = Encode(recipe);
  // Five bytes are appended after the music and must not cause a refusal.
  longer.Bytes().insert(longer.Bytes().end(), {1, 2, 3, 4, 5});
  customvolcano v(1);
  EXPECT_TRUE(v.Decode(longer));
}

TEST(CustomVolcanoLoad, EveryTruncationIsRefusedAndChangesNothing) {
  FileRecipe recipe;
  recipe.v = Sample();
  const plat::Bank whole = Encode(recipe);
  const customvolcano before(42);
  // Every prefix shorter than the whole file is tried, from 0 bytes up to one byte short.
  for (size_t n = 0; n < whole.Size(); ++n) {
    plat::Bank cut(std::vector<uint8_t>(whole.Bytes().begin(), whole.Bytes().begin() + n));
    // A fresh copy of before is used for each cut, so a partial write from one cut cannot hide in
    // the next.
    customvolcano v = before;
    std::string why;
    ASSERT_FALSE(v.Decode(cut, &why)) << n;
    // Whatever count or length it ends in, the file is said to end early.
    EXPECT_NE(why.find("ends"), std::string::npos) << n << ": " << why;
    ExpectSameDefinition(v, before);
  }
}

TEST(CustomVolcanoLoad, HostileLengthsCountsAndSizesAreRefused) {
  struct Case {
    const char* name;
    std::function<void(FileRecipe&)> change;
    // headerReads is true when the change lies past the header fields, so the header decode still
    // succeeds.
    bool headerReads;  // the header part alone is still well formed
  };
  const std::vector<Case> cases = {
      {"negative title length", [](FileRecipe& s) { s.titleLength = -1; }, false},
      {"title longer than the file", [](FileRecipe& s) { s.titleLength = kMax; }, false},
      {"title over the text cap", [](FileRecipe& s) {
         s.v.title.assign(kMaxVolcanoTextBytes + 1, 'x');
       }, false},
      {"negative layer count", [](FileRecipe& s) { s.layerCount = -1; }, true},
      {"layer count far beyond the file", [](FileRecipe& s) { s.layerCount = kMax; }, true},
      {"one layer more than stored", [](FileRecipe& s) {
         s.layerCount = static_cast<int32_t>(s.v.layers.size()) + 1;
       }, true},
      {"negative rows per layer", [](FileRecipe& s) { s.v.rowsPerLayer = kMin; }, true},
      {"layers deeper than the world", [](FileRecipe& s) { s.v.rowsPerLayer = kMaxRowsPerLayer + 1; }, true},
      {"negative buffer size", [](FileRecipe& s) { s.firstBankSize = -4; }, true},
      {"buffer larger than the file", [](FileRecipe& s) { s.firstBankSize = kMax; }, true},
      {"negative music size", [](FileRecipe& s) { s.musicSize = kMin; }, true},
      {"music larger than the file", [](FileRecipe& s) { s.musicSize = 5; }, true},
  };
  // A refused decode must give a non-empty reason and leave the id (42) and the single constructed
  // layer as they were.
  auto run = [](const std::string& name, const FileRecipe& recipe, bool headerReads) {
    const plat::Bank payload = Encode(recipe);
    customvolcano v(42);
    std::string why;
    EXPECT_FALSE(v.Decode(payload, &why)) << name;
    EXPECT_FALSE(why.empty()) << name;
    EXPECT_EQ(v.id, 42) << name;
    EXPECT_EQ(v.layers.size(), 1u) << name;
    customvolcanoheader h;
    EXPECT_EQ(h.Decode(payload), headerReads) << name;
  };
  for (const Case& c : cases) {
    FileRecipe recipe;
    recipe.v = Sample();
    c.change(recipe);
    run(c.name, recipe, c.headerReads);
  }
  // Every element count: negative, beyond any file, and one more than stored.
  for (int k = 0; k < 6; ++k) {
    // Each of the six counts gets four values: −1, kMin, kMax and one more than the elements
    // stored.
    for (int32_t count : {-1, kMin, kMax, Sample().counts[k] + 1}) {
      FileRecipe recipe;
      recipe.v = Sample();
      recipe.v.counts[k] = count;
      run("count " + std::to_string(k) + " = " + std::to_string(count), recipe, true);
    }
  }
  // The caps are what they claim: the largest legal title and both ends of rows per layer load
  // (a layer of no rows builds nothing).
  for (int32_t rows : {kMaxRowsPerLayer, 0}) {
    FileRecipe recipe;
    recipe.v = Sample();
    recipe.v.title.assign(kMaxVolcanoTextBytes, 'x');
    recipe.v.rowsPerLayer = rows;
    customvolcano v(1);
    EXPECT_TRUE(v.Decode(Encode(recipe))) << rows;
    EXPECT_EQ(v.rowsPerLayer, rows);
  }
}

TEST(CustomVolcanoLoad, ConstructionDrawsTheDefaultIdOnce) {
  plat::SetRandomSeed(991);
  // The expected id is one RandomReal draw truncated to int32. The state after that single draw is
  // recorded for comparison.
  const auto expected = static_cast<int32_t>(plat::RandomReal(2147483647.0L, 0.0L));
  const int32_t after = plat::RandomState();
  plat::SetRandomSeed(991);
  // Reseeding with the same value means the default constructor must make exactly that one draw.
  customvolcano v;
  EXPECT_EQ(v.id, expected);
  EXPECT_EQ(plat::RandomState(), after);
  // Loading draws nothing more.
  FileRecipe recipe;
  ASSERT_TRUE(v.Decode(Encode(recipe)));
  EXPECT_EQ(plat::RandomState(), after);
}

TEST(CustomVolcanoLoad, PrepareDecodesTheTrackOrLeavesNone) {
  // A 16-bit mono PCM WAV of 100 silent samples.
  Writer w;
  const int32_t samples = 100;
  w.Raw({'R', 'I', 'F', 'F'});
  // The RIFF size is 36 header bytes plus 200 data bytes. The fmt chunk of 16 bytes gives 22050
  // Hz, a byte rate of 44100 = 22050 × 2, block align 2 and 16 bits.
  w.Int(36 + 2 * samples);
  w.Raw({'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  w.Int(16);
  w.Raw({1, 0, 1, 0});  // PCM, one channel
  w.Int(22050);
  w.Int(44100);
  w.Raw({2, 0, 16, 0});
  w.Raw({'d', 'a', 't', 'a'});
  w.Int(2 * samples);
  w.Raw(std::vector<uint8_t>(2 * samples, 0));

  ambientbgm a;
  a.music = BankOf(w.bytes);
  a.Prepare();
  ASSERT_NE(a.sound, nullptr);
  EXPECT_GT(plat::SoundFrameCount(a.sound), 0);
  // Undecodable or missing music replaces the previous sound with none.
  for (plat::BankPtr music : {BankOf({1, 2, 3}), BankOf({}), plat::BankPtr()}) {
    a.music = music;
    a.Prepare();
    EXPECT_EQ(a.sound, nullptr);
  }
}

TEST_F(VolcanoFolder, ListsOnlyUsableRegularFilesWithTheExactExtension) {
  // A directory whose name ends in .lcn must not be listed.
  fs::create_directories("volcanoes/d.lcn");
  auto make = [](const std::string& name, int32_t id, const std::string& title) {
    FileRecipe recipe;
    recipe.v.id = id;
    recipe.v.title = title;
    WriteVolcanoFile("volcanoes/" + name, recipe);
  };
  make("a.lcn", 10, "first");
  make("b.txt", 11, "not listed");
  make("c.LCN", 12, "wrong case");
  make("x.lcnz", 13, "longer extension");
  // Same id as a.lcn, and both are listed, so the listing does not drop duplicate ids.
  make("z.lcn", 10, "same id, later");
  // Readable header, but a body that could never be played.
  FileRecipe broken;
  broken.v.id = 14;
  broken.layerCount = 1000;
  WriteVolcanoFile("volcanoes/e.lcn", broken);
  // A FIFO must neither be listed nor block the listing.
  ASSERT_EQ(::mkfifo("volcanoes/f.lcn", 0600), 0);
  fs::create_symlink(dir_ + "/volcanoes/missing", "volcanoes/g.lcn");
  // Read as "volcanoes/../outside.lcn", this name would list a file from outside the folder.
  FileRecipe outside;
  outside.v.id = 15;
  WriteVolcanoFile("outside.lcn", outside);
  // On this system a backslash is an ordinary character in a file name, so this is a file inside
  // volcanoes.
  make("..\\outside.lcn", 16, "backslash");

  const auto list = customvolcanoheader::ListFolder("volcanoes", "lcn");
  ASSERT_EQ(list.size(), 2u);
  // Listed paths are absolute and come in a then z order.
  EXPECT_EQ(list[0]->path, dir_ + "/volcanoes/a.lcn");
  EXPECT_EQ(list[0]->title, "first");
  EXPECT_EQ(list[1]->path, dir_ + "/volcanoes/z.lcn");

  // The left-out file still has a readable header; loading it whole is refused.
  customvolcanoheader h;
  EXPECT_TRUE(h.Load("volcanoes/e.lcn"));
  EXPECT_EQ(h.id, 14);
  // Load keeps the path exactly as given, relative here.
  EXPECT_EQ(h.path, "volcanoes/e.lcn");
  customvolcano v(1);
  std::string why;
  EXPECT_FALSE(v.Load(h.path, &why));
  EXPECT_NE(why.find("layer"), std::string::npos) << why;

  // A missing folder gives an empty list rather than an error.
  EXPECT_TRUE(customvolcanoheader::ListFolder("missing", "lcn").empty());
}

TEST_F(VolcanoFolder, LookupsAnswerFromTheFirstHeaderWithTheId) {
  auto header = [](int32_t id, const std::string& title, const std::string& path) {
    auto h = std::make_shared<customvolcanoheader>();
    h->id = id;
    h->title = title;
    h->path = path;
    return h;
  };
  // The null entry must be skipped, and id 5 appears twice so the test can check that the earlier
  // entry wins.
  const std::vector<std::shared_ptr<customvolcanoheader>> list = {
      header(5, "five", "/v/a.lcn"), nullptr, header(6, "six", "/v/b.lcn"),
      header(5, "five again", "/v/c.lcn")};
  struct Case { int32_t id; int has; const char* title; const char* path; };
  for (const Case& c : {Case{5, 1, "five", "/v/a.lcn"}, Case{6, 1, "six", "/v/b.lcn"},
                        Case{7, 0, "", ""}, Case{0, 0, "", ""}}) {
    // Unknown ids, including 0, give 0 and empty strings.
    EXPECT_EQ(customvolcanoheader::HasId(list, c.id), c.has) << c.id;
    EXPECT_EQ(customvolcanoheader::FindTitle(list, c.id), c.title) << c.id;
    EXPECT_EQ(customvolcanoheader::FindPath(list, c.id), c.path) << c.id;
  }
}

TEST_F(VolcanoFolder, WholeFileLoadsThroughItsScrambledForm) {
  FileRecipe recipe;
  recipe.v = Sample();
  WriteVolcanoFile("v.lcn", recipe);
  customvolcano v(1);
  std::string why;
  ASSERT_TRUE(v.Load("v.lcn", &why)) << why;
  ExpectSameDefinition(v, recipe.v);

  // Unreadable paths are refused with a reason, changing nothing.
  fs::create_directory("dir.lcn");
  // Growing the file to one byte past kMaxCustomVolcanoFileBytes makes Load refuse it on size
  // alone.
  ASSERT_EQ(::truncate("v.lcn", kMaxCustomVolcanoFileBytes + 1), 0);  // sparse: cheap
  // Each path is refused differently: missing, a directory, oversized and empty. Both the full
  // load and the header load must fail with the id and path untouched.
  for (const char* path : {"missing.lcn", "dir.lcn", "v.lcn", ""}) {
    customvolcano w(3);
    why.clear();
    EXPECT_FALSE(w.Load(path, &why)) << path;
    EXPECT_FALSE(why.empty()) << path;
    EXPECT_EQ(w.id, 3);
    customvolcanoheader h;
    EXPECT_FALSE(h.Load(path)) << path;
    EXPECT_TRUE(h.path.empty());
  }
}

// A damaged file is the stated fatal case, at start-up as in a load.
TEST_F(VolcanoFolder, ADamagedFileEndsTheProgram) {
  // Forked, not re-run: a re-run child would make a folder of its own that nothing removes.
  GTEST_FLAG_SET(death_test_style, "fast");
  fs::create_directory("volcanoes");
  FileRecipe recipe;
  plat::Bank b = Encode(recipe);
  // After scrambling, a single bit is flipped so the stored checksum no longer matches.
  ScrambleBank(b);
  b.Bytes()[9] ^= 0x04;
  WriteFile("volcanoes/a.lcn", b.Bytes());
  // The player is told which file to remove.
  EXPECT_EXIT(customvolcanoheader::ListFolder("volcanoes", "lcn"), testing::ExitedWithCode(255),
              "volcanoes/a\\.lcn is damaged\nCorrupted data file");
  customvolcano v(1);
  EXPECT_EXIT(v.Load("volcanoes/a.lcn"), testing::ExitedWithCode(255), "Corrupted data file");
  WriteFile("volcanoes/a.lcn", {});  // too short to hold the checksum
  // An empty file is refused the same way.
  EXPECT_EXIT(v.Load("volcanoes/a.lcn"), testing::ExitedWithCode(255), "Corrupted data file");
}

}  // namespace
