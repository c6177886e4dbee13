// Tunes: four-bar phrases with chord tones on the strong beats and steps between them,
// shaped into the jingles' a a' b a and into the eight-bar tunes of a piece's sections.
#pragma once
#include <vector>

#include "tools/assetgen/music.h"
#include "tools/assetgen/music_form.h"
#include "tools/assetgen/raster.h"

namespace assetgen {

struct Note {
  double beat, length;  // in beats from the start of the tune
  int degree;           // scale degree
  int midi;
};

// Scale degree (any integer) to a MIDI note in the plan's key.
int Degree(const TrackPlan& p, int degree);

// The jingles' tune over `bars` bars: phrases a a' b a over the mood's theme chords.
std::vector<Note> JingleMelody(const TrackPlan& p, const Palette& palette, int bars, Rng& rng);

// An eight-bar tune for one motif over its chords: a phrase, its opening echoed over the
// next chords, and a close that comes to rest on a long chord root.
std::vector<Note> SectionMelody(const TrackPlan& p, const std::vector<int>& chords, Motif motif, double rest,
                                Rng& rng);

}  // namespace assetgen
