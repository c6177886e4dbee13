/*
 * Holds the global sprite and sound tables and the routines that fill and play them. Sprites and
 * effects load by number under names built by NumberedAssetName; a graphic reads its crop record,
 * then its image. While replacementGameKind is 2, drawing and audio::Play hand off to a
 * replacement installed by Replace and removed by ClearReplacements. Music uses a single channel:
 * PlayMusic decides whether to restart or keep the current track, and ApplyVolumes pushes
 * musicVolume to that channel.
 */
#include "world/draw/sprites.h"

#include <cstdio>

#include "platform/files.h"
#include "platform/system.h"

std::array<GraphicPtr, 2048> graphics;
std::array<AudioPtr, 256> soundEffects;
std::array<plat::SoundPtr, 256> soundTable;
int soundEnabled = 1;
float musicVolume = 1.0f;
plat::ChannelPtr musicChannel;
plat::SoundPtr currentMusic;
int replacementGameKind = 0;

namespace {
constexpr int kCustomVolcanoKind = 2;

bool UseReplacements() { return replacementGameKind == kCustomVolcanoKind; }
}  // namespace

// Formats the number zero-padded to six characters and keeps the last six. So 27 gives ID000027,
// 1234567 gives ID234567, and -5 gives ID-00005.
std::string NumberedAssetName(const char* folder, int number) {
  char digits[32];
  std::snprintf(digits, sizeof digits, "%06d", number);
  std::string d(digits);
  d = d.substr(d.size() - 6);  // the last six characters, as the names are registered
  return std::string(plat::kEmbeddedPrefix) + folder + "/ID" + d;
}

// ---- graphic ----

void graphic::Draw(int x, int y, int flipX, int flipY, int scaleX, int scaleY) {
  // Replacements stay attached between games but take effect only while the custom volcano kind is
  // set.
  if (replacement && UseReplacements()) {
    replacement->Draw(x, y, flipX, flipY, scaleX, scaleY);
    return;
  }
  // A flip is a negated scale, which mirrors the picture about its origin.
  const float sx = flipX == 1 ? -scaleX : scaleX;
  const float sy = flipY == 1 ? -scaleY : scaleY;
  plat::SetDrawScale(sx, sy);
  if (image) {
    // A custom volcano's crop record may hold any int: work the handle out in 64 bits, which
    // gives every in-range handle exactly as before.
    const int64_t hx = int64_t{flipX} * fullWidth * scaleX - offsetX;
    const int64_t hy = int64_t{flipY} * fullHeight * scaleY - offsetY;
    plat::SetImageOrigin(image, static_cast<float>(hx), static_cast<float>(hy));
    plat::DrawImageFrame(image, static_cast<float>(x), static_cast<float>(y), 0);
  }
  // Scale is reset to 1 so later drawing is not scaled.
  plat::SetDrawScale(1, 1);
}

void graphic::DrawCentered(int x, int y, int flipX, int flipY, int scaleX, int scaleY) {
  if (replacement && UseReplacements()) {
    replacement->DrawCentered(x, y, flipX, flipY, scaleX, scaleY);
    return;
  }
  const float sx = flipX == 1 ? -scaleX : scaleX;
  const float sy = flipY == 1 ? -scaleY : scaleY;
  plat::SetDrawScale(sx, sy);
  if (image) {
    // Centring ignores the crop record's offsets and full size.
    plat::CentreImageOrigin(image);
    plat::DrawImageFrame(image, x + 0.5f, y + 0.5f, 0);
  }
  plat::SetDrawScale(1, 1);
}

void graphic::Tile(int x, int y) {
  if (replacement && UseReplacements()) {
    replacement->Tile(x, y);
    return;
  }
  if (!image) return;
  // The negated offsets place the crop within its full frame for each tile repeated over the clip
  // area.
  plat::SetImageOrigin(image, static_cast<float>(-int64_t{offsetX}), static_cast<float>(-int64_t{offsetY}));
  plat::TileImageOverClip(image, static_cast<float>(x), static_cast<float>(y), 0);
}

