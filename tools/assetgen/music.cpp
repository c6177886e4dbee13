/*
 * Holds the plans for every track, picks a composer from the plan's loop flag, encodes the stereo
 * result as WAV or Ogg Vorbis by file suffix, and renders many tracks in parallel. A one-shot
 * plays its mood's theme for whole bars and then a held close. A loop lays out the sections of its
 * form, drawing chords, bass, arpeggio, drums and three section tunes into a Band, which mixes
 * them to left and right. Each plan's seed seeds the Rng and becomes the Ogg serial.
 */
#include "tools/assetgen/music.h"

#include "platform/audio_encode.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <thread>

#include "tools/assetgen/music_band.h"
#include "tools/assetgen/music_form.h"
#include "tools/assetgen/music_melody.h"
#include "tools/assetgen/output.h"
#include "tools/assetgen/raster.h"
#include "tools/assetgen/synth.h"

namespace assetgen {

// Fields in order are name, root note, minor, bpm, seconds, mood, loop and seed; the names match
// the catalogue's music constants.
std::vector<TrackPlan> EmbeddedTracks() {
  return {
      {"data/minerdetails.ogg", 50, true, 112, 90, Mood::kHeroic, true, 11},
      {"data/dreaming.ogg", 51, false, 84, 90, Mood::kDreamy, true, 12},
      {"auddat/certificatemaster.ogg", 60, false, 132, 8.5, Mood::kTriumphant, false, 13},
      {"data/tryagain.wav", 57, true, 90, 4.5, Mood::kSad, false, 14},
  };
}

std::vector<TrackPlan> OptionalTracks() {
  return {
      {"data/stark mountain.ogg", 52, true, 100, 90, Mood::kHeroic, true, 21},
      {"data/gravestone.ogg", 55, true, 70, 8, Mood::kSad, false, 22},
      {"data/certificate.ogg", 58, false, 120, 8, Mood::kTriumphant, false, 23},
      {"data/magicwave.ogg", 54, true, 120, 90, Mood::kMystic, true, 24},
      {"data/swingaroundoil.ogg", 57, true, 140, 90, Mood::kSwing, true, 25},
      {"data/magmaswing.ogg", 55, true, 128, 90, Mood::kSwing, true, 26},
      {"data/magmaswing2.ogg", 48, true, 136, 90, Mood::kSwing, true, 27},
      {"data/timeleft.ogg", 53, true, 150, 90, Mood::kTense, true, 28},
      {"data/AARemixLoop.ogg", 59, true, 126, 90, Mood::kDriving, true, 29},
      {"auddat/loveis5k_short.wav", 62, false, 128, 8.5, Mood::kTriumphant, false, 30},
  };
}

namespace {

// A one-shot: the mood's theme for as many bars as fit, then the home chord held to the end.
void ComposeJingle(const TrackPlan& p, std::vector<float>& left, std::vector<float>& right) {
  const Palette& m = PaletteFor(p.mood);
  Band band(p, m.swing, p.seconds);
  // Leaves at least 1.5 s for the held close and drops any partial bar. At 132 bpm a bar lasts
  // about 1.82 s, so 8.5 s gives (8.5 − 1.5) / 1.82 ≈ 3.85, truncated to 3. The max keeps one bar
  // even for shorter plans.
  const int playedBars = std::max(1, static_cast<int>((p.seconds - 1.5) / (4 * band.Beat())));
  Rng rng(p.seed);
  for (int bar = 0; bar < playedBars; ++bar) {
    const int chord = m.theme[bar % m.theme.size()];
    band.PadChord(bar, chord, m.pad, 1);
    band.BassLine(bar, chord, chord, p.mood == Mood::kSad ? Bass::kTwoBeats : Bass::kRoots, rng);
    band.Arpeggio(bar, chord, m.themeArp, m.arp, 1);
    band.DrumBar(bar, m.groove, 1, 0);
  }
  band.Melody(JingleMelody(p, m, playedBars, rng), 0, LeadVoice{m.lead});
  band.Ending(band.BarStart(playedBars), m.pad);
  band.Mix(left, right);
}

// A loop: the sections of its form one after another, each tune written once and heard in
// every section that carries its motif.
void ComposePiece(const TrackPlan& p, std::vector<float>& left, std::vector<float>& right) {
  const Palette& m = PaletteFor(p.mood);
  const std::vector<Section> form = PieceForm(p);
  const int bars = FormBars(form);
  Band band(p, m.swing, bars * 4 * (60.0 / p.bpm));
  Rng rng(p.seed);
  // The three tunes draw from rng in this order, before any bass. The array is indexed by a
  // section's motif value, and slot 0 holds no notes.
  const std::vector<Note> tunes[] = {{},
                                     SectionMelody(p, m.theme, Motif::kTheme, m.melodyRest, rng),
                                     SectionMelody(p, m.contrast, Motif::kContrast, m.melodyRest, rng),
                                     SectionMelody(p, m.bridge, Motif::kBridge, m.melodyRest, rng)};
  // Wraps modulo the piece's length, so the chord after the last bar is the first bar's and a
  // walking bass leads across the loop seam. Sections must be in bar order. For example, a section
  // starting at bar 8 with four chords gives bar 13 chords[1].
  auto chordAt = [&](int bar) {
    bar %= bars;
    for (const Section& s : form)
      if (bar < s.firstBar + s.bars) return s.arrangement.chords[(bar - s.firstBar) % s.arrangement.chords.size()];
    return 0;
  };
  for (const Section& s : form) {
    const Arrangement& a = s.arrangement;
    for (int bar = s.firstBar; bar < s.firstBar + s.bars; ++bar) {
      const int chord = chordAt(bar);
      band.PadChord(bar, chord, a.pad, a.padGain);
      band.BassLine(bar, chord, chordAt(bar + 1), a.bass, rng);
      band.Arpeggio(bar, chord, a.arp, a.arpWave, a.arpGain);
      // Only a section's last bar gets its fill, which shortens that bar's groove.
      const bool last = bar == s.firstBar + s.bars - 1;
      band.DrumBar(bar, a.drums, a.drumGain, last ? a.fillBeats : 0);
    }
    // The crash lands on the section's first bar, with a kick only when the groove has no backbeat
    // of its own.
    if (a.crash) band.Crash(s.firstBar, a.drumGain, !HasBackbeat(a.drums));
    band.Melody(tunes[static_cast<int>(a.motif)], s.firstBar * 4, a.lead);
  }
  band.Mix(left, right);
}

}  // namespace

void ComposeTrack(const TrackPlan& p, std::vector<float>& left, std::vector<float>& right) {
  if (p.loop)
    ComposePiece(p, left, right);
  else
    ComposeJingle(p, left, right);
}

// Output length follows left. A shorter right is padded with silence, and extra right samples are
// dropped.
std::vector<uint8_t> EncodeOggVorbis(const std::vector<float>& left, const std::vector<float>& right, int rate,
                                     float quality, int serial) {
  std::vector<float> interleaved(2 * left.size());
  for (size_t i = 0; i < left.size(); ++i) {
    interleaved[2 * i] = left[i];
    interleaved[2 * i + 1] = i < right.size() ? right[i] : 0.0f;
  }
  return plat::EncodeOggVorbis(interleaved, 2, rate, quality, serial);
}

std::vector<uint8_t> TrackFile(const TrackPlan& p, const std::vector<float>& left, const std::vector<float>& right) {
  // The suffix test is case-sensitive, so names of four bytes or fewer go to Ogg. Ogg uses quality
  // 0.3, with the seed cast to int as the stream serial.
  const bool wav = p.name.size() > 4 && p.name.compare(p.name.size() - 4, 4, ".wav") == 0;
  return wav ? EncodeWav(left, &right, kMusicRate)
             : EncodeOggVorbis(left, right, kMusicRate, 0.3f, static_cast<int>(p.seed));
}

std::vector<uint8_t> TrackFile(const TrackPlan& p) {
  std::vector<float> l, r;
  ComposeTrack(p, l, r);
  return TrackFile(p, l, r);
}

// Must match the length ComposePiece gives its Band: 32 bars at 120 bpm is 32 × 4 × 0.5 = 64 s.
double TrackSeconds(const TrackPlan& plan) {
  if (!plan.loop) return plan.seconds;
  return FormBars(PieceForm(plan)) * 4 * (60.0 / plan.bpm);
}

bool WriteTracks(const std::vector<TrackSet>& sets) {
  struct Job {
    const TrackPlan* plan;
    const std::string* dir;
    std::vector<uint8_t> bytes;
  };
  std::vector<Job> jobs;
  for (const TrackSet& set : sets)
    for (const TrackPlan& p : set.plans) jobs.push_back({&p, &set.dir, {}});
  // Longest first, so the last track started is a short one and no thread idles long.
  std::stable_sort(jobs.begin(), jobs.end(),
                   [](const Job& x, const Job& y) { return TrackSeconds(*x.plan) > TrackSeconds(*y.plan); });
  std::atomic<size_t> next{0};
  auto work = [&]() {
    // Each thread claims the next index atomically, so every job is rendered once and each bytes
    // field is written by one thread only. An index past the end stops the loop.
    for (size_t i = next++; i < jobs.size(); i = next++) {
      jobs[i].bytes = TrackFile(*jobs[i].plan);
    }
  };
  // hardware_concurrency may return 0, so the count is clamped to run at least one thread and at
  // most eight.
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) pool.emplace_back(work);
  for (auto& t : pool) t.join();
  bool ok = true;
  // Files are written after all threads join, in sorted order, and &= keeps writing the remaining
  // files after a failure.
  for (const Job& job : jobs) ok &= WriteOutput(*job.dir, job.plan->name, job.bytes);
  return ok;
}

}  // namespace assetgen
