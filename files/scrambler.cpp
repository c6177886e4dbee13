/*
 * Converts byte buffers between a plain payload and its scrambled form. ScrambleBank sums the
 * plain bytes, transforms each byte in place and inserts the masked sum as a leading word.
 * TryDescrambleBank reads and strips that word, undoes the transform and compares the sums. The
 * key byte grows by `key` at each byte, so both directions must walk the bytes in the same order
 * from the same start key.
 */
#include "files/scrambler.h"

#include <vector>

#include "platform/system.h"

void BankInsertInt(plat::Bank& bank, int64_t offset, int32_t value) {
  std::vector<uint8_t>& bytes = bank.Bytes();
  // An offset equal to the size is allowed and appends the word at the end.
  if (offset < 0 || offset > static_cast<int64_t>(bytes.size())) return;
  const uint32_t v = static_cast<uint32_t>(value);
  const uint8_t word[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8),
                           static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 24)};
  bytes.insert(bytes.begin() + offset, word, word + 4);
}

void BankRemoveInt(plat::Bank& bank, int64_t offset) {
  std::vector<uint8_t>& bytes = bank.Bytes();
  // offset + 4 may equal the size, which removes the buffer's last word.
  if (offset < 0 || offset + 4 > static_cast<int64_t>(bytes.size())) return;
  bytes.erase(bytes.begin() + offset, bytes.begin() + offset + 4);
}

void ScrambleBank(plat::Bank& bank, uint8_t key, uint32_t mask) {
  std::vector<uint8_t>& bytes = bank.Bytes();
  uint32_t sum = 0;
  uint8_t k = key;
  for (uint8_t& b : bytes) {
    // The sum is taken over the plain byte before it is changed, matching TryDescrambleBank, which
    // sums after undoing the transform.
    sum += b;
    b = RotateLeft2(static_cast<uint8_t>(b ^ k));
    // k wraps modulo 256: a key of 3 gives 3, 6, 9, and so on.
    k = static_cast<uint8_t>(k + key);
  }
  BankInsertInt(bank, 0, static_cast<int32_t>(sum ^ mask));
}

bool TryDescrambleBank(plat::Bank& bank, uint8_t key, uint32_t mask) {
  std::vector<uint8_t>& bytes = bank.Bytes();
  if (bytes.size() < 4) {
    bytes.clear();
    return false;
  }
  const uint32_t stored = (static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
                           static_cast<uint32_t>(bytes[2]) << 16 |
                           static_cast<uint32_t>(bytes[3]) << 24) ^ mask;
  // The word is removed first so the loop below covers only the payload.
  BankRemoveInt(bank, 0);
  uint32_t sum = 0;
  uint8_t k = key;
  for (uint8_t& b : bytes) {
    b = static_cast<uint8_t>(RotateRight2(b) ^ k);
    sum += b;
    k = static_cast<uint8_t>(k + key);
  }
  // On a mismatch the buffer is emptied, so no damaged byte can be read afterwards.
  if (sum != stored) {
    bytes.clear();
    return false;
  }
  return true;
}

void DescrambleBank(plat::Bank& bank, uint8_t key, uint32_t mask) {
  if (!TryDescrambleBank(bank, key, mask)) plat::FatalError("Corrupted data file");
}

void DescrambleFileBank(plat::Bank& bank, const std::string& path) {
  if (!TryDescrambleBank(bank)) plat::FatalError("Corrupted data file", path + " is damaged");
}
