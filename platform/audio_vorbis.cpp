/*
 * Decodes Ogg Vorbis held in a shared byte vector by giving vorbisfile callbacks over a
 * MemoryReader instead of a file. ProbeOgg opens the bytes once to check format and length and
 * fill an OggInfo. Each OggStream opens its own decoder over the same bytes. Its Render pulls
 * decoded packets into a stereo buffer only as far as the next output frame needs, interpolates to
 * kMixRate, and then discards frames behind the read position.
 */
#include "platform/audio_vorbis.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include "platform/audio_pcm.h"

namespace plat::audio {
namespace {

// The in-memory stream behind vorbisfile's callbacks.
struct MemoryReader {
  const uint8_t* data = nullptr;
  size_t size = 0;
  size_t pos = 0;
};

size_t ReadCallback(void* out, size_t size, size_t count, void* source) {
  auto* r = static_cast<MemoryReader*>(source);
  if (size == 0 || count == 0 || r->pos >= r->size) return 0;
  // Returns whole items only: with 10 bytes left and size 4, two items are copied and pos advances
  // by 8.
  const size_t wanted = (r->size - r->pos) / size < count ? (r->size - r->pos) / size : count;
  std::memcpy(out, r->data + r->pos, wanted * size);
  r->pos += wanted * size;
  return wanted;
}

int SeekCallback(void* source, ogg_int64_t offset, int whence) {
  auto* r = static_cast<MemoryReader*>(source);
  int64_t from;
  switch (whence) {
    case SEEK_SET: from = 0; break;
    case SEEK_CUR: from = static_cast<int64_t>(r->pos); break;
    case SEEK_END: from = static_cast<int64_t>(r->size); break;
    default: return -1;
  }
  // Guards the addition below against int64 overflow before the target is range-checked.
  if ((offset > 0 && from > INT64_MAX - offset)) return -1;
  const int64_t target = from + offset;
  if (target < 0 || target > static_cast<int64_t>(r->size)) return -1;
  r->pos = static_cast<size_t>(target);
  return 0;
}

int CloseCallback(void*) { return 0; }  // the bytes belong to the sound

long TellCallback(void* source) { return static_cast<long>(static_cast<MemoryReader*>(source)->pos); }

constexpr ov_callbacks kCallbacks = {ReadCallback, SeekCallback, CloseCallback, TellCallback};

// Beyond this a length is a corrupt granule position, not a track (about 290 days).
constexpr int64_t kMaxSourceFrames = int64_t{1} << 40;
// A damaged stream may report holes forever; give up after this many in a row.
constexpr int kMaxHolesInARow = 64;

}  // namespace

struct OggStream::Impl {
  MemoryReader reader;
  OggVorbis_File file;
};

bool LooksLikeOgg(const uint8_t* data, size_t size) {
  return size >= 4 && std::memcmp(data, "OggS", 4) == 0;
}

bool ProbeOgg(const OggBytes& bytes, OggInfo& info) {
  if (!bytes || !LooksLikeOgg(bytes->data(), bytes->size())) return false;
  MemoryReader reader{bytes->data(), bytes->size(), 0};
  OggVorbis_File file;
  if (ov_open_callbacks(&reader, &file, nullptr, 0, kCallbacks) != 0) return false;
  // The length comes from ov_pcm_total, which needs a seekable stream, so an unseekable one is
  // refused.
  bool ok = ov_seekable(&file) != 0;
  const long links = ok ? ov_streams(&file) : 0;
  ok = ok && links >= 1;
  for (long i = 0; ok && i < links; ++i) {
    const vorbis_info* vi = ov_info(&file, static_cast<int>(i));
    if (!vi || (vi->channels != 1 && vi->channels != 2) || vi->rate < kMinSourceRate ||
        vi->rate > kMaxSourceRate) {
      ok = false;
    } else if (i == 0) {
      info.channels = vi->channels;
      info.rate = static_cast<int>(vi->rate);
    } else if (vi->channels != info.channels || vi->rate != info.rate) {
      ok = false;  // links that change format mid-track are not worth a converter
    }
  }
  if (ok) {
    const ogg_int64_t total = ov_pcm_total(&file, -1);
    // A negative total is a vorbisfile error code and is rejected along with implausible lengths.
    ok = total >= 0 && total <= kMaxSourceFrames;
    info.sourceFrames = total;
    info.frames = ResampledFrameCount(total, info.rate);
  }
  ov_clear(&file);
  return ok;
}

OggStream::OggStream(OggBytes bytes, const OggInfo& info)
    : impl_(std::make_unique<Impl>()), bytes_(std::move(bytes)), info_(info) {
  // Without bytes or a probed rate the stream stays closed, so Ok() is false and Render writes
  // nothing.
  if (!bytes_ || info_.rate <= 0) return;
  impl_->reader = MemoryReader{bytes_->data(), bytes_->size(), 0};
  open_ = ov_open_callbacks(&impl_->reader, &impl_->file, nullptr, 0, kCallbacks) == 0;
  buffer_.reserve(8192);
}

OggStream::~OggStream() {
  if (open_) ov_clear(&impl_->file);
}

bool OggStream::DecodeMore() {
  int16_t pcm[2048];
  // Asks ov_read for signed 16-bit samples in the machine's own byte order, so pcm can be read as
  // int16_t directly.
  const int bigEndian = std::endian::native == std::endian::big ? 1 : 0;
  for (int holes = 0; holes < kMaxHolesInARow; ++holes) {
    int link = 0;
    const long got = ov_read(&impl_->file, reinterpret_cast<char*>(pcm), sizeof pcm, bigEndian, 2, 1, &link);
    // A hole is a gap in the data, not its end; reading goes on, but at most kMaxHolesInARow times
    // in a row.
    if (got == OV_HOLE) continue;
    if (got <= 0) return false;
    const int channels = info_.channels;
    // ov_read counts bytes; a frame is 2 bytes per channel, so 4096 bytes of stereo are 1024
    // frames.
    const size_t frames = static_cast<size_t>(got) / (2 * static_cast<size_t>(channels));
    const size_t at = buffer_.size();
    buffer_.resize(at + frames * 2);
    const int16_t* s = pcm;
    for (size_t i = 0; i < frames; ++i) {
      buffer_[at + i * 2] = s[i * channels];
      // Index channels - 1 is the single sample again for mono, so mono becomes two equal
      // channels.
      buffer_[at + i * 2 + 1] = s[i * channels + channels - 1];
    }
    return true;
  }
  return false;
}

void OggStream::DropConsumed() {
  // Keep the source frame under the next output frame; everything before it is done.
  const int64_t needed = SourcePosition(outPos_, info_.rate).index;
  const int64_t held = static_cast<int64_t>(buffer_.size() / 2 - start_);
  // Never drops more than is held. For example, outPos_ 100 at 22050 Hz needs source frame 50, so
  // with base_ at 40, ten frames are dropped.
  const int64_t drop = std::min(needed - base_, held);
  if (drop > 0) {
    start_ += static_cast<size_t>(drop);
    base_ += drop;
  }
  // Compacts only once dead frames exceed half of the frames stored, so the erase cost is spread
  // over many calls.
  if (start_ * 2 > buffer_.size() / 2) {
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(start_ * 2));
    start_ = 0;
  }
}

