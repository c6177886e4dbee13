// Scrambled form of replay and custom volcano files: a checksum word, then every payload byte
// XORed with a position-dependent key byte and rotated. The key and the mask come from
// files/format_keys.h; the parameters exist so that tests can use other values.
//
// Scrambled form of an n-byte payload (n + 4 bytes):
//   offset 0: (sum of the plain bytes, 32-bit wrapping) XOR mask, little-endian
//   offset 4: byte i = RotateLeft2(plain byte i XOR k(i)), k(i) = ((i + 1) * key) mod 256
#pragma once
#include <cstdint>
#include <string>

#include "files/format_keys.h"
#include "platform/files.h"

constexpr uint8_t scramblerKey = formatkeys::kScramblerKey;
constexpr uint32_t scramblerMask = formatkeys::kScramblerMask;

constexpr uint8_t RotateLeft2(uint8_t b) {
  return static_cast<uint8_t>(((b & 0x3F) << 2) | ((b & 0xC0) >> 6));
}
constexpr uint8_t RotateRight2(uint8_t b) {
  return static_cast<uint8_t>(((b & 0x03) << 6) | ((b & 0xFC) >> 2));
}

// Inserts 4 bytes at offset (moving what follows up) holding value little-endian. An offset
// outside 0..size leaves the buffer unchanged.
void BankInsertInt(plat::Bank& bank, int64_t offset, int32_t value);
// Removes the 4 bytes at offset, moving what follows down. Leaves the buffer unchanged when
// those 4 bytes are not all inside it.
void BankRemoveInt(plat::Bank& bank, int64_t offset);

// Plain payload -> scrambled form, in place (4 bytes longer).
void ScrambleBank(plat::Bank& bank, uint8_t key = scramblerKey, uint32_t mask = scramblerMask);

// Scrambled form -> plain payload, in place (4 bytes shorter). A checksum mismatch, or a
// buffer too short to hold the checksum word, ends the program with "Corrupted data file".
void DescrambleBank(plat::Bank& bank, uint8_t key = scramblerKey, uint32_t mask = scramblerMask);

// The same for the bytes of the file at `path`: the line before the message names the file, so
// the player knows which one to remove.
void DescrambleFileBank(plat::Bank& bank, const std::string& path);

// The same, but refuses a damaged buffer instead of ending the program: returns false and
// leaves the buffer empty, so that nothing of it can be used by mistake. For loaders that
// must let the game go on when a file is bad.
bool TryDescrambleBank(plat::Bank& bank, uint8_t key = scramblerKey, uint32_t mask = scramblerMask);