void graphic::Load(const std::string& name, int newId) {
  // Without a .dat file, the crop record keeps its previous values.
  if (plat::StreamPtr crop = plat::OpenRead(name + ".dat")) {
    cropWidth = crop->ReadI32();
    cropHeight = crop->ReadI32();
    offsetX = crop->ReadI32();
    offsetY = crop->ReadI32();
    fullWidth = crop->ReadI32();
    fullHeight = crop->ReadI32();
    crop->Close();
  }
  id = newId;
  image = plat::LoadImageAsset(name + ".bmp");
}

// Every slot gets a graphic, so Sprite(n) can dereference any index in range; Draw skips an empty
// image.
void graphic::LoadAll(std::array<GraphicPtr, 2048>& table) {
  for (size_t i = 0; i < table.size(); ++i) {
    table[i] = std::make_shared<graphic>();
    table[i]->Load(NumberedAssetName("imgdat", static_cast<int>(i)), static_cast<int>(i));
  }
}

void graphic::ClearReplacements(std::array<GraphicPtr, 2048>& table) {
  for (auto& entry : table)
    if (entry) entry->replacement.reset();
}

// Only the first entry with the wanted id gets the replacement. Without an image bank nothing
// changes.
void graphic::Replace(std::array<GraphicPtr, 2048>& table, int wantedId, const plat::Bank* cropBank,
                      const plat::Bank* imageBank) {
  if (!imageBank) return;
  for (auto& entry : table) {
    if (!entry || entry->id != wantedId) continue;
    auto r = std::make_shared<graphic>();
    // 24 bytes hold the six 32-bit crop fields at offsets 0 to 20; a shorter bank leaves them
    // zero.
    if (cropBank && cropBank->Size() >= 24) {
      r->cropWidth = cropBank->GetInt32(0);
      r->cropHeight = cropBank->GetInt32(4);
      r->offsetX = cropBank->GetInt32(8);
      r->offsetY = cropBank->GetInt32(12);
      r->fullWidth = cropBank->GetInt32(16);
      r->fullHeight = cropBank->GetInt32(20);
    }
    r->id = wantedId;
    r->image = plat::LoadImageAsset(*imageBank);
    entry->replacement = r;
    return;
  }
}

// ---- audio ----

void audio::Play() {
  // Returning here comes before the missing-data check, so with sound off a missing effect is
  // never reported.
  if (soundEnabled == 0) return;
  plat::SoundPtr s = sound;
  if (UseReplacements() && replacement) s = replacement;
  if (!s) plat::FatalError("ERROR - SOUND #" + std::to_string(id) + "\nSound data missing");
  plat::PlaySoundOn(s);
}

void audio::PlayRawSound(const plat::SoundPtr& s) {
  if (soundEnabled != 0 && s) plat::PlaySoundOn(s);
}

// Each slot records its number, which Play includes in its error text.
void audio::LoadAll(std::array<AudioPtr, 256>& table) {
  for (size_t i = 0; i < table.size(); ++i) {
    auto a = std::make_shared<audio>();
    a->id = static_cast<int32_t>(i);
    a->sound = plat::LoadSoundAsset(NumberedAssetName("auddat", static_cast<int>(i)) + ".wav", 0);
    table[i] = a;
  }
}

// Loads the same files as audio::LoadAll, but as bare sounds with no replacement.
void LoadSoundArray(std::array<plat::SoundPtr, 256>& table) {
  for (size_t i = 0; i < table.size(); ++i)
    table[i] = plat::LoadSoundAsset(NumberedAssetName("auddat", static_cast<int>(i)) + ".wav", 0);
}

// ---- music ----

void PlayMusic(const plat::SoundPtr& track, int switchNow) {
  // Nothing plays until musicChannel exists.
  if (!musicChannel || !track) return;
  // With switchNow set, a different track restarts the channel and the current one only has its
  // volume refreshed. Otherwise, a new track starts only once the channel has gone idle.
  if (switchNow != 0) {
    if (track == currentMusic) {
      ApplyVolumes();
      return;
    }
    plat::StopChannelPlayback(musicChannel);
  } else if (plat::IsChannelPlaying(musicChannel)) {
    ApplyVolumes();
    return;
  }
  // If no channel comes back, the old channel is kept, but currentMusic still records the track.
  if (plat::ChannelPtr started = plat::PlaySoundOn(track)) musicChannel = started;
  currentMusic = track;
  ApplyVolumes();
}

void ApplyVolumes() {
  if (musicChannel) plat::SetChannelGain(musicChannel, musicVolume);
}
