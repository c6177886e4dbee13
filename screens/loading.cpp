/*
 * Builds the loading-time screens and assets: a paced loading step, the credit lines, the numbered
 * badge images and the celebration show. Badge images are built by drawing each badge into the
 * back buffer and grabbing its top-left 32 x 32 corner, so the drawing must finish before each
 * grab. The celebration captures the current screen and redraws it under a flashing tint until 8.5
 * seconds pass or an end is requested.
 */
#include "screens/loading.h"

#include <cmath>
#include <string>

#include "files/achievements.h"
#include "platform/files.h"
#include "platform/gfx.h"
#include "platform/system.h"
#include "screens/ui_state.h"
#include "world/draw/shell_assets.h"
#include "world/draw/sprites.h"
#include "world/draw/text_block.h"
#include "world/tables.h"

namespace {
constexpr int kLoadingPauseMs = 250;
constexpr int kCelebrationMs = 8500;
constexpr int kBadgesBuilt = 96;
}  // namespace

void DrawLoadingScreen(int step) {
  plat::ClearToBlack();
  if (logoHandle) plat::DrawImageFrame(logoHandle, 220, 100, 0);
  DrawTextBlock(std::string(tables::TextAt(tables::loadingTexts, step)), 320, 350, 1, 1);
  plat::PresentFrame(-1);
  // Each step stays on screen for 250 ms after it is shown. With the scripted clock, this delay is
  // also what advances time.
  plat::DelayMillis(kLoadingPauseMs);
}

void LoadCredits() {
  plat::StreamPtr in = plat::OpenRead("incbin::info.txt");
  if (!in) {
    // Only the first line gets the message; the other lines keep what they held.
    tables::creditLines[0] = "The credit file failed to load.";
    return;
  }
  // Only 32 lines fit the credits page; the rest of a longer text is not shown.
  for (size_t i = 0; i < tables::creditLines.size() && !in->AtEnd(); ++i)
    tables::creditLines[i] = in->ReadTextLine();
  in->Close();
}

void BuildBadgeImages() {
  for (int n = 0; n < kBadgesBuilt; ++n) {
    plat::ClearToBlack();
    // Sixteen filled ellipses, each smaller and brighter than the last (channel 127 up to 187).
    // For k = 4 the ellipse sits at (2, 2) with a size of 24. Badges 0 to 63 are green; the rest
    // are red.
    for (int k = 0; k < 16; ++k) {
      if (n < 64)
        plat::SetDrawColour(32, 127 + 4 * k, 32);
      else
        plat::SetDrawColour(127 + 4 * k, 32, 32);
      plat::FillEllipse(static_cast<float>(k / 2), static_cast<float>(k / 2),
                        static_cast<float>(32 - 2 * k), static_cast<float>(32 - 2 * k));
    }
    std::string label = "#";
    // Labels run #1 to #64 for the green badges and restart at #1 for the red ones (n = 95 gives
    // #32).
    label += std::to_string(n < 64 ? n + 1 : n - 63);
    const int hw = plat::MeasureTextWidth(label) / 2;
    const int hh = plat::TextLineHeight() / 2;
    plat::SetDrawColour(127, 127, 0);
    // A dark yellow copy one pixel lower and to the right, under the white label, makes a shadow.
    plat::DrawString(label, static_cast<float>(16 - hw), static_cast<float>(16 - hh));
    plat::SetDrawColour(255, 255, 255);
    plat::DrawString(label, static_cast<float>(15 - hw), static_cast<float>(15 - hh));
    // The clear at the top of each pass means no earlier badge shows through the grab.
    badgeImages[static_cast<size_t>(n)] = plat::NewImage(32, 32, 1);
    plat::GrabImageFrame(badgeImages[static_cast<size_t>(n)], 0, 0, 0);
  }
}

void PlayCelebration() {
  plat::PauseChannelPlayback(musicChannel);
  plat::GrabImageFrame(screenCapture, 0, 0, 0);
  const int32_t start = plat::MillisecondClock();
  audio::PlayRawSound(music::celebrationTrack);
  static const int kPhaseColours[4][3] = {{255, 64, 64}, {64, 64, 255}, {64, 255, 64}, {255, 255, 64}};
  // An end request from outside (logout, kill) is not kept waiting for the whole show.
  for (int frame = 0; plat::MillisecondClock() < start + kCelebrationMs && !plat::EndRequested();
       ++frame) {
    SampleMouse();
    plat::ClearToBlack();
    plat::SetDrawColour(255, 255, 255);
    plat::DrawImageFrame(screenCapture, 0, 0, 0);
    plat::SetBlendMode(3);
    plat::SetDrawAlpha(0.5f);
    plat::SetDrawColour(128, 128, 128);
    plat::FillRect(0, 0, 640, 480);
    // The tint changes every 3 frames and cycles through four colours, so frames 0 to 2 are red
    // and frames 3 to 5 are blue.
    const int* c = kPhaseColours[(frame / 3) % 4];
    plat::SetDrawColour(c[0], c[1], c[2]);
    plat::SetBlendMode(5);
    plat::FillRect(0, 0, 640, 480);
    plat::SetBlendMode(1);
    plat::SetDrawColour(255, 255, 255);
    plat::SetDrawAlpha(1.0f);
    const double elapsed = plat::MillisecondClock() - start;
    // s runs between 0 and 6, so the text scale swings between 3 and 9, peaking every 490 ms.
    const float s = static_cast<float>(std::fabs(6.0 * std::cos(elapsed / 980.0 * 2.0 * M_PI)));
    plat::SetTextFont(bigFont);
    plat::SetDrawScale(3 + s, 3 + s);
    DrawTextBlockScaled("5000", 320, 240, 3 + s, 3 + s);
    plat::SetDrawScale(1, 1);
    achievement::UpdatePopup(0);
    plat::PresentFrame(-1);
  }
  // Clears the pending flag that TickCelebration would otherwise let lapse.
  celebrationPending = 0;
}
