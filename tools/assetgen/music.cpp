#include "tools/assetgen/music.h"

#include "platform/audio_encode.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <thread>

#include "tools/assetgen/output.h"
#include "tools/assetgen/raster.h"
#include "tools/assetgen/synth.h"

namespace assetgen {

namespace {

const int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
const int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};

// Scale degree (any integer) to a MIDI note.
int Degree(const TrackPlan& p, int degree) {
  const int* scale = p.minor ? kMinor : kMajor;
  const int octave = (degree >= 0 ? degree / 7 : (degree - 6) / 7);
  const int idx = degree - octave * 7;
  return p.root + 12 * octave + scale[idx];
}

struct Style {
  std::vector<int> progression;  // chord roots as scale degrees, one per bar
  Wave lead, pad, arp;
  int drums;        // 0 none, 1 rock, 2 swing, 3 half-time, 4 four-on-the-floor
  bool arpeggio;
  double swing;     // delay of off-beat eighths, in beats
  double melodyRest;  // chance of a rest
};

Style StyleFor(Mood mood) {
  switch (mood) {
    case Mood::kHeroic: return {{0, 5, 3, 4, 0, 5, 6, 4}, Wave::kPulse25, Wave::kSaw, Wave::kSquare, 1, true, 0, 0.15};
    case Mood::kDreamy: return {{0, 3, 5, 4, 0, 3, 1, 4}, Wave::kTriangle, Wave::kTriangle, Wave::kSine, 3, true, 0, 0.35};
    case Mood::kTense: return {{0, 0, 5, 5, 1, 1, 4, 4}, Wave::kSquare, Wave::kSaw, Wave::kPulse25, 4, true, 0, 0.2};
    case Mood::kSwing: return {{0, 3, 4, 0, 5, 1, 4, 4}, Wave::kPulse25, Wave::kTriangle, Wave::kTriangle, 2, false, 0.17, 0.25};
    case Mood::kSad: return {{0, 5, 3, 4}, Wave::kTriangle, Wave::kTriangle, Wave::kSine, 0, false, 0, 0.3};
    case Mood::kTriumphant: return {{0, 3, 4, 0}, Wave::kPulse25, Wave::kSaw, Wave::kSquare, 1, true, 0, 0.05};
    case Mood::kMystic: return {{0, 6, 5, 6, 0, 3, 4, 4}, Wave::kSine, Wave::kTriangle, Wave::kTriangle, 3, true, 0, 0.3};
    case Mood::kDriving: return {{0, 0, 5, 3, 0, 0, 6, 4}, Wave::kSquare, Wave::kSaw, Wave::kSquare, 4, true, 0, 0.1};
  }
  return {};
}

// A melody: four-bar phrases in the form A A' B A, chord tones on the strong beats.
struct Note {
  double beat, length;
  int midi;
};

std::vector<Note> Melody(const TrackPlan& p, const Style& s, int bars, Rng& rng) {
  static const std::vector<std::vector<double>> kRhythms = {
      {1, 1, 1, 1}, {1.5, 0.5, 1, 1}, {0.5, 0.5, 1, 2}, {2, 1, 1}, {1, 0.5, 0.5, 2}, {0.5, 0.5, 0.5, 0.5, 2}};
  std::vector<std::vector<Note>> phrases;
  auto makePhrase = [&](int firstBar) {
    std::vector<Note> out;
    int degree = 7 + s.progression[firstBar % s.progression.size()];
    for (int bar = 0; bar < 4; ++bar) {
      const auto& rhythm = kRhythms[rng.Int(0, static_cast<int>(kRhythms.size()) - 1)];
      const int chord = s.progression[(firstBar + bar) % s.progression.size()];
      double beat = 0;
      for (double len : rhythm) {
        if (rng.Unit() < s.melodyRest && beat > 0) {
          beat += len;
          continue;
        }
        if (std::fmod(beat, 2.0) == 0) {  // strong beat: nearest chord tone
          const int tones[3] = {chord, chord + 2, chord + 4};
          int best = degree, bestDist = 99;
          for (int t : tones)
            for (int o = 0; o < 3; ++o) {
              const int cand = t + 7 * o;
              const int dist = std::abs(cand - degree) + rng.Int(0, 1);
              if (dist < bestDist) {
                bestDist = dist;
                best = cand;
              }
            }
          degree = best;
        } else {
          degree += rng.Int(-2, 2);
        }
        degree = std::clamp(degree, 5, 15);
        out.push_back({bar * 4 + beat, len, Degree(p, degree)});
        beat += len;
      }
    }
    return out;
  };
  const std::vector<Note> a = makePhrase(0);
  std::vector<Note> a2 = a;
  for (size_t i = a2.size() / 2; i < a2.size(); ++i) a2[i].midi = Degree(p, 7 + s.progression[7 % s.progression.size()]) + (i % 2 ? 0 : 4);
  const std::vector<Note> b = makePhrase(4);
  std::vector<Note> all;
  for (int phrase = 0; phrase * 4 < bars; ++phrase) {
    const std::vector<Note>& src = (phrase % 4 == 1) ? a2 : (phrase % 4 == 2) ? b : a;
    for (Note n : src) {
      n.beat += phrase * 16;
      if (n.beat < bars * 4) all.push_back(n);
    }
  }
  return all;
}

}  // namespace

