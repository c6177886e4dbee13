// Helpers shared by the image codec tests.
#pragma once
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/gfx.h"

namespace codec_test {

inline std::filesystem::path TestDataDir() {
  return std::filesystem::path(MZ_SHARED_DIR) / "testdata";
}

inline std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Sorted file names in a folder with the given extension.
inline std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& dir,
                                                  const std::string& ext) {
  std::vector<std::filesystem::path> out;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(dir, ec))
    if (e.is_regular_file() && e.path().extension() == ext) out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

inline bool Decode(const std::vector<uint8_t>& bytes, plat::DecodedImage& out) {
  return plat::DecodeImage(bytes.data(), bytes.size(), out);
}

// A well-formed result: positive size and one pixel per cell.
inline bool Consistent(const plat::DecodedImage& img) {
  return img.width > 0 && img.height > 0 &&
         img.argb.size() == static_cast<size_t>(img.width) * img.height;
}

}  // namespace codec_test
