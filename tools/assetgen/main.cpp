// mz-assetgen: writes every embedded asset of the game (pictures, crop records, sounds,
// music, logo, texts, provisional replays) into one folder, and the optional music tracks
// into the program's working-folder layout. Deterministic: the same bytes on every run.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/assetgen/art.h"
#include "tools/assetgen/music.h"
#include "tools/assetgen/sound.h"
#include "tools/assetgen/texts.h"

#ifndef MZ_ASSETGEN_DATA_DIR
// A relative default for --data, used when the build does not define the macro.
#define MZ_ASSETGEN_DATA_DIR "tools/assetgen/data"
#endif

namespace {

// Returns exit status 2, which main passes straight back.
int Usage() {
  std::fprintf(stderr,
               "usage: mz-assetgen --out DIR [--workdir DIR] [--data DIR] [--only art|sounds|music|texts]\n"
               "  --out      folder for the embedded files\n"
               "  --workdir  program folder that receives the optional tracks (data/, auddat/)\n"
               "  --data     folder of the readable sources (credits, achievement table)\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out, workdir, data = MZ_ASSETGEN_DATA_DIR, only;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Options come in flag-value pairs. A trailing flag without a value, or any unknown flag, ends
    // the run with the usage text, and a repeated flag keeps its last value.
    if (i + 1 >= argc) return Usage();
    const std::string v = argv[++i];
    if (a == "--out") out = v;
    else if (a == "--workdir") workdir = v;
    else if (a == "--data") data = v;
    else if (a == "--only") only = v;
    else return Usage();
  }
  if (out.empty()) return Usage();

  bool ok = true;
  // Runs one stage unless --only names another, times it and folds its result into ok. A failed
  // stage does not stop later ones, and an --only value that matches no stage runs nothing and
  // exits 0.
  auto stage = [&](const char* name, auto run) {
    if (!only.empty() && only != name) return;
    const auto t0 = std::chrono::steady_clock::now();
    const bool done = run();
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("mz-assetgen: %-6s %s in %.2f s\n", name, done ? "written" : "FAILED", s);
    ok &= done;
  };
  stage("art", [&] { return assetgen::WriteArt(out); });
  stage("sounds", [&] { return assetgen::WriteSounds(out); });
  stage("texts", [&] { return assetgen::WriteTexts(data, out); });
  stage("music", [&] {
    // Embedded tracks always go under --out; the optional ones are added only when --workdir is
    // given, so all tracks share one WriteTracks call.
    std::vector<assetgen::TrackSet> sets = {{assetgen::EmbeddedTracks(), out}};
    if (!workdir.empty()) sets.push_back({assetgen::OptionalTracks(), workdir});
    return assetgen::WriteTracks(sets);
  });
  return ok ? 0 : 1;
}
