// The mixer renders headless here: every test starts a fresh headless mixer, plays sounds
// built in the test and checks the mixed samples.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "audio/ogg_encode.h"
#include "platform/audio.h"
#include "platform/files.h"
#include "support/scratch_folder.h"

using namespace plat;

namespace {

// ---- WAV building ----
using Bytes = std::vector<uint8_t>;

// Writes the low byte first, as RIFF fields are little-endian; only the low 16 bits of v are kept,
// so 0x1234 pushes 0x34 and then 0x12.
void Put16(Bytes& b, uint32_t v) {
  b.push_back(v & 0xFF);
  b.push_back((v >> 8) & 0xFF);
}
// Two Put16 calls, low half first, give the four little-endian bytes that RIFF sizes and rates
// use.
void Put32(Bytes& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

// Builds one RIFF chunk: four-byte id, size, payload, and a pad byte when the payload is odd,
// because chunks start on even offsets. The pad is not counted in the size, so a three-byte LIST
// chunk is 12 bytes long with size 3. A non-negative declared value replaces the true size, so a
// test can write sizes such as 0xFFFFFFFF that disagree with the payload.
Bytes Chunk(const char* id, const Bytes& payload, int64_t declared = -1) {
  Bytes b(id, id + 4);
  Put32(b, declared < 0 ? static_cast<uint32_t>(payload.size()) : static_cast<uint32_t>(declared));
  b.insert(b.end(), payload.begin(), payload.end());
  if (payload.size() & 1) b.push_back(0);
  return b;
}

// Defaults describe valid 16-bit mono PCM at 44100 Hz, so each bad-format case changes a single
// field from a file that would otherwise load.
struct Fmt {
  uint32_t tag = 1, channels = 1, rate = 44100, bits = 16;
  int64_t blockAlign = -1;  // -1: the right value
};
// Byte rate and block align come from channels and bits unless blockAlign overrides them: stereo
// 16-bit gives align 4 and byte rate 176400. Mono 16-bit with blockAlign 4 is therefore a
// contradiction the loader must reject.
Bytes FmtPayload(const Fmt& f) {
  Bytes b;
  const uint32_t align = f.blockAlign < 0 ? f.channels * f.bits / 8 : static_cast<uint32_t>(f.blockAlign);
  Put16(b, f.tag);
  Put16(b, f.channels);
  Put32(b, f.rate);
  Put32(b, f.rate * align);
  Put16(b, align);
  Put16(b, f.bits);
  return b;
}
// Extended format payload: the 16-byte base with tag 0xFFFE, an extension size of 22, the valid
// bits, a channel mask picked by channel count, the two-byte subformat and a fixed 14-byte tail.
// The tests pass subformat 1, which must decode, and 3, which must be rejected.
Bytes ExtensibleFmtPayload(uint32_t channels, uint32_t bits, uint16_t subformat) {
  Fmt f;
  f.tag = 0xFFFE;
  f.channels = channels;
  f.bits = bits;
  Bytes b = FmtPayload(f);
  Put16(b, 22);
  Put16(b, bits);
  Put32(b, channels == 2 ? 3 : 4);
  Put16(b, subformat);
  const uint8_t tail[14] = {0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
  b.insert(b.end(), tail, tail + 14);
  return b;
}

// The RIFF size counts the WAVE tag and every chunk, not the first eight bytes; Riff({}) is the
// bare 12-byte header. A non-negative declared value overrides the size.
Bytes Riff(const std::vector<Bytes>& chunks, int64_t declared = -1) {
  Bytes body = {'W', 'A', 'V', 'E'};
  for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
  Bytes b = {'R', 'I', 'F', 'F'};
  Put32(b, declared < 0 ? static_cast<uint32_t>(body.size()) : static_cast<uint32_t>(declared));
  b.insert(b.end(), body.begin(), body.end());
  return b;
}

// The cast to uint16_t writes two's-complement bytes, so -1 becomes FF FF and -32768 becomes 00
// 80.
Bytes Samples16(const std::vector<int16_t>& s) {
  Bytes b;
  for (int16_t v : s) Put16(b, static_cast<uint16_t>(v));
  return b;
}

// A well-formed file with the format chunk ahead of the data, the layout most tests start from.
Bytes Wav16(const std::vector<int16_t>& samples, uint32_t channels = 1, uint32_t rate = 44100) {
  Fmt f;
  f.channels = channels;
  f.rate = rate;
  return Riff({Chunk("fmt ", FmtPayload(f)), Chunk("data", Samples16(samples))});
}

// Loads from memory through the same LoadSoundAsset the game calls with a path, so every decode
// test exercises that loader.
SoundPtr Load(const Bytes& bytes) { return LoadSoundAsset(Bank(bytes)); }

// A mono 16-bit sound holding one value throughout.
SoundPtr Constant(int16_t value, int frames) {
  // One repeated value makes every mixed sample predictable from the sum of the playing channels.
  return Load(Wav16(std::vector<int16_t>(static_cast<size_t>(frames), value)));
}

// The buffer is prefilled with 12345, so any stereo sample MixAudio leaves unwritten shows up
// instead of passing as silence.
std::vector<int16_t> Render(int frames) {
  std::vector<int16_t> out(static_cast<size_t>(frames) * 2, 12345);
  MixAudio(out.data(), frames);
  return out;
}

// TearDown closes the mixer so the next test's SetUp, and the device tests that open a real
// driver, start from a closed mixer.
class Audio : public ::testing::Test {
 protected:
  void SetUp() override { StartHeadlessAudio(); }
  void TearDown() override { CloseAudio(); }
};

// ---- WAV decoding ----

TEST_F(Audio, WavSampleFormatsDecodeToStereoAtTheMixRate) {
  struct Case {
    const char* name;
    uint32_t channels, bits;
    Bytes data;
    std::vector<int16_t> stereo;  // expected output, interleaved
  };
  // Unsigned 8-bit samples centre on 0x80 and are scaled by 256: 0x00 gives -32768, 0xFF gives
  // (255 - 128) * 256 = 32512, 0x40 gives -16384. Mono is copied to both sides.
  const std::vector<Case> cases = {
      {"8-bit mono", 1, 8, {0x00, 0x80, 0xFF, 0x40}, {-32768, -32768, 0, 0, 32512, 32512, -16384, -16384}},
      {"8-bit stereo", 2, 8, {0x00, 0xFF, 0x80, 0x81}, {-32768, 32512, 0, 256}},
      {"16-bit mono", 1, 16, Samples16({-32768, 32767, 1, -1}), {-32768, -32768, 32767, 32767, 1, 1, -1, -1}},
      {"16-bit stereo", 2, 16, Samples16({100, -100, 32767, -32768}), {100, -100, 32767, -32768}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fmt f;
    f.channels = c.channels;
    f.bits = c.bits;
    SoundPtr s = Load(Riff({Chunk("fmt ", FmtPayload(f)), Chunk("data", c.data)}));
    ASSERT_TRUE(s);
    const int frames = static_cast<int>(c.stereo.size() / 2);
    EXPECT_EQ(SoundFrameCount(s), frames);
    ChannelPtr ch = PlaySoundOn(s);
    // Two extra frames must come out as zeros and the channel must have ended, showing the mixer
    // writes silence past the end instead of leaving the prefill.
    std::vector<int16_t> out = Render(frames + 2);
    EXPECT_EQ(std::vector<int16_t>(out.begin(), out.begin() + frames * 2), c.stereo);
    EXPECT_EQ(out[frames * 2], 0);
    EXPECT_EQ(out[frames * 2 + 3], 0);
    EXPECT_FALSE(IsChannelPlaying(ch));
  }
}

TEST_F(Audio, OtherRatesAreResampledLinearly) {
  // 22,050 Hz doubles: every second frame is the midpoint, the last is held.
  SoundPtr half = Load(Wav16({0, 1000, 2000, -3000}, 1, 22050));
  ASSERT_TRUE(half);
  // Four source frames at half the mix rate become eight; between 2000 and -3000 the midpoint is
  // -500.
  EXPECT_EQ(SoundFrameCount(half), 8);
  PlaySoundOn(half);
  const std::vector<int16_t> out = Render(8);
  const int16_t left[8] = {0, 500, 1000, 1500, 2000, -500, -3000, -3000};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(out[i * 2], left[i]) << "frame " << i;
    EXPECT_EQ(out[i * 2 + 1], left[i]) << "frame " << i;
  }

  struct Case {
    uint32_t rate;
    int sourceFrames;
    int64_t frames;
  };
  // Lengths round up: 48 frames at 48000 Hz give 44.1, so 45; 3 at 11025 give 12; 8000 at 8000
  // give 44100; 1 at 96000 gives 0.46, so 1, and a non-empty sound never shrinks to no frames.
  for (const Case& c : {Case{48000, 48, 45}, Case{11025, 3, 12}, Case{8000, 8000, 44100}, Case{96000, 1, 1}}) {
    SoundPtr s = Load(Wav16(std::vector<int16_t>(static_cast<size_t>(c.sourceFrames), 7), 1, c.rate));
    ASSERT_TRUE(s) << c.rate;
    EXPECT_EQ(SoundFrameCount(s), c.frames) << c.rate;
  }
}

// Each accepted layout holds the same two samples, so one expected output serves every case.
TEST_F(Audio, WavChunkLayoutsThatStillDecode) {
  const Bytes fmt = Chunk("fmt ", FmtPayload(Fmt{}));
  const Bytes data = Chunk("data", Samples16({1111, -2222}));
  Bytes dataWithStray = Samples16({1111, -2222});
  dataWithStray.push_back(0x55);  // half a frame: dropped
  Bytes tail = Riff({fmt, data});
  tail.insert(tail.end(), {'j', 'u', 'n', 'k', 0xFF, 0xFF});
  // Both the RIFF size and the data size read 0xFFFFFFFF, so the loader has to bound the data by
  // the bytes actually present and still find two frames.
  Bytes openEnded = Riff({fmt, Chunk("data", Samples16({1111, -2222}), 0xFFFFFFFF)}, 0xFFFFFFFF);

  const std::vector<std::pair<const char*, Bytes>> cases = {
      {"odd-sized chunk padded before fmt", Riff({Chunk("LIST", {'a', 'b', 'c'}), fmt, data})},
      {"fmt after data", Riff({data, fmt})},
      {"18-byte fmt", Riff({Chunk("fmt ", [] { Bytes b = FmtPayload(Fmt{}); Put16(b, 0); return b; }()), data})},
      {"extensible PCM", Riff({Chunk("fmt ", ExtensibleFmtPayload(1, 16, 1)), data})},
      {"bytes after the RIFF body", tail},
      {"sizes left open by a streaming writer", openEnded},
      {"partial last frame", Riff({fmt, Chunk("data", dataWithStray)})},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    SoundPtr s = Load(bytes);
    ASSERT_TRUE(s);
    EXPECT_EQ(SoundFrameCount(s), 2);
    PlaySoundOn(s);
    const std::vector<int16_t> out = Render(2);
    // The mono samples come out on both sides of each frame.
    EXPECT_EQ(out, (std::vector<int16_t>{1111, 1111, -2222, -2222}));
  }
}

TEST_F(Audio, BadAndHostileWavsAreRejected) {
  const Bytes data = Chunk("data", Samples16({1, 2, 3, 4}));
  auto withFmt = [&](Fmt f) { return Riff({Chunk("fmt ", FmtPayload(f)), data}); };
  // Each copy differs from a valid default in one field, so each case tests one reason for
  // rejection.
  Fmt bits24, none, six, rate0, rateLow, rateHuge, align, floats;
  bits24.bits = 24;
  none.channels = 0;
  six.channels = 6;
  rate0.rate = 0;
  rateLow.rate = 500;
  rateHuge.rate = 0xFFFFFFFF;
  align.blockAlign = 4;
  floats.tag = 3;
  floats.bits = 32;
  // A chunk header announces 16 format bytes but only four follow, and these lie past the declared
  // RIFF body as well.
  Bytes shortFmt = Riff({});
  shortFmt.insert(shortFmt.end(), {'f', 'm', 't', ' ', 16, 0, 0, 0, 1, 0, 1, 0});
  // 3,200,000 bytes are 1,600,000 frames at 1000 Hz, which is 1600 s and would become 70,560,000
  // frames at the mix rate.
  Bytes tooLong = Riff({Chunk("fmt ", FmtPayload([] { Fmt f; f.rate = 1000; return f; }())),
                        Chunk("data", Bytes(3200000, 0))});

  const std::vector<std::pair<const char*, Bytes>> cases = {
      {"empty", {}},
      {"RIFF only", {'R', 'I', 'F', 'F'}},
      {"header only", Riff({})},
      {"format chunk cut short", shortFmt},
      {"format chunk claims 4 GB", Riff({Chunk("fmt ", FmtPayload(Fmt{}), 0xFFFFFFF0), data})},
      {"format chunk too small", Riff({Chunk("fmt ", Bytes(8, 1)), data})},
      {"no data chunk", Riff({Chunk("fmt ", FmtPayload(Fmt{}))})},
      {"no format chunk", Riff({data})},
      {"huge chunk hides the format", Riff({Chunk("junk", {}, 0xFFFFFFFF), Chunk("fmt ", FmtPayload(Fmt{})), data})},
      {"24-bit", withFmt(bits24)},
      {"no channels", withFmt(none)},
      {"six channels", withFmt(six)},
      {"rate 0", withFmt(rate0)},
      {"rate 500", withFmt(rateLow)},
      {"rate 4G", withFmt(rateHuge)},
      {"block size contradicts", withFmt(align)},
      {"float samples", withFmt(floats)},
      {"extensible float", Riff({Chunk("fmt ", ExtensibleFmtPayload(1, 16, 3)), data})},
      {"too long once resampled", tooLong},
      {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}},
      {"Ogg magic then junk", Bytes{'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8}},
  };
  // Every case must give an empty SoundPtr rather than a sound.
  for (const auto& [name, bytes] : cases) EXPECT_FALSE(Load(bytes)) << name;
}

TEST_F(Audio, DamagedWavsNeverCrashOrGrow) {
  // Every prefix, and deterministic byte damage in and after the header.
  const Bytes good = Riff({Chunk("LIST", {'x'}), Chunk("fmt ", FmtPayload(Fmt{})),
                           Chunk("data", Samples16({5, 6, 7, 8, 9, 10}))});
  // Every prefix, from empty to whole; a prefix that loads may hold no more than the six frames of
  // the full file.
  for (size_t n = 0; n <= good.size(); ++n) {
    SoundPtr s = Load(Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n)));
    if (s) {
      EXPECT_LE(SoundFrameCount(s), 6) << "prefix " << n;
    }
  }
  // A fixed seed makes the damage the same on every run, so a failure repeats; each copy gets
  // three bytes overwritten at positions and values taken from the seed's bits.
  uint32_t seed = 12345;
  for (int i = 0; i < 3000; ++i) {
    Bytes b = good;
    for (int k = 0; k < 3; ++k) {
      seed = seed * 1103515245u + 12345u;
      b[(seed >> 8) % b.size()] = static_cast<uint8_t>(seed >> 24);
    }
    SoundPtr s = Load(b);
    if (!s) continue;
    // A damaged sound that loads is mixed to its end; the loop ends only once the channel stops
    // playing.
    ChannelPtr ch = PlaySoundOn(s);
    std::vector<int16_t> out(4096);
    while (IsChannelPlaying(ch)) MixAudio(out.data(), 2048);
  }
}

// ---- Ogg Vorbis ----

double Correlation(const std::vector<double>& a, const std::vector<double>& b) {
  // Normalised dot product of two equal-length series: 1 for the same shape at any scale. Vorbis
  // is lossy, so the decode is compared by shape and not sample by sample.
  double ab = 0, aa = 0, bb = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    ab += a[i] * b[i];
    aa += a[i] * a[i];
    bb += b[i] * b[i];
  }
  return ab / std::sqrt(aa * bb);
}

TEST_F(Audio, OggDecodesToTheRightLengthAndContent) {
  struct Case {
    int channels, rate, sourceFrames;
  };
  for (const Case& c : {Case{1, 22050, 11025}, Case{2, 44100, 20000}, Case{2, 48000, 24000}}) {
    SCOPED_TRACE(testing::Message() << c.channels << " channels at " << c.rate);
    const double hz = 441;
    const Bytes ogg = audio_test::EncodeOgg(audio_test::Sine(c.sourceFrames, c.channels, c.rate, hz, 0.5),
                                            c.channels, c.rate);
    ASSERT_FALSE(ogg.empty());
    SoundPtr s = Load(ogg);
    ASSERT_TRUE(s);
    // Source frames at the mix rate, rounded up: 11025 at 22050 Hz and 24000 at 48000 Hz both give
    // 22050; 20000 at 44100 Hz stays 20000.
    const int64_t frames = (static_cast<int64_t>(c.sourceFrames) * kMixRate + c.rate - 1) / c.rate;
    EXPECT_EQ(SoundFrameCount(s), frames);

    ChannelPtr ch = PlaySoundOn(s);
    // Stops one frame short so the channel must still play, then renders three frames: the last
    // real frame and two that must be silent.
    std::vector<int16_t> out = Render(static_cast<int>(frames) - 1);
    EXPECT_TRUE(IsChannelPlaying(ch)) << "ended early";
    const std::vector<int16_t> last = Render(3);
    EXPECT_FALSE(IsChannelPlaying(ch));
    EXPECT_EQ(last[2], 0);
    EXPECT_EQ(last[5], 0);
    // Only the last real frame is appended, so out holds exactly the expected number of frames.
    out.insert(out.end(), last.begin(), last.begin() + 2);

    // Mono plays on both sides; stereo keeps left and right apart (right is an octave up).
    for (int side = 0; side < 2; ++side) {
      // Left is 441 Hz; for stereo the right side is 882 Hz, while mono is compared against 441 Hz
      // on both.
      const double f = hz * (c.channels == 2 ? side + 1 : 1);
      std::vector<double> got, want;
      for (int64_t i = 0; i < frames; ++i) {
        got.push_back(out[i * 2 + side]);
        want.push_back(std::sin(2 * M_PI * f * static_cast<double>(i) / kMixRate));
      }
      EXPECT_GT(Correlation(got, want), 0.95) << "side " << side;
      double peak = 0;
      for (double v : got) peak = std::max(peak, std::fabs(v));
      EXPECT_NEAR(peak, 0.5 * 32767, 0.1 * 32767) << "side " << side;
    }
  }
}

// The same sound played once, then twice at once, must give exactly double each sample, which
// holds only if each channel decodes from its own position. At 0.3 of full scale the doubled
// signal stays below the clamp.
TEST_F(Audio, OggChannelsDecodeIndependently) {
  const Bytes ogg = audio_test::EncodeOgg(audio_test::Sine(8000, 1, 44100, 300, 0.3), 1, 44100);
  SoundPtr s = Load(ogg);
  ASSERT_TRUE(s);
  PlaySoundOn(s);
  const std::vector<int16_t> one = Render(8000);
  PlaySoundOn(s);
  PlaySoundOn(s);
  const std::vector<int16_t> two = Render(8000);
  for (size_t i = 0; i < one.size(); ++i) ASSERT_EQ(two[i], one[i] * 2) << "sample " << i;
}

TEST_F(Audio, DamagedOggIsRejectedOrEndsCleanly) {
  const Bytes ogg = audio_test::EncodeOgg(audio_test::Sine(88200, 2, 44100, 500, 0.5), 2, 44100);
  ASSERT_TRUE(Load(ogg));
  const size_t from = ogg.size() / 3;  // past the headers
  // Forty bytes end inside the headers, so this must not load.
  EXPECT_FALSE(Load(Bytes(ogg.begin(), ogg.begin() + 40))) << "cut inside the headers";
  // Cut inside the audio, or damaged: loads or not, but always plays to an end.
  std::vector<Bytes> damaged = {Bytes(ogg.begin(), ogg.begin() + static_cast<std::ptrdiff_t>(ogg.size() / 2))};
  uint32_t seed = 99;
  // Forty copies, each with eight bytes XORed at positions between from and the end of the file.
  for (int i = 0; i < 40; ++i) {
    Bytes b = ogg;
    for (int k = 0; k < 8; ++k) {
      seed = seed * 1103515245u + 12345u;
      b[from + (seed >> 8) % (b.size() - from)] ^= static_cast<uint8_t>(seed >> 24);
    }
    damaged.push_back(b);
  }
  std::vector<int16_t> out(8192);
  int loaded = 0;
  for (const Bytes& b : damaged) {
    SoundPtr s = Load(b);
    if (!s) continue;
    ++loaded;
    ChannelPtr ch = PlaySoundOn(s);
    // 200 blocks of 4096 frames are far more than the two seconds the source holds, so reaching
    // the cap means the channel never ends.
    for (int blocks = 0; IsChannelPlaying(ch); ++blocks) {
      ASSERT_LT(blocks, 200) << "never ends";
      MixAudio(out.data(), 4096);
    }
  }
  // More than 20 of the 41 damaged files must still load.
  EXPECT_GT(loaded, 20) << "damage inside the audio should mostly still load";
}

// ---- mixing ----

TEST_F(Audio, OverlappingChannelsSumAndClamp) {
  struct Case {
    int16_t a, b;
    int16_t mixed;
  };
  // A plain sum, clamping at each end, and the two extremes summing to -1. The second sound lasts
  // 32 frames, so frames 0 to 31 hold the sum and frame 32 only a.
  for (const Case& c : {Case{10000, -3000, 7000}, Case{20000, 20000, 32767}, Case{-20000, -20000, -32768},
                        Case{32767, -32768, -1}}) {
    PlaySoundOn(Constant(c.a, 64));
    PlaySoundOn(Constant(c.b, 32));
    const std::vector<int16_t> out = Render(64);
    EXPECT_EQ(out[0], c.mixed) << c.a << " + " << c.b;
    EXPECT_EQ(out[31 * 2 + 1], c.mixed) << c.a << " + " << c.b;
    EXPECT_EQ(out[32 * 2], c.a) << "after the short one ended";
  }
  // Many effects at once: the sum is exact before the clamp.
  SoundPtr small = Constant(100, 16);
  // 300 x 100 = 30000, below 32767, so the exact total shows every channel was added without an
  // early clamp.
  for (int i = 0; i < 300; ++i) PlaySoundOn(small);
  EXPECT_EQ(Render(1)[0], 30000);
}

TEST_F(Audio, PauseAndResumeKeepThePosition) {
  // Frame k holds 10 * k, so any sample tells the playing position.
  std::vector<int16_t> ramp(1000);
  for (int i = 0; i < 1000; ++i) ramp[i] = static_cast<int16_t>(i * 10);
  SoundPtr s = Load(Wav16(ramp));
  ChannelPtr ch = PlaySoundOn(s);
  EXPECT_EQ(Render(100)[99 * 2], 990);
  PauseChannelPlayback(ch);
  EXPECT_FALSE(IsChannelPlaying(ch));
  // While paused the channel adds nothing and its position stays at frame 100.
  EXPECT_EQ(Render(50), std::vector<int16_t>(100, 0));
  // Pausing and resuming twice, and resuming with no mix between, must not double it.
  PauseChannelPlayback(ch);
  ResumeChannelPlayback(ch);
  ResumeChannelPlayback(ch);
  PauseChannelPlayback(ch);
  ResumeChannelPlayback(ch);
  EXPECT_TRUE(IsChannelPlaying(ch));
  std::vector<int16_t> out = Render(900);
  // Play resumes at frame 100 (1000); the remaining 900 frames end on frame 999 (9990), after
  // which the channel has ended.
  EXPECT_EQ(out[0], 1000);
  EXPECT_EQ(out[899 * 2 + 1], 9990);
  EXPECT_FALSE(IsChannelPlaying(ch));
}

TEST_F(Audio, GainScalesAmplitude) {
  struct Case {
    float gain;
    int16_t in, out;
  };
  // Half of -20001 comes out as -10001; a negative gain acts as zero; gain 2 turns 20000 into
  // 40000, clamped to 32767.
  for (const Case& c : {Case{0.5f, 20000, 10000}, Case{0.5f, -20001, -10001}, Case{1.0f, -32768, -32768},
                        Case{0.0f, 30000, 0}, Case{-1.0f, 30000, 0}, Case{2.0f, 20000, 32767}}) {
    ChannelPtr ch = PlaySoundOn(Constant(c.in, 8));
    SetChannelGain(ch, c.gain);
    EXPECT_EQ(Render(1)[0], c.out) << "gain " << c.gain << " on " << c.in;
    EXPECT_TRUE(IsChannelPlaying(ch));
    // Each case is stopped so the next case's first frame holds only its own channel.
    StopChannelPlayback(ch);
  }
  // A gain set on an idle or paused channel holds once it plays; back to full restores.
  ChannelPtr ch = PlaySoundOn(Constant(8000, 64));
  PauseChannelPlayback(ch);
  SetChannelGain(ch, 0.25f);
  ResumeChannelPlayback(ch);
  // 8000 x 0.25 = 2000.
  EXPECT_EQ(Render(1)[0], 2000);
  SetChannelGain(ch, 1.0f);
  EXPECT_EQ(Render(1)[1], 8000);
}

TEST_F(Audio, ChannelStates) {
  SoundPtr s = Constant(1000, 100);
  // An allocated channel holds no sound; resume, stop and pause on it must leave it idle.
  ChannelPtr idle = AllocateChannel();
  ASSERT_TRUE(idle);
  EXPECT_FALSE(IsChannelPlaying(idle));
  ResumeChannelPlayback(idle);
  StopChannelPlayback(idle);
  PauseChannelPlayback(idle);
  EXPECT_FALSE(IsChannelPlaying(idle));

  // Playing from the call on, ended exactly after its last frame.
  ChannelPtr ch = PlaySoundOn(s);
  EXPECT_TRUE(IsChannelPlaying(ch));
  // The sound has 100 frames: still playing after 99, ended after the hundredth.
  Render(99);
  EXPECT_TRUE(IsChannelPlaying(ch));
  Render(1);
  EXPECT_FALSE(IsChannelPlaying(ch));
  PauseChannelPlayback(ch);
  ResumeChannelPlayback(ch);
  EXPECT_FALSE(IsChannelPlaying(ch)) << "an ended channel does not come back";

  // Stopped from playing or from paused: silent for good.
  for (bool pausedFirst : {false, true}) {
    ChannelPtr st = PlaySoundOn(s);
    Render(10);
    if (pausedFirst) PauseChannelPlayback(st);
    StopChannelPlayback(st);
    EXPECT_FALSE(IsChannelPlaying(st));
    ResumeChannelPlayback(st);
    EXPECT_FALSE(IsChannelPlaying(st));
    EXPECT_EQ(Render(10), std::vector<int16_t>(20, 0));
  }

  // Each play is a new channel; no sound gives no channel; empty handles are ignored.
  ChannelPtr a = PlaySoundOn(s), b = PlaySoundOn(s);
  // Two plays of one sound return different channels.
  EXPECT_NE(a, b);
  EXPECT_FALSE(PlaySoundOn(nullptr));
  EXPECT_EQ(SoundFrameCount(nullptr), 0);
  PauseChannelPlayback(nullptr);
  ResumeChannelPlayback(nullptr);
  StopChannelPlayback(nullptr);
  SetChannelGain(nullptr, 0.5f);
  EXPECT_FALSE(IsChannelPlaying(nullptr));
  // A sound without frames ends at once.
  SoundPtr empty = Load(Wav16({}));
  ASSERT_TRUE(empty);
  EXPECT_FALSE(IsChannelPlaying(PlaySoundOn(empty)));
}

TEST_F(Audio, FinishedChannelsReleaseWhatTheyHold) {
  SoundPtr s = Constant(500, 10);
  // A weak_ptr keeps nothing alive, so the channel lives only while the mixer holds it; expiry
  // after the end shows the mixer let it go.
  std::weak_ptr<Channel> forgotten = PlaySoundOn(s);
  EXPECT_FALSE(forgotten.expired()) << "an effect nobody holds still plays";
  ChannelPtr kept = PlaySoundOn(s);
  ChannelPtr stopped = PlaySoundOn(s);
  StopChannelPlayback(stopped);
  // The kept and forgotten channels give 500 + 500; the stopped one adds nothing.
  EXPECT_EQ(Render(1)[0], 1000);
  Render(9);
  EXPECT_TRUE(forgotten.expired());
  EXPECT_EQ(s.use_count(), 1) << "ended and stopped channels let go of their sound";

  // Ogg: the decoder goes with the channel too.
  SoundPtr music = Load(audio_test::EncodeOgg(audio_test::Sine(4000, 1, 44100, 300, 0.3), 1, 44100));
  ASSERT_TRUE(music);
  std::weak_ptr<Channel> track = PlaySoundOn(music);
  // 5000 frames run past the 4000-frame tone, so its channel ends within this call.
  std::vector<int16_t> out(2 * 5000);
  MixAudio(out.data(), 5000);
  EXPECT_TRUE(track.expired());
  EXPECT_EQ(music.use_count(), 1);
}

TEST_F(Audio, RestartingTheMixerEndsWhatPlayed) {
  ChannelPtr ch = PlaySoundOn(Constant(700, 100));
  // Starting the headless mixer while one is running ends every channel that was playing.
  StartHeadlessAudio();
  EXPECT_FALSE(IsChannelPlaying(ch));
  EXPECT_EQ(Render(4), std::vector<int16_t>(8, 0));
}

// ---- loading by path ----

TEST_F(Audio, LoadsFromAPath) {
  // Writes a three-frame WAV to a scratch folder and loads it by path; a missing file, a directory
  // and an unknown incbin:: name must all fail.
  const testsupport::ScratchFolder scratch("mz-audio");
  const std::filesystem::path dir = scratch.Path();
  const std::string path = (dir / "tone.wav").string();
  const Bytes wav = Wav16({1, 2, 3}, 1, 44100);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(wav.data()),
                                              static_cast<std::streamsize>(wav.size()));
  SoundPtr s = LoadSoundAsset(path);
  ASSERT_TRUE(s);
  EXPECT_EQ(SoundFrameCount(s), 3);
  EXPECT_FALSE(LoadSoundAsset((dir / "missing.wav").string()));
  EXPECT_FALSE(LoadSoundAsset(dir.string())) << "a directory";
  EXPECT_FALSE(LoadSoundAsset("incbin::no/such/sound.wav"));
}

