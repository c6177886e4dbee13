// The simulation must not depend on how frames fall: the real frame loop, with a steady,
// a jittery or a stalling clock, must reach exactly the states a plain tick loop reaches.
#include <gtest/gtest.h>

#include <memory>

#include "app/program.h"
#include "files/replay_files.h"
#include "platform/random.h"
#include "platform/system.h"
#include "screens/game_services.h"
#include "screens/playback.h"
#include "world/current.h"
#include "world/digest.h"
#include "world/replay_input.h"
#include "world/tick.h"
#include "support/headless_program.h"

namespace {

constexpr const char* kReplay = "incbin::demo_00.dat";

enum class Clock { Steady, Jittery, Stalling };

class FrameIndependence : public ::testing::TestWithParam<Clock> {
 protected:
  static void SetUpTestSuite() {
    testsupport::StartHeadlessProgram(testsupport::Clock::Real);
  }
};

// A second world that replays the same run one tick at a time.
struct Reference {
  std::unique_ptr<volcano> w;
  int32_t ticks() const { return w->ticks; }
  void StepTo(int32_t t) {
    while (w->ticks < t) {
      TickWorld(*w);
      TickTerrain(*w);
    }
  }
};

TEST_P(FrameIndependence, FrameLoopReachesTheStatesOfAPlainTickLoop) {
  // Load the replay twice: the first world becomes the reference, the second the frame loop's.
  ASSERT_EQ(LoadReplay(kReplay, 1), 1);
  Reference ref{std::move(world)};
  ASSERT_EQ(LoadReplay(kReplay, 1), 1);
  AttachWorldToProgram();
  // Both worlds draw from the one shared generator (and the digest includes its state) and
  // read the one replay buffer, so each keeps its own place in both: swapped in around its
  // own ticks.
  int32_t refState = plat::RandomState();
  int32_t refCursor = replayCursor;

  uint32_t jitter = 12345;
  int checked = 0;
  for (int frame = 0; frame < 700 && world->ticks < 1400; ++frame) {
    switch (GetParam()) {
      case Clock::Steady: break;
      case Clock::Jittery:
        jitter = jitter * 1103515245u + 12345u;
        plat::AdvanceClock(static_cast<int>((jitter >> 16) % 24));
        break;
      case Clock::Stalling:
        if (frame % 97 == 50) plat::AdvanceClock(400);  // forces ten catch-up ticks
        break;
    }
    RunFramePass();
    // A digest covers the whole world: compare every few frames, which still checks that
    // every tick the frame loop ran (catch-up ticks included) matches the plain loop.
    if (frame % 8 != 7) continue;
    const uint64_t live = WorldDigest(*world);
    const int32_t liveState = plat::RandomState();
    const int32_t liveCursor = replayCursor;
    plat::SetRandomState(refState);
    replayCursor = refCursor;
    ref.StepTo(world->ticks);
    const uint64_t expected = WorldDigest(*ref.w);
    refState = plat::RandomState();
    refCursor = replayCursor;
    plat::SetRandomState(liveState);
    replayCursor = liveCursor;
    ASSERT_EQ(expected, live) << "at tick " << world->ticks;
    ++checked;
  }
  EXPECT_GT(checked, 60);
}

INSTANTIATE_TEST_SUITE_P(Clocks, FrameIndependence,
                         ::testing::Values(Clock::Steady, Clock::Jittery, Clock::Stalling));

}  // namespace
