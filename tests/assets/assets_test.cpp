// The generator's output, read back the way the game reads it: names against the catalogue,
// pictures and crop records, sounds, music, the achievement table, credits and replays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

#include "files/string_crypt.h"
#include "platform/audio.h"
#include "platform/audio_vorbis.h"
#include "platform/files.h"
#include "platform/gfx.h"
#include "tools/assetgen/art.h"
#include "tools/assetgen/catalogue.h"
#include "tools/assetgen/music.h"
#include "tools/assetgen/sound.h"
#include "tools/assetgen/synth.h"
#include "tools/assetgen/texts.h"

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

const std::string kOut = MZ_ASSETGEN_OUT;
const std::string kWorkdir = fs::path(MZ_ASSETGEN_OUT).parent_path().string();

std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return {};
  std::vector<uint8_t> bytes(static_cast<size_t>(in.tellg()));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

int32_t Le32(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<int32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24);
}

// The 16-bit samples of a PCM WAV as the generator writes it (data chunk found by walking
// the chunks, bounded by the file).
bool WavSamples(const std::vector<uint8_t>& b, std::vector<int16_t>& out, int& rate, int& channels) {
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) return false;
  size_t pos = 12;
  int bits = 0;
  while (pos + 8 <= b.size()) {
    const uint32_t len = static_cast<uint32_t>(Le32(b, pos + 4));
    if (len > b.size() - pos - 8) return false;
    if (std::memcmp(b.data() + pos, "fmt ", 4) == 0 && len >= 16) {
      channels = b[pos + 10] | b[pos + 11] << 8;
      rate = Le32(b, pos + 12);
      bits = b[pos + 22] | b[pos + 23] << 8;
    } else if (std::memcmp(b.data() + pos, "data", 4) == 0) {
      if (bits != 16) return false;
      out.resize(len / 2);
      std::memcpy(out.data(), b.data() + pos + 8, out.size() * 2);
      return true;
    }
    pos += 8 + len + (len & 1);
  }
  return false;
}

int PeakOf(const std::vector<int16_t>& s) {
  int p = 0;
  for (int16_t v : s) p = std::max(p, std::abs(static_cast<int>(v)));
  return p;
}

}  // namespace

TEST(AssetCatalogue, OutputFolderHoldsExactlyTheRegisteredNames) {
  const std::vector<std::string> catalogue = CatalogueNames();
  EXPECT_EQ(catalogue.size(), 1661u);
  EXPECT_EQ(Expand(PictureRanges()).size(), 756u);
  EXPECT_EQ(Expand(CropRanges()).size(), 846u);
  EXPECT_EQ(Expand(SoundRanges()).size(), 43u);

  std::vector<std::string> written;
  for (const auto& e : fs::recursive_directory_iterator(kOut))
    if (e.is_regular_file()) written.push_back(fs::relative(e.path(), kOut).generic_string());
  std::sort(written.begin(), written.end());
  // The fonts come from Debian at embedding time; the generator writes everything else.
  std::vector<std::string> expected = GeneratedNames();
  for (const char* f : kFontNames) expected.erase(std::remove(expected.begin(), expected.end(), f), expected.end());
  EXPECT_EQ(written, expected);
  std::set<std::string> all(expected.begin(), expected.end());
  all.insert(kFontNames[0]);
  all.insert(kFontNames[1]);
  EXPECT_EQ(std::vector<std::string>(all.begin(), all.end()), catalogue);
}

TEST(AssetCatalogue, NamesUseSixDigitNumbers) {
  EXPECT_EQ(PictureName(27), "imgdat/ID000027.bmp");
  EXPECT_EQ(CropName(1100), "imgdat/ID001100.dat");
  EXPECT_EQ(SoundName(5), "auddat/ID000005.wav");
  EXPECT_EQ(DemoName(5), "demo_05.dat");
  EXPECT_FALSE(HasPicture(0));
  EXPECT_TRUE(HasCropRecord(0));
  EXPECT_TRUE(HasPicture(1106));
  EXPECT_FALSE(HasCropRecord(1106));
}

