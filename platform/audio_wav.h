// WAV decoding: 8-bit unsigned or 16-bit signed PCM, mono or stereo, any sensible rate,
// converted at load to interleaved stereo signed 16-bit at kMixRate.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace plat::audio {

bool LooksLikeWav(const uint8_t* data, size_t size);

// The whole sound as stereo frames at kMixRate; false (with a reason) for anything else,
// including truncated or self-contradicting headers.
bool DecodeWav(const uint8_t* data, size_t size, std::vector<int16_t>& stereo,
               std::string* why = nullptr);

// Linear resampling of interleaved stereo from `rate` to kMixRate.
std::vector<int16_t> ResampleStereo(const std::vector<int16_t>& src, int rate);

}  // namespace plat::audio
