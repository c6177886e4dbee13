// Encodes PCM to Ogg Vorbis with libvorbisenc: the asset generator's music and the audio
// tests' fixtures.
#pragma once
#include <cstdint>
#include <vector>

namespace plat {

// `samples` are interleaved frames in -1..1. Empty on an encoder error. The same input gives
// the same bytes on every run.
std::vector<uint8_t> EncodeOggVorbis(const std::vector<float>& samples, int channels, int rate,
                                     float quality, int serial = 1);

}  // namespace plat
