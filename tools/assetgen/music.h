// A small algorithmic composer: chords, bass, arpeggio, melody and drums in a key, tempo
// and mood per track, rendered to PCM and encoded as Ogg Vorbis (or WAV). A looping track is
// a piece in sections (music_form.h); a one-shot plays its mood's theme and a held close.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

enum class Mood { kHeroic, kDreamy, kTense, kSwing, kSad, kTriumphant, kMystic, kDriving };

struct TrackPlan {
  std::string name;     // path relative to the output folder
  int root = 57;        // MIDI note of the key
  bool minor = true;
  int bpm = 110;
  double seconds = 40;  // a one-shot's length; a loop's least length, reached in whole sections
  Mood mood = Mood::kHeroic;
  bool loop = true;     // loops seamlessly; otherwise a one-shot with an ending
  uint64_t seed = 1;
};

constexpr int kMusicRate = 44100;

// Every track: the four embedded ones and the ten optional ones.
std::vector<TrackPlan> EmbeddedTracks();
std::vector<TrackPlan> OptionalTracks();

// Renders a plan to stereo samples in [-1, 1].
void ComposeTrack(const TrackPlan& plan, std::vector<float>& left, std::vector<float>& right);
// Ogg Vorbis at the given quality (-0.1..1); empty on failure.
std::vector<uint8_t> EncodeOggVorbis(const std::vector<float>& left, const std::vector<float>& right, int rate,
                                     float quality, int serial);

// A track's file: composed, then encoded as WAV for ".wav" names, else as Ogg Vorbis.
std::vector<uint8_t> TrackFile(const TrackPlan& plan);
std::vector<uint8_t> TrackFile(const TrackPlan& plan, const std::vector<float>& left, const std::vector<float>& right);

// The length of the track a plan makes.
double TrackSeconds(const TrackPlan& plan);

// Tracks and the folder their names are relative to.
struct TrackSet {
  std::vector<TrackPlan> plans;
  std::string dir;
};
// Writes the tracks' files, one track per thread, the longest first.
bool WriteTracks(const std::vector<TrackSet>& sets);

}  // namespace assetgen
