/*
 * Lists the numbered sprite and sound files as inclusive ranges and turns them into the full
 * sorted list of asset paths, with the fixed names, fonts and optional tracks. Each range table is
 * a function-local static built on first call and returned by reference. Expand and InRanges work
 * on any such table, and the name builders pad the number to six digits and add a folder and
 * extension.
 */
#include "tools/assetgen/catalogue.h"

#include <algorithm>
#include <cstdio>

namespace assetgen {

const std::vector<NumberRange>& PictureRanges() {
  static const std::vector<NumberRange> ranges = {
      {27, 29},     {35, 62},     {69, 455},    {497, 497},   {502, 505},   {543, 551},
      {577, 577},   {579, 581},   {583, 585},   {596, 616},   {621, 621},   {623, 831},
      {850, 871},   {879, 894},   {898, 905},   {910, 919},   {999, 1003},  {1022, 1026},
      {1050, 1056}, {1100, 1106}, {1220, 1222}, {1250, 1252}};
  return ranges;
}

const std::vector<NumberRange>& CropRanges() {
  static const std::vector<NumberRange> ranges = {
      {0, 831}, {1022, 1026}, {1100, 1105}, {1220, 1222}};
  return ranges;
}

const std::vector<NumberRange>& SoundRanges() {
  static const std::vector<NumberRange> ranges = {{0, 35}, {45, 45}, {48, 48}, {50, 54}};
  return ranges;
}

// Pushes every number from first to last of each range. Sorting keeps duplicates, so overlapping
// ranges would list a number twice, and a range with last below first adds nothing.
std::vector<int> Expand(const std::vector<NumberRange>& ranges) {
  std::vector<int> out;
  for (const auto& r : ranges)
    for (int n = r.first; n <= r.last; ++n) out.push_back(n);
  std::sort(out.begin(), out.end());
  return out;
}

bool InRanges(const std::vector<NumberRange>& ranges, int n) {
  for (const auto& r : ranges)
    if (n >= r.first && n <= r.last) return true;
  return false;
}

bool HasPicture(int n) { return InRanges(PictureRanges(), n); }
bool HasCropRecord(int n) { return InRanges(CropRanges(), n); }

// Pads to at least six digits: 1250 gives "001250", while 1234567 keeps all seven.
std::string SixDigits(int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%06d", n);
  return buf;
}

std::string PictureName(int n) { return "imgdat/ID" + SixDigits(n) + ".bmp"; }
std::string CropName(int n) { return "imgdat/ID" + SixDigits(n) + ".dat"; }
std::string SoundName(int n) { return "auddat/ID" + SixDigits(n) + ".wav"; }

// Only a single-digit i keeps the two-digit form; 10 would give "demo_010.dat".
std::string DemoName(int i) { return "demo_0" + std::to_string(i) + ".dat"; }

// The byte-order sort puts uppercase before lowercase, so "REPLMAIN.dat" precedes
// "achievement.dat". The tables give 756 pictures, 846 crop records and 43 sounds, so with the 8
// fixed names and 6 demos this returns 1,659 names.
std::vector<std::string> GeneratedNames() {
  std::vector<std::string> names;
  for (int n : Expand(PictureRanges())) names.push_back(PictureName(n));
  for (int n : Expand(CropRanges())) names.push_back(CropName(n));
  for (int n : Expand(SoundRanges())) names.push_back(SoundName(n));
  for (const char* s : {kTitleMusic, kDreamingMusic, kTryAgainMusic, kCertificateMasterMusic,
                        kLogoName, kCreditsName, kAchievementsName, kTitleReplayName})
    names.push_back(s);
  for (int i = 0; i < kDemoCount; ++i) names.push_back(DemoName(i));
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> CatalogueNames() {
  std::vector<std::string> names = GeneratedNames();
  for (const char* f : kFontNames) names.push_back(f);
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> OptionalTrackNames() {
  return {"data/stark mountain.ogg", "data/gravestone.ogg",     "data/certificate.ogg",
          "data/magicwave.ogg",      "data/swingaroundoil.ogg", "data/magmaswing.ogg",
          "data/magmaswing2.ogg",    "data/timeleft.ogg",       "data/AARemixLoop.ogg",
          "auddat/loveis5k_short.wav"};
}

}  // namespace assetgen
