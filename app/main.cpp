// Temporary start-up: opens the display and shows a moving test pattern until the process
// is killed (headless with MAGMORRA_FRAMES=N: stops after N frames).
#include <cstdlib>
#include <cstring>

#include "platform/audio.h"
#include "platform/files.h"
#include "platform/gfx.h"
#include "platform/input.h"
#include "platform/system.h"

namespace {

bool Headless() {
  const char* v = std::getenv("MAGMORRA_HEADLESS");
  return v && std::strcmp(v, "1") == 0;
}

void DrawTestPattern(int frame) {
  plat::SetBlendMode(2);
  plat::SetDrawAlpha(1);
  plat::SetDrawRotation(0);
  plat::SetDrawScale(1, 1);
  plat::SetClipRect(0, 0, plat::kScreenWidth, plat::kScreenHeight);
  plat::ClearToBlack();
  static const int bars[8][3] = {{255, 255, 255}, {255, 255, 0}, {0, 255, 255}, {0, 255, 0},
                                 {255, 0, 255},   {255, 0, 0},   {0, 0, 255},   {0, 0, 0}};
  const int shift = (frame * 2) % 80;
  for (int i = -1; i < 8; ++i) {
    const int* c = bars[(i + 8) % 8];
    plat::SetDrawColour(c[0], c[1], c[2]);
    plat::FillRect(static_cast<float>(i * 80 + shift), 0, 80, 360);
  }
  for (int x = 0; x < 64; ++x) {
    plat::SetDrawColour(x * 4, x * 4, x * 4);
    plat::FillRect(static_cast<float>(x * 10), 360, 10, 60);
  }
  // A square that follows the mouse, lit while a button or Space is held.
  bool lit = plat::MouseButtonIsDown(1) || plat::KeyIsDown(plat::vk::Space);
  plat::SetDrawColour(lit ? 255 : 128, lit ? 64 : 128, 64);
  plat::FillRect(static_cast<float>(plat::MousePosX() - 8), static_cast<float>(plat::MousePosY() - 8),
                 16, 16);
  plat::SetDrawColour(255, 128, 0);
  plat::FillRect(static_cast<float>((frame * 3) % plat::kScreenWidth), 430, 40, 40);
}

}  // namespace

int main(int argc, char** argv) {
  plat::SetCommandLine(argc, argv);
  RegisterEmbeddedFiles();
  const bool headless = Headless();
  plat::InitPlatform(headless ? plat::Backend::Headless : plat::Backend::Sdl);
  if (headless)
    plat::StartHeadlessAudio();
  else
    plat::StartAudio();
  plat::SetWindowTitle("Magmorra Zude V1.1 C");
  if (!plat::OpenDisplay(640, 480, 0, 60)) plat::FatalError("Cannot open the display");

  long frames = -1;
  if (headless) {
    if (const char* n = std::getenv("MAGMORRA_FRAMES")) frames = std::strtol(n, nullptr, 10);
  }
  for (int frame = 0; frames < 0 || frame < frames; ++frame) {
    DrawTestPattern(frame);
    plat::PresentFrame();
  }
  plat::EndProgram(0);
}