// Sizes the drawing code depends on, stated here independently of the art table.
TEST(AssetPictures, DrawnSpritesHaveTheirLayoutSizes) {
  struct Case {
    int first, last, width, height;
  };
  const Case cases[] = {
      {78, 78, 40, 40},     {184, 191, 40, 40},   {400, 411, 40, 40},  {1022, 1026, 40, 40}, {1220, 1222, 40, 40},
      {683, 746, 32, 32},   {623, 638, 32, 32},   {661, 666, 32, 32},  {1100, 1104, 32, 32}, {114, 116, 32, 32},
      {41, 45, 64, 64},     {51, 54, 64, 64},     {46, 50, 32, 32},    {596, 596, 20, 20},   {597, 597, 80, 20},
      {599, 599, 20, 80},   {600, 600, 80, 80},   {604, 604, 20, 20},  {880, 880, 32, 32},   {885, 885, 32, 32},
      {1001, 1001, 200, 200}, {581, 581, 52, 28}, {585, 585, 52, 28},  {583, 583, 58, 98},   {850, 871, 32, 32},
      {29, 29, 640, 480},   {767, 767, 640, 480}, {577, 577, 640, 480}, {1003, 1003, 32, 32},
  };
  for (const Case& c : cases)
    for (int n = c.first; n <= c.last; ++n) {
      plat::DecodedImage img;
      const std::vector<uint8_t> bytes = ReadBytes(kOut + "/" + PictureName(n));
      ASSERT_TRUE(plat::DecodeBmp(bytes.data(), bytes.size(), img)) << n;
      EXPECT_EQ(img.width, c.width) << "picture " << n;
      EXPECT_EQ(img.height, c.height) << "picture " << n;
    }
  // The items bar: the 28 x 28 face at (3, 9) must fit inside the icon.
  for (int n = 639; n <= 659; ++n) {
    EXPECT_GE(PictureSize(n).width, 31) << n;
    EXPECT_GE(PictureSize(n).height, 37) << n;
  }
}

// Every picture decodes at its registered size; a pixel is black exactly where the painter
// left it transparent (so nothing visible is masked away), and the file is what the painter
// draws again (the generator is deterministic).
TEST(AssetPictures, EveryPictureMatchesItsPainterAndHasNoBlackInk) {
  for (int n : Expand(PictureRanges())) {
    const std::vector<uint8_t> bytes = ReadBytes(kOut + "/" + PictureName(n));
    plat::DecodedImage img;
    ASSERT_TRUE(plat::DecodeBmp(bytes.data(), bytes.size(), img)) << n;
    const Canvas painted = PaintPicture(n);
    ASSERT_EQ(img.width, painted.Width()) << n;
    ASSERT_EQ(img.height, painted.Height()) << n;
    const std::vector<uint32_t> argb = painted.ToArgb();
    ASSERT_EQ(img.argb.size(), argb.size());
    int visible = 0, mismatched = 0;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x) {
        const size_t k = static_cast<size_t>(y) * img.width + x;
        const bool black = (img.argb[k] & 0xFFFFFF) == 0;
        visible += !black;
        if (black == painted.Opaque(x, y)) ++mismatched;
        if ((img.argb[k] & 0xFFFFFF) != (argb[k] & 0xFFFFFF)) ++mismatched;
      }
    EXPECT_GT(visible, 0) << "picture " << n << " is empty";
    EXPECT_EQ(mismatched, 0) << "picture " << n;
  }
}

