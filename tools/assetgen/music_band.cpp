/*
 * Renders a track's parts into two sample buffers built with the same rate and length. PadChord,
 * BassLine, the melody's lead, Ending, kicks, snares and fills go to a_, while Arpeggio, hi-hats,
 * crashes and melody harmony go to b_. Every onset is BarStart plus At, which swings off-beat
 * eighths. Callers add parts bar by bar and call Mix last, which scales both buffers by one
 * factor, weights them differently into left and right, and fades a one-shot's tail.
 */
#include "tools/assetgen/music_band.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

Band::Band(const TrackPlan& plan, double swing, double seconds)
    : plan_(plan), beat_(60.0 / plan.bpm), swing_(swing), seconds_(seconds), a_(kMusicRate, seconds),
      b_(kMusicRate, seconds) {
  a_.SetWrap(plan.loop);
  b_.SetWrap(plan.loop);
}

// Only an exact half beat is delayed by the swing. With swing 0.1, beat 2.5 plays at 2.6 beats,
// while 1.25 and whole beats stay put.
double Band::At(double beats) const {
  const double whole = std::floor(beats);
  const double frac = beats - whole;
  return (whole + (frac == 0.5 ? 0.5 + swing_ : frac)) * beat_;
}

void Band::PadChord(int bar, int chord, Wave wave, double gain) {
  // The triad, held for the bar and released over the next chord's swell, so the harmony
  // never drops out between bars (nor across a loop's seam); a detuned double widens it.
  const double t0 = BarStart(bar), length = 4.5 * beat_;
  // The notes are degrees chord, chord+2 and chord+4; the 1.004 ratio detunes each double by about
  // 7 cents.
  for (int k = 0; k < 3; ++k) {
    const double f = MidiToHz(Degree(plan_, chord + 2 * k));
    a_.Tone(t0, length, f, f, wave, 0.07 * gain, Envelope{0.4 * beat_, 0, 0.5 * beat_});
    a_.Tone(t0, length, f * 1.004, f * 1.004, wave, 0.05 * gain, Envelope{0.5 * beat_, 0, 0.5 * beat_});
  }
}

void Band::BassLine(int bar, int chord, int nextChord, Bass style, Rng& rng) {
  const double t0 = BarStart(bar);
  // a saw for the line, a sine an octave down for the weight
  auto note = [&](double t, double length, double midi, double saw, double sine, Envelope sawEnv, Envelope sineEnv) {
    const double f = MidiToHz(midi);
    a_.Tone(t, length, f, f, Wave::kSaw, saw, sawEnv);
    a_.Tone(t, length, f / 2, f / 2, Wave::kSine, sine, sineEnv);
  };
  const int root = chord - 7;
  switch (style) {
    case Bass::kRoots:
    case Bass::kTwoBeats:  // the root on the beats, sometimes the fifth on the third
      for (int q = 0; q < 4; ++q) {
        if (style == Bass::kTwoBeats && q % 2) continue;
        // Because of the short-circuit, rng is drawn only on beat 2. These styles therefore use
        // one draw per bar and the others use none, which keeps later random choices in step.
        const int deg = root + ((q == 2 && rng.Unit() < 0.4) ? 4 : 0);
        note(t0 + At(q), beat_ * 0.9, Degree(plan_, deg), 0.16, 0.2, Envelope{0.005, beat_ * 0.5, 0.05},
             Envelope{0.005, beat_ * 0.6, 0.05});
      }
      break;
    case Bass::kPedal:  // one long note under the bar
      note(t0, 4 * beat_, Degree(plan_, root), 0.08, 0.2, Envelope{0.02, beat_ * 2, 0.1},
           Envelope{0.02, beat_ * 3, 0.1});
      break;
    case Bass::kEighths:  // root and octave in eighths, the sub only on the beats
      for (int e = 0; e < 8; ++e) {
        const double f = MidiToHz(Degree(plan_, root + (e % 2 ? 7 : 0)));
        const double t = t0 + At(e * 0.5);
        a_.Tone(t, beat_ * 0.45, f, f, Wave::kSaw, 0.12, Envelope{0.003, beat_ * 0.3, 0.03});
        if (e % 2 == 0) a_.Tone(t, beat_ * 0.45, f / 2, f / 2, Wave::kSine, 0.15, Envelope{0.003, beat_ * 0.3, 0.03});
      }
      break;
    case Bass::kWalking: {  // root, third, fifth, then a half step onto the next root
      const int next = Degree(plan_, nextChord - 7), fifth = Degree(plan_, root + 4);
      // The last step is a semitone beside the next root, from below when that root lies above the
      // fifth: fifth 45 and next 48 give 47.
      const int steps[4] = {Degree(plan_, root), Degree(plan_, root + 2), fifth, next + (next > fifth ? -1 : 1)};
      for (int q = 0; q < 4; ++q)
        note(t0 + At(q), beat_ * 0.85, steps[q], 0.14, 0.18, Envelope{0.005, beat_ * 0.5, 0.05},
             Envelope{0.005, beat_ * 0.6, 0.05});
      break;
    }
    case Bass::kNone:
      break;
  }
}

