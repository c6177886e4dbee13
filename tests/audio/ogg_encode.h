// Encodes float PCM to Ogg Vorbis with libvorbisenc, so tests and benchmarks carry no
// binary music files.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/audio_encode.h"

namespace audio_test {

// `samples` are interleaved, in -1..1. Empty on an encoder error.
inline std::vector<uint8_t> EncodeOgg(const std::vector<float>& samples, int channels, int rate,
                                      float quality = 0.4f) {
  return plat::EncodeOggVorbis(samples, channels, rate, quality);
}

// A sine of `hz` per channel (channel c at hz * (c + 1)), amplitude `amp`.
inline std::vector<float> Sine(int frames, int channels, int rate, double hz, double amp) {
  std::vector<float> s(static_cast<size_t>(frames) * channels);
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      s[static_cast<size_t>(i) * channels + c] =
          static_cast<float>(amp * std::sin(2 * M_PI * hz * (c + 1) * i / rate));
  return s;
}

}  // namespace audio_test
