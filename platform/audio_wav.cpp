/*
 * Parses a RIFF WAVE image in memory into interleaved stereo int16 at kMixRate. DecodeWav walks
 * the chunks after the 12-byte header and takes the first fmt and the first data chunk, validating
 * the format through ParseFormat. It widens mono and 8-bit samples to stereo 16-bit and passes the
 * result to ResampleStereo, which resamples linearly with the integer helpers from audio_pcm.h.
 * Each rejection returns false with a reason through Fail.
 */
#include "platform/audio_wav.h"

#include <algorithm>
#include <cstring>

#include "platform/audio_pcm.h"

namespace plat::audio {
namespace {

// Little-endian reads, as RIFF stores every integer; each caller has already checked that the
// bytes lie inside the chunk.
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// Returns false so each failing check is a single return statement; why may be null.
bool Fail(std::string* why, const char* text) {
  if (why) *why = text;
  return false;
}

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;
// KSDATAFORMAT_SUBTYPE_PCM after its first two bytes (which hold the format tag 1).
constexpr uint8_t kPcmGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                      0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

struct Format {
  int channels = 0;
  int rate = 0;
  int bits = 0;
};

bool ParseFormat(const uint8_t* p, uint32_t size, Format& fmt, std::string* why) {
  uint16_t tag = U16(p);
  // In the extensible layout the real format tag is the first two bytes of the subformat GUID at
  // offset 24, and the remaining 14 bytes must match kPcmGuidTail.
  if (tag == kFormatExtensible) {
    if (size < 40) return Fail(why, "truncated extensible format chunk");
    if (U16(p + 24) != kFormatPcm || std::memcmp(p + 26, kPcmGuidTail, sizeof kPcmGuidTail) != 0)
      return Fail(why, "not PCM data");
    tag = kFormatPcm;
  }
  if (tag != kFormatPcm) return Fail(why, "not PCM data");
  fmt.channels = U16(p + 2);
  const uint32_t rate = U32(p + 4);
  const int blockAlign = U16(p + 12);
  fmt.bits = U16(p + 14);
  if (fmt.channels != 1 && fmt.channels != 2) return Fail(why, "only mono or stereo");
  if (fmt.bits != 8 && fmt.bits != 16) return Fail(why, "only 8- or 16-bit samples");
  if (rate < static_cast<uint32_t>(kMinSourceRate) || rate > static_cast<uint32_t>(kMaxSourceRate))
    return Fail(why, "sample rate out of range");
  fmt.rate = static_cast<int>(rate);
  // A block must be exactly one frame: 4 bytes for stereo 16-bit, 1 for mono 8-bit.
  if (blockAlign != fmt.channels * fmt.bits / 8) return Fail(why, "block size contradicts the format");
  return true;
}

}  // namespace

bool LooksLikeWav(const uint8_t* data, size_t size) {
  return size >= 12 && std::memcmp(data, "RIFF", 4) == 0 && std::memcmp(data + 8, "WAVE", 4) == 0;
}

std::vector<int16_t> ResampleStereo(const std::vector<int16_t>& src, int rate) {
  const int64_t frames = static_cast<int64_t>(src.size() / 2);
  // At the mix rate the source is already in the right form and is returned as it is.
  if (rate == kMixRate) return src;
  const int64_t outFrames = ResampledFrameCount(frames, rate);
  std::vector<int16_t> out(static_cast<size_t>(outFrames) * 2);
  for (int64_t j = 0; j < outFrames; ++j) {
    const SourcePos p = SourcePosition(j, rate);
    // The last output frames can land on the final source frame, which is then blended with itself
    // instead of reading past the end.
    const int64_t next = p.index + 1 < frames ? p.index + 1 : p.index;
    for (int c = 0; c < 2; ++c)
      out[j * 2 + c] = Lerp(src[p.index * 2 + c], src[next * 2 + c], p.frac);
  }
  return out;
}

bool DecodeWav(const uint8_t* data, size_t size, std::vector<int16_t>& stereo, std::string* why) {
  if (!LooksLikeWav(data, size)) return Fail(why, "not a RIFF WAVE file");
  // Trailing bytes after the RIFF body are ignored; a RIFF size that overstates the file
  // (common from streaming writers) is read as "up to the end".
  size_t end = size;
  const uint32_t riffSize = U32(data + 4);
  // For a 100-byte file, a riffSize of 80 ends parsing at byte 88, while 4000 leaves the end at
  // 100.
  if (riffSize >= 4 && riffSize <= size - 8) end = 8 + static_cast<size_t>(riffSize);

  Format fmt;
  bool haveFormat = false, haveData = false;
  size_t dataOffset = 0, dataSize = 0;
  size_t off = 12;
  // Each chunk needs its 8-byte id and size header before the end; later fmt or data chunks are
  // skipped.
  while (end - off >= 8) {
    const uint8_t* id = data + off;
    const uint32_t chunkSize = U32(data + off + 4);
    const size_t payload = off + 8;
    const size_t avail = end - payload;
    if (std::memcmp(id, "fmt ", 4) == 0 && !haveFormat) {
      if (chunkSize < 16 || chunkSize > avail) return Fail(why, "truncated format chunk");
      if (!ParseFormat(data + payload, chunkSize, fmt, why)) return false;
      haveFormat = true;
    } else if (std::memcmp(id, "data", 4) == 0 && !haveData) {
      // A data chunk longer than the file keeps the samples that are there.
      dataOffset = payload;
      dataSize = std::min<size_t>(chunkSize, avail);
      haveData = true;
    }
    // A chunk reaching the end is the last one; stopping here also keeps off from moving past the
    // end by the chunk's size.
    if (chunkSize >= avail) break;
    // Chunks are padded to an even size.
    off = payload + chunkSize + (chunkSize & 1u);
    if (off > end) break;
  }
  if (!haveFormat) return Fail(why, "no format chunk");
  if (!haveData) return Fail(why, "no data chunk");

  const int bytesPerSample = fmt.bits / 8;
  const size_t frameBytes = static_cast<size_t>(fmt.channels * bytesPerSample);
  // A partial frame at the end of the data is dropped.
  const int64_t frames = static_cast<int64_t>(dataSize / frameBytes);
  // Checked before allocating, so a large size field cannot make the loops below allocate
  // gigabytes.
  if (ResampledFrameCount(frames, fmt.rate) > kMaxDecodedFrames) return Fail(why, "sound too long");

  std::vector<int16_t> src(static_cast<size_t>(frames) * 2);
  const uint8_t* p = data + dataOffset;
  for (int64_t i = 0; i < frames; ++i) {
    int16_t s[2] = {0, 0};
    for (int c = 0; c < fmt.channels; ++c) {
      const uint8_t* q = p + i * frameBytes + c * bytesPerSample;
      // 8-bit WAV is unsigned around 128: subtracting 128 and scaling by 256 maps 0..255 onto
      // -32768..32512.
      s[c] = bytesPerSample == 1 ? static_cast<int16_t>((q[0] - 128) * 256)
                                 : static_cast<int16_t>(U16(q));
    }
    src[i * 2] = s[0];
    src[i * 2 + 1] = fmt.channels == 2 ? s[1] : s[0];
  }
  stereo = ResampleStereo(src, fmt.rate);
  return true;
}

}  // namespace plat::audio
