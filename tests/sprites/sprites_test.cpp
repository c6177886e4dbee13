#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/audio.h"
#include "platform/files.h"
#include "platform/gfx.h"
#include "platform/gfx_internal.h"
#include "world/draw/sprites.h"
#include "world/draw/text_block.h"

namespace {

// A sprite whose stored picture is 34 x 31, lying at (2, 5) in a 40 x 40 frame.
graphic CroppedSprite() {
  std::vector<uint32_t> pixels(34 * 31);
  for (int y = 0; y < 31; ++y)
    for (int x = 0; x < 34; ++x) pixels[y * 34 + x] = 0xFF000000u | (x * 7 + 10) << 16 | (y * 8 + 10) << 8 | 200;
  graphic g;
  g.cropWidth = 34;
  g.cropHeight = 31;
  g.offsetX = 2;
  g.offsetY = 5;
  g.fullWidth = 40;
  g.fullHeight = 40;
  g.image = plat::ImageFromPixels(34, 31, pixels.data(), false);
  return g;
}

// The columns and rows of the back buffer that are not black.
struct Bounds {
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
};
Bounds InkBounds() {
  Bounds b;
  const uint32_t* fb = plat::BackBuffer();
  for (int y = 0; y < plat::kScreenHeight; ++y)
    for (int x = 0; x < plat::kScreenWidth; ++x)
      if ((fb[y * plat::kScreenWidth + x] & 0xFFFFFF) != 0) {
        b.x0 = std::min(b.x0, x);
        b.y0 = std::min(b.y0, y);
        b.x1 = std::max(b.x1, x);
        b.y1 = std::max(b.y1, y);
      }
  return b;
}

class SpriteDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::ResetDrawState();
    plat::SetBlendMode(2);
  }
};

TEST_F(SpriteDrawTest, CropOffsetPlacesPictureInsideItsFrame) {
  graphic g = CroppedSprite();
  g.Draw(100, 100, 0, 0, 1, 1);
  Bounds b = InkBounds();
  EXPECT_EQ(b.x0, 102);
  EXPECT_EQ(b.y0, 105);
  EXPECT_EQ(b.x1, 102 + 33);
  EXPECT_EQ(b.y1, 105 + 30);
  // The top-left texel landed unchanged.
  EXPECT_EQ(plat::BackBuffer()[105 * 640 + 102] & 0xFFFFFF, (10u << 16) | (10u << 8) | 200u);
}

TEST_F(SpriteDrawTest, FlipMirrorsInsideTheFullFrame) {
  graphic g = CroppedSprite();
  g.Draw(100, 100, 1, 0, 1, 1);
  Bounds b = InkBounds();
  EXPECT_EQ(b.x0, 104);  // covers x + 4 .. x + 38
  EXPECT_EQ(b.x1, 137);
  EXPECT_EQ(b.y0, 105);
  // Mirrored: the stored picture's left column is now on the right.
  EXPECT_EQ(plat::BackBuffer()[105 * 640 + 137] & 0xFFFFFF, (10u << 16) | (10u << 8) | 200u);
  float sx, sy;
  plat::GetDrawScale(sx, sy);
  EXPECT_EQ(sx, 1.0f);
  EXPECT_EQ(sy, 1.0f);
}

TEST_F(SpriteDrawTest, FlipWithScaleUsesScaledFrameAsHandle) {
  graphic g = CroppedSprite();
  g.Draw(100, 100, 1, 0, 2, 1);
  EXPECT_EQ(g.image->handleX, 2 * 40 - 2);
  Bounds b = InkBounds();
  // Texel u lands at x + (u - 78) * -2, so the 34 stored columns cover x + 88 .. x + 155.
  EXPECT_EQ(b.x0, 100 + 88);
  EXPECT_EQ(b.x1, 100 + 155);
}

TEST_F(SpriteDrawTest, CentredDrawIgnoresCropOffsetsAndResetsScale) {
  graphic g = CroppedSprite();
  plat::SetDrawScale(3, 3);
  g.DrawCentered(200, 200, 0, 0, 1, 1);
  Bounds b = InkBounds();
  EXPECT_NEAR((b.x0 + b.x1) / 2.0, 200.0, 1.0);
  EXPECT_NEAR((b.y0 + b.y1) / 2.0, 200.0, 1.0);
  float sx, sy;
  plat::GetDrawScale(sx, sy);
  EXPECT_EQ(sx, 1.0f);
}

TEST_F(SpriteDrawTest, ReplacementDrawnOnlyInCustomVolcanoGames) {
  graphic g = CroppedSprite();
  auto r = std::make_shared<graphic>();
  uint32_t red = 0xFFFF2020u;
  r->image = plat::ImageFromPixels(1, 1, &red, false);
  g.replacement = r;
  replacementGameKind = 0;
  g.Draw(10, 10);
  EXPECT_EQ(plat::BackBuffer()[15 * 640 + 12] & 0xFFFFFF, (10u << 16) | (10u << 8) | 200u);
  plat::ClearToBlack();
  replacementGameKind = 2;
  g.Draw(10, 10);
  EXPECT_EQ(plat::BackBuffer()[10 * 640 + 10] & 0xFFFFFF, 0xFF2020u);
  replacementGameKind = 0;
}

