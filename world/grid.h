// The grids of the world with their one bounds-checked accessor each: a read outside the grid
// sees the grid's outside value (solid rock for cells, nothing for the sub-cell grids), and a
// write outside lands in a scratch entry that the next outside access resets, so it is dropped.
// A reference to an outside entry is only good until the next outside access of that grid.
#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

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

  // Raw storage, row by row (index y * W + x), for loops that stay inside the grid.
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

  T* data() { return cells_.data(); }
  const T* data() const { return cells_.data(); }
  static constexpr size_t size() { return static_cast<size_t>(N); }

 private:
  std::vector<T> cells_;
  T outside_;
  T scratch_{};
};
