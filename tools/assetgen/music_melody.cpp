#include "tools/assetgen/music_melody.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

namespace assetgen {

namespace {

const int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
const int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};

using Rhythms = std::vector<std::vector<double>>;  // note lengths in beats, one bar each

// The theme's steady figures, the contrast's syncopated and longer ones, the bridge's slow ones.
const Rhythms kThemeRhythms = {{1, 1, 1, 1}, {1.5, 0.5, 1, 1}, {0.5, 0.5, 1, 2},
                               {2, 1, 1},    {1, 0.5, 0.5, 2}, {0.5, 0.5, 0.5, 0.5, 2}};
const Rhythms kContrastRhythms = {{1.5, 1.5, 1}, {2, 2}, {0.5, 1, 0.5, 2}, {3, 1}, {1.5, 0.5, 2}, {1, 2, 1}};
const Rhythms kBridgeRhythms = {{4}, {2, 2}, {3, 1}, {2, 1, 1}};

struct MelodyRules {
  const Rhythms& rhythms;
  double rest;
  int low, high;  // scale-degree range
  bool moves;     // a strong beat leaves the note before it when its chord allows
};

int Chord(const std::vector<int>& chords, int bar) { return chords[static_cast<size_t>(bar) % chords.size()]; }

bool StrongBeat(double beat) { return std::fmod(beat, 2.0) == 0; }

// `bars` bars from firstBar, going on from `degree`: a strong beat takes the nearest tone of
// its chord (ties broken at random), a weak one steps up to two degrees either way.
std::vector<Note> Phrase(const TrackPlan& p, const std::vector<int>& chords, int firstBar, int bars,
                         const MelodyRules& rules, int& degree, Rng& rng) {
  std::vector<Note> out;
  for (int bar = 0; bar < bars; ++bar) {
    const auto& rhythm = rules.rhythms[rng.Int(0, static_cast<int>(rules.rhythms.size()) - 1)];
    const int chord = Chord(chords, firstBar + bar);
    double beat = 0;
    for (double len : rhythm) {
      if (rng.Unit() < rules.rest && beat > 0) {
        beat += len;
        continue;
      }
      if (StrongBeat(beat)) {
        const int tones[3] = {chord, chord + 2, chord + 4};
        int best = degree, bestDist = 99;
        for (int t : tones)
          for (int o = 0; o < 3; ++o) {
            const int cand = t + 7 * o;
            const int dist = std::abs(cand - degree) + (rules.moves && cand == degree ? 3 : 0) + rng.Int(0, 1);
            if (dist < bestDist) {
              bestDist = dist;
              best = cand;
            }
          }
        degree = best;
      } else {
        degree += rng.Int(-2, 2);
      }
      degree = std::clamp(degree, rules.low, rules.high);
      out.push_back({bar * 4 + beat, len, degree, Degree(p, degree)});
      beat += len;
    }
  }
  return out;
}

// The nearest degree to `degree` among `tones` (chord-relative steps) of `chord` in any octave
// of the rules' range; `degree` itself, kept in range, when none falls inside.
int Nearest(int degree, int chord, std::initializer_list<int> tones, const MelodyRules& rules) {
  int best = std::clamp(degree, rules.low, rules.high), bestDist = 99;
  for (int t : tones)
    for (int o = -1; o < 4; ++o) {
      const int cand = chord + t + 7 * o;
      if (cand >= rules.low && cand <= rules.high && std::abs(cand - degree) < bestDist) {
        bestDist = std::abs(cand - degree);
        best = cand;
      }
    }
  return best;
}

// The first `bars` bars of a phrase again, `shift` bars later: each strong note moves to the
// nearest tone of its new chord and the notes after it follow, so the figure keeps its shape.
std::vector<Note> Echo(const TrackPlan& p, const std::vector<Note>& phrase, const std::vector<int>& chords,
                       int bars, int shift, const MelodyRules& rules) {
  std::vector<Note> out;
  int moved = 0;
  for (Note n : phrase) {
    if (n.beat >= bars * 4) break;
    n.beat += shift * 4;
    if (StrongBeat(n.beat)) {
      const int snapped = Nearest(n.degree, Chord(chords, static_cast<int>(n.beat) / 4), {0, 2, 4}, rules);
      moved = snapped - n.degree;
    }
    n.degree = std::clamp(n.degree + moved, rules.low, rules.high);
    n.midi = Degree(p, n.degree);
    out.push_back(n);
  }
  return out;
}

}  // namespace

int Degree(const TrackPlan& p, int degree) {
  const int* scale = p.minor ? kMinor : kMajor;
  const int octave = (degree >= 0 ? degree / 7 : (degree - 6) / 7);
  const int idx = degree - octave * 7;
  return p.root + 12 * octave + scale[idx];
}

std::vector<Note> JingleMelody(const TrackPlan& p, const Palette& palette, int bars, Rng& rng) {
  const std::vector<int>& chords = palette.theme;
  const MelodyRules rules{kThemeRhythms, palette.melodyRest, 5, 15, false};
  auto phrase = [&](int firstBar) {
    int degree = 7 + Chord(chords, firstBar);
    return Phrase(p, chords, firstBar, 4, rules, degree, rng);
  };
  const std::vector<Note> a = phrase(0);
  std::vector<Note> a2 = a;
  for (size_t i = a2.size() / 2; i < a2.size(); ++i) a2[i].midi = Degree(p, 7 + Chord(chords, 7)) + (i % 2 ? 0 : 4);
  const std::vector<Note> b = phrase(4);
  std::vector<Note> all;
  for (int n = 0; n * 4 < bars; ++n) {
    const std::vector<Note>& src = (n % 4 == 1) ? a2 : (n % 4 == 2) ? b : a;
    for (Note note : src) {
      note.beat += n * 16;
      if (note.beat < bars * 4) all.push_back(note);
    }
  }
  return all;
}

std::vector<Note> SectionMelody(const TrackPlan& p, const std::vector<int>& chords, Motif motif, double rest,
                                Rng& rng) {
  if (motif == Motif::kNone) return {};
  const MelodyRules rules = motif == Motif::kTheme      ? MelodyRules{kThemeRhythms, rest, 5, 15, true}
                            : motif == Motif::kContrast ? MelodyRules{kContrastRhythms, rest, 8, 16, true}
                                                        : MelodyRules{kBridgeRhythms, rest * 0.5, 3, 12, true};
  int degree = (rules.low + rules.high) / 2;
  std::vector<Note> tune = Phrase(p, chords, 0, 4, rules, degree, rng);
  const std::vector<Note> echo = Echo(p, tune, chords, 2, 4, rules);
  tune.insert(tune.end(), echo.begin(), echo.end());
  if (!echo.empty()) degree = echo.back().degree;
  std::vector<Note> close = Phrase(p, chords, 6, 2, rules, degree, rng);
  for (Note& n : close) n.beat += 24;
  // the last note rests on the root of its chord and holds to the end of the eighth bar
  if (!close.empty()) {
    Note& last = close.back();
    last.degree = Nearest(last.degree, Chord(chords, 7), {0}, rules);
    last.midi = Degree(p, last.degree);
    last.length = 32 - last.beat;
  }
  tune.insert(tune.end(), close.begin(), close.end());
  return tune;
}

}  // namespace assetgen
