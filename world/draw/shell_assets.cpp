/*
 * Defines the shared fonts, logo handle and music track pointers, and loads the tracks. LoadTracks
 * pairs each global with a path in a fixed table and fills every one through the platform sound
 * loader. Each path is first resolved relative to the program's folder.
 */
#include "world/draw/shell_assets.h"

#include "platform/files.h"

// These start empty; nothing in this file loads them.
plat::FontPtr bigFont;
plat::FontPtr normalFont;
plat::ImagePtr logoHandle;

namespace music {

// Empty until LoadTracks runs.
plat::SoundPtr minerdetailsTrack, starkmountainTrack, gravestoneTrack, certificateTrack,
    dreamingTrack, magicwaveTrack, swingaroundoilTrack, magmaswingTrack, magmaswing2Track,
    timeleftTrack, remixloopTrack, tryagainTrack, certificatemasterTrack, celebrationTrack;

// Every call reloads all fourteen tracks and overwrites the previous pointers.
void LoadTracks() {
  struct Track {
    plat::SoundPtr* global;
    const char* url;
  };
  // Paths with the incbin:: prefix, the same prefix NumberedAssetName uses, name embedded data;
  // the others are loose files.
  const Track tracks[] = {
      {&minerdetailsTrack, "incbin::data/minerdetails.ogg"},
      {&starkmountainTrack, "data/stark mountain.ogg"},
      {&gravestoneTrack, "data/gravestone.ogg"},
      {&certificateTrack, "data/certificate.ogg"},
      {&dreamingTrack, "incbin::data/dreaming.ogg"},
      {&magicwaveTrack, "data/magicwave.ogg"},
      {&swingaroundoilTrack, "data/swingaroundoil.ogg"},
      {&magmaswingTrack, "data/magmaswing.ogg"},
      {&magmaswing2Track, "data/magmaswing2.ogg"},
      {&timeleftTrack, "data/timeleft.ogg"},
      {&remixloopTrack, "data/AARemixLoop.ogg"},
      {&tryagainTrack, "incbin::data/tryagain.wav"},
      {&certificatemasterTrack, "incbin::auddat/certificatemaster.ogg"},
      {&celebrationTrack, "auddat/loveis5k_short.wav"},
  };
  // The loose tracks lie beside the program; the working directory is the player's game folder.
  for (const Track& t : tracks) *t.global = plat::LoadSoundAsset(plat::BesideProgram(t.url), 0);
}

}  // namespace music