// Finished art replaces a sketch number by number, whatever the order the files register in;
// two paintings of one number at the same priority are a mistake the generator reports.
// (Numbers above 2047 are never pictures, so these registrations touch nothing real.)
TEST(AssetPictures, HigherPriorityArtReplacesSketchesInAnyOrder) {
  auto paint = [](Rgb c) { return [c](Canvas& canvas, int) { canvas.Fill(c); }; };
  ArtRegistrar final1(3001, 3001, paint({1, 2, 3}), kFinalArt, {5, 6});
  ArtRegistrar sketch(3000, 3002, paint({9, 9, 9}), kSketchArt);
  ArtRegistrar final2(3002, 3002, paint({4, 5, 6}), kFinalArt);
  EXPECT_EQ(PaintPicture(3000).Get(0, 0).r, 9);
  const Canvas c1 = PaintPicture(3001);
  EXPECT_EQ(c1.Get(0, 0).g, 2);
  EXPECT_EQ(c1.Width(), 5);
  EXPECT_EQ(c1.Height(), 6);
  EXPECT_EQ(PaintPicture(3002).Get(0, 0).b, 6);
  EXPECT_EQ(PaintPicture(3002).Width(), PictureSize(3002).width);
  const std::vector<int> before = ConflictingSprites();
  EXPECT_EQ(std::count(before.begin(), before.end(), 3002), 0);
  ArtRegistrar twice(3002, 3002, paint({7, 7, 7}), kFinalArt);
  const std::vector<int> after = ConflictingSprites();
  EXPECT_EQ(std::count(after.begin(), after.end(), 3002), 1);
}

TEST(AssetPictures, CropRecordsDescribeTheWholePicture) {
  for (int n : Expand(CropRanges())) {
    const std::vector<uint8_t> rec = ReadBytes(kOut + "/" + CropName(n));
    ASSERT_EQ(rec.size(), 24u) << n;
    int32_t v[6];
    for (int i = 0; i < 6; ++i) v[i] = Le32(rec, 4 * i);
    if (!HasPicture(n)) {
      for (int32_t x : v) EXPECT_EQ(x, 0) << n;
      continue;
    }
    const Size s = PictureSize(n);
    EXPECT_EQ(std::vector<int32_t>(v, v + 6), (std::vector<int32_t>{s.width, s.height, 0, 0, s.width, s.height}))
        << "crop record " << n;
  }
}

TEST(AssetPictures, LogoLoadsAsAMaskedEmblem) {
  const std::vector<uint8_t> bytes = ReadBytes(kOut + "/" + std::string(kLogoName));
  plat::DecodedImage img;
  ASSERT_TRUE(plat::DecodeBmp(bytes.data(), bytes.size(), img));
  EXPECT_EQ(img.width, 200);  // centred on the loading screen at x 220
  EXPECT_LE(img.height, 250);
  const auto transparent = std::count_if(img.argb.begin(), img.argb.end(), [](uint32_t p) { return (p & 0xFFFFFF) == 0; });
  EXPECT_GT(transparent, 0);                                 // a shape, not a box
  EXPECT_LT(transparent, static_cast<long>(img.argb.size()));
}

TEST(AssetSounds, EveryEffectDecodesBelowFullScaleWithCleanEnds) {
  for (int n : Expand(SoundRanges())) {
    const std::string path = kOut + "/" + SoundName(n);
    const plat::SoundPtr sound = plat::LoadSoundAsset(path);
    ASSERT_TRUE(sound) << path;
    EXPECT_GT(plat::SoundFrameCount(sound), 0) << n;
    std::vector<int16_t> s;
    int rate = 0, channels = 0;
    ASSERT_TRUE(WavSamples(ReadBytes(path), s, rate, channels)) << n;
    EXPECT_TRUE(rate == 22050 || rate == 44100) << n;
    EXPECT_EQ(channels, 1) << n;
    EXPECT_LT(PeakOf(s), 32767 * 95 / 100) << "effect " << n << " clips";
    EXPECT_GT(PeakOf(s), 32767 / 20) << "effect " << n << " is nearly silent";
    EXPECT_LT(std::abs(s.front()), 300) << "effect " << n << " starts with a click";
    EXPECT_LT(std::abs(s.back()), 300) << "effect " << n << " ends with a click";
    // the file is what the synthesiser makes again
    const Buffer again = SynthesiseEffect(n);
    EXPECT_EQ(EncodeWav(again.Samples(), nullptr, again.Rate()), ReadBytes(path)) << n;
  }
}

