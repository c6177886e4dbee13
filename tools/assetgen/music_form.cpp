/*
 * Holds the eight moods' palettes and turns a palette plus a section's role into that section's
 * arrangement. PieceForm picks how many eight-bar sections follow the four-bar intro so the piece
 * lasts at least the plan's seconds, and asks Sections for their order. It lays the sections end
 * to end, with FormBars giving each start bar, then sets every section's fill length from the
 * mood's groove. The palettes are read-only and shared by reference through PaletteFor.
 */
#include "tools/assetgen/music_form.h"

#include <algorithm>
#include <cstddef>

namespace assetgen {

namespace {

using W = Wave;

// The jingles use the theme, lead, pad, arp, groove, theme arp, swing and rest of their mood;
// the loops use all of it. Contrasts move to another region of the key (the relative major,
// a circle of fifths, a rising line), bridges to a pedal or a falling bass.
const Palette kHeroic{
    .intro = {0, 0, 5, 4}, .theme = {0, 5, 3, 4, 0, 5, 6, 4},
    .contrast = {5, 6, 2, 2, 5, 6, 4, 4}, .bridge = {3, 3, 5, 5, 2, 2, 4, 4},
    .lead = W::kPulse25, .contrastLead = W::kSaw, .bridgeLead = W::kTriangle,
    .pad = W::kSaw, .contrastPad = W::kPulse25, .bridgePad = W::kTriangle, .arp = W::kSquare,
    .groove = Drums::kRock, .contrastGroove = Drums::kDoubleTime, .bridgeGroove = Drums::kNone,
    .contrastBass = Bass::kEighths,
    .themeArp = Arp::kRising, .contrastArp = Arp::kBroken, .bridgeArp = Arp::kSixteenths,
    .swing = 0, .melodyRest = 0.15};
const Palette kDreamy{
    .intro = {0, 3, 0, 4}, .theme = {0, 3, 5, 4, 0, 3, 1, 4},
    .contrast = {5, 2, 3, 0, 5, 2, 3, 4}, .bridge = {3, 3, 2, 2, 1, 1, 4, 4},
    .lead = W::kTriangle, .contrastLead = W::kSine, .bridgeLead = W::kTriangle,
    .pad = W::kTriangle, .contrastPad = W::kSine, .bridgePad = W::kTriangle, .arp = W::kSine,
    .groove = Drums::kHalfTime, .contrastGroove = Drums::kRock, .bridgeGroove = Drums::kHats,
    .contrastBass = Bass::kRoots,
    .themeArp = Arp::kRising, .contrastArp = Arp::kSixteenths, .bridgeArp = Arp::kNone,
    .swing = 0, .melodyRest = 0.35};
const Palette kTense{
    .intro = {0, 0, 1, 4}, .theme = {0, 0, 5, 5, 1, 1, 4, 4},
    .contrast = {3, 3, 2, 2, 5, 5, 6, 6}, .bridge = {0, 6, 5, 4, 0, 6, 5, 4},
    .lead = W::kSquare, .contrastLead = W::kSaw, .bridgeLead = W::kTriangle,
    .pad = W::kSaw, .contrastPad = W::kSquare, .bridgePad = W::kTriangle, .arp = W::kPulse25,
    .groove = Drums::kFourFloor, .contrastGroove = Drums::kDoubleTime, .bridgeGroove = Drums::kTick,
    .contrastBass = Bass::kEighths,
    .themeArp = Arp::kRising, .contrastArp = Arp::kSixteenths, .bridgeArp = Arp::kBroken,
    .swing = 0, .melodyRest = 0.2};
// The only palette with a non-zero swing, and the only one whose intro keeps time on a ride rather
// than hats.
const Palette kSwing{
    .intro = {0, 3, 0, 4}, .theme = {0, 3, 4, 0, 5, 1, 4, 4},
    .contrast = {3, 6, 2, 5, 1, 4, 0, 4}, .bridge = {0, 0, 3, 3, 0, 0, 4, 4},
    .lead = W::kPulse25, .contrastLead = W::kSquare, .bridgeLead = W::kTriangle,
    .pad = W::kTriangle, .contrastPad = W::kTriangle, .bridgePad = W::kSine, .arp = W::kTriangle,
    .groove = Drums::kSwing, .contrastGroove = Drums::kSwing, .bridgeGroove = Drums::kRide,
    .contrastBass = Bass::kWalking,
    .themeArp = Arp::kNone, .contrastArp = Arp::kStabs, .bridgeArp = Arp::kStabs,
    .swing = 0.17, .melodyRest = 0.25};
// The only palette whose groove is kNone, so its intro has no drums or crash and PieceForm gives
// none of its sections a fill. Its four-chord lists repeat over eight-bar sections.
const Palette kSad{
    .intro = {0, 5, 0, 4}, .theme = {0, 5, 3, 4},
    .contrast = {2, 6, 5, 4}, .bridge = {3, 3, 4, 4},
    .lead = W::kTriangle, .contrastLead = W::kSine, .bridgeLead = W::kSine,
    .pad = W::kTriangle, .contrastPad = W::kSine, .bridgePad = W::kSine, .arp = W::kSine,
    .groove = Drums::kNone, .contrastGroove = Drums::kHalfTime, .bridgeGroove = Drums::kNone,
    .contrastBass = Bass::kPedal,
    .themeArp = Arp::kNone, .contrastArp = Arp::kBroken, .bridgeArp = Arp::kNone,
    .swing = 0, .melodyRest = 0.3};
const Palette kTriumphant{
    .intro = {0, 3, 0, 4}, .theme = {0, 3, 4, 0},
    .contrast = {5, 3, 1, 4}, .bridge = {3, 4, 5, 4},
    .lead = W::kPulse25, .contrastLead = W::kSaw, .bridgeLead = W::kTriangle,
    .pad = W::kSaw, .contrastPad = W::kPulse25, .bridgePad = W::kTriangle, .arp = W::kSquare,
    .groove = Drums::kRock, .contrastGroove = Drums::kFourFloor, .bridgeGroove = Drums::kHalfTime,
    .contrastBass = Bass::kEighths,
    .themeArp = Arp::kRising, .contrastArp = Arp::kBroken, .bridgeArp = Arp::kSixteenths,
    .swing = 0, .melodyRest = 0.05};
const Palette kMystic{
    .intro = {0, 0, 6, 4}, .theme = {0, 6, 5, 6, 0, 3, 4, 4},
    .contrast = {5, 3, 5, 3, 2, 6, 4, 4}, .bridge = {0, 0, 6, 6, 5, 5, 4, 4},
    .lead = W::kSine, .contrastLead = W::kTriangle, .bridgeLead = W::kSine,
    .pad = W::kTriangle, .contrastPad = W::kSaw, .bridgePad = W::kSine, .arp = W::kTriangle,
    .groove = Drums::kHalfTime, .contrastGroove = Drums::kFourFloor, .bridgeGroove = Drums::kNone,
    .contrastBass = Bass::kEighths,
    .themeArp = Arp::kRising, .contrastArp = Arp::kBroken, .bridgeArp = Arp::kSixteenths,
    .swing = 0, .melodyRest = 0.3};
const Palette kDriving{
    .intro = {0, 0, 0, 4}, .theme = {0, 0, 5, 3, 0, 0, 6, 4},
    .contrast = {5, 6, 0, 0, 5, 6, 4, 4}, .bridge = {3, 3, 5, 5, 3, 3, 4, 4},
    .lead = W::kSquare, .contrastLead = W::kSaw, .bridgeLead = W::kPulse25,
    .pad = W::kSaw, .contrastPad = W::kSquare, .bridgePad = W::kTriangle, .arp = W::kSquare,
    .groove = Drums::kFourFloor, .contrastGroove = Drums::kDoubleTime, .bridgeGroove = Drums::kNone,
    .contrastBass = Bass::kEighths,
    .themeArp = Arp::kRising, .contrastArp = Arp::kBroken, .bridgeArp = Arp::kSixteenths,
    .swing = 0, .melodyRest = 0.1};

// Starts from Arrangement's defaults (roots bass, no drums, gains of 1) and overrides them per
// role; the pad and arp waves come from the palette unless a role replaces the pad. Example for
// kHeroic's intro: the groove is kRock, so drums become kHats and crash is set.
Arrangement ArrangementFor(const Palette& m, Role role) {
  Arrangement a;
  a.pad = m.pad;
  a.arpWave = m.arp;
  switch (role) {
    case Role::kIntro:  // harmony and pulse only: pad, a pedal bass, cymbals
      a.chords = m.intro;
      a.bass = Bass::kPedal;
      a.arp = m.themeArp;
      a.arpGain = 0.8;
      // A swung groove keeps time on the ride, a silent one stays silent, and any other becomes
      // hats.
      a.drums = m.groove == Drums::kSwing ? Drums::kRide : m.groove == Drums::kNone ? Drums::kNone : Drums::kHats;
      a.crash = m.groove != Drums::kNone;  // where the return's fill lands
      break;
    case Role::kTheme:
    case Role::kReturn:
      a.chords = m.theme;
      a.arp = m.themeArp;
      a.drums = m.groove;
      a.crash = true;
      a.motif = Motif::kTheme;
      a.lead.wave = m.lead;
      a.lead.harmony = role == Role::kReturn;
      break;
    case Role::kThemeAgain:  // the tune again over a new accompaniment
      a.chords = m.theme;
      a.arp = m.contrastArp;
      a.drums = m.groove;
      a.crash = true;
      a.motif = Motif::kTheme;
      a.lead.wave = m.contrastLead;
      a.lead.harmony = true;
      break;
    case Role::kContrast:
    case Role::kContrastAgain:
      a.chords = m.contrast;
      a.pad = m.contrastPad;
      // Full level when the contrast reuses the theme's pad wave, softer otherwise: kSwing
      // (triangle both times) gets 1, and kHeroic (saw, then pulse) gets 0.8.
      a.padGain = m.contrastPad == m.pad ? 1 : 0.8;
      a.bass = m.contrastBass;
      // The second contrast drops the mood's contrast arp and groove for sixteenths and the main
      // groove; its lead takes the main wave an octave down, with harmony.
      a.arp = role == Role::kContrast ? m.contrastArp : Arp::kSixteenths;
      a.drums = role == Role::kContrast ? m.contrastGroove : m.groove;
      a.crash = true;
      a.motif = Motif::kContrast;
      a.lead.wave = role == Role::kContrast ? m.contrastLead : m.lead;
      a.lead.octave = role == Role::kContrast ? 0 : -1;
      a.lead.harmony = role == Role::kContrastAgain;
      break;
    case Role::kBridge:  // the breakdown: drums out or down to a pulse, a soft voice over a pedal
    case Role::kBridgeBuild:
      a.chords = m.bridge;
      a.pad = m.bridgePad;
      a.padGain = 1.3;
      a.bass = Bass::kPedal;
      a.arp = m.bridgeArp;
      a.arpGain = 0.8;
      // A plain bridge uses the mood's bridge groove at 0.8; the build always switches to
      // half-time at full level, lifts the lead an octave and adds harmony.
      a.drums = role == Role::kBridge ? m.bridgeGroove : Drums::kHalfTime;
      a.drumGain = role == Role::kBridge ? 0.8 : 1;
      a.motif = Motif::kBridge;
      a.lead.wave = m.bridgeLead;
      a.lead.soft = true;
      a.lead.octave = role == Role::kBridge ? 0 : 1;
      a.lead.harmony = role == Role::kBridgeBuild;
      break;
  }
  return a;
}

// The sections after the opening, in order, for a given count (at least four).
std::vector<Role> Sections(size_t count) {
  // The four sections every piece has; the loop grows the list only while it is shorter than
  // count, so any count up to four returns it unchanged.
  std::vector<Role> roles = {Role::kTheme, Role::kContrast, Role::kBridge, Role::kReturn};
  auto insertAfter = [&](Role after, Role role) {
    // Contrast and Bridge are in the starting list and never removed, so find always hits one and
    // the +1 stays in range.
    roles.insert(std::find(roles.begin(), roles.end(), after) + 1, role);
  };
  // Example for count 7: step 0 gives Theme, Contrast, ThemeAgain, Bridge, Return; step 1 puts
  // ContrastAgain after Bridge; step 2 puts BridgeBuild right after Bridge, ahead of
  // ContrastAgain, which makes seven.
  for (size_t added = 0; roles.size() < count; ++added) {
    switch (added) {
      case 0: insertAfter(Role::kContrast, Role::kThemeAgain); break;
      case 1: insertAfter(Role::kBridge, Role::kContrastAgain); break;
      case 2: insertAfter(Role::kBridge, Role::kBridgeBuild); break;
      default:  // longer still: theme and contrast again, in turn, before the return
        // Odd steps (3, 5, ...) add ThemeAgain and even ones ContrastAgain, always just before the
        // final Return.
        roles.insert(roles.end() - 1, added % 2 ? Role::kThemeAgain : Role::kContrastAgain);
        break;
    }
  }
  return roles;
}

}  // namespace

const Palette& PaletteFor(Mood mood) {
  switch (mood) {
    case Mood::kHeroic: return kHeroic;
    case Mood::kDreamy: return kDreamy;
    case Mood::kTense: return kTense;
    case Mood::kSwing: return kSwing;
    case Mood::kSad: return kSad;
    case Mood::kTriumphant: return kTriumphant;
    case Mood::kMystic: return kMystic;
    case Mood::kDriving: return kDriving;
  }
  // Reached only for a value outside the named moods.
  return kHeroic;
}

// True for exactly the five grooves with their own kick and snare; PieceForm uses it to choose a
// two-beat fill rather than a one-beat one.
bool HasBackbeat(Drums drums) {
  switch (drums) {
    case Drums::kRock:
    case Drums::kSwing:
    case Drums::kHalfTime:
    case Drums::kFourFloor:
    case Drums::kDoubleTime: return true;
    case Drums::kNone:
    case Drums::kHats:
    case Drums::kRide:
    case Drums::kTick: return false;
  }
  return false;
}

std::vector<Section> PieceForm(const TrackPlan& plan) {
  const Palette& m = PaletteFor(plan.mood);
  // Four beats per bar, so at 120 bpm a bar lasts 2 seconds.
  const double barSeconds = 4 * 60.0 / plan.bpm;
  // Example at 120 bpm and 90 s: 4 sections make 36 bars (72 s) and 5 make 44 (88 s), both short;
  // 6 make 52 (104 s), so six sections follow the intro.
  size_t count = 4;
  while ((kIntroBars + kSectionBars * static_cast<double>(count)) * barSeconds < plan.seconds) ++count;
  // Each later section starts where FormBars says the form so far ends, so the sections sit back
  // to back.
  std::vector<Section> form = {{Role::kIntro, 0, kIntroBars, ArrangementFor(m, Role::kIntro)}};
  for (Role role : Sections(count))
    form.push_back({role, FormBars(form), kSectionBars, ArrangementFor(m, role)});
  // Every section hands over with a fill; out of a bridge the snare rolls for a whole bar.
  for (Section& s : form) {
    const bool bridge = s.role == Role::kBridge || s.role == Role::kBridgeBuild;
    // Nothing is set for a mood with no groove, so every fillBeats stays 0. Otherwise bridges get
    // 4 beats, sections whose drums have a backbeat get 2, and the rest get 1.
    if (m.groove != Drums::kNone) s.arrangement.fillBeats = bridge ? 4 : HasBackbeat(s.arrangement.drums) ? 2 : 1;
  }
  return form;
}

// The latest end bar over all sections, so the order of the list does not matter; an empty form
// gives 0.
int FormBars(const std::vector<Section>& form) {
  int bars = 0;
  for (const Section& s : form) bars = std::max(bars, s.firstBar + s.bars);
  return bars;
}

}  // namespace assetgen
