// Fonts, the logo and the music tracks loaded once at start-up and used by every part of
// the program that draws text or chooses music.
#pragma once
#include "platform/audio.h"
#include "platform/gfx.h"

extern plat::FontPtr bigFont;     // bold italic, 36 px: buttons and sliders
extern plat::FontPtr normalFont;  // regular, 14 px: page texts
extern plat::ImagePtr logoHandle;

// Music tracks; a track whose file is missing is none and never plays.
namespace music {
extern plat::SoundPtr minerdetailsTrack, starkmountainTrack, gravestoneTrack, certificateTrack,
    dreamingTrack, magicwaveTrack, swingaroundoilTrack, magmaswingTrack, magmaswing2Track,
    timeleftTrack, remixloopTrack, tryagainTrack, certificatemasterTrack, celebrationTrack;

// Loads the fourteen tracks in their fixed order (embedded ones and optional files).
void LoadTracks();
}  // namespace music