TEST(AssetSounds, TheFuseOutlastsTheBombAndTheJingleOutlastsTheMusicPause) {
  auto seconds = [](int n) {
    return static_cast<double>(plat::SoundFrameCount(plat::LoadSoundAsset(kOut + "/" + SoundName(n)))) / plat::kMixRate;
  };
  EXPECT_GE(seconds(19), 249 * 0.016);  // the fuse is never looped
  EXPECT_GE(seconds(12), 1.2);          // music pauses 90 ticks for the jingle
  EXPECT_LE(seconds(12), 2.0);
}

namespace {

// What the music test reads of a decoded Ogg Vorbis track: its format and length, its level,
// and the 50 ms at each end (stereo frames).
struct PlayedTrack {
  plat::audio::OggInfo info;
  int64_t frames = 0;
  int peak = 0;
  double rms[2] = {0, 0};
  std::vector<int16_t> head, tail;
};

constexpr size_t kEdgeFrames = kMusicRate / 20;

// A track as the game plays it: the platform's Ogg Vorbis player, stereo at the mix rate.
PlayedTrack PlayOgg(const std::string& path) {
  PlayedTrack t;
  const auto bytes = std::make_shared<const std::vector<uint8_t>>(ReadBytes(path));
  if (!plat::audio::ProbeOgg(bytes, t.info)) return t;
  plat::audio::OggStream stream(bytes, t.info);
  std::vector<int16_t> block(2 * 4096);
  double sums[2] = {0, 0};
  for (int n; (n = stream.Render(block.data(), 4096)) > 0;) {
    const int16_t* b = block.data();  // plain reads: this loop sees every sample of every track
    for (int i = 0; i < 2 * n; ++i) {
      const int v = b[i];
      t.peak = std::max(t.peak, std::abs(v));
      sums[i % 2] += static_cast<double>(v) * v;
    }
    const size_t headWanted = std::min<size_t>(2 * n, 2 * kEdgeFrames - t.head.size());
    t.head.insert(t.head.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(headWanted));
    t.tail.insert(t.tail.end(), block.begin(), block.begin() + 2 * n);
    if (t.tail.size() > 2 * kEdgeFrames) t.tail.erase(t.tail.begin(), t.tail.end() - 2 * kEdgeFrames);
    t.frames += n;
  }
  for (int side = 0; side < 2; ++side) t.rms[side] = std::sqrt(sums[side] / std::max<int64_t>(1, t.frames));
  return t;
}

// A looping track is started again whenever it ends, so its end must run into its start
// without a click, a fade or a gap: that join is heard on every repeat.
void ExpectJoinsItsStart(const PlayedTrack& played, const std::string& path) {
  ASSERT_EQ(played.head.size(), 2 * kEdgeFrames) << path;
  ASSERT_EQ(played.tail.size(), 2 * kEdgeFrames) << path;
  for (int side = 0; side < 2; ++side) {
    auto head = [&](size_t i) { return static_cast<int>(played.head[2 * i + side]); };
    auto tail = [&](size_t i) { return static_cast<int>(played.tail[2 * (kEdgeFrames - 1 - i) + side]); };
    // from the last frame to the first the signal steps no further than it does itself in
    // the 10 ms on either side of the join
    int own = 0;
    for (size_t i = 1; i < kMusicRate / 100; ++i)
      own = std::max({own, std::abs(head(i) - head(i - 1)), std::abs(tail(i) - tail(i - 1))});
    EXPECT_LE(std::abs(head(0) - tail(0)), own) << path << " side " << side;
    auto rms = [&](auto at) {
      double sum = 0;
      for (size_t i = 0; i < kEdgeFrames; ++i) sum += static_cast<double>(at(i)) * at(i);
      return std::sqrt(sum / kEdgeFrames);
    };
    EXPECT_GT(rms(head), 0.1 * played.rms[side]) << path << " fades in";
    EXPECT_GT(rms(tail), 0.1 * played.rms[side]) << path << " fades out";
  }
}

struct PlacedTrack {
  TrackPlan plan;
  std::string path;
};

std::vector<PlacedTrack> AllTracks() {
  std::vector<PlacedTrack> all;
  for (const TrackPlan& p : EmbeddedTracks()) all.push_back({p, kOut + "/" + p.name});
  for (const TrackPlan& p : OptionalTracks()) all.push_back({p, kWorkdir + "/" + p.name});
  return all;
}

bool IsWav(const std::string& name) { return name.size() > 4 && name.substr(name.size() - 4) == ".wav"; }

}  // namespace

