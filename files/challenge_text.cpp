/*
 * Builds a custom volcano's challenge sentence from word indexes into the editor word lists and
 * the criteria's numbers, and also builds its short id label. Every lookup goes through Word,
 * which gives null for an index outside its list, so any such index yields the invalid text.
 */
#include "files/challenge_text.h"

#include "world/tables.h"

namespace {

// Word list `list` at `index`; none when the index lies beyond the list.
const std::string_view* Word(size_t list, int index) {
  const auto& words = tables::challengeEditorWords[list];
  return index >= 0 && static_cast<size_t>(index) < words.size() ? &words[static_cast<size_t>(index)]
                                                                 : nullptr;
}

}  // namespace

std::string VolcanoIdLabel(int32_t id) {
  const std::string digits = std::to_string(id);
  // Example: id 1234567 gives "ID#4567", and -12345 gives "ID#2345", because the sign counts as a
  // character.
  return "ID#" + (digits.size() > 4 ? digits.substr(digits.size() - 4) : digits);
}

std::string FormatChallengeText(const std::array<uint8_t, kVolcanoChallengeWords>& w,
                                const std::array<int32_t, kVolcanoChallengeNumbers>& n) {
  static const std::string kInvalid = "Invalid challenge!";
  const auto* goal = Word(0, w[0]);
  if (!goal) return kInvalid;
  std::string text(*goal);
  // A goal index of 0 ends the text after the goal alone. Likewise, w[2] of 0 ends it after the
  // limit, and a connector of 0 ends it after that criterion.
  if (w[0] == 0) return text;
  const auto* measure = Word(1, w[1]);
  const auto* limit = Word(2, w[2]);
  if (!measure || !limit) return kInvalid;
  text.append(" ").append(*measure).append(" ").append(*limit);
  if (w[2] == 0) return text;
  for (int i = 0; i < kVolcanoChallengeNumbers; ++i) {
    const int a = 3 + 2 * i;
    // There is no connector list after the last criterion's: it shares the others'.
    const size_t joinList = a + 1 < static_cast<int>(tables::challengeEditorWords.size()) ? a + 1 : 8;
    const auto* quantity = Word(static_cast<size_t>(a), w[static_cast<size_t>(a)]);
    const auto* join = Word(joinList, w[static_cast<size_t>(a + 1)]);
    if (!quantity || !join) return kInvalid;
    text.append("/").append(*quantity).append(" ");
    text.append(std::to_string(n[static_cast<size_t>(i)])).append(" ").append(*join);
    if (w[static_cast<size_t>(a + 1)] == 0) return text;
  }
  // Reached only when every criterion's connector is nonzero.
  return kInvalid;
}