void Band::Arpeggio(int bar, int chord, Arp style, Wave wave, double gain) {
  const double t0 = BarStart(bar);
  auto pluck = [&](double beats, int degree, double length, double amp, Envelope env) {
    // Adding 12 to the MIDI number puts every arpeggio note an octave above its degree's pitch.
    const double f = MidiToHz(Degree(plan_, degree) + 12);
    b_.Tone(t0 + At(beats), length, f, f, wave, amp * gain, env);
  };
  switch (style) {
    case Arp::kRising:
    case Arp::kBroken: {  // eighths
      static const int kRising[8] = {0, 2, 4, 7, 4, 2, 4, 7};
      static const int kBroken[8] = {0, 4, 2, 4, 7, 4, 2, 4};
      const int* pattern = style == Arp::kRising ? kRising : kBroken;
      for (int e = 0; e < 8; ++e)
        pluck(e * 0.5, chord + pattern[e], beat_ * 0.45, 0.06, Envelope{0.003, beat_ * 0.2, 0.03});
      break;
    }
    case Arp::kSixteenths: {
      static const int kPattern[8] = {0, 2, 4, 7, 9, 7, 4, 2};
      for (int s = 0; s < 16; ++s)
        pluck(s * 0.25, chord + kPattern[s % 8], beat_ * 0.22, 0.04, Envelope{0.002, beat_ * 0.1, 0.02});
      break;
    }
    case Arp::kStabs:  // short chords on one and the and of two
      for (double beats : {0.0, 1.5})
        for (int k = 0; k < 3; ++k)
          pluck(beats, chord + 2 * k, beat_ * 0.4, 0.035, Envelope{0.004, beat_ * 0.25, 0.04});
      break;
    case Arp::kNone:
      break;
  }
}

void Band::DrumBar(int bar, Drums style, double gain, int fillBeats) {
  const double t0 = BarStart(bar);
  // Each fill beat removes two groove eighths. For example, fillBeats 1 leaves eighths 0 to 5, and
  // the fill starts at beat 3, so fillBeats must stay within 0 to 4.
  const int grooveEighths = 8 - 2 * fillBeats;
  for (int e = 0; e < grooveEighths; ++e) {
    const double t = t0 + At(e * 0.5);
    // This is (bar % 4) * 8 + e. With seed 11, bar 5 and eighth 3 it gives 11011, so the hit
    // pattern repeats every four bars.
    const uint64_t seed = plan_.seed * 1000 + bar % 4 * 8 + e;  // hits vary over four bars
    switch (style) {
      case Drums::kRock:  // kick 1 and 3 (and the and of 3), snare 2 and 4
        if (e == 0 || e == 4 || e == 5) a_.Kick(t, 0.5 * gain);
        if (e == 2 || e == 6) a_.Snare(t, 0.25 * gain, seed);
        b_.HiHat(t, 0.08 * gain, seed);
        break;
      case Drums::kSwing:  // ride pattern, light kick and brushes
        if (e == 0 || e == 4) a_.Kick(t, 0.35 * gain);
        if (e == 2 || e == 6) a_.Snare(t, 0.12 * gain, seed);
        // Swing adds its kick and snare, then shares the ride hits on eighths 0, 2, 3, 4, 6 and 7.
        [[fallthrough]];
      case Drums::kRide:
        if (e % 2 == 0 || e == 3 || e == 7) b_.HiHat(t, 0.07 * gain, seed, e == 2 || e == 6);
        break;
      case Drums::kHalfTime:
        if (e == 0) a_.Kick(t, 0.4 * gain);
        if (e == 4) a_.Snare(t, 0.15 * gain, seed);
        if (e % 2 == 0) b_.HiHat(t, 0.05 * gain, seed);
        break;
      case Drums::kFourFloor:
        if (e % 2 == 0) a_.Kick(t, 0.5 * gain);
        if (e == 2 || e == 6) a_.Snare(t, 0.22 * gain, seed);
        b_.HiHat(t, e % 2 ? 0.09 * gain : 0.05 * gain, seed, e % 2 == 1);
        break;
      case Drums::kHats:
        b_.HiHat(t, (e % 2 ? 0.07 : 0.045) * gain, seed);
        break;
      case Drums::kDoubleTime:  // syncopated kicks under sixteenth hats
        if (e == 0 || e == 3 || e == 4) a_.Kick(t, 0.5 * gain);
        if (e == 2 || e == 6) a_.Snare(t, 0.24 * gain, seed);
        b_.HiHat(t, 0.07 * gain, seed);
        // The extra hat a quarter beat later is never swung, since At shifts only exact halves.
        b_.HiHat(t0 + At(e * 0.5 + 0.25), 0.035 * gain, seed + 500);
        break;
      case Drums::kTick:  // a clock: hats on the beats, a soft kick on the one
        if (e == 0) a_.Kick(t, 0.25 * gain);
        if (e % 2 == 0) b_.HiHat(t, 0.06 * gain, seed);
        break;
      case Drums::kNone:
        break;
    }
  }
  if (fillBeats > 0) Fill(bar, fillBeats, gain);
}

