// Sprites, sound effects and music by number.
//
// Every picture the game draws is a `graphic` (an image plus its crop record) and every
// effect an `audio`, looked up by number in the global tables filled at start-up.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio.h"
#include "platform/gfx.h"

namespace plat { class Bank; }

struct graphic;
using GraphicPtr = std::shared_ptr<graphic>;

struct graphic {
  // The crop record, in file order: the stored picture's size, its place in the full frame,
  // and the full frame's size.
  int32_t cropWidth = 0, cropHeight = 0;
  int32_t offsetX = 0, offsetY = 0;
  int32_t fullWidth = 0, fullHeight = 0;
  plat::ImagePtr image;
  int32_t id = 0;
  GraphicPtr replacement;  // a custom volcano's picture, drawn only in custom volcano games

  void Draw(int x, int y, int flipX = 0, int flipY = 0, int scaleX = 1, int scaleY = 1);
  void DrawCentered(int x, int y, int flipX = 0, int flipY = 0, int scaleX = 1, int scaleY = 1);
  void Tile(int x, int y);
  void Load(const std::string& name, int id);

  static void LoadAll(std::array<GraphicPtr, 2048>& table);
  static void ClearReplacements(std::array<GraphicPtr, 2048>& table);
  static void Replace(std::array<GraphicPtr, 2048>& table, int id, const plat::Bank* cropBank,
                      const plat::Bank* imageBank);
};

struct audio;
using AudioPtr = std::shared_ptr<audio>;

struct audio {
  int32_t id = 0;
  plat::SoundPtr sound;
  plat::SoundPtr replacement;  // played instead in custom volcano games

  void Play();
  static void PlayRawSound(const plat::SoundPtr& sound);
  static void LoadAll(std::array<AudioPtr, 256>& table);
};

// The embedded name of a numbered asset without its extension, "incbin::<folder>/ID000027".
std::string NumberedAssetName(const char* folder, int number);

void LoadSoundArray(std::array<plat::SoundPtr, 256>& table);
void PlayMusic(const plat::SoundPtr& track, int switchNow);
void ApplyVolumes();

// The global tables and the settings they obey.
extern std::array<GraphicPtr, 2048> graphics;
extern std::array<AudioPtr, 256> soundEffects;
extern std::array<plat::SoundPtr, 256> soundTable;
extern int soundEnabled;               // options page; effects play only while not 0
extern float musicVolume;              // options page; the music channel's volume
extern plat::ChannelPtr musicChannel;  // the channel playing the music, or none
extern plat::SoundPtr currentMusic;    // the track last started by PlayMusic
// The game kind of the world being played (2 = custom volcano), which decides whether
// replacement pictures and sounds are used. Set whenever a world is created.
extern int replacementGameKind;

// Shorthand used by all drawing code: sprite n drawn at (x, y).
inline graphic& Sprite(int n) { return *graphics.at(static_cast<size_t>(n)); }
