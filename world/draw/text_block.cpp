/*
 * Splits text into lines at each slash and draws every line centred on x, with a second copy one
 * pixel to the right. It also turns a tick count into clock text and three grades into letters.
 * Both draw functions use the same splitting and backslash display. They differ only in using
 * integer or real arithmetic for the offsets.
 */
#include "world/draw/text_block.h"

#include <vector>

#include "platform/gfx.h"

namespace {

std::vector<std::string> SplitLines(const std::string& text) {
  // Starts with one empty line, so empty text gives one empty line and each slash opens another:
  // "a/b/" gives "a", "b" and "".
  std::vector<std::string> lines(1);
  for (char c : text) {
    if (c == '/')
      lines.emplace_back();
    else
      lines.back() += c;
  }
  return lines;
}

// Runs after splitting, so a backslash never breaks a line but still shows as a slash.
std::string ShowBackslashesAsSlashes(std::string line) {
  for (char& c : line)
    if (c == '\\') c = '/';
  return line;
}

std::string TwoDigits(int32_t v) {
  // Pads with two zeros and keeps the last two characters: 7 gives "007" and then "07"; 123 gives
  // "23".
  std::string s = "00" + std::to_string(v);
  return s.substr(s.size() - 2);
}

}  // namespace

void DrawTextBlock(const std::string& text, int x, int y, int scaleX, int scaleY) {
  const std::vector<std::string> lines = SplitLines(text);
  const int n = static_cast<int>(lines.size());
  const int h = plat::TextLineHeight();
  for (int i = 1; i <= n; ++i) {
    const std::string& line = lines[i - 1];
    // The first line is placed highest. With n = 3, h = 10 and scaleY = 2, dy is 22, 10 and -2, so
    // the lines sit at y-22, y-10 and y+2. scaleY / 2 is integer division, so scaleY 1 adds
    // nothing.
    const int dy = h * (scaleY / 2) + 6 * (n - 1) - 12 * (i - 1);
    const int dx = (plat::MeasureTextWidth(line) * scaleX) / 2;
    const std::string shown = ShowBackslashesAsSlashes(line);
    plat::DrawString(shown, static_cast<float>(x - dx), static_cast<float>(y - dy));
    plat::DrawString(shown, static_cast<float>(x + 1 - dx), static_cast<float>(y - dy));
  }
}

void DrawTextBlockScaled(const std::string& text, int x, int y, float scaleX, float scaleY) {
  const std::vector<std::string> lines = SplitLines(text);
  const int n = static_cast<int>(lines.size());
  const int h = plat::TextLineHeight();
  for (int i = 1; i <= n; ++i) {
    const std::string& line = lines[i - 1];
    // Unlike the integer version, scaleY 1 still adds h/2 here.
    const double dy = h * static_cast<double>(scaleY) / 2.0 + 6 * (n - 1) - 12 * (i - 1);
    const double dx = plat::MeasureTextWidth(line) * static_cast<double>(scaleX) / 2.0;
    const std::string shown = ShowBackslashesAsSlashes(line);
    plat::DrawString(shown, static_cast<float>(x - dx), static_cast<float>(y - dy));
    plat::DrawString(shown, static_cast<float>(x + 1 - dx), static_cast<float>(y - dy));
  }
}

std::string FormatTime(int32_t t) {
  // The challenge's escape goal counts on below 0; its run-out clock stays at zero rather than
  // splicing minus signs into the two-digit fields.
  if (t < 0) t = 0;
  // An hour is 216000 ticks (60 × 60 × 60) and a minute is 3600. For example, 223800 gives hours
  // 1, a remainder of 7800, minutes 2, a remainder of 600, and seconds 10, so "1:02:10".
  const int32_t hours = t / 216000;
  const int32_t minutes = (t - hours * 216000) / 3600;
  const int32_t seconds = (t - hours * 216000 - minutes * 3600) / 60;
  std::string out;
  if (hours > 0) out = std::to_string(hours) + ":";
  return out + TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

std::string FormatClassString(const int32_t grades[3]) {
  static const char kLetters[] = "FEDCBAX";
  std::string s;
  for (int i = 0; i < 3; ++i) {
    const int32_t g = grades[i];
    // Grade 0 is 'F' and grade 6 is 'X'; any grade outside 0..6 shows '?'.
    s += (g >= 0 && g <= 6) ? kLetters[g] : '?';
  }
  return s == "XXX" ? "MAX" : s;
}
