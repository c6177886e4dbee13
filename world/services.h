// What a world asks of the program around it: the keyboard, sounds, music, achievements and
// the temporary replay. The game installs the real ones; the headless tool, bots and tests
// install their own. The default does nothing and reads no keys, so a world without a
// program around it still runs (and replays) exactly.
#pragma once
#include <cstdint>

class volcano;

// Outcome music of a finished run.
enum class OutcomeMusic { Gravestone, Certificate, TryAgain, CertificateMaster, TableSound14, TableSound15 };

struct WorldServices {
  virtual ~WorldServices() = default;

  // Keyboard, read only while a live run records its tick input.
  virtual bool KeyHeld(int /*vk*/) { return false; }
  virtual int KeyPresses(int /*vk*/) { return 0; }  // presses since the last query, then reset

  // Sound effect n of the effect table (fire and forget).
  virtual void PlaySound(int /*effect*/) {}
  // A looping-style sound an object keeps (the lit bomb's fuse, entry 19 of the plain table):
  // returns a handle, 0 for none.
  virtual int32_t StartKeptSound(int /*tableEntry*/) { return 0; }
  virtual void PauseKeptSound(int32_t /*handle*/) {}
  virtual void ResumeKeptSound(int32_t /*handle*/) {}
  virtual void StopKeptSound(int32_t /*handle*/) {}
  virtual void PlayOutcome(OutcomeMusic /*music*/) {}

  // Achievement n of the normal set (hardSet false) or the hard set; the program decides
  // whether it counts (live normal-kind games only) from the world's own settings.
  virtual void Unlock(const volcano& /*w*/, int /*n*/, bool /*hardSet*/) {}
  // The run has ended and will be offered for saving: write its temporary replay.
  virtual void SaveTempReplay(const volcano& /*w*/) {}
  // A trace line on standard output ("receiving item #n").
  virtual void Trace(const char* /*line*/) {}
  // Items found in any live run, kept by the settings file.
  virtual void MarkItemFound(int /*n*/) {}
  virtual bool ItemEverFound(int /*n*/) { return false; }
  // One terrain step of the celebration time-out (a pending celebration lapses after 100).
  virtual void TickCelebration() {}
};

// The shared do-nothing services.
WorldServices& NoWorldServices();