void Band::Fill(int bar, int beats, double gain) {
  // Sixteenth snares growing louder, a kick where the fill starts.
  const double from = 4.0 - beats;
  const int steps = 4 * beats;
  a_.Kick(BarStart(bar) + At(from), 0.45 * gain);
  for (int s = 0; s < steps; ++s) {
    const double amp = (0.06 + 0.16 * s / steps) * gain;
    a_.Snare(BarStart(bar) + At(from + s * 0.25), amp, plan_.seed * 7777 + s);
  }
}

void Band::Crash(int bar, double gain, bool kick) {
  const double t = BarStart(bar);
  if (kick) a_.Kick(t, 0.5 * gain);
  b_.Crash(t, 0.1 * gain, plan_.seed * 31);
}

void Band::Melody(const std::vector<Note>& tune, double startBeat, const LeadVoice& voice) {
  const bool soft = voice.soft;
  for (const Note& n : tune) {
    const double t = At(startBeat + n.beat), held = n.length * beat_;
    const Envelope env = soft ? Envelope{0.06, held * 1.5, 0.15} : Envelope{0.01, held, 0.06};
    const double length = held * (soft ? 0.98 : 0.95), vibrato = soft ? 0.2 : 0.12;
    const double f = MidiToHz(n.midi + 12 * voice.octave);
    a_.Tone(t, length, f, f, voice.wave, soft ? 0.12 : 0.13, env, vibrato);
    if (voice.harmony) {
      const double g = MidiToHz(Degree(plan_, n.degree - 2) + 12 * voice.octave);
      b_.Tone(t, length, g, g, voice.wave, 0.055, env, vibrato);
    }
  }
}

void Band::Ending(double start, Wave pad) {
  const double held = seconds_ - start;
  for (int k = 0; k < 4; ++k) {
    // k = 0, 1 and 2 give degrees 0, 2 and 4, and k = 3 gives 7, each held from start to the
    // Band's length.
    const double f = MidiToHz(Degree(plan_, 7 * (k == 3) + 2 * (k % 3)));
    a_.Tone(start, held, f, f, pad, 0.1, Envelope{0.01, held * 0.5, held * 0.4});
  }
  a_.Kick(start, 0.5);
}

void Band::Mix(std::vector<float>& left, std::vector<float>& right) const {
  // For non-negative peaks the blend never exceeds the larger peak, so k is 0.7 over the larger
  // peak. The 1e-6 floor keeps silence from dividing by zero. Peaks 2.0 and 1.0 give k = 0.35.
  const float peak = std::max(a_.Peak() * 0.85f + b_.Peak() * 0.15f, 1e-6f);
  const float k = 0.7f / std::max(peak, std::max(a_.Peak(), b_.Peak()));
  // Both channels take a_'s length and read b_ at the same index, which relies on the two buffers
  // being built alike.
  left.assign(a_.Length(), 0);
  right.assign(a_.Length(), 0);
  for (size_t i = 0; i < a_.Length(); ++i) {
    const float x = a_.Samples()[i] * k, y = b_.Samples()[i] * k;
    left[i] = std::clamp(x * 0.9f + y * 1.1f, -0.95f, 0.95f);
    right[i] = std::clamp(x * 1.0f + y * 0.6f, -0.95f, 0.95f);
  }
  if (!plan_.loop) {  // a loop joins itself; a one-shot fades
    // 0.3 s is 13,230 samples at 44.1 kHz. The gain is 0 at the last sample and rises to nearly 1
    // where the fade begins.
    const size_t fade = static_cast<size_t>(0.3 * kMusicRate);
    for (size_t i = 0; i < fade && i < left.size(); ++i) {
      const float g = static_cast<float>(i) / fade;
      left[left.size() - 1 - i] *= g;
      right[right.size() - 1 - i] *= g;
    }
  }
}

}  // namespace assetgen
