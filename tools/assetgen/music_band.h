// The players: pad, bass, arpeggio, drums and melody voices that write one bar (or one tune)
// at a time into two mono buses, panned apart in the mix.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/assetgen/music.h"
#include "tools/assetgen/music_form.h"
#include "tools/assetgen/music_melody.h"
#include "tools/assetgen/raster.h"
#include "tools/assetgen/synth.h"

namespace assetgen {

class Band {
 public:
  // A looping plan's buses wrap, so what rings past the end sounds at the start.
  Band(const TrackPlan& plan, double swing, double seconds);

  double Beat() const { return beat_; }
  double BarStart(int bar) const { return bar * 4 * beat_; }
  // Seconds from the start to a position in beats, off-beat eighths delayed by the swing.
  double At(double beats) const;

  void PadChord(int bar, int chord, Wave wave, double gain);
  void BassLine(int bar, int chord, int nextChord, Bass style, Rng& rng);
  void Arpeggio(int bar, int chord, Arp style, Wave wave, double gain);
  // The groove of one bar; with fillBeats > 0 its last beats become a snare fill.
  void DrumBar(int bar, Drums style, double gain, int fillBeats);
  // A cymbal on the bar's first beat, with a kick where the groove has none.
  void Crash(int bar, double gain, bool kick);
  // A tune starting at `startBeat`.
  void Melody(const std::vector<Note>& tune, double startBeat, const LeadVoice& voice);
  // A one-shot's close: the home chord held from `start` to the end, fading.
  void Ending(double start, Wave pad);

  // Both buses scaled together to a peak of 0.7 and panned; a one-shot fades out at the end.
  void Mix(std::vector<float>& left, std::vector<float>& right) const;

 private:
  void Fill(int bar, int beats, double gain);

  const TrackPlan& plan_;
  double beat_, swing_, seconds_;
  Buffer a_, b_;  // a: bass, pad, lead, kick, snare; b: arpeggio, cymbals, harmony
};

}  // namespace assetgen
