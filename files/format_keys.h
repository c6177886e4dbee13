// Format constants of the game's files. They are part of every replay, custom volcano and
// string table ever written: never change them.
#pragma once
#include <cstdint>

namespace formatkeys {

constexpr uint8_t kScramblerKey = 0xA7;          // odd, so every byte position gets its own key
constexpr uint32_t kScramblerMask = 0x4D5A3C69;  // XORed into the checksum word
constexpr uint32_t kStringCryptKey = 0x6B1D2E93; // string tables (achievement texts)

}  // namespace formatkeys
