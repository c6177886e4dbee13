/*
 * Checks encrypted string tables. A table is a count word XORed with the key, then for each entry
 * a length word XORed with the key and the entry bytes. Each entry decodes by XOR with the key
 * bytes in turn. The tests cover fixed vectors, the per-byte cipher and the installed format key.
 * They also cover damaged tables, which load as many whole entries as their bytes hold, and
 * loading from files by path.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <unistd.h>
#include <string>
#include <vector>

#include "files/string_crypt.h"

namespace {

using Bytes = std::vector<uint8_t>;
constexpr uint32_t kExampleKey = 0x12345678;

Bytes FromHex(const std::string& hex) {
  Bytes out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}

void AppendWord(Bytes& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

std::vector<std::string> DecodeAll(const CryptArray& table, uint32_t key) {
  std::vector<std::string> texts;
  for (const TStringCryptPtr& e : table) texts.push_back(e ? e->Decode(key) : "<none>");
  return texts;
}

TEST(StringCrypt, TableMatchesVectorBothWays) {
  // The same bytes are both the encoder's output and the parser's input, so the encoder and parser
  // are checked against one fixed layout.
  const Bytes file = FromHex("7b563412" "7a563412" "303f" "78563412" "79563412" "4d");
  const std::vector<std::string> texts = {"Hi", "", "5"};
  EXPECT_EQ(EncodeCryptArray(texts, kExampleKey), file);
  const CryptArray table = ParseCryptArray(file.data(), file.size(), kExampleKey);
  EXPECT_EQ(DecodeAll(table, kExampleKey), texts);
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(table[0]->length, 2);
  EXPECT_EQ(table[1]->length, 0);
}

TEST(StringCrypt, DecodeCyclesKeyBytesAndKeepsZeroCharacters) {
  // Key bytes 78 56 34 12 are used in that order by position, whatever the length.
  TStringCrypt e;
  // Each stored byte is the plain byte XORed with the key byte at its position modulo 4; the sixth
  // is the key byte alone, so it decodes to a zero character.
  e.data = {0x78 ^ 'a', 0x56 ^ 'b', 0x34 ^ 'c', 0x12 ^ 'd', 0x78 ^ 'e', 0x56, 0x34 ^ 0xFF};
  e.length = 7;
  // The explicit length keeps the embedded zero, which a plain C string would cut off.
  const std::string expected("abcde\0\xFF", 7);
  EXPECT_EQ(e.Decode(kExampleKey), expected);
  EXPECT_EQ(e.Decode(kExampleKey), expected);  // decoding changes nothing
  // Encoding is the inverse for every byte value, at every key position.
  std::string all;
  for (int c = 0; c < 256; ++c) all.push_back(static_cast<char>(c));
  // Encode takes no key and uses the format key, so decoding with that key must return all 256
  // byte values, with each value at more than one key position.
  EXPECT_EQ(TStringCrypt::Encode(all).Decode(formatkeys::kStringCryptKey), all);
  EXPECT_EQ(TStringCrypt().Decode(kExampleKey), "");
}

TEST(StringCrypt, StartupInstallsTheFormatKey) {
  StringCryptUnitStartup();
  // Startup is called twice to show a repeat call leaves the same key.
  StringCryptUnitStartup();
  EXPECT_EQ(StringCryptKeyValue(), formatkeys::kStringCryptKey);
  // The installed key is held as four bytes, low byte first.
  EXPECT_EQ(stringCryptKey[0], formatkeys::kStringCryptKey & 0xFF);
  EXPECT_EQ(stringCryptKey[3], formatkeys::kStringCryptKey >> 24);
  // The no-argument forms use the installed key.
  const Bytes file = EncodeCryptArray({"Title", "Desc", " 10"});
  const CryptArray table = ParseCryptArray(file.data(), file.size(), StringCryptKeyValue());
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(table[2]->Decode(), " 10");
}

TEST(StringCrypt, HostileTablesLoadAsFarAsTheBytesGo) {
  const uint32_t k = kExampleKey;
  // Writes one entry as the parser expects it: the length XORed with the key, then the stored
  // bytes unchanged.
  auto entry = [&](Bytes& f, uint32_t length, const std::string& stored) {
    AppendWord(f, length ^ k);
    f.insert(f.end(), stored.begin(), stored.end());
  };
  struct Case { const char* what; Bytes file; std::vector<std::string> stored; };
  std::vector<Case> cases;
  cases.push_back({"empty file", {}, {}});
  cases.push_back({"partial count", {0x7b, 0x56, 0x34}, {}});
  {
    Bytes f;
    AppendWord(f, 0 ^ k);
    entry(f, 2, "ab");
    // A zero count yields no entries, though entry bytes follow.
    cases.push_back({"count 0", f, {}});
  }
  {
    Bytes f;
    AppendWord(f, 0x80000000u ^ k);
    entry(f, 2, "ab");
    // A count with the top bit set counts as negative and yields nothing.
    cases.push_back({"negative count", f, {}});
  }
  {
    Bytes f;
    AppendWord(f, 0x7FFFFFFFu ^ k);
    entry(f, 2, "ab");
    entry(f, 0, "");
    entry(f, 1, "c");
    // A count far beyond the data stops at the end of the bytes, keeping the three whole entries.
    cases.push_back({"huge count", f, {"ab", "", "c"}});
  }
  {
    Bytes f;
    AppendWord(f, 3 ^ k);
    entry(f, 2, "ab");
    entry(f, 0xFFFFFFFEu, "cdef");
    entry(f, 1, "g");
    // A negative length stops the parse; entries already read are kept.
    cases.push_back({"negative length", f, {"ab"}});
  }
  {
    Bytes f;
    AppendWord(f, 3 ^ k);
    entry(f, 1, "a");
    entry(f, 0x7FFFFFF0u, "xyz");
    // A length past the end keeps the bytes that are there, and the checks below expect the
    // entry's length to match them.
    cases.push_back({"huge length keeps the bytes present", f, {"a", "xyz"}});
  }
  {
    Bytes f;
    AppendWord(f, 2 ^ k);
    entry(f, 1, "a");
    f.push_back(0x11);
    f.push_back(0x22);
    // Two bytes cannot form a length word, so parsing ends after the first entry.
    cases.push_back({"partial length word", f, {"a"}});
  }
  {
    Bytes f;
    AppendWord(f, 4 ^ k);
    entry(f, 1, "a");
    entry(f, 2, "bc");
    cases.push_back({"file ends before the count", f, {"a", "bc"}});
  }
  for (const Case& c : cases) {
    const CryptArray table = ParseCryptArray(c.file.data(), c.file.size(), k);
    ASSERT_EQ(table.size(), c.stored.size()) << c.what;
    for (size_t i = 0; i < table.size(); ++i) {
      const std::string stored(table[i]->data.begin(), table[i]->data.end());
      EXPECT_EQ(stored, c.stored[i]) << c.what << " entry " << i;
      EXPECT_EQ(table[i]->length, static_cast<int32_t>(c.stored[i].size())) << c.what;
    }
  }
}

TEST(StringCrypt, FilesLoadThroughTheirPathAndMissingOnesGiveNothing) {
  // Missing files and missing names with the incbin:: prefix both give an empty table, not an
  // error.
  EXPECT_TRUE(LoadCryptArray("no/such/table.dat").empty());
  EXPECT_TRUE(LoadCryptArray("incbin::no_such_table.dat").empty());

  const std::string path =
      (std::filesystem::temp_directory_path() / ("mz_crypt_" + std::to_string(::getpid()) + ".dat")).string();
  std::vector<std::string> texts;
  // Every fourth text is a short number, so the 1024 entries have mixed lengths.
  for (int i = 0; i < 1024; ++i) texts.push_back(i % 4 == 2 ? std::to_string(i % 64) : "text " + std::to_string(i));
  ASSERT_TRUE(WriteCryptArray(path, texts));
  const CryptArray table = LoadCryptArray(path);
  // The file is removed before the checks, so a failing check cannot leave it behind.
  std::remove(path.c_str());
  EXPECT_EQ(DecodeAll(table, formatkeys::kStringCryptKey), texts);

  // CryptArrayEntry checks its index: 0 to size minus 1 gives the entry, and 1024 or -1 gives
  // nullptr.
  EXPECT_EQ(CryptArrayEntry(table, 1023), table[1023]);
  EXPECT_EQ(CryptArrayEntry(table, 1024), nullptr);
  EXPECT_EQ(CryptArrayEntry(table, -1), nullptr);
}

}  // namespace
