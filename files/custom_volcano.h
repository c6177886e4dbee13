// Custom volcano files: world definitions that players put, with the extension "lcn", into
// the "volcanoes" folder. The game only reads them. A file is the scrambled form
// (files/scrambler.h) of this payload, all little-endian; a text is an int length and that
// many bytes, a sized buffer an int size and that many bytes:
//
//   id, seed, title (text), subtitle (text), header number, version text (text),
//   16 challenge word bytes, 4 challenge numbers              <- the header ends here
//   layer count L, then L rows of 32 ints
//   64 settings ints: rows per layer, spare list length (ignored), start strength,
//     3 reserved, iceruption depth, reserved, ice divisors (open, blocked), 6 ore values,
//     5 reserved, score / depth / item class steps (8 each), 2 reserved, light base, counts[16]
//   counts[0] colours (rgb, depth), counts[1] messages (2 ints, text, 3 ints),
//   counts[2] raw buffers (sized), counts[3] sound replacements (id, sized),
//   counts[4] image replacements (id, sized crop record, sized image),
//   counts[5] ambient tracks (sized music, start row, hysteresis rows, 2 ints)
//   music flag (0 none), then the music as a sized buffer when the flag is not 0
// Bytes after the music are ignored.
//
// Every file is hostile: lengths, counts and sizes are checked against the bytes present and
// against the caps below before anything is allocated, and a file that does not fit the
// layout is refused as a whole. A file whose checksum does not match ends the program with
// "Corrupted data file", as every scrambled file the game reads does.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/files.h"

// Larger files are refused unread: pictures and music included, no volcano comes near it.
constexpr int64_t kMaxCustomVolcanoFileBytes = 64ll << 20;
constexpr int32_t kMaxVolcanoTextBytes = 1 << 16;
constexpr int32_t kMaxVolcanoLayers = 1 << 16;
constexpr int32_t kMaxVolcanoElements = 1 << 16;  // per list
// A layer spans 0 (it builds no rows) to all 744 rows of the world; other values would build
// outside the grid.
constexpr int32_t kMinRowsPerLayer = 0, kMaxRowsPerLayer = 744;
constexpr int kVolcanoLayerWidth = 32;    // ints per layer row
constexpr int kVolcanoCountSlots = 16;    // counts[]; slots 0..5 name the lists
constexpr int kVolcanoChallengeWords = 16;
constexpr int kVolcanoChallengeNumbers = 4;

// ---- elements ----
// Each Read takes one element in its file layout; none when the stream holds too few bytes
// or a length in it is out of bounds (the stream position is then unspecified).

struct color {  // a depth colour key
  int32_t rgb = 0;    // (r shl 16) + (g shl 8) + b
  int32_t depth = 0;  // the cell row it belongs to
  static std::optional<color> Read(plat::Stream& s);
};

struct msg {  // loaded and carried; nothing shows them
  int32_t param1 = 0, param2 = 0;
  std::string text;
  int32_t param3 = 0, param4 = 0, param5 = 0;
  static std::optional<msg> Read(plat::Stream& s);
};

struct soundreplace {  // loaded and carried; effects keep their own sounds
  int32_t id = 0;
  plat::BankPtr sound;
  static std::optional<soundreplace> Read(plat::Stream& s);
};

struct imagereplace {
  int32_t id = 0;            // sprite number
  plat::BankPtr cropData;    // six ints in crop record order (24 bytes when well formed)
  plat::BankPtr imageData;   // BMP, PNG, JPEG or TGA file data
  static std::optional<imagereplace> Read(plat::Stream& s);
};

struct ambientbgm {  // music chosen by the miner's depth
  plat::BankPtr music;         // Ogg Vorbis or WAV file data
  int32_t startRow = 0;        // the row from which this track applies
  int32_t hysteresisRows = 0;  // with startRow, when the world may switch away from it
  int32_t param3 = 0, param4 = 0;
  plat::SoundPtr sound;        // made by Prepare; not stored in the file

  // sound = the track decoded from music (no loop), replacing the previous one; none when
  // there is no music or it cannot be decoded.
  void Prepare();
  static std::optional<ambientbgm> Read(plat::Stream& s);
};

// ---- sized buffers ----
// An int size n, then n bytes. None when n is negative or larger than what the stream has left.
plat::BankPtr ReadSizedBank(plat::Stream& s);
// Writes the size and, when it is above 0, the bytes; false when a write failed.
bool WriteSizedBank(plat::Stream& s, const plat::Bank& bank);

// ---- the header ----

struct customvolcanoheader {
  int32_t id = 0;
  int32_t seed = 0;
  std::string title;
  std::string subtitle;
  int32_t headerNumber = 0;
  std::string versionText;
  std::array<uint8_t, kVolcanoChallengeWords> challengeWords{};
  std::array<int32_t, kVolcanoChallengeNumbers> challengeNumbers{};
  std::string path;  // the file it was read from

