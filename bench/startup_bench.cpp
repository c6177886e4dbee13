// Start-up: everything from registering the embedded files to the first frame-loop pass,
// on the headless backend with the scripted clock (so the loading screen's pauses cost
// nothing), loading the full generated asset set.
#include <benchmark/benchmark.h>

#include "app/program.h"
#include "platform/system.h"

static void BM_StartUpToFirstFrame(benchmark::State& state) {
  static char arg0[] = "/nonexistent/magmorra";
  static char* argv[] = {arg0, nullptr};
  plat::SetCommandLine(1, argv);
  plat::InitPlatform(plat::Backend::Headless);
  for (auto _ : state) {
    StartProgram();
    RunFramePass();
  }
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(3);
