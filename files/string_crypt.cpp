/*
 * Encodes and decodes string tables with a repeating 4-byte XOR, and reads or writes them as
 * files. The key is kept as four bytes in stringCryptKey and read back as a little-endian word, so
 * the one-argument Decode and LoadCryptArray use whatever that buffer holds. ParseCryptArray walks
 * the count word, then each entry's length word and bytes, unmasking every word with the whole
 * key. Decode unmasks byte i with key byte i mod 4. EncodeCryptArray writes the same layout back.
 */
#include "files/string_crypt.h"

#include <algorithm>

#include "platform/files.h"

namespace {

// Byte j holds bits 8j..8j+7 of the key, the same order in which ReadWord puts them back together.
constexpr std::array<uint8_t, 4> KeyBytes(uint32_t key) {
  return {static_cast<uint8_t>(key), static_cast<uint8_t>(key >> 8),
          static_cast<uint8_t>(key >> 16), static_cast<uint8_t>(key >> 24)};
}

uint32_t ReadWord(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

void AppendWord(std::vector<uint8_t>& out, uint32_t v) {
  const std::array<uint8_t, 4> b = KeyBytes(v);
  out.insert(out.end(), b.begin(), b.end());
}

bool startedUp = false;

}  // namespace

std::array<uint8_t, 4> stringCryptKey = KeyBytes(formatkeys::kStringCryptKey);

uint32_t StringCryptKeyValue() { return ReadWord(stringCryptKey.data()); }

void StringCryptUnitStartup() {
  // Later calls return at once, so they never overwrite the buffer again.
  if (startedUp) return;
  startedUp = true;
  stringCryptKey = KeyBytes(formatkeys::kStringCryptKey);
}

std::string TStringCrypt::Decode() const { return Decode(StringCryptKeyValue()); }

std::string TStringCrypt::Decode(uint32_t key) const {
  const std::array<uint8_t, 4> k = KeyBytes(key);
  // A negative length counts as 0, and a length beyond the stored bytes is cut to them, so the
  // index never passes the end of data.
  const size_t n = std::min(static_cast<size_t>(std::max(length, 0)), data.size());
  std::string text(n, '\0');
  // Byte 5, for example, is unmasked with k[1].
  for (size_t i = 0; i < n; ++i) text[i] = static_cast<char>(data[i] ^ k[i % 4]);
  return text;
}

TStringCrypt TStringCrypt::Encode(std::string_view text, uint32_t key) {
  const std::array<uint8_t, 4> k = KeyBytes(key);
  TStringCrypt e;
  e.data.resize(text.size());
  for (size_t i = 0; i < text.size(); ++i)
    e.data[i] = static_cast<uint8_t>(static_cast<uint8_t>(text[i]) ^ k[i % 4]);
  e.length = static_cast<int32_t>(text.size());
  return e;
}

CryptArray LoadCryptArray(const std::string& path) {
  return LoadCryptArray(path, StringCryptKeyValue());
}

CryptArray LoadCryptArray(const std::string& path, uint32_t key) {
  plat::BankPtr bank = plat::LoadFileBuffer(path);
  if (!bank) return {};
  return ParseCryptArray(bank->Data(), bank->Size(), key);
}

CryptArray ParseCryptArray(const uint8_t* bytes, size_t size, uint32_t key) {
  CryptArray table;
  if (size < 4) return table;
  const int32_t count = static_cast<int32_t>(ReadWord(bytes) ^ key);
  // A count that unmasks to zero or a negative value gives the empty table.
  if (count <= 0) return table;
  size_t pos = 4;
  // Every entry needs at least its length word, so the bytes bound the count.
  table.reserve(std::min(static_cast<size_t>(count), (size - pos) / 4));
  for (int32_t i = 0; i < count; ++i) {
    // Fewer than 4 bytes left means no length word, so the table ends here.
    if (size - pos < 4) break;
    const int32_t length = static_cast<int32_t>(ReadWord(bytes + pos) ^ key);
    pos += 4;
    if (length < 0) break;
    // A length of 10 with 6 bytes left keeps those 6, records length 6, and the check after the
    // push ends the table.
    const size_t take = std::min(static_cast<size_t>(length), size - pos);
    auto e = std::make_shared<TStringCrypt>();
    e->data.assign(bytes + pos, bytes + pos + take);
    e->length = static_cast<int32_t>(take);
    pos += take;
    table.push_back(std::move(e));
    if (take < static_cast<size_t>(length)) break;
  }
  return table;
}

TStringCryptPtr CryptArrayEntry(const CryptArray& table, int64_t index) {
  // Any index outside 0..size-1, including a negative one, gives none.
  if (index < 0 || index >= static_cast<int64_t>(table.size())) return nullptr;
  return table[static_cast<size_t>(index)];
}

std::vector<uint8_t> EncodeCryptArray(const std::vector<std::string>& texts, uint32_t key) {
  std::vector<uint8_t> out;
  // The count word is masked with the whole key, like each length word.
  AppendWord(out, static_cast<uint32_t>(texts.size()) ^ key);
  for (const std::string& text : texts) {
    const TStringCrypt e = TStringCrypt::Encode(text, key);
    AppendWord(out, static_cast<uint32_t>(e.length) ^ key);
    out.insert(out.end(), e.data.begin(), e.data.end());
  }
  return out;
}

bool WriteCryptArray(const std::string& path, const std::vector<std::string>& texts, uint32_t key) {
  return plat::WriteFileAtomically(path, EncodeCryptArray(texts, key));
}