// Every track decodes as the game plays it. The nine the music rules loop (for as long as the
// miner stays in a depth band) last at least 90 s, so they do not wear out, and join their
// start cleanly; the one-shots keep their lengths.
TEST(AssetMusic, EveryTrackPlaysAndEveryLoopLastsAndJoinsItsStart) {
  const std::set<std::string> looping = {"data/minerdetails.ogg", "data/dreaming.ogg",       "data/stark mountain.ogg",
                                         "data/magicwave.ogg",    "data/swingaroundoil.ogg", "data/magmaswing.ogg",
                                         "data/magmaswing2.ogg",  "data/timeleft.ogg",       "data/AARemixLoop.ogg"};
  int loops = 0;
  for (const PlacedTrack& t : AllTracks()) {
    const TrackPlan& p = t.plan;
    EXPECT_EQ(p.loop, looping.count(p.name) == 1) << p.name;
    // the celebration screen lasts 8.5 s, and so must its tracks
    const bool celebration = p.name == kCertificateMasterMusic || p.name == "auddat/loveis5k_short.wav";
    const double want = celebration ? 8.5 : TrackSeconds(p);
    EXPECT_TRUE(plat::LoadSoundAsset(t.path)) << t.path;
    if (IsWav(p.name)) {
      std::vector<int16_t> s;
      int rate = 0, channels = 0;
      ASSERT_TRUE(WavSamples(ReadBytes(t.path), s, rate, channels)) << t.path;
      EXPECT_LT(PeakOf(s), 32767) << t.path;
      EXPECT_NEAR(static_cast<double>(s.size()) / channels / rate, want, celebration ? 0.1 : 0.5) << t.path;
      continue;
    }
    const PlayedTrack played = PlayOgg(t.path);
    ASSERT_GT(played.frames, 0) << t.path;
    EXPECT_EQ(played.info.rate, kMusicRate) << t.path;
    EXPECT_EQ(played.info.channels, 2) << t.path;
    EXPECT_NEAR(static_cast<double>(played.frames) / kMusicRate, want, celebration ? 0.1 : 0.01) << t.path;
    EXPECT_LT(played.peak, 32767) << t.path;
    if (!p.loop) continue;
    ++loops;
    EXPECT_GE(static_cast<double>(played.frames) / kMusicRate, 90.0) << t.path;
    ExpectJoinsItsStart(played, t.path);
  }
  EXPECT_EQ(loops, 9);
}

// The build's file is what the composer makes again in another process: no thread order,
// uninitialised sample or shared state reaches the music. And before encoding the join is
// exact: what rings past the end sounds at the start, so from the last sample to the first
// the signal moves no further than it does in the 10 ms before (a cut note would jump).
TEST(AssetMusic, ALoopingTrackIsTheSameOnEveryRunAndRingsAcrossItsJoin) {
  const TrackPlan plan = EmbeddedTracks()[1];  // dreaming, quiet at its end
  ASSERT_TRUE(plan.loop);
  std::vector<float> l, r;
  ComposeTrack(plan, l, r);
  EXPECT_EQ(TrackFile(plan, l, r), ReadBytes(kOut + "/" + plan.name));
  for (const std::vector<float>* side : {&l, &r}) {
    const std::vector<float>& s = *side;
    const size_t n = s.size();
    float own = 0;
    for (size_t i = 1; i < kMusicRate / 100; ++i) own = std::max(own, std::fabs(s[n - i] - s[n - i - 1]));
    EXPECT_LE(std::fabs(s[0] - s[n - 1]), own);
  }
}

