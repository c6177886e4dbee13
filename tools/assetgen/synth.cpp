/*
 * Implements the synthesis voices on a float sample buffer. Tone and Noise each describe a note as
 * a NoteKey; AddNote renders a key once into a cache and mixes the cached samples into samples_ at
 * the note's start. Finish then normalises and fades the whole mix. Oscillators work with phase
 * measured in cycles, with PolyBLEP correction on hard edges, and envelopes are computed per
 * sample from the time since the note started. EncodeWav turns the finished samples into 16-bit
 * PCM WAV bytes.
 */
#include "tools/assetgen/synth.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/output.h"
#include "tools/assetgen/raster.h"

namespace assetgen {

namespace {
constexpr double kTwoPi = 6.283185307179586;

// Band-limited step correction (PolyBLEP): removes the aliasing of the hard edges of the
// saw and pulse waves. t is the phase in cycles, dt the phase step per sample.
double PolyBlep(double t, double dt) {
  // A correction is returned only within one sample step of the wrap at phase 0/1: just after it
  // (t < dt) and just before it (t > 1 − dt). A dt of zero or less gives no correction.
  if (dt <= 0) return 0;
  if (t < dt) {
    t /= dt;
    // For normalised t in [0, 1) this is 2t − t² − 1, which rises from −1 to 0.
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    // For normalised t in (−1, 0] this is (t + 1)², which rises from 0 to 1.
    return t * t + t + t + 1;
  }
  return 0;
}

// The raw pulse is +1 before width and −1 after it. The edge at phase 0 is corrected directly, and
// the edge at width is corrected by evaluating the blep at a phase shifted so that this edge sits
// at 0. The result is scaled by 0.7.
double Pulse(double p, double dt, double width) {
  double v = p < width ? 1 : -1;
  v += PolyBlep(p, dt);
  // Example: with width 0.25 and p 0.25, q wraps to exactly 0.
  double q = p + 1 - width;
  q -= std::floor(q);
  v -= PolyBlep(q, dt);
  return 0.7 * v;
}

double Osc(Wave wave, double phase, double dt) {  // phase in cycles
  const double p = phase - std::floor(phase);
  switch (wave) {
    case Wave::kSine: return std::sin(kTwoPi * p);
    // Rises from −1 at phase 0 to +1 at phase 0.5, then falls back.
    case Wave::kTriangle: return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
    case Wave::kSquare: return Pulse(p, dt, 0.5);
    case Wave::kSaw: return 2 * p - 1 - PolyBlep(p, dt);
    case Wave::kPulse25: return Pulse(p, dt, 0.25);
  }
  return 0;
}

// The three factors multiply: a linear attack to 1, an exponential decay after the attack, and a
// linear ramp to 0 over the last release seconds. An attack of 0 starts at full level. Example:
// with attack 0.004 and decay 0.08, the level at t = 0.084 is e⁻¹, about 0.37.
double EnvAt(const Envelope& e, double t, double duration) {
  double v = e.attack > 0 ? std::min(1.0, t / e.attack) : 1.0;
  if (e.decay > 0 && t > e.attack) v *= std::exp(-(t - e.attack) / e.decay);
  const double left = duration - t;
  if (e.release > 0 && left < e.release) v *= std::max(0.0, left / e.release);
  return v;
}
}  // namespace

// Note 69 is 440 Hz with 12 notes per octave, so note 60 is about 261.6 Hz.
double MidiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// The length rounds up and is at least one sample, so the modulo in AddSample's wrap never divides
// by zero.
Buffer::Buffer(int rate, double seconds)
    : rate_(rate), samples_(static_cast<size_t>(std::max(1.0, std::ceil(seconds * rate))), 0.0f) {}

void Buffer::AddSample(int64_t i, float v) {
  const int64_t n = static_cast<int64_t>(samples_.size());
  // In wrap mode, an out-of-range index is folded into [0, n) with a non-negative modulo (e.g. −3
  // with n = 100 becomes 97). Otherwise, out-of-range samples are dropped.
  if (wrap_ && (i < 0 || i >= n)) i = ((i % n) + n) % n;
  if (i >= 0 && i < n) samples_[static_cast<size_t>(i)] += v;
}

void Buffer::Tone(double start, double duration, double f0, double f1, Wave wave, double amp, Envelope env,
                  double vibrato) {
  // The key holds every parameter that shapes the samples but not start, so the same note at
  // another time reuses the cached render.
  const NoteKey key{
      0, 0, {duration, f0, f1, static_cast<double>(wave), amp, env.attack, env.decay, env.release, vibrato}};
  AddNote(std::llround(start * rate_), key, [&](std::vector<float>& out) {
    const bool glide = f0 != f1;  // pow(1, x) is exactly 1: a steady tone skips it
    double phase = 0;
    for (size_t k = 0; k < out.size(); ++k) {
      const double t = static_cast<double>(k) / rate_;
      // Exponential glide from f0 at t = 0 to f1 at t = duration; for example, 280 to 760 Hz is
      // about 461 Hz halfway through.
      double f = glide ? f0 * std::pow(f1 / f0, t / duration) : f0;
      // Swings ±vibrato semitones at 5.5 Hz, with the depth ramping in over the first 0.3 s.
      if (vibrato > 0) f *= std::pow(2.0, vibrato * std::sin(kTwoPi * 5.5 * t) * std::min(1.0, t / 0.3) / 12);
      const double dt = f / rate_;
      // Phase is accumulated sample by sample, not computed as f·t, so it stays continuous while
      // the frequency glides or wobbles.
      phase += dt;
      out[k] = static_cast<float>(amp * EnvAt(env, t, duration) * Osc(wave, phase, dt));
    }
  });
}

void Buffer::Noise(double start, double duration, double amp, double c0, double c1, Envelope env, uint64_t seed,
                   bool highpass) {
  // Kind 1 is low-passed and kind 2 high-passed noise. The seed is part of the key, so different
  // seeds render separately; the two unused params stay zero.
  const NoteKey key{highpass ? 2 : 1, seed, {duration, c0, c1, amp, env.attack, env.decay, env.release}};
  AddNote(std::llround(start * rate_), key, [&](std::vector<float>& out) {
    Rng rng(seed);
    double low = 0;
    // The one-pole coefficient is 1 − e^(−2π·fc/rate), with the cutoff capped at 0.45 of the rate.
    auto pole = [&](double cutoff) { return 1 - std::exp(-kTwoPi * std::min(cutoff, rate_ * 0.45) / rate_); };
    const double steady = pole(c0);  // exact for a steady cutoff, whose glide factor is pow(1, x) = 1
    for (size_t k = 0; k < out.size(); ++k) {
      const double t = static_cast<double>(k) / rate_;
      const double a = c0 == c1 ? steady : pole(c0 * std::pow(c1 / c0, t / duration));
      const double white = rng.Unit() * 2 - 1;
      low += a * (white - low);
      // The low-passed output is boosted by 1 + 0.5(1 − a), most at low cutoffs. The high-passed
      // output is white minus the low-passed part.
      const double v = highpass ? white - low : low * (1 + 0.5 * (1 - a));
      out[k] = static_cast<float>(amp * EnvAt(env, t, duration) * v);
    }
  });
}

template <class Render>
void Buffer::AddNote(int64_t first, const NoteKey& key, Render render) {
  // try_emplace inserts an empty vector only for a new key. Only then is it sized to duration·rate
  // samples (0 for a negative duration) and rendered. The reference stays valid because map nodes
  // do not move.
  auto [it, fresh] = rendered_.try_emplace(key);
  std::vector<float>& note = it->second;
  if (fresh) {
    note.resize(static_cast<size_t>(std::max<int64_t>(0, static_cast<int64_t>(key.params[0] * rate_))));
    render(note);
  }
  // Mixing goes through AddSample, so wrapping or dropping at the buffer ends applies to every
  // note.
  for (size_t k = 0; k < note.size(); ++k) AddSample(first + static_cast<int64_t>(k), note[k]);
}

void Buffer::Kick(double start, double amp) {
  Tone(start, 0.28, 150, 42, Wave::kSine, amp, Envelope{0.002, 0.09, 0.05});
  Noise(start, 0.02, amp * 0.4, 3000, 800, Envelope{0.001, 0.006, 0.01}, 7);
}

void Buffer::Snare(double start, double amp, uint64_t seed) {
  Tone(start, 0.12, 200, 160, Wave::kTriangle, amp * 0.5, Envelope{0.001, 0.04, 0.03});
  Noise(start, 0.2, amp, 6000, 3000, Envelope{0.001, 0.06, 0.05}, seed);
}

void Buffer::HiHat(double start, double amp, uint64_t seed, bool open) {
  Noise(start, open ? 0.25 : 0.05, amp, 7000, 7000, Envelope{0.001, open ? 0.08 : 0.015, 0.02}, seed, true);
}

void Buffer::Crash(double start, double amp, uint64_t seed) {
  Noise(start, 1.6, amp, 5000, 3500, Envelope{0.002, 0.5, 0.4}, seed, true);
}

float Buffer::Peak() const {
  float p = 0;
  for (float v : samples_) p = std::max(p, std::fabs(v));
  return p;
}

void Buffer::Finish(float peak, double fadeIn, double fadeOut) {
  const float p = Peak();
  // The gain makes the loudest sample equal peak; a silent buffer gets a gain of 0.
  const float k = p > 0 ? peak / p : 0;
  const size_t n = samples_.size();
  const size_t in = static_cast<size_t>(fadeIn * rate_), out = static_cast<size_t>(fadeOut * rate_);
  for (size_t i = 0; i < n; ++i) {
    float g = k;
    if (i < in) g *= static_cast<float>(i) / in;
    // The fade-out reaches 0 exactly at the last sample. Example: with n = 22050 and out = 220,
    // sample 21830 gets 219/220 and sample 22049 gets 0.
    if (i + out >= n && out > 0) g *= static_cast<float>(n - 1 - i) / out;
    samples_[i] *= g;
  }
}

// Writes a 44-byte RIFF header followed by interleaved 16-bit frames. The frame count comes from
// left, and a shorter right channel is padded with zeros.
std::vector<uint8_t> EncodeWav(const std::vector<float>& left, const std::vector<float>* right, int rate) {
  const uint16_t channels = right ? 2 : 1;
  const uint32_t frames = static_cast<uint32_t>(left.size());
  const uint32_t dataBytes = frames * channels * 2;
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  auto tag = [&](const char* s) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(s[i]));
  };
  tag("RIFF");
  // The RIFF size counts everything after this field: 36 header bytes plus the data.
  PutLE32(out, 36 + dataBytes);
  tag("WAVE");
  tag("fmt ");
  PutLE32(out, 16);
  PutLE16(out, 1);  // PCM
  PutLE16(out, channels);
  PutLE32(out, static_cast<uint32_t>(rate));
  // Byte rate, then block align: 2 bytes per sample per channel.
  PutLE32(out, static_cast<uint32_t>(rate) * channels * 2);
  PutLE16(out, static_cast<uint16_t>(channels * 2));
  PutLE16(out, 16);
  tag("data");
  PutLE32(out, dataBytes);
  auto put = [&](float v) {
    // Values are clamped to [−1, 1] and scaled by 32767, so the most negative output is −32767.
    const long s = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
    PutLE16(out, static_cast<uint16_t>(static_cast<int16_t>(s)));
  };
  for (uint32_t i = 0; i < frames; ++i) {
    put(left[i]);
    if (right) put(i < right->size() ? (*right)[i] : 0.0f);
  }
  return out;
}

}  // namespace assetgen