// ---- without a headless mixer ----

class ScopedEnv {
 public:
  // Remembers whether the variable existed and its old value so the destructor can restore or
  // unset it. Only the name pointer is kept, so that string must outlive the object, as the
  // literals here do.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    had_ = old != nullptr;
    if (had_) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (had_) setenv(name_, old_.c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  bool had_ = false;
  std::string old_;
};

TEST_F(Audio, SilentModeWithoutADevice) {
  // SDL has no driver by this name, so opening a device fails and audio runs silent.
  ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  EXPECT_FALSE(StartAudio());
  EXPECT_TRUE(AudioIsSilent());
  SoundPtr s = Constant(9000, 100);
  ASSERT_TRUE(s) << "sounds still load";
  EXPECT_EQ(SoundFrameCount(s), 100);
  // In silent mode a play still returns a channel, but it never plays and holds no reference to
  // the sound.
  ChannelPtr ch = PlaySoundOn(s);
  ASSERT_TRUE(ch);
  EXPECT_FALSE(IsChannelPlaying(ch));
  EXPECT_EQ(s.use_count(), 1) << "keeps nothing";
  ResumeChannelPlayback(ch);
  SetChannelGain(ch, 0.5f);
  EXPECT_FALSE(IsChannelPlaying(ch));
  ChannelPtr idle = AllocateChannel();
  ResumeChannelPlayback(idle);
  EXPECT_FALSE(IsChannelPlaying(idle));
  EXPECT_EQ(Render(16), std::vector<int16_t>(32, 0));
}

TEST_F(Audio, DeviceChannelReadsPlayingAtOnceAndEnds) {
  // SDL's dummy driver mixes through a real device callback on its own thread.
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  if (!StartAudio()) GTEST_SKIP() << "no dummy audio driver in this SDL";
  EXPECT_FALSE(AudioIsSilent());
  EXPECT_TRUE(StartAudio()) << "starting twice keeps the device";
  // 2205 frames at 44100 Hz; the mixing runs in the callback, so the test polls every 5 ms and
  // gives up after ten seconds.
  ChannelPtr ch = PlaySoundOn(Constant(1000, 2205));  // 50 ms
  EXPECT_TRUE(IsChannelPlaying(ch));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (IsChannelPlaying(ch) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_FALSE(IsChannelPlaying(ch)) << "the device callback mixes it to its end";
  // Ten seconds of sound; closing the device must end it at once.
  ChannelPtr longOne = PlaySoundOn(Constant(1000, 441000));
  CloseAudio();
  EXPECT_TRUE(AudioIsSilent());
  EXPECT_FALSE(IsChannelPlaying(longOne));
}

}  // namespace