TEST(AssetTexts, AchievementTableDecodesThroughTheGameReader) {
  const std::vector<uint8_t> bytes = ReadBytes(kOut + "/" + std::string(kAchievementsName));
  const CryptArray table = ParseCryptArray(bytes.data(), bytes.size(), formatkeys::kStringCryptKey);
  ASSERT_EQ(table.size(), 1024u);
  const std::set<int> points = {1, 2, 3, 5, 10, 50};
  for (int id = 0; id < 256; ++id) {
    const std::string title = table[4 * id]->Decode(), desc = table[4 * id + 1]->Decode(),
                      pts = table[4 * id + 2]->Decode();
    if (!IsUsedAchievement(id)) {
      EXPECT_TRUE(title.empty() && desc.empty() && pts.empty()) << id;
      continue;
    }
    EXPECT_FALSE(title.empty()) << id;
    EXPECT_LE(title.size(), kMaxTitleLength) << id;
    EXPECT_FALSE(desc.empty()) << id;
    EXPECT_LE(desc.size(), kMaxDescriptionLength) << id;
    EXPECT_EQ(desc.find('/'), std::string::npos) << id;
    EXPECT_TRUE(!pts.empty() && std::all_of(pts.begin(), pts.end(), ::isdigit)) << id << " '" << pts << "'";
    EXPECT_TRUE(points.count(std::atoi(pts.c_str()))) << id << " points " << pts;
    // the achievements page draws the description in the 14-px font from x 100, inside the
    // 520-px panel that starts at x 60
    EXPECT_LE(TextWidth(desc, 14, Face::kRegular), 470) << id << " " << desc;
  }
}

TEST(AssetTexts, TableCheckerRejectsBadLines) {
  struct Case {
    const char* line;
    const char* why;
  };
  const Case cases[] = {
      {"48 | 1 | Title | Unused number.", "not used"},
      {"0 | 4 | Title | Four points have no rank name.", "points"},
      {"0 | 1 | Title | Either/or.", "'/'"},
      {"0 | 1 |  | Empty title.", "title"},
      {"0 | 1 | Title | 0123456789012345678901234567890123456789012345678901234567890123456789012345", "description"},
      {"0 | 1 | Title", "want"},
      {"x | 1 | Title | Not a number.", "want"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> errors;
    ParseAchievementTable(c.line, errors);
    const bool named = std::any_of(errors.begin(), errors.end(),
                                   [&](const std::string& e) { return e.find(c.why) != std::string::npos; });
    EXPECT_TRUE(named) << c.line;
  }
  std::vector<std::string> errors;
  ParseAchievementTable("0 | 1 | A | B.\n0 | 1 | A | B.", errors);
  EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](const std::string& e) { return e.find("twice") != std::string::npos; }));
  EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](const std::string& e) { return e.find("90 is missing") != std::string::npos; }));
}

TEST(AssetTexts, CreditsFitThePageAndNameTheFontLicence) {
  const std::vector<uint8_t> bytes = ReadBytes(kOut + "/" + std::string(kCreditsName));
  const std::string text(bytes.begin(), bytes.end());
  EXPECT_LE(std::count(text.begin(), text.end(), '\n'), kMaxCreditLines);
  EXPECT_EQ(text.find('\r'), std::string::npos);
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);)  // centred at x 320 in the 14-px font
    EXPECT_LE(TextWidth(line, 14, Face::kRegular), 600) << line;
  EXPECT_NE(text.find("Liberation"), std::string::npos);
  EXPECT_NE(text.find("SIL Open Font License"), std::string::npos);
  EXPECT_TRUE(fs::exists(kWorkdir + "/LICENSE-fonts.txt"));
}

TEST(AssetReplays, ProvisionalReplaysUseTheShortPlainLayout) {
  std::vector<std::string> names = {kTitleReplayName};
  for (int i = 0; i < kDemoCount; ++i) names.push_back(DemoName(i));
  for (const std::string& name : names) {
    const std::vector<uint8_t> b = ReadBytes(kOut + "/" + name);
    ASSERT_GE(b.size(), 8u) << name;
    const int32_t n = Le32(b, 0);
    EXPECT_GT(n, 0) << name;
    EXPECT_EQ(b.size(), 4u * (static_cast<size_t>(n) + 2)) << name;
    for (int32_t i = 0; i < n; ++i) EXPECT_EQ(Le32(b, 8 + 4 * i) & ~0x3FF, 0) << name << " tick " << i;
  }
}
