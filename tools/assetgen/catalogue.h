// The embedded-file catalogue: every name the game registers, as number lists.
// The generator writes exactly these files (less the two fonts, which come from Debian),
// and `magmorra-sim catalogue --check` compares a built program against them.
#pragma once
#include <string>
#include <vector>

namespace assetgen {

struct NumberRange {
  int first;
  int last;  // inclusive
};

// Sprite numbers with a picture ("imgdat/ID" + 6 digits + ".bmp").
const std::vector<NumberRange>& PictureRanges();
// Sprite numbers with a 24-byte crop record ("imgdat/ID" + 6 digits + ".dat").
const std::vector<NumberRange>& CropRanges();
// Sound-effect numbers ("auddat/ID" + 6 digits + ".wav").
const std::vector<NumberRange>& SoundRanges();

std::vector<int> Expand(const std::vector<NumberRange>& ranges);  // ascending
bool InRanges(const std::vector<NumberRange>& ranges, int n);
bool HasPicture(int n);
bool HasCropRecord(int n);

std::string SixDigits(int n);         // 27 -> "000027"
std::string PictureName(int n);       // "imgdat/ID000027.bmp"
std::string CropName(int n);          // "imgdat/ID000027.dat"
std::string SoundName(int n);         // "auddat/ID000027.wav"

// Music embedded in the program.
constexpr const char* kTitleMusic = "data/minerdetails.ogg";
constexpr const char* kDreamingMusic = "data/dreaming.ogg";
constexpr const char* kTryAgainMusic = "data/tryagain.wav";
constexpr const char* kCertificateMasterMusic = "auddat/certificatemaster.ogg";
// Texts, logo, fonts and replays.
constexpr const char* kLogoName = "vandrel.bmp";
constexpr const char* kCreditsName = "info.txt";
constexpr const char* kAchievementsName = "achievement.dat";
constexpr const char* kTitleReplayName = "REPLMAIN.dat";
constexpr const char* kFontNames[2] = {"arial.ttf", "arialbi.ttf"};
std::string DemoName(int i);  // "demo_00.dat" .. "demo_05.dat"
constexpr int kDemoCount = 6;

// Every registered name, sorted by byte value (1,661 of them).
std::vector<std::string> CatalogueNames();
// The names the generator writes: the catalogue without the fonts.
std::vector<std::string> GeneratedNames();
// Optional tracks read from the working folder when present (not embedded).
std::vector<std::string> OptionalTrackNames();

}  // namespace assetgen
