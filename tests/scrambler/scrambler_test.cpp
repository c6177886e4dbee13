/*
 * Checks the byte scrambler. A scrambled bank is the payload plus four bytes, and descrambling
 * must restore it exactly. Any single changed byte must be refused. The tests run fixed vectors
 * both ways, round-trip many sizes and keys, and flip every byte. They also try short buffers and
 * the fatal exit. They end with the helpers that insert and remove one 32-bit word inside a bank.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "files/scrambler.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Reads two hex digits per byte; a trailing odd digit is ignored.
Bytes FromHex(const std::string& hex) {
  Bytes out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// A linear congruential sequence supplies repeatable payloads; each byte comes from bits 16 to 23
// of the state.
Bytes Payload(size_t n, uint32_t seed) {
  Bytes out(n);
  for (size_t i = 0; i < n; ++i) {
    seed = seed * 1103515245u + 12345u;
    out[i] = static_cast<uint8_t>(seed >> 16);
  }
  return out;
}

TEST(Scrambler, RotationsAreInverseAndMatchKnownValues) {
  // Two-bit rotation traced: 0x81 is 10000001, and moving it two places left wraps its top bit
  // round, giving 00000110.
  EXPECT_EQ(RotateLeft2(0x81), 0x06);
  EXPECT_EQ(RotateRight2(0x06), 0x81);
  EXPECT_EQ(RotateLeft2(0xC0), 0x03);
  EXPECT_EQ(RotateRight2(0x03), 0xC0);
  for (int b = 0; b < 256; ++b) {
    const auto v = static_cast<uint8_t>(b);
    ASSERT_EQ(RotateRight2(RotateLeft2(v)), v) << b;
    ASSERT_EQ(RotateLeft2(RotateRight2(v)), v) << b;
  }
}

TEST(Scrambler, ScrambledFormMatchesVectors) {
  struct Case { uint8_t key; uint32_t mask; Bytes plain; std::string scrambled; };
  const Case cases[] = {
      {0x01, 0, Text("ABC"), "c6000000010101"},
      {0x01, 0, {0x00, 0xFF, 0x81}, "8001000004f70a"},
      {0x5A, 0xDEADBEEF, {}, "efbeadde"},
      {0x5A, 0xDEADBEEF, Text("ABC"), "29beadde6cdb35"},
  };
  // Each vector is checked twice: the scrambled bytes must match, and descrambling with the same
  // key and mask must succeed and give back the plain bytes.
  for (const Case& c : cases) {
    plat::Bank bank(c.plain);
    ScrambleBank(bank, c.key, c.mask);
    EXPECT_EQ(bank.Bytes(), FromHex(c.scrambled)) << c.scrambled;
    ASSERT_TRUE(TryDescrambleBank(bank, c.key, c.mask)) << c.scrambled;
    EXPECT_EQ(bank.Bytes(), c.plain) << c.scrambled;
  }
}

TEST(Scrambler, EmptyPayloadWithFormatKeysIsTheMaskAlone) {
  plat::Bank bank;
  ScrambleBank(bank);
  ASSERT_EQ(bank.Size(), 4u);
  // The four bytes are assembled low byte first, so the trailing word is compared as a
  // little-endian integer.
  EXPECT_EQ(static_cast<uint32_t>(bank.Bytes()[0] | bank.Bytes()[1] << 8 | bank.Bytes()[2] << 16 |
                                  static_cast<uint32_t>(bank.Bytes()[3]) << 24),
            formatkeys::kScramblerMask);
  DescrambleBank(bank);
  EXPECT_EQ(bank.Size(), 0u);
}

TEST(Scrambler, RoundTripRestoresEveryPayload) {
  struct Keys { uint8_t key; uint32_t mask; };
  const Keys keys[] = {{scramblerKey, scramblerMask}, {0x00, 0}, {0xFF, 0xFFFFFFFF}, {0x02, 0x80000000}};
  for (const Keys& k : keys) {
    // The sizes sit on either side of 256, plus one larger than 65535, so a counter or key
    // position that wraps at a byte or 16-bit boundary would show up.
    for (size_t n : {1u, 2u, 255u, 256u, 257u, 70000u}) {
      const Bytes plain = Payload(n, static_cast<uint32_t>(n) + k.key);
      plat::Bank bank(plain);
      ScrambleBank(bank, k.key, k.mask);
      // Every payload gains exactly four bytes, whatever its length or key.
      ASSERT_EQ(bank.Size(), n + 4);
      DescrambleBank(bank, k.key, k.mask);
      ASSERT_EQ(bank.Bytes(), plain) << "n " << n << " key " << int(k.key);
    }
  }
}

TEST(Scrambler, EverySingleByteChangeIsRefused) {
  const Bytes plain = Payload(40, 7);
  plat::Bank good(plain);
  ScrambleBank(good);
  for (size_t i = 0; i < good.Size(); ++i) {
    // Four deltas per position change the low bit, the high bit, all bits and a mixed pattern.
    for (int delta : {0x01, 0x80, 0xFF, 0x5A}) {
      plat::Bank bad(good.Bytes());
      bad.Bytes()[i] ^= static_cast<uint8_t>(delta);
      ASSERT_FALSE(TryDescrambleBank(bad)) << "byte " << i << " delta " << delta;
      // A refused buffer must also be emptied, so a caller cannot go on with half-descrambled
      // data.
      ASSERT_EQ(bad.Size(), 0u) << "a refused buffer is left empty";
    }
  }
  plat::Bank intact(good.Bytes());
  EXPECT_TRUE(TryDescrambleBank(intact));
  EXPECT_EQ(intact.Bytes(), plain);
}

TEST(Scrambler, BuffersShorterThanTheChecksumAreCorrupt) {
  for (size_t n = 0; n < 4; ++n) {
    plat::Bank bank(Bytes(n, 0));
    // Below four bytes there is no room for the added word, so even a zero key and mask refuse.
    EXPECT_FALSE(TryDescrambleBank(bank, 0, 0)) << n;
  }
}

TEST(ScramblerDeathTest, ChecksumMismatchIsFatal) {
  plat::Bank bank(Text("replay"));
  ScrambleBank(bank);
  bank.Bytes()[6] ^= 0x10;
  // DescrambleBank has no failure return: a mismatch or a too-short buffer ends the process with
  // code 255 and this message.
  EXPECT_EXIT(DescrambleBank(bank), testing::ExitedWithCode(255), "^Corrupted data file\n?$");
  plat::Bank shortBank(Bytes{0x69, 0x3C});
  EXPECT_EXIT(DescrambleBank(shortBank), testing::ExitedWithCode(255), "^Corrupted data file\n?$");
}

TEST(Scrambler, InsertAndRemoveIntMoveTheRestOfTheBuffer) {
  struct Case { Bytes before; int64_t offset; Bytes afterInsert; };
  const Case cases[] = {
      {{}, 0, {0x78, 0x56, 0x34, 0x12}},
      {{0xAA, 0xBB}, 0, {0x78, 0x56, 0x34, 0x12, 0xAA, 0xBB}},
      {{0xAA, 0xBB}, 1, {0xAA, 0x78, 0x56, 0x34, 0x12, 0xBB}},
      {{0xAA, 0xBB}, 2, {0xAA, 0xBB, 0x78, 0x56, 0x34, 0x12}},
      {{0xAA, 0xBB}, 3, {0xAA, 0xBB}},   // outside: unchanged
      {{0xAA, 0xBB}, -1, {0xAA, 0xBB}},  // outside: unchanged
  };
  for (const Case& c : cases) {
    plat::Bank bank(c.before);
    // The word is stored low byte first at the offset. Offsets 0 to the current size are valid:
    // offset 2 on two bytes appends.
    BankInsertInt(bank, c.offset, 0x12345678);
    EXPECT_EQ(bank.Bytes(), c.afterInsert) << "offset " << c.offset;
    // Removal is tried only where the insert took place, and it must give back the original bytes.
    if (bank.Size() != c.before.size()) {
      BankRemoveInt(bank, c.offset);
      EXPECT_EQ(bank.Bytes(), c.before) << "offset " << c.offset;
    }
  }
  plat::Bank tooShort(Bytes{1, 2, 3});
  BankRemoveInt(tooShort, 0);
  EXPECT_EQ(tooShort.Size(), 3u);
  plat::Bank tail(Bytes{1, 2, 3, 4, 5});
  // Removal needs four whole bytes from the offset; with fewer the bank is left as it was.
  BankRemoveInt(tail, 2);  // only 3 bytes from offset 2
  EXPECT_EQ(tail.Size(), 5u);
}

}  // namespace
