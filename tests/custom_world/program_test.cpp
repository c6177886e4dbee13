// The program side of custom volcano games: the music by depth, the build from a loaded
// definition, and replays of custom runs through their files.
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "custom_volcano/volcano_writer.h"
#include "files/custom_game.h"
#include "files/custom_volcano.h"
#include "player/miner_fixture.h"
#include "platform/audio.h"
#include "platform/random.h"
#include "replay/replay_fixture.h"
#include "world/digest.h"
#include "world/draw/layer_colors.h"
#include "world/draw/shell_assets.h"
#include "world/draw/sprites.h"
#include "world/tick.h"

namespace {

// Tests the program side of custom volcano games: the background music chosen by the miner's row,
// building a world from a loaded definition, and replays of custom runs through their files. Each
// world is built from a `customvolcano` definition by `BuildCustomWorld` after a fixed random
// seed. The fixtures share global state (`customVolcano`, `customVolcanoId`,
// `customVolcanoHeaders`, `world`, `currentMusic`) and reset it around each test. Replay tests
// record a live run with scripted keys, save it, load it back and tick the loaded world, then
// compare final `WorldDigest` values. `ToneWav` builds the bytes of a 16-bit mono PCM WAV that the
// music tracks are made from.
std::vector<uint8_t> ToneWav(int frames) {
  std::vector<uint8_t> w = {'R', 'I', 'F', 'F'};
  auto put32 = [&w](uint32_t v) {
    for (int i = 0; i < 4; ++i) w.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  auto put16 = [&w](uint16_t v) {
    w.push_back(static_cast<uint8_t>(v));
    w.push_back(static_cast<uint8_t>(v >> 8));
  };
  // The RIFF size counts everything after this field: 36 bytes of the WAVE tag, fmt chunk and data
  // header, plus two bytes per frame; 44100 frames give 88236.
  put32(36 + frames * 2);
  w.insert(w.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  // fmt chunk of 16 bytes: format 1 (PCM), one channel, 44100 Hz, 88200 bytes a second (44100 ×
  // 2), block align 2, 16 bits per sample.
  put32(16), put16(1), put16(1), put32(44100), put32(88200), put16(2), put16(16);
  w.insert(w.end(), {'d', 'a', 't', 'a'});
  put32(frames * 2);
  // A sawtooth rising 0, 200, … 9800, repeating every 50 frames.
  for (int i = 0; i < frames; ++i) put16(static_cast<uint16_t>((i % 50) * 200));
  return w;
}

// Each track gets its own one-second bank (44100 frames); tracks built here differ only in their
// start row and hysteresis.
ambientbgm Track(int32_t startRow, int32_t hysteresis) {
  ambientbgm t;
  t.music = volcanotest::BankOf(ToneWav(44100));
  t.startRow = startRow;
  t.hysteresisRows = hysteresis;
  return t;
}

class CustomMusic : public ::testing::Test {
 protected:
  // Every test starts with headless audio, a fresh channel in `musicChannel` and no current music,
  // so each expectation reflects only that test's updates.
  void SetUp() override {
    plat::StartHeadlessAudio();
    musicChannel = plat::AllocateChannel();
    currentMusic = nullptr;
  }
  // A custom world of the definition with the miner at row p.
  std::unique_ptr<volcano> World(customvolcano& def) {
    plat::SetRandomSeed(8);
    auto w = std::make_unique<volcano>(gamekind::kCustom, 0, -1);
    BuildCustomWorld(*w, def);
    return w;
  }
};

TEST_F(CustomMusic, DeepestReachedTrackPlaysAndSwitchesBackAtOnce) {
  customvolcano def(5);
  def.ambientBgms = {Track(0, 5), Track(100, 5)};
  auto w = World(def);
  const plat::SoundPtr first = def.ambientBgms[0].sound, second = def.ambientBgms[1].sound;
  ASSERT_TRUE(first && second);
  struct Step {
    int row;
    plat::SoundPtr expected;
  };
  // The miner goes down to row 300 and back; at row 99 the first track is expected again straight
  // away, and at 100 the second one.
  for (const Step& s : {Step{4, first}, Step{99, first}, Step{100, second}, Step{300, second},
                        Step{99, first}, Step{100, second}}) {
    w->player->cellY = s.row;
    UpdateCustomMusic(*w);
    EXPECT_EQ(currentMusic, s.expected) << "row " << s.row;
  }
}

TEST_F(CustomMusic, HysteresisHoldsTheTrackAndNoTrackKeepsTheMusic) {
  customvolcano def(5);
  def.ambientBgms = {Track(INT_MIN, 1), Track(10, 0), Track(100, 0)};
  auto w = World(def);
  const plat::SoundPtr any = def.ambientBgms[0].sound, shallow = def.ambientBgms[1].sound;
  w->player->cellY = 150;
  UpdateCustomMusic(*w);
  EXPECT_EQ(currentMusic, def.ambientBgms[2].sound);  // the last track whose row is reached
  // While the INT_MIN track plays, startRow - hysteresis must not wrap to INT_MAX, which
  // would stop the choosing for good.
  PlayMusic(any, 1);
  // With the INT_MIN track forced to play, row 50 has reached the row-10 track, which must take
  // over.
  w->player->cellY = 50;
  UpdateCustomMusic(*w);
  EXPECT_EQ(currentMusic, shallow);

  // Here the deep track has been reached at row 100; one row shallower it is still expected to
  // play.
  customvolcano held(6);
  held.ambientBgms = {Track(10, 0), Track(100, 0)};
  auto h = World(held);
  h->player->cellY = 100;
  UpdateCustomMusic(*h);
  h->player->cellY = 99;  // not past startRow - hysteresis: the deep track holds
  UpdateCustomMusic(*h);
  EXPECT_EQ(currentMusic, held.ambientBgms[1].sound);

  customvolcano above(7);
  above.ambientBgms = {Track(50, 0)};
  auto a = World(above);
  // A sound that belongs to no track of the definition, played before the update, so the test can
  // see whether the update leaves it alone.
  const plat::SoundPtr before = plat::LoadSoundAsset(plat::Bank(ToneWav(4410)));
  PlayMusic(before, 1);
  a->player->cellY = 10;  // no track reached yet: the music that plays goes on
  UpdateCustomMusic(*a);
  EXPECT_EQ(currentMusic, before);
}

TEST_F(CustomMusic, EruptionPlaysTheVolcanoMusicOrTheEruptionTrack) {
  // `magicwaveTrack` is global: it is swapped for a known sound and restored at the end so other
  // tests see it unchanged.
  const plat::SoundPtr saved = music::magicwaveTrack;
  music::magicwaveTrack = plat::LoadSoundAsset(plat::Bank(ToneWav(4410)));
  customvolcano plain(5);
  plain.ambientBgms = {Track(0, 0)};
  auto w = World(plain);
  w->erupting = 1;
  UpdateCustomMusic(*w);
  EXPECT_EQ(currentMusic, music::magicwaveTrack);

  // A definition with its own music: while erupting, the expected track is not `magicwaveTrack`
  // but still some sound.
  customvolcano own(6);
  own.music = volcanotest::BankOf(ToneWav(4410));
  auto o = World(own);
  o->erupting = 1;
  UpdateCustomMusic(*o);
  EXPECT_NE(currentMusic, music::magicwaveTrack);
  EXPECT_TRUE(currentMusic);
  music::magicwaveTrack = saved;
}

TEST(CustomProgram, BuildCopiesTheDefinitionAndLeavesItAsLoaded) {
  customvolcano def(777);
  def.iceruptionDepth = 0;
  def.rowsPerLayer = 16;
  def.layers.assign(3, customvolcano::Layer{});
  // Red at depth 0 and blue at depth 100, so the depth-0 colour has a red component of 255.
  def.colors = {color{0xFF0000, 0}, color{0x0000FF, 100}};
  def.lightBase = 99;
  plat::SetRandomSeed(8);
  auto w = std::make_unique<volcano>(gamekind::kCustom, 0, -1);
  BuildCustomWorld(*w, def);
  EXPECT_EQ(customVolcanoId, 777);
  EXPECT_EQ(CustomVolcanoIdOf(*w), 777);
  EXPECT_EQ(CustomIceruptionDepth(*w), 32);
  EXPECT_EQ(def.iceruptionDepth, 0);  // a second run works its depth out afresh
  ASSERT_TRUE(currentLayerColors);
  EXPECT_EQ(ApplyDepthColor(0).r, 255);
  // Later changes to the definition do not reach the running world.
  def.lightBase = 5;
  def.iceDivisorOpen = 1;
  SetCustomPlayerLight(*w);
  EXPECT_EQ(w->Cell(w->player->cellX, w->player->cellY).light, 99);
  EXPECT_EQ(CustomIceDivisorOpen(*w), 48);
}

// ---- replays of custom runs ----

class CustomReplay : public replaytest::ReplayTest {
 protected:
  // The install list, the loaded definition and its id are cleared on both sides of each test, so
  // nothing loaded or installed leaks into the next one.
  void SetUp() override {
    ReplayTest::SetUp();
    customVolcanoHeaders.clear();
    customVolcano.reset();
    customVolcanoId = 0;
  }
  void TearDown() override {
    customVolcanoHeaders.clear();
    customVolcano.reset();
    customVolcanoId = 0;
    world.reset();
    ReplayTest::TearDown();
  }

  // Three layers of 10 rows, the middle one differing from the outer two.
  static customvolcano Volcano(int32_t id) {
    customvolcano v(id);
    v.title = "Wet";
    v.rowsPerLayer = 10;
    customvolcano::Layer a{}, b{};
    a[6] = 150, a[11] = 5, a[0] = 40;
    b[6] = 200, b[12] = 16, b[10] = 1, b[13] = -1;
    v.layers = {a, b, a};
    return v;
  }
  // Writes the volcano file and lists it as installed.
  static void Install(const customvolcano& v, const std::string& name) {
    // The file is written with no music, then read back as a header; an `ASSERT` failure here
    // returns only from `Install`, not from the calling test.
    volcanotest::FileRecipe recipe;
    recipe.v = v;
    recipe.musicFlag = 0;
    replaytest::WriteScrambledPayload(name, volcanotest::Encode(recipe).Bytes());
    auto h = std::make_shared<customvolcanoheader>();
    ASSERT_TRUE(h->Load(name));
    customVolcanoHeaders.push_back(h);
  }

  // A live run of the loaded volcano with scripted keys; its final digest.
  static uint64_t LiveRun(int ticks) {
    // The run is recorded from empty (`replayLength` and `replayCursor` at 0) and starts from a
    // fixed seed, so the loaded replay can be compared against it.
    gameSeed = 4321;
    plat::SetRandomSeed(gameSeed);
    replayLength = 0;
    replayCursor = 0;
    auto w = std::make_unique<volcano>(gamekind::kCustom, 0, -1);
    BuildCustomWorld(*w, *customVolcano);
    minertest::FakeServices keys;
    w->services = &keys;
    for (int t = 0; t < ticks; ++t) {
      keys.held.clear();
      // In the first 15 ticks of every 40 a key is held, 37 during the first half of each 80-tick
      // span and 39 during the second; for example tick 45 holds 39 (45 % 40 = 5, 45 % 80 = 45).
      // Key 40 is also held every 30th tick.
      if (t % 40 < 15) keys.held.insert(t % 80 < 40 ? 37 : 39);
      if (t % 30 == 0) keys.held.insert(40);
      TickWorld(*w);
      TickTerrain(*w);
    }
    const uint64_t digest = WorldDigest(*w);
    // `keys` is declared after `w` and so is destroyed first; resetting `services` keeps the world
    // from pointing at it once it is gone.
    w->services = &NoWorldServices();
    return digest;
  }

  // Ticks the loaded global world just as `LiveRun` ticks its own, but sets no keys, so any input
  // must come from the replay.
  static uint64_t PlayBack(int ticks) {
    for (int t = 0; t < ticks; ++t) {
      TickWorld(*world);
      TickTerrain(*world);
    }
    return WorldDigest(*world);
  }

  // Only the game kind and the volcano id vary between tests; the other fields stay fixed.
  static replayslot Record(int32_t id) {
    replayslot r;
    r.gameKind = gamekind::kCustom;
    r.version = 4;
    r.startItem = -1;
    r.customVolcanoId = id;
    return r;
  }
};

TEST_F(CustomReplay, SlotsOfCustomRunsNeedTheirVolcanoInstalled) {
  Install(Volcano(1001), "a.lcn");
  struct Case {
    int32_t kind, id;
    bool available;
  };
  // Kind 2 entries count as available only for the installed id 1001, while kinds 0 and 1 are
  // available whatever id they carry.
  for (const Case c : {Case{2, 1001, true}, Case{2, 1002, false}, Case{2, 0, false}, Case{2, -5, false},
                       Case{0, 0, true}, Case{0, 1001, true}, Case{0, 1002, true}, Case{1, 0, true}})
    EXPECT_EQ(ReplayVolcanoAvailable(c.kind, c.id), c.available) << c.kind << " " << c.id;
}

TEST_F(CustomReplay, ARunReplaysFromItsFile) {
  Install(Volcano(1001), "a.lcn");
  // The definition starts with id 0, and `Load` fills it from the file, so the live run plays
  // volcano 1001.
  customVolcano = std::make_shared<customvolcano>(0);
  ASSERT_TRUE(customVolcano->Load("a.lcn"));
  const uint64_t live = LiveRun(900);
  ASSERT_GT(replayLength, 0);
  ASSERT_TRUE(SaveReplay(Record(1001), "run.kvx"));

  // A fresh program: nothing loaded; the replay reads the installed file itself.
  customVolcano.reset();
  customVolcanoId = 0;
  ASSERT_EQ(LoadReplay("run.kvx", 2), 1);
  ASSERT_TRUE(world);
  EXPECT_EQ(world->gameKind, gamekind::kCustom);
  EXPECT_EQ(customVolcanoId, 1001);
  ASSERT_TRUE(customVolcano);
  EXPECT_EQ(PlayBack(900), live);

  // With the volcano already loaded the file is not read again.
  std::filesystem::remove("a.lcn");
  ASSERT_EQ(LoadReplay("run.kvx", 2), 1);
  EXPECT_EQ(PlayBack(900), live);
}

TEST_F(CustomReplay, ALongPlainReplayPlaysOnTheVolcanoBesideTheProgram) {
  Install(Volcano(1001), "a.lcn");
  customVolcano = std::make_shared<customvolcano>(0);
  ASSERT_TRUE(customVolcano->Load("a.lcn"));
  const uint64_t live = LiveRun(600);
  ASSERT_TRUE(SaveLongPlainReplay(Record(1001), "run.lrp"));
  customVolcano.reset();
  customVolcanoId = 0;

  // Installed volcanoes play no part: without "customvolcano.lcn" it is not loaded.
  EXPECT_EQ(LoadReplay("run.lrp", 1), 0);
  EXPECT_FALSE(world);

  // After the rename the install list is emptied, so a successful load can only come from the file
  // beside the program.
  std::filesystem::rename("a.lcn", "customvolcano.lcn");
  customVolcanoHeaders.clear();
  ASSERT_EQ(LoadReplay("run.lrp", 1), 1);
  EXPECT_EQ(world->gameKind, gamekind::kCustom);
  EXPECT_EQ(PlayBack(600), live);

  // The file is read whatever id it holds.
  Install(Volcano(5005), "customvolcano.lcn");
  customVolcano.reset();
  customVolcanoId = 0;
  ASSERT_EQ(LoadReplay("run.lrp", 1), 1);
  // The id comes from the file that was read, not from the 1001 that the replay recorded.
  EXPECT_EQ(CustomVolcanoIdOf(*world), 5005);
}

TEST_F(CustomReplay, AReplayNamingNoVolcanoPlaysOnTheLoadedOne) {
  Install(Volcano(1001), "a.lcn");
  customVolcano = std::make_shared<customvolcano>(0);
  ASSERT_TRUE(customVolcano->Load("a.lcn"));
  const uint64_t live = LiveRun(300);
  // Records with ids 0 and -3 name no volcano; both replay formats are expected to play on the
  // definition already loaded.
  ASSERT_TRUE(SaveReplay(Record(0), "noid.kvx"));
  ASSERT_TRUE(SaveLongPlainReplay(Record(-3), "noid.lrp"));
  for (const char* file : {"noid.kvx", "noid.lrp"}) {
    SCOPED_TRACE(file);
    ASSERT_EQ(LoadReplay(file, 1), 1);
    EXPECT_EQ(PlayBack(300), live);
  }
  // With no definition loaded there is nothing to build from.
  customVolcano.reset();
  customVolcanoId = 0;
  world.reset();
  for (const char* file : {"noid.kvx", "noid.lrp"}) {
    EXPECT_EQ(LoadReplay(file, 1), 0) << file;
    EXPECT_FALSE(world) << file;
  }
}

TEST_F(CustomReplay, UnavailableOrWrongVolcanoLeavesTheGameAsItWas) {
  Install(Volcano(1001), "a.lcn");
  customVolcano = std::make_shared<customvolcano>(0);
  ASSERT_TRUE(customVolcano->Load("a.lcn"));
  LiveRun(50);
  ASSERT_TRUE(SaveReplay(Record(2002), "other.kvx"));  // names a volcano not installed
  ASSERT_TRUE(SaveReplay(Record(1001), "mine.kvx"));
  customVolcano.reset();
  customVolcanoId = 0;

  struct Case {
    const char* file;
    std::function<void()> arrange;
    const char* what;
  };
  // The cases build on one another: the second removes `a.lcn`, and the third installs `b.lcn`
  // (volcano 3003) under header id 1001 and drops the stale `a.lcn` header.
  const Case cases[] = {
      {"other.kvx", [] {}, "volcano not installed"},
      {"mine.kvx", [] { std::filesystem::remove("a.lcn"); }, "installed file gone"},
      {"mine.kvx", [] { Install(Volcano(3003), "b.lcn"); customVolcanoHeaders.back()->id = 1001;
                        customVolcanoHeaders.erase(customVolcanoHeaders.begin()); },
       "file holds another volcano"},
  };
  for (const Case& c : cases) {
    c.arrange();
    plat::SetRandomSeed(99);
    const int32_t state = plat::RandomState();
    const int32_t length = replayLength;
    // A failed load must change nothing: the random state, the replay length, `world` and the
    // loaded id are all checked against their values from before.
    EXPECT_EQ(LoadReplay(c.file, 2), 0) << c.what;
    EXPECT_EQ(plat::RandomState(), state) << c.what;
    EXPECT_EQ(replayLength, length) << c.what;
    EXPECT_FALSE(world) << c.what;
    EXPECT_EQ(customVolcanoId, 0) << c.what;
  }
}

}  // namespace
