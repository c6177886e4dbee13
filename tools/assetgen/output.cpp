/*
 * Writes finished byte buffers under a root folder and appends little-endian integers to such
 * buffers.
 */
#include "tools/assetgen/output.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace assetgen {

bool WriteOutput(const std::string& root, const std::string& name, const std::vector<uint8_t>& bytes) {
  namespace fs = std::filesystem;
  const fs::path path = fs::path(root) / name;
  std::error_code ec;
  // An error here is not reported on its own; it shows up when the open or write below fails.
  fs::create_directories(path.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  // An empty buffer still leaves an empty, truncated file but counts as failure.
  if (!out || bytes.empty()) {
    std::fprintf(stderr, "mz-assetgen: cannot write %s%s\n", path.string().c_str(),
                 bytes.empty() ? " (no data)" : "");
    return false;
  }
  return true;
}

// Low byte first: 0x12345678 appends 78, 56, 34, 12.
void PutLE32(std::vector<uint8_t>& out, uint32_t v) {
  for (int b = 0; b < 4; ++b) out.push_back(static_cast<uint8_t>(v >> (8 * b)));
}

void PutLE16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

}  // namespace assetgen
