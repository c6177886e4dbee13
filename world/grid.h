// The grids of the world with their one bounds-checked accessor each: a read outside the grid
// sees the grid's outside value (solid rock for cells, nothing for the sub-cell grids), and a
// write outside lands in a scratch entry that the next outside access resets, so it is dropped.
// A reference to an outside entry is only good until the next outside access of that grid.
#pragma once
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

namespace gridbits {
// Bitwise OR of entries, gathered a word at a time for bytes: Add ORs n consecutive entries into
// the accumulator, Result folds it into one entry.
template <class T>
struct OrAccumulator {
  static constexpr bool kBytes = sizeof(T) == 1 && std::is_integral_v<T>;
  uint64_t words = 0;
  T bits{};

  void Add(const T* p, int n) {
    int k = 0;
    if constexpr (kBytes) {
      for (; k + 8 <= n; k += 8) words |= Load<uint64_t>(p + k);
      if (k + 4 <= n) {
        words |= Load<uint32_t>(p + k);
        k += 4;
      }
    }
    for (; k < n; ++k) bits |= p[k];
  }
  T Result() const {
    if constexpr (kBytes) {
      uint64_t v = words | static_cast<uint8_t>(bits);
      v |= v >> 32;
      v |= v >> 16;
      v |= v >> 8;
      return static_cast<T>(v & 0xFF);
    } else {
      return bits;
    }
  }

 private:
  template <class Word>
  static Word Load(const T* p) {
    Word v;
    std::memcpy(&v, p, sizeof v);
    return v;
  }
};

// Whether a grid of T may be scanned eight entries at a time (bytes on a little-endian machine).
template <class T>
constexpr bool kWordScan =
    sizeof(T) == 1 && std::is_integral_v<T> && std::endian::native == std::endian::little;

// Bit 7 of byte k is set where byte k of the eight at p equals v; the other bits are clear.
template <class T>
uint64_t BytesEqual(const T* p, T v) {
  constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
  uint64_t x;
  std::memcpy(&x, p, sizeof x);
  x ^= 0x0101010101010101ull * static_cast<uint8_t>(v);  // matching bytes become zero
  // Bit 7 of ((b & 0x7F) + 0x7F) | b is set exactly when b is not zero; no carry leaves a byte.
  return ~(((x & kLow7) + kLow7) | x | kLow7);
}
inline int LowestByte(uint64_t mask) { return std::countr_zero(mask) / 8; }
inline int HighestByte(uint64_t mask) { return (63 - std::countl_zero(mask)) / 8; }
}  // namespace gridbits

template <class T, int W, int H>
class Grid2 {
 public:
  explicit Grid2(const T& outside) : cells_(static_cast<size_t>(W) * H, outside), outside_(outside) {}

  static constexpr int kWidth = W;
  static constexpr int kHeight = H;
  static constexpr bool Inside(int x, int y) { return x >= 0 && x < W && y >= 0 && y < H; }

  T& operator()(int x, int y) {
    if (Inside(x, y)) return cells_[Index(x, y)];
    scratch_ = outside_;
    return scratch_;
  }
  const T& operator()(int x, int y) const {
    return Inside(x, y) ? cells_[Index(x, y)] : outside_;
  }

  // Bitwise OR of the w x h block at (x, y), entries outside the grid read as the outside
  // value: a quick test for whether anything in the block is set. A block inside the grid is
  // checked once, not per entry.
  T OrOfBlock(int x, int y, int w, int h) const {
    if (Inside(x, y) && Inside(x + w - 1, y + h - 1)) {
      gridbits::OrAccumulator<T> bits;
      for (int j = 0; j < h; ++j) bits.Add(&cells_[Index(x, y + j)], w);
      return bits.Result();
    }
    T bits{};
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i) bits |= (*this)(x + i, y + j);
    return bits;
  }

  // Raw storage, row by row (index y * W + x), for whole-grid reads such as the digest.
  T* data() { return cells_.data(); }
  const T* data() const { return cells_.data(); }
  static constexpr size_t size() { return static_cast<size_t>(W) * H; }
  void Fill(const T& v) { std::fill(cells_.begin(), cells_.end(), v); }

 private:
  static constexpr size_t Index(int x, int y) { return static_cast<size_t>(y) * W + x; }
  std::vector<T> cells_;
  T outside_;
  T scratch_{};
};

// A flat sub-cell grid indexed sy * 128 + sx, as the grain code walks it.
template <class T, int N>
class Grid1 {
 public:
  explicit Grid1(const T& outside) : cells_(static_cast<size_t>(N), outside), outside_(outside) {}

  static constexpr bool Inside(int i) { return i >= 0 && i < N; }

  T& operator[](int i) {
    if (Inside(i)) return cells_[static_cast<size_t>(i)];
    scratch_ = outside_;
    return scratch_;
  }
  const T& operator[](int i) const { return Inside(i) ? cells_[static_cast<size_t>(i)] : outside_; }

  // Bitwise OR of `count` runs of n entries, the k-th starting at i + k * stride; entries
  // outside the grid read as the outside value. Runs inside the grid are checked once.
  T OrOfRuns(int i, int n, int count = 1, int stride = 0) const {
    const int end = i + (count - 1) * stride + n - 1;
    if (Inside(i) && Inside(end) && stride >= 0) {
      gridbits::OrAccumulator<T> bits;
      for (int k = 0; k < count; ++k) bits.Add(&cells_[static_cast<size_t>(i + k * stride)], n);
      return bits.Result();
    }
    T bits{};
    for (int k = 0; k < count; ++k)
      for (int m = 0; m < n; ++m) bits |= (*this)[i + k * stride + m];
    return bits;
  }

  // Applies `op` to each of the n entries from i on; entries outside the grid are skipped.
  template <class Op>
  void ForEachInRun(int i, int n, Op op) {
    const int from = i > 0 ? i : 0;
    const int to = i + n < N ? i + n : N;
    T* const run = cells_.data();  // a local pointer, so that byte stores cannot alias it
    for (int k = from; k < to; ++k) op(run[k]);
  }

  // The first index from i towards end (exclusive), stepping by +1 or -1, whose entry equals v;
  // end when there is none. Entries outside the grid read as the outside value. Bytes inside
  // the grid are compared a word at a time.
  int FindFrom(int i, int end, int step, T v) const {
    int k = i;
    if constexpr (gridbits::kWordScan<T>) {
      const T* const base = cells_.data();
      if (step > 0 && k >= 0 && end <= N) {
        for (; end - k >= 8; k += 8)
          if (const uint64_t m = gridbits::BytesEqual(base + k, v)) return k + gridbits::LowestByte(m);
      } else if (step < 0 && end >= -1 && k < N) {
        for (; k - end >= 8; k -= 8)
          if (const uint64_t m = gridbits::BytesEqual(base + k - 7, v)) return k - 7 + gridbits::HighestByte(m);
      }
    }
    for (; k != end; k += step)
      if ((*this)[k] == v) return k;
    return end;
  }

  T* data() { return cells_.data(); }
  const T* data() const { return cells_.data(); }
  static constexpr size_t size() { return static_cast<size_t>(N); }

 private:
  std::vector<T> cells_;
  T outside_;
  T scratch_{};
};
