// Mixer cost: one iteration mixes one second of audio in device-sized blocks, so the time
// per iteration is the CPU share the audio thread takes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/audio.h"
#include "platform/files.h"
#include "tests/audio/ogg_encode.h"

namespace {

constexpr int kBlock = 1024;

// Builds an in-memory mono 16-bit PCM WAV: a 44-byte header followed by `frames` samples from a
// linear congruential generator, so each seed gives the same noise.
std::vector<uint8_t> NoiseWav(int frames, int rate, uint32_t seed) {
  std::vector<uint8_t> b = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
  // Little-endian writers, as WAV requires; put32 is two put16 calls with the low half first.
  auto put16 = [&b](uint32_t v) {
    b.push_back(v & 0xFF);
    b.push_back((v >> 8) & 0xFF);
  };
  auto put32 = [&](uint32_t v) {
    put16(v & 0xFFFF);
    put16(v >> 16);
  };
  b.insert(b.end(), {'f', 'm', 't', ' '});
  put32(16);
  put16(1);
  put16(1);
  put32(static_cast<uint32_t>(rate));
  // The byte rate is rate times 2 and the block align is 2, since each mono frame is one 16-bit
  // sample.
  put32(static_cast<uint32_t>(rate) * 2);
  put16(2);
  put16(16);
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  put32(static_cast<uint32_t>(frames) * 2);
  for (int i = 0; i < frames; ++i) {
    seed = seed * 1664525u + 1013904223u;
    put16((seed >> 16) & 0x3FFF);
  }
  // The RIFF size counts everything after its own field: 22050 Hz gives 11025 frames, 22050 data
  // bytes and a size of 44 + 22050 - 8 = 22086.
  const uint32_t riff = static_cast<uint32_t>(b.size() - 8);
  for (int i = 0; i < 4; ++i) b[4 + i] = static_cast<uint8_t>(riff >> (8 * i));
  return b;
}

struct Sounds {
  std::vector<plat::SoundPtr> effects;
  plat::SoundPtr music;
};

// Built once on first use and shared by every benchmark, so loading and Ogg encoding happen
// outside any timed loop.
const Sounds& TestSounds() {
  static const Sounds sounds = [] {
    Sounds s;
    // Effects at the rates game assets tend to have, resampled at load as they would be.
    const int rates[] = {22050, 44100, 11025, 32000};
    // Makes 32 half-second effects that cycle through four rates, each with its own seed; the
    // music is a sine tone encoded as a two-channel 44100 Hz Ogg.
    for (int i = 0; i < 32; ++i)
      s.effects.push_back(plat::LoadSoundAsset(plat::Bank(NoiseWav(rates[i % 4] / 2, rates[i % 4], i + 1))));
    s.music = plat::LoadSoundAsset(plat::Bank(
        audio_test::EncodeOgg(audio_test::Sine(44100 * 10, 2, 44100, 220, 0.4), 2, 44100)));
    return s;
  }();
  return sounds;
}

// Keeps every sound of the set playing, restarting whatever ended, for one second.
void MixOneSecond(const std::vector<plat::SoundPtr>& set, std::vector<plat::ChannelPtr>& channels,
                  std::vector<int16_t>& out) {
  // Runs kMixRate / 1024 blocks rounded up, slightly more than a second when the rate is not a
  // multiple of 1024. Ended sounds are restarted between blocks, so each half-second effect plays
  // about twice per iteration.
  for (int done = 0; done < plat::kMixRate; done += kBlock) {
    for (size_t i = 0; i < set.size(); ++i)
      if (!plat::IsChannelPlaying(channels[i])) channels[i] = plat::PlaySoundOn(set[i]);
    plat::MixAudio(out.data(), kBlock);
  }
}

void RunMix(benchmark::State& state, bool effects, bool music) {
  const Sounds& sounds = TestSounds();
  std::vector<plat::SoundPtr> set;
  if (effects) set = sounds.effects;
  if (music) set.push_back(sounds.music);
  // The mixer starts after the sounds are loaded and is closed after timing, so each benchmark
  // opens its own headless audio.
  plat::StartHeadlessAudio();
  std::vector<plat::ChannelPtr> channels(set.size());
  std::vector<int16_t> out(kBlock * 2);
  for (auto _ : state) {
    MixOneSecond(set, channels, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["channels"] = static_cast<double>(set.size());
  plat::CloseAudio();
}

void BM_MixEffectsAndOggPerSecond(benchmark::State& state) { RunMix(state, true, true); }
void BM_MixEffectsPerSecond(benchmark::State& state) { RunMix(state, true, false); }
void BM_MixOggPerSecond(benchmark::State& state) { RunMix(state, false, true); }

// Starting an Ogg parses its headers on the game thread.
void BM_StartOggChannel(benchmark::State& state) {
  const Sounds& sounds = TestSounds();
  plat::StartHeadlessAudio();
  for (auto _ : state) {
    plat::ChannelPtr ch = plat::PlaySoundOn(sounds.music);
    plat::StopChannelPlayback(ch);
  }
  plat::CloseAudio();
}

}  // namespace

BENCHMARK(BM_MixEffectsAndOggPerSecond)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MixEffectsPerSecond)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MixOggPerSecond)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartOggChannel)->Unit(benchmark::kMicrosecond);
