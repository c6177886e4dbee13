/*
 * Brings the game up in a fixed order. Embedded files and string decoding come first, then audio,
 * the 640x480 display and the fonts the loading screen needs. Sounds, music, drawing tables,
 * achievements, demo slots, the save file, graphics and the sound table follow, with the loading
 * screen redrawn between groups. The first replay then starts, MAGMORRA_START may replace it with
 * a live game, and the world is attached before badges, credits and replay slots are built.
 * RunProgram adds the endless frame loop and saves when the session is ended from outside.
 */
#include <string>

#include "app/program.h"
#include "files/achievements.h"
#include "files/custom_volcano.h"
#include "files/replay_files.h"
#include "files/replay_slots.h"
#include "files/settings_file.h"
#include "files/string_crypt.h"
#include "platform/audio.h"
#include "platform/files.h"
#include "platform/gfx.h"
#include "platform/random.h"
#include "platform/system.h"
#include "screens/game_services.h"
#include "screens/loading.h"
#include "screens/playback.h"
#include "screens/ui_state.h"
#include "world/current.h"
#include "world/draw/shell_assets.h"
#include "world/draw/sprites.h"
#include "world/draw/world_draw.h"

namespace {

constexpr const char* kWindowTitle = "Magmorra Zude V1.1 C";
constexpr const char* kTitleReplay = "incbin::REPLMAIN.dat";

void LoadFontsAndLogo() {
  bigFont = plat::LoadTextFont("incbin::arialbi.ttf", 36, plat::kFontStyleSmooth);
  normalFont = plat::LoadTextFont("incbin::arial.ttf", 14, plat::kFontStyleSmooth);
  logoHandle = plat::LoadImageAsset("incbin::vandrel.bmp");
  plat::SetTextFont(normalFont);
}

}  // namespace

void StartFirstReplay() {
  for (const std::string& arg : plat::CommandLine()) {
    // Each argument is echoed to the console as it is tried, and the first one that loads ends the
    // search, so later arguments are ignored.
    plat::WriteConsoleLine(arg);
    if (LoadReplay(arg, 1) != 0) {
      plat::WriteConsoleLine("success load");
      uiState = command::LeaveMenu;  // no page: the replay plays at once
      return;
    }
  }
  LoadReplay(kTitleReplay, 0);
}

void StartProgram() {
  RegisterEmbeddedFiles();
  StringCryptUnitStartup();
  // Headless runs never open a device: every sound is silent there.
  if (plat::ActiveBackend() == plat::Backend::Sdl && !plat::StartAudio())
    plat::WriteConsoleLine("no audio device: playing silently");

  plat::SetWindowTitle(kWindowTitle);
  plat::SetRandomSeed(plat::MillisecondClock());
  plat::OpenDisplay(640, 480, 0, 60, 0);

  LoadFontsAndLogo();
  DrawLoadingScreen(0);

  audio::LoadAll(soundEffects);
  customVolcanoHeaders = customvolcanoheader::ListFolder("volcanoes", "lcn");
  screenCapture = plat::NewImage(640, 480, 1);

  DrawLoadingScreen(1);
  musicChannel = plat::AllocateChannel();
  music::LoadTracks();
  DrawLoadingScreen(3);

  InitWorldDrawing();
  BuildAchievements(LoadCryptArray("incbin::achievement.dat"));

  for (int i = 0; i < 6; ++i) demoSlots[static_cast<size_t>(i)] = replayslot::CreateDemo(i);

  LoadSaveFile();
  DrawLoadingScreen(2);
  graphic::LoadAll(graphics);
  DrawLoadingScreen(4);
  LoadSoundArray(soundTable);
  DrawLoadingScreen(5);

  StartFirstReplay();
  // Runs after the first replay, so a development game replaces whatever world that replay loaded.
  StartDevelopmentGame();
  AttachWorldToProgram();

  BuildBadgeImages();
  LoadCredits();
  RefreshReplaySlots(1);
  // The first tick is due 17 ms from now, so the first frame's tick does not start with a backlog
  // of catch-up ticks.
  tickSchedule.nextTickTime = static_cast<double>(plat::MillisecondClock() + 17);
}

void RunProgram() {
  StartProgram();
  // Only now, with the stored progress loaded, may an ending session write it back.
  plat::CatchEndRequests();
  for (;;) {
    RunFramePass();
    // Logging out, a shutdown, Ctrl+C or kill end the game the way its EXIT command does.
    if (plat::EndRequested()) {
      WriteSaveFile();
      plat::EndProgram(0);
    }
  }
}