  // Reads the header part of the file at path and sets `path`. False (the header unchanged)
  // when the file cannot be read or its header does not fit the layout; `why` then says why.
  bool Load(const std::string& path, std::string* why = nullptr);
  // The header at the start of a plain payload; false (unchanged) when it does not fit.
  bool Decode(const plat::Bank& payload, std::string* why = nullptr);

  // The headers of the files named "*." + extension (exact case) in the folder beside the
  // program, in name order; nothing but regular files. A file that cannot be read, or whose
  // content does not fit the layout (it could never be played), is left out with a line on
  // standard error. Empty when the folder is missing.
  static std::vector<std::shared_ptr<customvolcanoheader>> ListFolder(const std::string& folder,
                                                                      const std::string& extension);
  // Answers from the first header in the list with that id.
  static int HasId(const std::vector<std::shared_ptr<customvolcanoheader>>& list, int32_t id);
  static std::string FindTitle(const std::vector<std::shared_ptr<customvolcanoheader>>& list,
                               int32_t id);
  static std::string FindPath(const std::vector<std::shared_ptr<customvolcanoheader>>& list,
                              int32_t id);
};

// The headers listed at start-up; never refreshed while the program runs.
extern std::vector<std::shared_ptr<customvolcanoheader>> customVolcanoHeaders;

// ---- the whole definition ----

struct customvolcano {
  using Layer = std::array<int32_t, kVolcanoLayerWidth>;

  int32_t id = 0;
  int32_t seed = 65536;  // stored, never used
  std::string title;
  std::string subtitle;
  int32_t headerNumber = 3;
  std::string versionText = "1.1C";
  std::array<uint8_t, kVolcanoChallengeWords> challengeWords{};
  std::array<int32_t, kVolcanoChallengeNumbers> challengeNumbers{};
  std::vector<Layer> layers = {Layer{}};  // a load replaces the whole list
  int32_t rowsPerLayer = 32;
  std::vector<int32_t> spareList;  // only its length is stored; a load leaves it empty
  int32_t startStrength = 3000;
  int32_t reserved1 = 0, reserved2 = 0, reserved3 = 0;
  int32_t iceruptionDepth = 128;
  int32_t reserved4 = 1;
  int32_t iceDivisorOpen = 48;
  int32_t iceDivisorBlocked = 192;  // solid or grain-filled cells
  std::array<int32_t, 6> oreValues = {100, 250, 500, 750, 2500, 1000};
  int32_t reserved5 = 4, reserved6 = 16, reserved7 = 0, reserved8 = 1, reserved9 = 6;
  std::array<int32_t, 8> scoreClassSteps = {1000, 5000, 25000, 40000, 75000, 166666, 333333, 0};
  std::array<int32_t, 8> depthClassSteps = {16, 32, 64, 96, 129, 140, 200, 0};
  std::array<int32_t, 8> itemClassSteps = {1, 2, 3, 5, 7, 9, 10, 0};
  int32_t reserved10 = 0, reserved11 = 0;
  int32_t lightBase = 180;
  // [0] colours, [1] messages, [2] raw buffers, [3] sound replacements, [4] image
  // replacements, [5] ambient tracks, as stored; after a load each equals its list's length.
  std::array<int32_t, kVolcanoCountSlots> counts{};
  std::vector<color> colors;
  std::vector<msg> msgs;
  std::vector<plat::BankPtr> banks;
  std::vector<imagereplace> imageReplaces;
  std::vector<soundreplace> soundReplaces;
  std::vector<ambientbgm> ambientBgms;
  plat::BankPtr music;  // the volcano's own music, or none

  // The default id is one draw of the shared generator, so every construction belongs to
  // the random sequence: it must come before a run's generator is seeded.
  customvolcano();
  // A definition with this id, without a draw (tools and tests).
  explicit customvolcano(int32_t presetId);

  // Reads the whole file at path. False when the file cannot be read or does not fit the
  // layout, leaving the definition as it was; `why` then says why (a file that ends early is
  // said to end early, whatever count or length it ends in).
  bool Load(const std::string& path, std::string* why = nullptr);
  // The same from a plain (descrambled) payload.
  bool Decode(const plat::Bank& payload, std::string* why = nullptr);

  // Append to their lists; the counter goes up only when countFlag is not 0 (a load passes
  // 0, so counts keeps the numbers read).
  void AddColor(const color& e, int countFlag);
  void AddMsg(const msg& e, int countFlag);
  void AddBank(const plat::BankPtr& e, int countFlag);
  void AddSoundReplace(const soundreplace& e, int countFlag);
  void AddImageReplace(const imagereplace& e, int countFlag);
  void AddAmbientBgm(const ambientbgm& e, int countFlag);
};

// The definition of the custom volcano loaded last (the world builder's input), or none, and
// its id (0 none).
extern std::shared_ptr<customvolcano> customVolcano;
extern int32_t customVolcanoId;

// The plain payload of a custom volcano file: loaded (refused beyond
// kMaxCustomVolcanoFileBytes) and descrambled, a checksum mismatch ending the program.
// None, with `why` set, when the file cannot be read.
plat::BankPtr LoadCustomVolcanoPayload(const std::string& path, std::string* why = nullptr);
