// Writing the generator's files.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// Writes bytes to root/name, creating folders; says why and returns false on failure.
bool WriteOutput(const std::string& root, const std::string& name, const std::vector<uint8_t>& bytes);
void PutLE32(std::vector<uint8_t>& out, uint32_t v);
void PutLE16(std::vector<uint8_t>& out, uint16_t v);

}  // namespace assetgen
