// Which music plays: by game kind, the world's state and the miner's depth.
#pragma once

enum class Track {
  None, MinerDetails, StarkMountain, Dreaming, MagicWave, SwingAroundOil, MagmaSwing,
  MagmaSwing2, TimeLeft, RemixLoop,
};

// A track to play, or Track::None for "no change": the current track goes on and starts again
// when it ends. switchNow starts it at once, otherwise once the current track has ended.
struct MusicChoice {
  Track track = Track::None;
  bool switchNow = false;
};

struct MusicSituation {
  int gameKind = 0;  // 0 normal, 1 challenge (custom volcanoes choose their own music)
  int hardMode = 0;
  int erupting = 0;
  int frozenSecret = 0;
  int countdownActive = 0;
  int depth = 0;                  // the miner's row
  bool creatureCaveSeen = false;  // the creature's cave has been seen
  Track current = Track::None;
};

// The rule for a running game (not the title, not a finished run, not a custom volcano).
MusicChoice ChooseGameMusic(const MusicSituation& s);

// Music pauses during a time stop (unless frozen) and while an achievement's jingle plays.
bool MusicAllowed(int timeStopped, int popupTimer, int endCause, int frozenSecret);