// A custom volcano's crop record may hold any int: the handle must not overflow, and a
// picture that lands far outside the screen draws nothing, however it is flipped or scaled.
TEST_F(SpriteDrawTest, ExtremeCropRecordsOfReplacementsDrawNothing) {
  constexpr int32_t kMin = INT32_MIN, kMax = INT32_MAX;
  struct Case {
    int32_t offsetX, offsetY, fullWidth, fullHeight;
  };
  for (const Case c : {Case{kMin, kMin, 0, 0}, Case{kMax, kMax, 0, 0},
                       Case{kMin, kMin, kMax, kMax}, Case{kMax, kMax, kMin, kMin}}) {
    SCOPED_TRACE(testing::Message() << c.offsetX << " " << c.fullWidth);
    std::array<GraphicPtr, 2048> table;
    table[3] = std::make_shared<graphic>();
    table[3]->id = 3;
    plat::Bank crop(std::vector<uint8_t>(24, 0));
    for (int i = 0; i < 6; ++i)
      crop.SetInt32(4 * i, std::array{4, 4, c.offsetX, c.offsetY, c.fullWidth, c.fullHeight}[i]);
    plat::Bank image(plat::EncodeBmp24(1, 1, std::vector<uint32_t>{0xFF808080u}.data()));
    graphic::Replace(table, 3, &crop, &image);
    replacementGameKind = 2;
    plat::ClearToBlack();
    for (int flip : {0, 1})
      for (int scale : {1, 4, -4}) table[3]->Draw(320, 240, flip, flip, scale, scale);
    EXPECT_EQ(InkBounds().x1, -1);
    table[3]->Tile(0, 0);  // a tiled picture repeats everywhere, wherever its handle lies
    EXPECT_NE(InkBounds().x1, -1);
    replacementGameKind = 0;
  }
}

TEST(SpriteTable, ReplaceFindsFirstEntryWithTheId) {
  std::array<GraphicPtr, 2048> table;
  table[5] = std::make_shared<graphic>();
  table[5]->id = 7;
  table[9] = std::make_shared<graphic>();
  table[9]->id = 7;
  std::vector<uint8_t> bmp = plat::EncodeBmp24(1, 1, std::vector<uint32_t>{0xFF808080u}.data());
  plat::Bank image(bmp);
  plat::Bank shortCrop(std::vector<uint8_t>(20, 1));
  graphic::Replace(table, 7, &shortCrop, &image);
  ASSERT_TRUE(table[5]->replacement);
  EXPECT_FALSE(table[9]->replacement);
  EXPECT_EQ(table[5]->replacement->fullWidth, 0);  // a short crop record places it at 0
  EXPECT_TRUE(table[5]->replacement->image);
  graphic::Replace(table, 99, nullptr, &image);  // no entry has it: nothing changes
  graphic::Replace(table, 7, nullptr, nullptr);  // no picture: nothing changes
  graphic::ClearReplacements(table);
  EXPECT_FALSE(table[5]->replacement);
}

TEST(SpriteTable, NumberedNamesArePaddedToSixDigits) {
  EXPECT_EQ(NumberedAssetName("imgdat", 27), "incbin::imgdat/ID000027");
  EXPECT_EQ(NumberedAssetName("auddat", 1100), "incbin::auddat/ID001100");
}

// ---- music ----

std::vector<uint8_t> ToneWav(int frames) {
  std::vector<uint8_t> w;
  auto put32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) w.push_back(uint8_t(v >> (8 * i))); };
  auto put16 = [&](uint16_t v) { w.push_back(uint8_t(v)); w.push_back(uint8_t(v >> 8)); };
  w.insert(w.end(), {'R', 'I', 'F', 'F'});
  put32(36 + frames * 2);
  w.insert(w.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  put32(16); put16(1); put16(1); put32(44100); put32(88200); put16(2); put16(16);
  w.insert(w.end(), {'d', 'a', 't', 'a'});
  put32(frames * 2);
  for (int i = 0; i < frames; ++i) put16(uint16_t((i % 50) * 200));
  return w;
}

class MusicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::StartHeadlessAudio();
    musicChannel = plat::AllocateChannel();
    currentMusic = nullptr;
    a = plat::LoadSoundAsset(plat::Bank(ToneWav(4410)));
    b = plat::LoadSoundAsset(plat::Bank(ToneWav(4410)));
    ASSERT_TRUE(a && b);
  }
  plat::SoundPtr a, b;
};

TEST_F(MusicTest, SwitchNowStartsATrackOnce) {
  PlayMusic(a, 1);
  plat::ChannelPtr first = musicChannel;
  EXPECT_TRUE(plat::IsChannelPlaying(first));
  PlayMusic(a, 1);
  EXPECT_EQ(musicChannel, first);
  PlayMusic(b, 1);
  EXPECT_NE(musicChannel, first);
  EXPECT_FALSE(plat::IsChannelPlaying(first));
  EXPECT_EQ(currentMusic, b);
}

