// Golden-image checks: a back-buffer region is compared by its FNV-1a 64 hash. Reference
// renders live in tests/gfx/golden/NAME.png; on a mismatch the actual region and its
// difference from the reference are written to the test temporary folder (/tmp by
// default), so a failure can be looked at. MZ_GOLDEN_UPDATE=1 rewrites the references and
// prints the new hashes to pin (MZ_GOLDEN_VIEW=dir adds enlarged copies there).
#pragma once
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/gfx.h"
#include "platform/gfx_internal.h"

namespace gfxtest {

inline std::string GoldenDir() { return std::string(MZ_SOURCE_DIR) + "/tests/gfx/golden/"; }

inline std::vector<uint32_t> Region(int x, int y, int w, int h) {
  std::vector<uint32_t> out(static_cast<size_t>(w) * h);
  const uint32_t* back = plat::BackBuffer();
  for (int yy = 0; yy < h; ++yy)
    for (int xx = 0; xx < w; ++xx) out[yy * w + xx] = back[(y + yy) * plat::kScreenWidth + x + xx];
  return out;
}

inline void ExpectGolden(const std::string& name, int x, int y, int w, int h, uint64_t expected) {
  const uint64_t actual = plat::gfx::HashBackBuffer(x, y, w, h);
  const std::vector<uint32_t> pixels = Region(x, y, w, h);
  const char* update = std::getenv("MZ_GOLDEN_UPDATE");
  if (update && std::string(update) == "1") {
    plat::WritePng(GoldenDir() + name + ".png", w, h, pixels.data());
    if (const char* view = std::getenv("MZ_GOLDEN_VIEW")) {  // enlarged copies for looking at
      const int z = 6;
      std::vector<uint32_t> big(static_cast<size_t>(w) * z * h * z);
      for (int yy = 0; yy < h * z; ++yy)
        for (int xx = 0; xx < w * z; ++xx) big[yy * w * z + xx] = pixels[(yy / z) * w + xx / z];
      plat::WritePng(std::string(view) + "/" + name + ".png", w * z, h * z, big.data());
    }
    std::printf("golden %s 0x%016" PRIx64 "\n", name.c_str(), actual);
    return;
  }
  if (actual == expected) return;
  const std::string actualPath = ::testing::TempDir() + "gfx_" + name + "_actual.png";
  plat::WritePng(actualPath, w, h, pixels.data());
  std::string note = "actual render written to " + actualPath;
  plat::DecodedImage ref;
  plat::BankPtr bank = plat::LoadFileBuffer(GoldenDir() + name + ".png");
  if (bank && plat::DecodeImage(bank->Data(), bank->Size(), ref) && ref.width == w && ref.height == h) {
    std::vector<uint32_t> diff(pixels.size());
    for (size_t i = 0; i < diff.size(); ++i) {
      uint32_t d = 0xFF000000u;
      for (int c = 0; c < 24; c += 8) {
        const int a = (pixels[i] >> c) & 0xFF, b = (ref.argb[i] >> c) & 0xFF;
        const int v = std::min(255, std::abs(a - b) * 8);
        d |= static_cast<uint32_t>(v) << c;
      }
      diff[i] = d;
    }
    const std::string diffPath = ::testing::TempDir() + "gfx_" + name + "_diff.png";
    plat::WritePng(diffPath, w, h, diff.data());
    note += ", difference (x8) to " + diffPath;
  }
  ADD_FAILURE() << "golden " << name << ": hash 0x" << std::hex << actual << ", expected 0x"
                << expected << std::dec << "; " << note;
}

}  // namespace gfxtest