std::vector<TrackPlan> EmbeddedTracks() {
  return {
      {"data/minerdetails.ogg", 50, true, 112, 40, Mood::kHeroic, true, 11},
      {"data/dreaming.ogg", 51, false, 84, 48, Mood::kDreamy, true, 12},
      {"auddat/certificatemaster.ogg", 60, false, 132, 8.5, Mood::kTriumphant, false, 13},
      {"data/tryagain.wav", 57, true, 90, 4.5, Mood::kSad, false, 14},
  };
}

std::vector<TrackPlan> OptionalTracks() {
  return {
      {"data/stark mountain.ogg", 52, true, 100, 40, Mood::kHeroic, true, 21},
      {"data/gravestone.ogg", 55, true, 70, 8, Mood::kSad, false, 22},
      {"data/certificate.ogg", 58, false, 120, 8, Mood::kTriumphant, false, 23},
      {"data/magicwave.ogg", 54, true, 120, 32, Mood::kMystic, true, 24},
      {"data/swingaroundoil.ogg", 57, true, 140, 32, Mood::kSwing, true, 25},
      {"data/magmaswing.ogg", 55, true, 128, 36, Mood::kSwing, true, 26},
      {"data/magmaswing2.ogg", 48, true, 136, 36, Mood::kSwing, true, 27},
      {"data/timeleft.ogg", 53, true, 150, 24, Mood::kTense, true, 28},
      {"data/AARemixLoop.ogg", 59, true, 126, 32, Mood::kDriving, true, 29},
      {"auddat/loveis5k_short.wav", 62, false, 128, 8.5, Mood::kTriumphant, false, 30},
  };
}