int OggStream::Render(int16_t* out, int frames) {
  if (!open_) return 0;
  int n = 0;
  while (n < frames && outPos_ < info_.frames) {
    const SourcePos p = SourcePosition(outPos_, info_.rate);
    // Make sure the frame after this one is in, unless the stream has run out.
    while (!eof_ && base_ + static_cast<int64_t>(buffer_.size() / 2 - start_) <= p.index + 1)
      if (!DecodeMore()) eof_ = true;
    const int64_t end = base_ + static_cast<int64_t>(buffer_.size() / 2 - start_);
    if (p.index >= end) {
      // The stream holds fewer samples than its length said: it ends here.
      outPos_ = info_.frames;
      break;
    }
    const size_t i0 = start_ + static_cast<size_t>(p.index - base_);
    // At the last held frame the same frame is blended with itself instead of reading past the
    // buffer.
    const size_t i1 = p.index + 1 < end ? i0 + 1 : i0;
    out[n * 2] = Lerp(buffer_[i0 * 2], buffer_[i1 * 2], p.frac);
    out[n * 2 + 1] = Lerp(buffer_[i0 * 2 + 1], buffer_[i1 * 2 + 1], p.frac);
    ++outPos_;
    ++n;
  }
  DropConsumed();
  return n;
}

}  // namespace plat::audio
