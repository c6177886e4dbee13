/*
 * Produces the text and small data outputs from hand-edited files in the data folder. The credits
 * are normalised and written out, the achievement table is parsed, checked and written as an
 * encoded string array, and each replay is copied from the data folder or replaced by a scripted
 * one. WriteTexts drives all of this and keeps going after a problem, returning false if any check
 * or write failed. ParseAchievementTable collects every problem as a message instead of stopping
 * at the first one.
 */
#include "tools/assetgen/texts.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "files/string_crypt.h"
#include "tools/assetgen/catalogue.h"
#include "tools/assetgen/output.h"

namespace assetgen {

namespace {

std::string Trim(const std::string& s) {
  // Only spaces, tabs and CR are trimmed, so CRLF lines split on '\n' lose their CR. An all-blank
  // string becomes empty.
  const size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  const size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// Empty fields are kept: n separators give n + 1 parts, so "a||b" gives "a", "" and "b".
std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> parts;
  std::string cur;
  for (char c : s) {
    if (c == sep) {
      parts.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  parts.push_back(cur);
  return parts;
}

bool ParseInt(const std::string& s, int& out) {
  // Only unsigned digits are accepted, at most six of them, so the value stays within 999999 and
  // cannot overflow int.
  if (s.empty() || s.size() > 6) return false;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  out = v;
  return true;
}

bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

}  // namespace

bool IsUsedAchievement(int id) { return (id >= 0 && id <= 47) || (id >= 64 && id <= 90); }

std::vector<AchievementText> ParseAchievementTable(const std::string& text, std::vector<std::string>& errors) {
  std::vector<AchievementText> table;
  std::set<int> seen;
  int lineNo = 0;
  // Line numbers count from 1 and include blank and comment lines, so messages point at the real
  // line.
  for (const std::string& raw : Split(text, '\n')) {
    ++lineNo;
    const std::string line = Trim(raw);
    if (line.empty() || line[0] == '#') continue;
    const std::string where = "line " + std::to_string(lineNo) + ": ";
    const std::vector<std::string> f = Split(line, '|');
    AchievementText a;
    // Exactly four fields are required, so a title or description cannot contain '|'.
    if (f.size() != 4 || !ParseInt(Trim(f[0]), a.id) || !ParseInt(Trim(f[1]), a.points)) {
      errors.push_back(where + "want 'number | points | title | description'");
      continue;
    }
    a.title = Trim(f[2]);
    a.description = Trim(f[3]);
    if (!IsUsedAchievement(a.id)) errors.push_back(where + "achievement " + std::to_string(a.id) + " is not used");
    // Rows that fail a later check are still appended to the table; only an empty errors list
    // makes the table usable.
    if (!seen.insert(a.id).second) errors.push_back(where + "achievement " + std::to_string(a.id) + " twice");
    static const std::set<int> kPoints = {1, 2, 3, 5, 10, 50};
    if (!kPoints.count(a.points)) errors.push_back(where + "points must be 1, 2, 3, 5, 10 or 50");
    if (a.title.empty() || a.title.size() > kMaxTitleLength) errors.push_back(where + "title empty or too long");
    if (a.description.empty() || a.description.size() > kMaxDescriptionLength)
      errors.push_back(where + "description empty or too long");
    if (a.description.find('/') != std::string::npos) errors.push_back(where + "no '/' in a description");
    for (char c : a.title + a.description)
      if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126)
        errors.push_back(where + "plain ASCII only");
    table.push_back(a);
  }
  // Each used id that no row supplied is reported once.
  for (int id = 0; id < kAchievementSlots; ++id)
    if (IsUsedAchievement(id) && !seen.count(id)) errors.push_back("achievement " + std::to_string(id) + " is missing");
  return table;
}

std::vector<std::string> AchievementEntries(const std::vector<AchievementText>& table) {
  // Slot id takes entries 4·id to 4·id + 2, e.g. id 2 fills 8, 9 and 10. Unused slots and every
  // fourth entry stay empty strings, and a later duplicate row overwrites an earlier one.
  std::vector<std::string> entries(4 * kAchievementSlots);
  for (const AchievementText& a : table) {
    if (a.id < 0 || a.id >= kAchievementSlots) continue;
    entries[4 * a.id] = a.title;
    entries[4 * a.id + 1] = a.description;
    entries[4 * a.id + 2] = std::to_string(a.points);
  }
  return entries;
}

std::vector<uint8_t> EncodePlainReplay(const PlainReplay& replay) {
  // The layout is count, seed, then each mask, all as 4-byte little-endian values: 8 + 4n bytes.
  std::vector<uint8_t> out;
  PutLE32(out, static_cast<uint32_t>(replay.masks.size()));
  PutLE32(out, static_cast<uint32_t>(replay.seed));
  for (int32_t m : replay.masks) PutLE32(out, static_cast<uint32_t>(m));
  return out;
}

PlainReplay ProvisionalReplay(int index) {
  // Input bits: 1 left, 2 right, 4 up, 8 down, 16 dig, 32 bomb, 64 shift, 128 jetpack.
  enum : int32_t { L = 1, R = 2, U = 4, D = 8, DIG = 16 };
  struct Step {
    int32_t mask;
    int ticks;
  };
  static const std::vector<Step> kScripts[7] = {
      // title run: wander, then dig straight down
      {{0, 60}, {R, 48}, {D | DIG, 40}, {0, 8}, {L, 24}, {D | DIG, 60}, {0, 10}, {R, 16}, {D | DIG, 120}},
      {{0, 30}, {L, 40}, {D | DIG, 80}, {R, 20}, {D | DIG, 80}},
      {{0, 20}, {R, 64}, {U, 10}, {D | DIG, 100}, {L, 30}, {D | DIG, 60}},
      {{0, 40}, {D | DIG, 90}, {R | DIG, 30}, {D | DIG, 90}},
      {{0, 25}, {L, 20}, {L | DIG, 30}, {D | DIG, 120}, {R, 40}},
      {{0, 30}, {R, 30}, {D | DIG, 60}, {L | DIG, 30}, {D | DIG, 90}},
      {{0, 30}, {D | DIG, 70}, {R, 30}, {D | DIG, 70}, {L, 30}, {D | DIG, 70}},
  };
  static const int32_t kSeeds[7] = {20240611, 1111, 2222, 3333, 4444, 5555, 6666};
  // The index is shifted to the table row, so only −1 to 5 are valid.
  const int k = index + 1;  // -1 is the title run
  PlainReplay r;
  r.seed = kSeeds[k];
  // Each script is repeated four times; for example, index 0's script is 250 ticks, so the replay
  // holds 1000 masks.
  for (int rep = 0; rep < 4; ++rep)
    for (const Step& s : kScripts[k]) r.masks.insert(r.masks.end(), static_cast<size_t>(s.ticks), s.mask);
  return r;
}

bool WriteTexts(const std::string& dataDir, const std::string& outDir) {
  bool ok = true;
  std::string credits, table;
  // Both files are required; without either of them nothing is written.
  if (!ReadFile(dataDir + "/credits.txt", credits) || !ReadFile(dataDir + "/achievements.txt", table)) {
    std::fprintf(stderr, "mz-assetgen: cannot read the texts in %s\n", dataDir.c_str());
    return false;
  }
  // credits: LF line ends, at most 32 lines (the page shows no more)
  std::string info;
  int lines = 0;
  for (const std::string& line : Split(credits, '\n')) {
    // All leading empty lines are skipped. Each kept line is trimmed and ended with LF, so CRLF
    // input becomes LF.
    if (lines == 0 && line.empty()) continue;
    info += Trim(line) + "\n";
    ++lines;
  }
  // Trailing blank lines are removed down to a single final LF, and lines is corrected to match.
  // Example: "a\nb\n" first becomes "a\nb\n\n" with 3 lines, then "a\nb\n" with 2.
  while (info.size() >= 2 && info[info.size() - 1] == '\n' && info[info.size() - 2] == '\n') {
    info.pop_back();
    --lines;
  }
  // Too many lines is reported, but the credits are still written.
  if (lines > kMaxCreditLines) {
    std::fprintf(stderr, "mz-assetgen: credits have %d lines, at most %d show\n", lines, kMaxCreditLines);
    ok = false;
  }
  ok &= WriteOutput(outDir, kCreditsName, std::vector<uint8_t>(info.begin(), info.end()));

  std::vector<std::string> errors;
  const std::vector<AchievementText> achievements = ParseAchievementTable(table, errors);
  for (const std::string& e : errors) std::fprintf(stderr, "mz-assetgen: achievements.txt %s\n", e.c_str());
  // Parse errors make the result false, but the achievement file is still written from whatever
  // rows were parsed.
  ok &= errors.empty();
  ok &= WriteOutput(outDir, kAchievementsName,
                    EncodeCryptArray(AchievementEntries(achievements)));

  // Replays recorded by scripts/record-demos.sh from our own simulation are used as they are;
  // without one, a short scripted replay keeps the program starting.
  auto replay = [&](const std::string& name, int index) {
    std::ifstream recorded(dataDir + "/" + name, std::ios::binary);
    // A recorded file is copied byte for byte; otherwise the scripted replay for that index is
    // encoded.
    if (recorded) {
      std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(recorded)), std::istreambuf_iterator<char>());
      return WriteOutput(outDir, name, bytes);
    }
    return WriteOutput(outDir, name, EncodePlainReplay(ProvisionalReplay(index)));
  };
  ok &= replay(kTitleReplayName, -1);
  for (int i = 0; i < kDemoCount; ++i) ok &= replay(DemoName(i), i);
  return ok;
}

}  // namespace assetgen
