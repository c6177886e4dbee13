/*
 * Turns interleaved float PCM into a complete Ogg Vorbis byte stream in memory. The three header
 * packets go out first, each flushed onto its own pages. The audio then reaches the analyser in
 * slices of at most 4096 frames, and each finished block becomes packets and pages. A final empty
 * write marks the end of stream before the last pages are flushed and every codec state is
 * cleared.
 */
#include "platform/audio_encode.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace plat {

std::vector<uint8_t> EncodeOggVorbis(const std::vector<float>& samples, int channels, int rate,
                                     float quality, int serial) {
  std::vector<uint8_t> out;
  // Zero channels would divide by zero below; an empty vector is the error result.
  if (channels < 1) return out;
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, channels, rate, quality) != 0) {
    vorbis_info_clear(&vi);
    return out;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_dsp_state vd;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block vb;
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, serial);

  ogg_page page;
  auto put = [&out](const ogg_page& p) {
    out.insert(out.end(), p.header, p.header + p.header_len);
    out.insert(out.end(), p.body, p.body + p.body_len);
  };
  ogg_packet id, comment, code;
  vorbis_analysis_headerout(&vd, &vc, &id, &comment, &code);
  ogg_stream_packetin(&os, &id);
  ogg_stream_packetin(&os, &comment);
  ogg_stream_packetin(&os, &code);
  while (ogg_stream_flush(&os, &page)) put(page);

  // Samples that do not fill a whole frame are dropped: 5 samples in stereo give 2 frames.
  const size_t frames = samples.size() / static_cast<size_t>(channels);
  for (size_t done = 0;;) {
    const size_t n = std::min<size_t>(4096, frames - done);
    if (n > 0) {
      float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
      for (size_t i = 0; i < n; ++i)
        for (int c = 0; c < channels; ++c) buffer[c][i] = samples[(done + i) * channels + c];
      vorbis_analysis_wrote(&vd, static_cast<int>(n));
      done += n;
    } else {
      vorbis_analysis_wrote(&vd, 0);  // end of stream
    }
    // Runs after every write, including the final empty one, so the last blocks are drained before
    // the loop breaks.
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&vd, &packet)) {
        ogg_stream_packetin(&os, &packet);
        while (ogg_stream_pageout(&os, &page)) put(page);
      }
    }
    if (n == 0) break;
  }
  while (ogg_stream_flush(&os, &page)) put(page);

  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}

}  // namespace plat
