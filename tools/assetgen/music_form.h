// What a track is made of: each mood's harmony and instruments, and the form of a looping
// piece (an opening, contrasting sections and a return) with the arrangement of every section.
#pragma once
#include <vector>

#include "tools/assetgen/music.h"
#include "tools/assetgen/synth.h"

namespace assetgen {

enum class Drums { kNone, kRock, kSwing, kHalfTime, kFourFloor, kHats, kRide, kDoubleTime, kTick };
enum class Bass { kNone, kRoots, kTwoBeats, kPedal, kEighths, kWalking };
enum class Arp { kNone, kRising, kBroken, kSixteenths, kStabs };
enum class Motif { kNone, kTheme, kContrast, kBridge };

// A mood's sound. Chords are roots as scale degrees, one per bar, repeated as needed. The
// looping moods' intros, themes and bridges end on the fifth degree, which leads home.
struct Palette {
  std::vector<int> intro, theme, contrast, bridge;
  Wave lead, contrastLead, bridgeLead, pad, contrastPad, bridgePad, arp;
  Drums groove, contrastGroove, bridgeGroove;
  Bass contrastBass;
  Arp themeArp, contrastArp, bridgeArp;
  double swing;       // delay of off-beat eighths, in beats
  double melodyRest;  // chance of a rest in the melody
};

const Palette& PaletteFor(Mood mood);

enum class Role { kIntro, kTheme, kContrast, kThemeAgain, kBridge, kBridgeBuild, kContrastAgain, kReturn };

// A groove with its own kick and snare (the others keep time on cymbals at most).
bool HasBackbeat(Drums drums);

// The voice of a tune.
struct LeadVoice {
  Wave wave = Wave::kSine;
  int octave = 0;
  bool soft = false;     // slow attack, long release, wider vibrato
  bool harmony = false;  // a second voice a third below
};

struct Arrangement {
  std::vector<int> chords;
  Wave pad = Wave::kTriangle;
  double padGain = 1;
  Bass bass = Bass::kRoots;
  Arp arp = Arp::kNone;
  Wave arpWave = Wave::kTriangle;
  double arpGain = 1;
  Drums drums = Drums::kNone;
  double drumGain = 1;
  bool crash = false;  // a cymbal (and kick) on the first beat
  int fillBeats = 0;   // a snare fill over the last beats, into the next section
  Motif motif = Motif::kNone;
  LeadVoice lead;
};

struct Section {
  Role role;
  int firstBar, bars;
  Arrangement arrangement;
};

constexpr int kIntroBars = 4;
constexpr int kSectionBars = 8;

// The form of a looping track: sections are added until it lasts at least plan.seconds. The
// last section ends on the fifth degree and a fill, and the loop falls back to the opening.
std::vector<Section> PieceForm(const TrackPlan& plan);
int FormBars(const std::vector<Section>& form);

}  // namespace assetgen
