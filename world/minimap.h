// The picture behind the minimap: 32 x 1488 pixels, 8 frames, one pixel per cell in frame 0.
// The world writes plain 0xAARRGGBB pixels; the drawing code uploads them.
#pragma once
#include <cstdint>
#include <vector>

struct MinimapPicture {
  static constexpr int kWidth = 32;
  static constexpr int kHeight = 1488;
  static constexpr int kFrames = 8;

  std::vector<uint32_t> pixels;  // kFrames frames of kWidth * kHeight, all 0 until created

  bool Empty() const { return pixels.empty(); }
  void Create() { pixels.assign(static_cast<size_t>(kWidth) * kHeight * kFrames, 0u); }
  uint32_t* Frame(int f) { return pixels.data() + static_cast<size_t>(f) * kWidth * kHeight; }
  const uint32_t* Frame(int f) const {
    return pixels.data() + static_cast<size_t>(f) * kWidth * kHeight;
  }
  void Fill(int f, uint32_t argb) {
    uint32_t* p = Frame(f);
    for (int i = 0; i < kWidth * kHeight; ++i) p[i] = argb;
  }
  // Pixel (x, y) of frame 0; writes outside the picture are dropped.
  void SetPixel(int x, int y, uint32_t argb) {
    if (Empty() || x < 0 || x >= kWidth || y < 0 || y >= kHeight) return;
    Frame(0)[y * kWidth + x] = argb;
  }
  uint32_t GetPixel(int x, int y) const {
    if (Empty() || x < 0 || x >= kWidth || y < 0 || y >= kHeight) return 0;
    return Frame(0)[y * kWidth + x];
  }
};
