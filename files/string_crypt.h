// Scrambled string tables (the achievement texts): a repeating XOR with a 4-byte key.
//
// Table layout, little-endian, K the 32-bit key:
//   int32 (count XOR K), then per entry: int32 (length XOR K), then length bytes, byte i being
//   (character i & 0xFF) XOR key byte (i mod 4). No checksum, no padding.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "files/format_keys.h"

// K stored little-endian: key byte j is (K >> 8j) & 0xFF. Holds the format key from the start,
// so that nothing decodes with a zero key whatever the start-up order.
extern std::array<uint8_t, 4> stringCryptKey;
// K as the key buffer holds it.
uint32_t StringCryptKeyValue();

// Once per process, before any table is read: stores the format key in stringCryptKey.
void StringCryptUnitStartup();

struct TStringCrypt {
  std::vector<uint8_t> data;  // the stored bytes, still scrambled
  int32_t length = 0;         // characters of the decoded text (= data bytes)

  // `length` characters with codes 0..255; a character 0 stays in the text.
  std::string Decode() const;
  std::string Decode(uint32_t key) const;
  // The scrambled form of text (the inverse of Decode).
  static TStringCrypt Encode(std::string_view text, uint32_t key = formatkeys::kStringCryptKey);
};
using TStringCryptPtr = std::shared_ptr<const TStringCrypt>;
using CryptArray = std::vector<TStringCryptPtr>;

// Reads a table file (a path or an "incbin::" name); the empty array when it cannot be opened.
// A damaged table loads as far as its bytes go: the entries are those whose length word is
// present and not negative; an entry longer than the bytes left keeps the bytes present and
// ends the table. Nothing is allocated beyond the bytes of the file.
CryptArray LoadCryptArray(const std::string& path);
CryptArray LoadCryptArray(const std::string& path, uint32_t key);
CryptArray ParseCryptArray(const uint8_t* bytes, size_t size, uint32_t key);

// Entry index of a table, or none when the table is shorter (start-up reads fixed indexes).
TStringCryptPtr CryptArrayEntry(const CryptArray& table, int64_t index);

// A table file holding texts in order, in the layout above.
std::vector<uint8_t> EncodeCryptArray(const std::vector<std::string>& texts,
                                      uint32_t key = formatkeys::kStringCryptKey);
// Writes EncodeCryptArray(texts) to path (atomically); false, said on standard error, on failure.
bool WriteCryptArray(const std::string& path, const std::vector<std::string>& texts,
                     uint32_t key = formatkeys::kStringCryptKey);