TEST_F(MusicTest, WhenIdleRestartsOnlyAfterTheTrackEnds) {
  PlayMusic(a, 0);
  plat::ChannelPtr first = musicChannel;
  PlayMusic(a, 0);
  EXPECT_EQ(musicChannel, first);
  std::vector<int16_t> mix(2 * 8192);
  plat::MixAudio(mix.data(), 8192);  // longer than the track
  EXPECT_FALSE(plat::IsChannelPlaying(first));
  PlayMusic(a, 0);
  EXPECT_NE(musicChannel, first);
  EXPECT_TRUE(plat::IsChannelPlaying(musicChannel));
}

TEST_F(MusicTest, MissingTrackLeavesTheMusicAlone) {
  PlayMusic(a, 1);
  plat::ChannelPtr playing = musicChannel;
  PlayMusic(nullptr, 1);
  PlayMusic(nullptr, 0);
  EXPECT_EQ(musicChannel, playing);
  EXPECT_EQ(currentMusic, a);
  EXPECT_TRUE(plat::IsChannelPlaying(playing));
}

TEST(SoundEffects, DisabledSoundsNeitherPlayNorFail) {
  audio missing;
  missing.id = 40;
  soundEnabled = 0;
  missing.Play();  // no sound, but sounds are off: nothing happens
  soundEnabled = 1;
  EXPECT_EXIT(missing.Play(), ::testing::ExitedWithCode(255), "ERROR - SOUND #40\nSound data missing");
}

// ---- text formats ----

TEST(TextFormats, FormatTime) {
  EXPECT_EQ(FormatTime(0), "00:00");
  EXPECT_EQ(FormatTime(3599), "00:59");
  EXPECT_EQ(FormatTime(3600), "01:00");
  EXPECT_EQ(FormatTime(216000), "1:00:00");
  EXPECT_EQ(FormatTime(12960000), "60:00:00");
  // A clock run past its end (the challenge's escape goal keeps counting down) reads 00:00,
  // not minus signs spliced into the digits or, ten minutes on, a plausible "10:00".
  for (int32_t t : {-1, -60, -3660, -36000, -216000, INT32_MIN}) EXPECT_EQ(FormatTime(t), "00:00") << t;
}

TEST(TextFormats, FormatClassString) {
  const int32_t max[3] = {6, 6, 6}, mixed[3] = {0, 3, 6};
  EXPECT_EQ(FormatClassString(max), "MAX");
  EXPECT_EQ(FormatClassString(mixed), "FCX");
}

TEST(TextBlock, LinesAreTwelvePixelsApartAndCentred) {
  plat::ResetDrawState();
  plat::SetBlendMode(1);
  plat::SetTextFont(nullptr);  // built-in font: 8 pixels a character, 16 high
  DrawTextBlock("AB/CDEF", 320, 100, 1, 1);
  Bounds b = InkBounds();
  // Two lines: the first raised by 6, the second 12 below it; "CDEF" is 32 wide, centred.
  EXPECT_GE(b.y0, 94);
  EXPECT_LE(b.y1, 94 + 12 + 15);
  EXPECT_GE(b.x0, 320 - 16);
  EXPECT_LE(b.x1, 320 + 16);  // the thickening copy reaches one pixel further right
}

// A "\" does not break the line: it shows as the slash that "/" cannot.
TEST(TextBlock, BackslashShowsAsASlashOnOneLine) {
  plat::ResetDrawState();
  plat::SetBlendMode(1);
  plat::SetTextFont(nullptr);
  plat::ClearToBlack();
  plat::DrawString("A/B", 308, 100);
  plat::DrawString("A/B", 309, 100);
  const uint64_t expected = plat::gfx::HashBackBuffer(0, 0, 640, 480);
  plat::ClearToBlack();
  DrawTextBlock("A\\B", 320, 100, 1, 1);
  EXPECT_EQ(plat::gfx::HashBackBuffer(0, 0, 640, 480), expected);
}

}  // namespace

namespace {

TEST(SpriteGolden, CropFlipScaleAndCentredDraws) {
  plat::ResetDrawState();
  plat::SetBlendMode(1);
  graphic g = CroppedSprite();
  g.Draw(10, 10, 0, 0, 1, 1);
  g.Draw(60, 10, 1, 0, 1, 1);
  g.Draw(110, 10, 0, 1, 1, 1);
  g.Draw(10, 60, 1, 0, 2, 1);
  g.DrawCentered(300, 100, 0, 0, 2, 2);
  plat::SetClipRect(400, 200, 100, 80);  // tiling fills the clip rectangle
  g.Tile(3, 7);
  plat::SetClipRect(0, 0, 640, 480);
  if (std::getenv("MZ_GOLDEN_UPDATE")) plat::WritePng("/tmp/sprite_golden.png", 640, 480, plat::BackBuffer());
  EXPECT_EQ(plat::gfx::HashBackBuffer(0, 0, 640, 480), 0xacdef21fb6e2abcaull);
}

}  // namespace
