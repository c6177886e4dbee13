// Sample-format helpers shared by the sound decoders: limits and the linear resampler that
// brings every source to the mixer's 44,100 Hz stereo signed 16-bit.
#pragma once
#include <cstdint>

#include "platform/audio.h"

namespace plat::audio {

// Rates outside this range are not real audio; a tiny rate would also blow a small file up
// into gigabytes once resampled.
constexpr int kMinSourceRate = 1000;
constexpr int kMaxSourceRate = 384000;
// Decoded (WAV) sounds are held whole in memory: about 25 minutes at most.
constexpr int64_t kMaxDecodedFrames = int64_t{1} << 26;

// Output frames for a source of `frames` at `rate`: output frame j reads source position
// j * rate / kMixRate, and the last one still lies inside the source.
inline int64_t ResampledFrameCount(int64_t frames, int rate) {
  if (frames <= 0 || rate <= 0) return 0;
  return (frames * kMixRate + rate - 1) / rate;
}

// Source index and the fraction (in 1/kMixRate units) of output frame j. Integer-only so
// every machine renders the same samples.
struct SourcePos {
  int64_t index;
  int64_t frac;
};
inline SourcePos SourcePosition(int64_t j, int rate) {
  const int64_t num = j * rate;
  return {num / kMixRate, num % kMixRate};
}

inline int16_t Lerp(int16_t a, int16_t b, int64_t frac) {
  return static_cast<int16_t>(a + (static_cast<int64_t>(b - a) * frac) / kMixRate);
}

}  // namespace plat::audio
