/*
 * Builds each sound effect as a mono buffer by choosing a recipe in a switch on the effect number,
 * layering tones and filtered noise, then scaling and fading the mix with Finish. The helpers
 * Arpeggio, Thud, Explosion and Fanfare combine Buffer::Tone and Buffer::Noise into gestures that
 * several cases share, and every noise layer and Rng gets a constant seed. WriteSounds walks every
 * catalogued number, synthesises it and writes it as a WAV at the buffer's own rate, carrying on
 * after a failed write and reporting it in the result.
 */
#include "tools/assetgen/sound.h"

#include <cmath>

#include "tools/assetgen/catalogue.h"
#include "tools/assetgen/output.h"
#include "tools/assetgen/raster.h"

namespace assetgen {

namespace {

using E = Envelope;

// A rising run of notes (MIDI numbers), each step long, the last one held.
void Arpeggio(Buffer& b, double start, const std::vector<int>& notes, double step, Wave wave, double amp,
              double hold) {
  // Each note starts step after the previous one but lasts 1.6 steps, so neighbours overlap. The
  // last note lasts hold instead and decays over 0.4 of it. Example: step 0.06 gives starts at 0,
  // 0.06 and 0.12, each 0.096 s long. An octave-up sine at a quarter of the amplitude is layered
  // on every note.
  for (size_t i = 0; i < notes.size(); ++i) {
    const bool last = i + 1 == notes.size();
    const double len = last ? hold : step * 1.6;
    b.Tone(start + i * step, len, MidiToHz(notes[i]), MidiToHz(notes[i]), wave, amp, E{0.004, last ? hold * 0.4 : 0.08, 0.04});
    b.Tone(start + i * step, len, MidiToHz(notes[i] + 12), MidiToHz(notes[i] + 12), Wave::kSine, amp * 0.25,
           E{0.004, 0.06, 0.03});
  }
}

// A noise burst whose low-pass cutoff falls from 1400 to 250 Hz, over a sine that drops one octave
// from 2·low to low in 80% of len. Callers pick low for the weight, e.g. 45 Hz when crushed
// against 110 Hz for a mid-air hit.
void Thud(Buffer& b, double start, double amp, double low, double len, uint64_t seed) {
  b.Noise(start, len, amp, 1400, 250, E{0.002, len * 0.3, len * 0.4}, seed);
  b.Tone(start, len * 0.8, low * 2, low, Wave::kSine, amp * 0.8, E{0.002, len * 0.25, len * 0.3});
}

// Layers a bright noise burst, a darker one starting 20 ms later and a sine falling from 90 to 30
// Hz, all from time 0, so the buffer should be at least len long. The rubble clicks use seeds
// seed+10 onward, so none shares the cached render of another layer.
void Explosion(Buffer& b, double len, double amp, uint64_t seed) {
  b.Noise(0, len, amp, 5000, 120, E{0.003, len * 0.3, len * 0.35}, seed);
  b.Noise(0.02, len * 0.9, amp * 0.6, 900, 60, E{0.01, len * 0.45, len * 0.3}, seed + 1);
  b.Tone(0, len * 0.7, 90, 30, Wave::kSine, amp * 0.9, E{0.003, len * 0.25, len * 0.3});
  Rng rng(seed);
  // Ten 50 ms clicks at random times from 0.15 s up to 0.15 + 0.6·len.
  for (int i = 0; i < 10; ++i)  // falling rubble
    b.Noise(0.15 + rng.Range(0, len * 0.6), 0.05, amp * 0.25, 3000, 800, E{0.001, 0.015, 0.02}, seed + 10 + i);
}

// Fanfare: a melody over a held chord.
void Fanfare(Buffer& b, const std::vector<int>& melody, const std::vector<double>& lengths, int chordRoot,
             bool minor, double amp) {
  // Melody notes play back to back, and lengths cycles when it is shorter than melody. Each note
  // sounds 10% past its slot so that consecutive notes slur.
  double t = 0;
  for (size_t i = 0; i < melody.size(); ++i) {
    const double len = lengths[i % lengths.size()];
    b.Tone(t, len * 1.1, MidiToHz(melody[i]), MidiToHz(melody[i]), Wave::kPulse25, amp, E{0.005, len * 0.8, 0.05}, 0.1);
    t += len;
  }
  // The chord spans the whole buffer, so its length comes from the buffer the caller sized, not
  // from the melody.
  const double total = b.Length() / static_cast<double>(b.Rate());
  // A minor third is 3 semitones and a major third 4; with the octave below and the fifth, a
  // chordRoot of 60 in major gives 48, 60, 64 and 67.
  const int third = minor ? 3 : 4;
  for (int note : {chordRoot - 12, chordRoot, chordRoot + third, chordRoot + 7})
    b.Tone(0, total, MidiToHz(note), MidiToHz(note), Wave::kTriangle, amp * 0.35, E{0.05, total * 0.6, 0.4});
}

}  // namespace

// Most cases size the buffer slightly past their last sound, so Finish's fade-out falls on the
// tail and not on a loud sample. Any number without a case gets the default blip.
Buffer SynthesiseEffect(int n) {
  const int R = kEffectRate;
  switch (n) {
    case 0: {  // dig hit on earth
      Buffer b(R, 0.22);
      Thud(b, 0, 0.9, 70, 0.2, 100);
      b.Noise(0.01, 0.12, 0.3, 4000, 1200, E{0.001, 0.03, 0.04}, 101);
      b.Finish(kEffectPeak);
      return b;
    }
    case 1: {  // footstep
      Buffer b(R, 0.08);
      b.Noise(0, 0.07, 0.8, 900, 300, E{0.002, 0.02, 0.03}, 110);
      // Scaled to 0.45 of the shared peak, quieter than every other effect.
      b.Finish(kEffectPeak * 0.45f);
      return b;
    }
    case 2: {  // jump
      Buffer b(R, 0.18);
      b.Tone(0, 0.17, 280, 760, Wave::kSquare, 0.6, E{0.004, 0.1, 0.05});
      b.Finish(kEffectPeak * 0.6f);
      return b;
    }
    case 4: {  // pick on rock in mid-air: a metallic clink
      Buffer b(R, 0.3);
      // Three inharmonic sine partials, each drooping 1% in pitch, give the ring; the short bright
      // noise adds the strike.
      for (double f : {1760.0, 2640.0, 3910.0})
        b.Tone(0, 0.28, f, f * 0.99, Wave::kSine, 0.4, E{0.001, 0.07, 0.05});
      b.Noise(0, 0.03, 0.6, 6000, 3000, E{0.001, 0.008, 0.01}, 140);
      b.Finish(kEffectPeak * 0.8f);
      return b;
    }
    case 5: {  // an unstable cell gives way
      Buffer b(R, 0.45);
      Rng rng(150);
      // Nine crumbling bursts at random times in the first 0.32 s, each with its own amplitude and
      // seed.
      for (int i = 0; i < 9; ++i)
        b.Noise(rng.Range(0, 0.32), 0.09, rng.Range(0.4, 0.8), 2200, 400, E{0.002, 0.03, 0.04}, 151 + i);
      Thud(b, 0, 0.7, 60, 0.3, 160);
      b.Finish(kEffectPeak);
      return b;
    }
    case 6: case 7: case 8: case 9: case 10: case 11: {  // ore pickups, richer with value
      // Row n−6 is used; the rows grow longer and higher with n.
      static const std::vector<int> kRuns[6] = {{72, 76},           {74, 79, 83},         {76, 81, 84, 88},
                                                {77, 81, 84, 89},   {79, 83, 86, 91, 95}, {81, 85, 88, 93, 97}};
      const auto& notes = kRuns[n - 6];
      // The buffer grows with the note count: for n=10 (five notes) it is 0.12 + 0.3 + 0.3 = 0.72
      // s, while the last note ends at 0.24 + 0.35 = 0.59 s.
      Buffer b(R, 0.12 + notes.size() * 0.06 + 0.3);
      Arpeggio(b, 0, notes, 0.06, Wave::kTriangle, 0.5, 0.35);
      // From n = 8 on, a faint high-passed hiss is added over the run.
      if (n >= 8) b.Noise(0.05, 0.3, 0.12, 9000, 9000, E{0.01, 0.1, 0.1}, 170 + n, true);
      b.Finish(kEffectPeak * 0.8f);
      return b;
    }
    case 12: {  // achievement jingle, ~1.5 s
      Buffer b(R, 1.5);
      Fanfare(b, {72, 76, 79, 84, 79, 84}, {0.1, 0.1, 0.1, 0.3, 0.1, 0.7}, 72, false, 0.35);
      // A 0.15 s fade-out lets the held chord die away.
      b.Finish(kEffectPeak, 0.002, 0.15);
      return b;
    }
    case 13: {  // countdown beep
      Buffer b(R, 0.15);
      b.Tone(0, 0.14, 880, 880, Wave::kSquare, 0.5, E{0.003, 0.08, 0.03});
      b.Finish(kEffectPeak * 0.6f);
      return b;
    }
    case 14: {  // escape outcome: the very best
      Buffer b(R, 6.0);
      Fanfare(b, {67, 72, 76, 79, 76, 79, 84, 83, 84, 88, 91},
              {0.18, 0.18, 0.18, 0.36, 0.18, 0.18, 0.54, 0.18, 0.18, 0.36, 1.8}, 60, false, 0.3);
      // A snare every 0.36 s until 4.5 s. The seed comes from the time in hundredths, so each hit
      // gets different noise.
      for (double t = 0; t < 4.5; t += 0.36) b.Snare(t, 0.15, static_cast<uint64_t>(t * 100) + 1400);
      b.Finish(kEffectPeak, 0.002, 0.6);
      return b;
    }
    case 15: {  // escape outcome: a bittersweet one
      Buffer b(R, 6.0);
      Fanfare(b, {69, 72, 76, 74, 72, 71, 69, 68, 69}, {0.3, 0.3, 0.6, 0.3, 0.3, 0.6, 0.3, 0.3, 1.8}, 57, true, 0.3);
      b.Finish(kEffectPeak, 0.002, 0.6);
      return b;
    }
    case 19: {  // the lit fuse: a crackling hiss longer than the 249-tick burn
      Buffer b(R, 4.4);
      // A decay of 0 means no exponential fall, so the hiss holds its level for the whole 4.4 s
      // apart from the two fades.
      b.Noise(0, 4.4, 0.35, 5000, 4000, E{0.05, 0, 0.15}, 190, true);
      Rng rng(191);
      // Ninety 12 ms crackles at random times within the first 4.25 s.
      for (int i = 0; i < 90; ++i)
        b.Noise(rng.Range(0, 4.25), 0.012, rng.Range(0.3, 0.9), 8000, 3000, E{0.0005, 0.004, 0.004}, 200 + i, true);
      b.Finish(kEffectPeak * 0.6f, 0.02, 0.1);
      return b;
    }
    case 20: {  // a falling block lands
      Buffer b(R, 0.6);
      Thud(b, 0, 1.0, 50, 0.5, 200);
      Rng rng(201);
      for (int i = 0; i < 6; ++i)
        b.Noise(0.05 + rng.Range(0, 0.35), 0.07, 0.3, 2500, 600, E{0.001, 0.02, 0.03}, 202 + i);
      b.Finish(kEffectPeak);
      return b;
    }
    case 21: {  // explosion
      Buffer b(R, 1.3);
      Explosion(b, 1.3, 1.0, 210);
      b.Finish(kEffectPeak, 0.001, 0.2);
      return b;
    }
    case 22: {  // crushed
      Buffer b(R, 0.9);
      Thud(b, 0, 1.0, 45, 0.4, 220);
      b.Tone(0.15, 0.7, 300, 80, Wave::kSaw, 0.3, E{0.01, 0.3, 0.2});
      b.Finish(kEffectPeak);
      return b;
    }
    case 23: {  // a gift appears
      Buffer b(R, 0.9);
      Arpeggio(b, 0, {84, 88, 91, 96}, 0.07, Wave::kSine, 0.5, 0.55);
      b.Noise(0, 0.8, 0.1, 9000, 9000, E{0.05, 0.3, 0.2}, 230, true);
      b.Finish(kEffectPeak * 0.8f);
      return b;
    }
    case 24: {  // jetpack burst
      Buffer b(R, 0.45);
      b.Noise(0, 0.45, 0.9, 600, 2500, E{0.03, 0.2, 0.15}, 240);
      b.Tone(0, 0.4, 80, 120, Wave::kSaw, 0.15, E{0.02, 0.2, 0.1});
      b.Finish(kEffectPeak * 0.7f);
      return b;
    }
    case 25: {  // item collected
      Buffer b(R, 0.9);
      Arpeggio(b, 0, {67, 72, 76, 79, 84}, 0.07, Wave::kPulse25, 0.45, 0.5);
      b.Finish(kEffectPeak * 0.85f);
      return b;
    }
    case 26: {  // revived by the halo
      Buffer b(R, 1.2);
      for (int i = 0; i < 4; ++i) {
        const int note = 72 + i * 4;
        // Notes 72, 76, 80 and 84 enter 0.12 s apart, and their shortening lengths make every one
        // end at 1.0 s. Each has a 0.15 semitone vibrato.
        b.Tone(i * 0.12, 1.0 - i * 0.12, MidiToHz(note), MidiToHz(note), Wave::kSine, 0.3, E{0.08, 0.4, 0.3}, 0.15);
      }
      b.Noise(0, 1.1, 0.08, 8000, 8000, E{0.2, 0.4, 0.4}, 260, true);
      b.Finish(kEffectPeak * 0.8f, 0.002, 0.2);
      return b;
    }
    case 27: {  // time stop tick
      Buffer b(R, 0.12);
      b.Tone(0, 0.05, 2000, 1800, Wave::kSine, 0.6, E{0.001, 0.01, 0.02});
      b.Noise(0, 0.02, 0.5, 7000, 4000, E{0.0005, 0.005, 0.01}, 270, true);
      b.Finish(kEffectPeak * 0.6f);
      return b;
    }
    case 28: {  // burster shot
      Buffer b(R, 0.3);
      b.Tone(0, 0.25, 1400, 180, Wave::kSquare, 0.5, E{0.002, 0.1, 0.06});
      b.Noise(0, 0.12, 0.5, 4000, 800, E{0.001, 0.03, 0.05}, 280);
      b.Finish(kEffectPeak * 0.8f);
      return b;
    }
    case 29: {  // death by enemy or lava
      Buffer b(R, 0.9);
      b.Tone(0, 0.85, 520, 110, Wave::kSaw, 0.4, E{0.005, 0.4, 0.2}, 0.4);
      b.Noise(0, 0.2, 0.4, 3000, 500, E{0.002, 0.06, 0.08}, 290);
      b.Finish(kEffectPeak);
      return b;
    }
    case 32: {  // drowned
      Buffer b(R, 1.1);
      Rng rng(320);
      for (int i = 0; i < 9; ++i) {
        // The bubble pitches are random but lowered 6% per bubble, and each one glides up by a
        // factor of 1.8.
        const double f = rng.Range(300, 900) * (1 - i * 0.06);
        b.Tone(i * 0.1, 0.09, f, f * 1.8, Wave::kSine, 0.4, E{0.002, 0.03, 0.03});
      }
      b.Tone(0, 1.0, 300, 90, Wave::kTriangle, 0.3, E{0.01, 0.5, 0.2});
      b.Finish(kEffectPeak * 0.85f);
      return b;
    }
    case 33: {  // suffocated in gas
      Buffer b(R, 1.0);
      for (int i = 0; i < 3; ++i) b.Noise(i * 0.22, 0.16, 0.7, 1800, 600, E{0.01, 0.05, 0.06}, 330 + i);
      b.Tone(0.5, 0.5, 300, 120, Wave::kSaw, 0.25, E{0.01, 0.2, 0.2});
      b.Finish(kEffectPeak * 0.85f);
      return b;
    }
    case 34: {  // big explosion
      Buffer b(R, 2.2);
      Explosion(b, 2.2, 1.0, 340);
      b.Tone(0, 1.6, 60, 22, Wave::kSine, 0.9, E{0.005, 0.6, 0.5});
      b.Finish(kEffectPeak, 0.001, 0.3);
      return b;
    }
    case 35: {  // a fragile cell shatters
      Buffer b(R, 0.5);
      b.Noise(0, 0.35, 0.6, 9000, 5000, E{0.001, 0.08, 0.1}, 350, true);
      Rng rng(351);
      for (int i = 0; i < 7; ++i) {
        const double f = rng.Range(2500, 5000);
        b.Tone(rng.Range(0, 0.2), 0.25, f, f, Wave::kSine, 0.25, E{0.001, 0.06, 0.05});
      }
      b.Finish(kEffectPeak * 0.8f);
      return b;
    }
    case 45: {  // treasure taken
      Buffer b(R, 2.0);
      Fanfare(b, {72, 79, 84, 88, 91, 96}, {0.12, 0.12, 0.12, 0.12, 0.2, 1.2}, 60, false, 0.35);
      b.Noise(0, 1.8, 0.1, 9000, 9000, E{0.1, 0.8, 0.4}, 450, true);
      b.Finish(kEffectPeak, 0.002, 0.3);
      return b;
    }
    case 48: {  // dig hit in mid-air
      Buffer b(R, 0.14);
      Thud(b, 0, 0.7, 110, 0.13, 480);
      b.Finish(kEffectPeak * 0.7f);
      return b;
    }
    case 50: {  // challenge level up
      Buffer b(R, 0.9);
      Arpeggio(b, 0, {64, 68, 71, 76}, 0.09, Wave::kSquare, 0.4, 0.5);
      b.Finish(kEffectPeak * 0.85f);
      return b;
    }
    case 51: {  // level 3 or 6 reached
      Buffer b(R, 1.3);
      Arpeggio(b, 0, {60, 64, 67, 72, 76, 79, 84}, 0.08, Wave::kSquare, 0.4, 0.7);
      b.Finish(kEffectPeak * 0.9f);
      return b;
    }
    case 52: {  // mission completed
      Buffer b(R, 1.8);
      Fanfare(b, {67, 67, 67, 72, 76, 79}, {0.12, 0.12, 0.12, 0.3, 0.2, 0.9}, 60, false, 0.35);
      b.Finish(kEffectPeak, 0.002, 0.25);
      return b;
    }
    case 53: {  // mission failed: the tune (54 plays with it)
      Buffer b(R, 1.6);
      const int notes[4] = {67, 66, 65, 64};
      // Falling semitones from 67 to 64. The last note is held 0.7 s, bends down a further
      // semitone and gets vibrato.
      for (int i = 0; i < 4; ++i)
        b.Tone(i * 0.3, i == 3 ? 0.7 : 0.28, MidiToHz(notes[i]), MidiToHz(notes[i] - (i == 3 ? 1 : 0)), Wave::kSaw,
               0.35, E{0.01, 0.3, 0.08}, i == 3 ? 0.3 : 0);
      b.Finish(kEffectPeak * 0.7f, 0.002, 0.15);
      return b;
    }
    case 54: {  // mission failed: the low rumble under the tune
      Buffer b(R, 1.6);
      b.Noise(0, 1.5, 0.6, 400, 120, E{0.05, 0.7, 0.4}, 540);
      b.Tone(0, 1.5, 55, 45, Wave::kTriangle, 0.5, E{0.05, 0.8, 0.4});
      b.Finish(kEffectPeak * 0.5f, 0.01, 0.3);
      return b;
    }
    default: {  // 3, 16-18, 30, 31: no event plays these; a soft neutral blip each
      Buffer b(R, 0.15);
      // The pitch is n mod 12 semitones above 440 Hz, so n = 16 gives 4 semitones up, about 554
      // Hz.
      const double f = 440 * std::pow(2.0, (n % 12) / 12.0);
      b.Tone(0, 0.14, f, f, Wave::kTriangle, 0.5, E{0.004, 0.05, 0.04});
      b.Finish(kEffectPeak * 0.5f);
      return b;
    }
  }
}

bool WriteSounds(const std::string& outDir) {
  bool ok = true;
  // ok is combined with &=, so one failed write does not stop the remaining effects from being
  // written.
  for (int n : Expand(SoundRanges())) {
    const Buffer b = SynthesiseEffect(n);
    ok &= WriteOutput(outDir, SoundName(n), EncodeWav(b.Samples(), nullptr, b.Rate()));
  }
  return ok;
}

}  // namespace assetgen