void ComposeTrack(const TrackPlan& p, std::vector<float>& left, std::vector<float>& right) {
  const Style s = StyleFor(p.mood);
  const double beat = 60.0 / p.bpm;
  const int bars = std::max(1, static_cast<int>(std::lround(p.seconds / (4 * beat))));
  const double length = p.loop ? bars * 4 * beat : p.seconds;
  // A one-shot plays its bars then holds the home chord to the end.
  const int playedBars = p.loop ? bars : std::max(1, static_cast<int>((p.seconds - 1.5) / (4 * beat)));
  Rng rng(p.seed);
  // Two mono buses panned apart: A (bass, pad, lead) and B (arpeggio, hats).
  Buffer a(kMusicRate, length), b(kMusicRate, length);
  a.SetWrap(p.loop);
  b.SetWrap(p.loop);
  auto at = [&](double beats) {
    const double whole = std::floor(beats);
    const double frac = beats - whole;
    return (whole + (frac == 0.5 ? 0.5 + s.swing : frac)) * beat;
  };
  for (int bar = 0; bar < playedBars; ++bar) {
    const int chord = s.progression[bar % s.progression.size()];
    const double t0 = bar * 4 * beat;
    // pad: the triad, held for the bar and released over the next chord's swell, so the
    // harmony never drops out between bars (nor across the loop's seam)
    const double padLength = 4.5 * beat;
    for (int k = 0; k < 3; ++k) {
      const double f = MidiToHz(Degree(p, chord + 2 * k));
      a.Tone(t0, padLength, f, f, s.pad, 0.07, Envelope{0.4 * beat, 0, 0.5 * beat});
      a.Tone(t0, padLength, f * 1.004, f * 1.004, s.pad, 0.05, Envelope{0.5 * beat, 0, 0.5 * beat});
    }
    // bass: root on the beats, the fifth on beat 3 sometimes
    for (int q = 0; q < 4; ++q) {
      if (p.mood == Mood::kSad && q % 2) continue;
      const int deg = chord - 7 + ((q == 2 && rng.Unit() < 0.4) ? 4 : 0);
      const double f = MidiToHz(Degree(p, deg));
      a.Tone(t0 + at(q), beat * 0.9, f, f, Wave::kSaw, 0.16, Envelope{0.005, beat * 0.5, 0.05});
      a.Tone(t0 + at(q), beat * 0.9, f / 2, f / 2, Wave::kSine, 0.2, Envelope{0.005, beat * 0.6, 0.05});
    }
    // arpeggio in eighths
    if (s.arpeggio)
      for (int e = 0; e < 8; ++e) {
        static const int kPattern[8] = {0, 2, 4, 7, 4, 2, 4, 7};
        const double f = MidiToHz(Degree(p, chord + kPattern[e]) + 12);
        b.Tone(t0 + at(e * 0.5), beat * 0.45, f, f, s.arp, 0.06, Envelope{0.003, beat * 0.2, 0.03});
      }
    // drums
    for (int e = 0; e < 8; ++e) {
      const double t = t0 + at(e * 0.5);
      const uint64_t seed = p.seed * 1000 + bar * 8 + e;
      switch (s.drums) {
        case 1:  // rock: kick 1 and 3 (and the and of 3), snare 2 and 4
          if (e == 0 || e == 4 || e == 5) a.Kick(t, 0.5);
          if (e == 2 || e == 6) a.Snare(t, 0.25, seed);
          b.HiHat(t, 0.08, seed);
          break;
        case 2:  // swing: ride pattern, light kick and brushes
          if (e == 0 || e == 4) a.Kick(t, 0.35);
          if (e == 2 || e == 6) a.Snare(t, 0.12, seed);
          if (e % 2 == 0 || e == 3 || e == 7) b.HiHat(t, 0.07, seed, e == 2 || e == 6);
          break;
        case 3:  // half time
          if (e == 0) a.Kick(t, 0.4);
          if (e == 4) a.Snare(t, 0.15, seed);
          if (e % 2 == 0) b.HiHat(t, 0.05, seed);
          break;
        case 4:  // four on the floor
          if (e % 2 == 0) a.Kick(t, 0.5);
          if (e == 2 || e == 6) a.Snare(t, 0.22, seed);
          b.HiHat(t, e % 2 ? 0.09 : 0.05, seed, e % 2 == 1);
          break;
        default:
          break;
      }
    }
  }
  for (const Note& n : Melody(p, s, playedBars, rng)) {
    const double f = MidiToHz(n.midi);
    a.Tone(at(n.beat), n.length * beat * 0.95, f, f, s.lead, 0.13, Envelope{0.01, n.length * beat, 0.06}, 0.12);
  }
  if (!p.loop) {  // the ending: the home chord, held and fading
    const double t0 = playedBars * 4 * beat;
    for (int k = 0; k < 4; ++k) {
      const double f = MidiToHz(Degree(p, 7 * (k == 3) + 2 * (k % 3)));
      a.Tone(t0, length - t0, f, f, s.pad, 0.1, Envelope{0.01, (length - t0) * 0.5, (length - t0) * 0.4});
    }
    a.Kick(t0, 0.5);
  }
  // Scale both buses together; a loop gets no fades (it joins itself), a one-shot does.
  const float peak = std::max(a.Peak() * 0.85f + b.Peak() * 0.15f, 1e-6f);
  const float k = 0.7f / std::max(peak, std::max(a.Peak(), b.Peak()));
  left.assign(a.Length(), 0);
  right.assign(a.Length(), 0);
  for (size_t i = 0; i < a.Length(); ++i) {
    const float x = a.Samples()[i] * k, y = b.Samples()[i] * k;
    left[i] = std::clamp(x * 0.9f + y * 1.1f, -0.95f, 0.95f);
    right[i] = std::clamp(x * 1.0f + y * 0.6f, -0.95f, 0.95f);
  }
  if (!p.loop) {
    const size_t fade = static_cast<size_t>(0.3 * kMusicRate);
    for (size_t i = 0; i < fade && i < left.size(); ++i) {
      const float g = static_cast<float>(i) / fade;
      left[left.size() - 1 - i] *= g;
      right[right.size() - 1 - i] *= g;
    }
  }
}

std::vector<uint8_t> EncodeOggVorbis(const std::vector<float>& left, const std::vector<float>& right, int rate,
                                     float quality, int serial) {
  std::vector<float> interleaved(2 * left.size());
  for (size_t i = 0; i < left.size(); ++i) {
    interleaved[2 * i] = left[i];
    interleaved[2 * i + 1] = i < right.size() ? right[i] : 0.0f;
  }
  return plat::EncodeOggVorbis(interleaved, 2, rate, quality, serial);
}

bool WriteTracks(const std::vector<TrackPlan>& plans, const std::string& outDir) {
  std::vector<std::vector<uint8_t>> encoded(plans.size());
  std::atomic<size_t> next{0};
  auto work = [&]() {
    for (size_t i = next++; i < plans.size(); i = next++) {
      const TrackPlan& p = plans[i];
      std::vector<float> l, r;
      ComposeTrack(p, l, r);
      const bool wav = p.name.size() > 4 && p.name.compare(p.name.size() - 4, 4, ".wav") == 0;
      encoded[i] = wav ? EncodeWav(l, &r, kMusicRate)
                       : EncodeOggVorbis(l, r, kMusicRate, 0.3f, static_cast<int>(p.seed));
    }
  };
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) pool.emplace_back(work);
  for (auto& t : pool) t.join();
  bool ok = true;
  for (size_t i = 0; i < plans.size(); ++i) ok &= WriteOutput(outDir, plans[i].name, encoded[i]);
  return ok;
}

}  // namespace assetgen
