// Ogg Vorbis through vorbisfile, read from compressed bytes in memory. A sound keeps only the
// compressed bytes; every playing channel owns one OggStream that decodes as it plays.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace plat::audio {

using OggBytes = std::shared_ptr<const std::vector<uint8_t>>;

bool LooksLikeOgg(const uint8_t* data, size_t size);

struct OggInfo {
  int rate = 0;
  int channels = 0;
  int64_t sourceFrames = 0;  // at the source rate
  int64_t frames = 0;        // at kMixRate
};

// Opens the stream once to check it: every link must be mono or stereo at the same
// sensible rate, and the length must be known. False for anything else.
bool ProbeOgg(const OggBytes& bytes, OggInfo& info);

// One playback: decodes, then resamples to stereo at kMixRate.
class OggStream {
 public:
  OggStream(OggBytes bytes, const OggInfo& info);
  ~OggStream();
  OggStream(const OggStream&) = delete;
  OggStream& operator=(const OggStream&) = delete;

  bool Ok() const { return open_; }
  // Writes up to `frames` stereo frames; fewer means the stream has ended.
  int Render(int16_t* out, int frames);
  bool Finished() const { return !open_ || outPos_ >= info_.frames; }

 private:
  bool DecodeMore();
  void DropConsumed();

  struct Impl;
  std::unique_ptr<Impl> impl_;
  OggBytes bytes_;
  OggInfo info_;
  bool open_ = false;
  bool eof_ = false;
  int64_t outPos_ = 0;              // next output frame
  int64_t base_ = 0;                // source frame held at buffer frame `start_`
  size_t start_ = 0;                // first live frame in buffer_
  std::vector<int16_t> buffer_;     // decoded source frames, stereo
};

}  // namespace plat::audio
