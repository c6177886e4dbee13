#include "files/custom_game.h"

#include <optional>
#include <utility>
#include <vector>

#include "files/custom_volcano.h"
#include "platform/system.h"
#include "world/draw/layer_colors.h"
#include "world/draw/shell_assets.h"
#include "world/draw/sprites.h"
#include "world/volcano.h"

namespace {

struct AmbientTrack {
  int32_t startRow = 0;
  int32_t hysteresisRows = 0;
  plat::SoundPtr sound;
};

// The music of the custom volcano built last.
std::vector<AmbientTrack> ambientTracks;
plat::SoundPtr customMusic;

// The build's trace lines go to standard output, whatever services the new world has yet.
struct ConsoleTrace final : WorldServices {
  void Trace(const char* line) override { plat::WriteConsoleLine(line); }
};

}  // namespace

customworlddef CustomWorldDefinition(const customvolcano& def) {
  customworlddef d;
  d.id = def.id;
  d.layers.reserve(def.layers.size());
  for (const auto& layer : def.layers) {
    customworlddef::Layer L{};
    for (size_t k = 0; k < L.size() && k < layer.size(); ++k) L[k] = layer[k];
    d.layers.push_back(L);
  }
  d.rowsPerLayer = def.rowsPerLayer;
  d.startStrength = def.startStrength;
  d.iceruptionDepth = def.iceruptionDepth;
  d.lightBase = def.lightBase;
  d.iceDivisorOpen = def.iceDivisorOpen;
  d.iceDivisorBlocked = def.iceDivisorBlocked;
  return d;
}

int BuildCustomWorld(volcano& w, customvolcano& def) {
  customVolcanoId = def.id;
  ConsoleTrace trace;
  WorldServices* const services = w.services;
  w.services = &trace;
  BuildCustomWorld(w, CustomWorldDefinition(def));
  w.services = services;
  // The world keeps the iceruption depth it worked out; the definition is left as loaded, so
  // that every run of it (and every replay) works the depth out the same way.

  std::vector<AmbientTrack> tracks;
  for (ambientbgm& t : def.ambientBgms) {
    t.Prepare();
    tracks.push_back({t.startRow, t.hysteresisRows, t.sound});
  }
  ambientTracks = std::move(tracks);

  graphic::ClearReplacements(graphics);
  for (const imagereplace& r : def.imageReplaces)
    graphic::Replace(graphics, r.id, r.cropData.get(), r.imageData.get());

  customMusic = def.music ? plat::LoadSoundAsset(*def.music, 0) : nullptr;

  std::vector<std::optional<layercolors::Key>> keys;
  keys.reserve(def.colors.size());
  for (const color& c : def.colors) keys.push_back(layercolors::Key{c.rgb, c.depth});
  layercolors::UseCustom(keys);
  return 0;
}

int UpdateCustomMusic(const volcano& w) {
  if (!w.player) return 0;
  if (w.erupting != 0) {
    PlayMusic(customMusic ? customMusic : music::magicwaveTrack, 1);
    return 0;
  }
  const int64_t p = w.player->cellY;
  const int count = static_cast<int>(ambientTracks.size());
  int playing = -1;
  for (int i = 0; i < count; ++i)
    if (ambientTracks[i].sound && ambientTracks[i].sound == currentMusic) playing = i;
  // 64-bit: the file's rows may be anything.
  const bool choosing = playing < 0 || p > int64_t{ambientTracks[playing].startRow} -
                                               int64_t{ambientTracks[playing].hysteresisRows};
  int chosen = -1;
  if (choosing)
    for (int i = 0; i < count; ++i)
      if (p >= ambientTracks[i].startRow) chosen = i;
  if (chosen >= 0 && chosen != playing) PlayMusic(ambientTracks[chosen].sound, 1);
  return 0;
}
