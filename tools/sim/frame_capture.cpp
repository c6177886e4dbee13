/*
 * Readies the headless backend once per process and draws a world's frame into a PNG file.
 * WriteWorldFrame calls PrepareHeadlessDrawing itself, so callers need no separate setup step
 * before writing frames.
 */
#include "tools/sim/frame_capture.h"

#include <cstdio>

#include "platform/files.h"
#include "platform/gfx.h"
#include "platform/system.h"
#include "world/draw/shell_assets.h"
#include "world/draw/sprites.h"
#include "world/draw/world_draw.h"
#include "world/volcano.h"

bool PrepareHeadlessDrawing() {
  // Set only after every step has succeeded, so a failed display open is tried again on the next
  // call.
  static bool ready = false;
  if (ready) return true;
  plat::InitPlatform(plat::Backend::Headless);
  if (!plat::OpenDisplay(plat::kScreenWidth, plat::kScreenHeight, 0, 60)) {
    std::fprintf(stderr, "magmorra-sim: cannot open the headless display\n");
    return false;
  }
  RegisterEmbeddedFiles();
  graphic::LoadAll(graphics);
  // The fonts the game loads at start-up, so the HUD's texts look as they do in the game.
  bigFont = plat::LoadTextFont("incbin::arialbi.ttf", 36, plat::kFontStyleSmooth);
  normalFont = plat::LoadTextFont("incbin::arial.ttf", 14, plat::kFontStyleSmooth);
  InitWorldDrawing();
  ready = true;
  return true;
}

bool WriteWorldFrame(volcano& w, const std::string& path) {
  if (!PrepareHeadlessDrawing()) return false;
  // A global, so it is set from this world before each draw rather than keeping whatever an
  // earlier frame left in it.
  replacementGameKind = w.gameKind;
  DrawWorld(w);
  if (!plat::WritePng(path, plat::kScreenWidth, plat::kScreenHeight, plat::BackBuffer())) {
    std::fprintf(stderr, "magmorra-sim: cannot write %s\n", path.c_str());
    return false;
  }
  std::printf("wrote %s\n", path.c_str());
  return true;
}
