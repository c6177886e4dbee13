// Sound synthesis shared by the effects and the music: a mono float buffer and a few
// voices (tones with envelopes, filtered noise, drums), plus the WAV writer.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

namespace assetgen {

enum class Wave { kSine, kTriangle, kSquare, kSaw, kPulse25 };

struct Envelope {
  double attack = 0.005;   // seconds to full level
  double decay = 0.0;      // exponential decay time constant after the attack (0: none)
  double release = 0.02;   // linear fade at the end of the note
};

class Buffer {
 public:
  Buffer(int rate, double seconds);
  int Rate() const { return rate_; }
  size_t Length() const { return samples_.size(); }
  std::vector<float>& Samples() { return samples_; }
  const std::vector<float>& Samples() const { return samples_; }
  // Wrap: samples past the end land at the start (for seamless loops) instead of being cut.
  void SetWrap(bool wrap) { wrap_ = wrap; }

  void AddSample(int64_t i, float v);
  // A tone gliding exponentially from f0 to f1 Hz. vibrato: depth in semitones at 5.5 Hz.
  void Tone(double start, double duration, double f0, double f1, Wave wave, double amp, Envelope env,
            double vibrato = 0);
  // White noise through a one-pole low-pass whose cutoff glides from c0 to c1 Hz;
  // highpass subtracts the low-passed part (hi-hats, hiss).
  void Noise(double start, double duration, double amp, double c0, double c1, Envelope env, uint64_t seed,
             bool highpass = false);
  void Kick(double start, double amp);
  void Snare(double start, double amp, uint64_t seed);
  void HiHat(double start, double amp, uint64_t seed, bool open = false);
  void Crash(double start, double amp, uint64_t seed);

  float Peak() const;
  // Scales to the given peak (a fraction of full scale) and fades both ends so nothing clicks.
  void Finish(float peak, double fadeIn = 0.002, double fadeOut = 0.01);

 private:
  // A note renders the same samples wherever it starts, so each one is rendered once and
  // only added again where it repeats.
  struct NoteKey {
    int kind;                       // tone, low-passed or high-passed noise
    uint64_t seed;                  // of the noise
    std::array<double, 9> params;   // duration first, then the voice's settings
    auto operator<=>(const NoteKey&) const = default;
  };
  template <class Render>
  void AddNote(int64_t first, const NoteKey& key, Render render);

  int rate_;
  bool wrap_ = false;
  std::vector<float> samples_;
  std::map<NoteKey, std::vector<float>> rendered_;
};

double MidiToHz(double note);

// 16-bit PCM WAV from one or two channels of samples in [-1, 1].
std::vector<uint8_t> EncodeWav(const std::vector<float>& left, const std::vector<float>* right, int rate);

}  // namespace assetgen
