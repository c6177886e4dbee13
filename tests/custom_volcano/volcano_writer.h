// The tests' own writer of custom volcano files: a definition's fields in file order, with
// overrides that put hostile values where a well-formed file has consistent ones.
#pragma once
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "files/custom_volcano.h"
#include "files/scrambler.h"

namespace volcanotest {

struct Writer {
  // Ints go in little-endian: Int(-1) writes FF FF FF FF, and the cast to unsigned keeps the
  // shifts well defined for negatives.
  std::vector<uint8_t> bytes;
  void Int(int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(u >> (8 * i)));
  }
  void Raw(const std::vector<uint8_t>& b) { bytes.insert(bytes.end(), b.begin(), b.end()); }
  void Text(const std::string& s, std::optional<int32_t> length = {}) {
    // The stored length can differ from the bytes that follow: Text("T", 1000) writes E8 03 00 00
    // and then one byte.
    Int(length.value_or(static_cast<int32_t>(s.size())));
    bytes.insert(bytes.end(), s.begin(), s.end());
  }
  void Sized(const plat::BankPtr& b, std::optional<int32_t> size = {}) {
    const std::vector<uint8_t> none;
    // A null bank writes size 0 and no bytes, unless a size override says otherwise.
    const auto& data = b ? b->Bytes() : none;
    Int(size.value_or(static_cast<int32_t>(data.size())));
    Raw(data);
  }
};

struct FileRecipe {
  customvolcano v{7};
  int32_t musicFlag = 1;  // the music (or an empty buffer) follows when not 0
  // Stored in place of the true value when set.
  std::optional<int32_t> titleLength, layerCount, musicSize, firstBankSize;
};

// The payload of recipe; counts are written as they stand in recipe.v, the lists as they are.
inline plat::Bank Encode(const FileRecipe& recipe) {
  const customvolcano& v = recipe.v;
  Writer w;
  w.Int(v.id);
  w.Int(v.seed);
  w.Text(v.title, recipe.titleLength);
  w.Text(v.subtitle);
  w.Int(v.headerNumber);
  w.Text(v.versionText);
  // Challenge words take one byte each, challenge numbers four.
  w.Raw({v.challengeWords.begin(), v.challengeWords.end()});
  for (int32_t n : v.challengeNumbers) w.Int(n);
  // All rows of v.layers are written whatever layerCount says.
  w.Int(recipe.layerCount.value_or(static_cast<int32_t>(v.layers.size())));
  for (const auto& row : v.layers)
    for (int32_t c : row) w.Int(c);
  w.Int(v.rowsPerLayer);
  // Only the size of the spare list is written, none of its elements.
  w.Int(static_cast<int32_t>(v.spareList.size()));
  w.Int(v.startStrength);
  for (int32_t x : {v.reserved1, v.reserved2, v.reserved3, v.iceruptionDepth, v.reserved4,
                    v.iceDivisorOpen, v.iceDivisorBlocked})
    w.Int(x);
  for (int32_t x : v.oreValues) w.Int(x);
  for (int32_t x : {v.reserved5, v.reserved6, v.reserved7, v.reserved8, v.reserved9}) w.Int(x);
  // The three step lists go in this order: score, depth, item.
  for (const auto* steps : {&v.scoreClassSteps, &v.depthClassSteps, &v.itemClassSteps})
    for (int32_t x : *steps) w.Int(x);
  for (int32_t x : {v.reserved10, v.reserved11, v.lightBase}) w.Int(x);
  // Nothing here checks these counts against the lengths of the lists written after them.
  for (int32_t c : v.counts) w.Int(c);
  for (const auto& c : v.colors) {
    w.Int(c.rgb);
    w.Int(c.depth);
  }
  for (const auto& m : v.msgs) {
    w.Int(m.param1);
    w.Int(m.param2);
    w.Text(m.text);
    for (int32_t x : {m.param3, m.param4, m.param5}) w.Int(x);
  }
  for (size_t i = 0; i < v.banks.size(); ++i)
    w.Sized(v.banks[i], i == 0 ? recipe.firstBankSize : std::nullopt);
  for (const auto& s : v.soundReplaces) {
    w.Int(s.id);
    w.Sized(s.sound);
  }
  for (const auto& r : v.imageReplaces) {
    w.Int(r.id);
    w.Sized(r.cropData);
    w.Sized(r.imageData);
  }
  for (const auto& a : v.ambientBgms) {
    w.Sized(a.music);
    // Each ambient music is its bank followed by four ints.
    for (int32_t x : {a.startRow, a.hysteresisRows, a.param3, a.param4}) w.Int(x);
  }
  w.Int(recipe.musicFlag);
  // With the flag 0 no music bytes follow, and musicSize is ignored.
  if (recipe.musicFlag != 0) w.Sized(v.music, recipe.musicSize);
  return plat::Bank(std::move(w.bytes));
}

inline plat::BankPtr BankOf(std::vector<uint8_t> b) { return std::make_shared<plat::Bank>(std::move(b)); }

// A definition with every kind of element, its counts matching its lists.
inline customvolcano Sample() {
  // Fields get distinct values, negative ones included, so a field read from the wrong place shows
  // in a comparison.
  customvolcano v(123456789);
  v.seed = -4;
  v.title = "Deep/Fire";
  v.subtitle = "second line";
  v.headerNumber = 9;
  v.versionText = "1.2X";
  // Sixteen words, the last ones high byte values, so every byte of the field is exercised.
  v.challengeWords = {1, 1, 1, 0, 0, 7, 8, 9, 10, 11, 12, 13, 14, 15, 255, 200};
  v.challengeNumbers = {5000, -1, 2, 3};
  v.layers.assign(3, customvolcano::Layer{});
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < kVolcanoLayerWidth; ++c) v.layers[r][c] = r * 1000 - c;
  v.rowsPerLayer = 24;
  v.startStrength = 1234;
  v.reserved1 = 11, v.reserved2 = 12, v.reserved3 = 13;
  v.iceruptionDepth = -1;
  v.reserved4 = 14;
  v.iceDivisorOpen = 0;
  v.iceDivisorBlocked = 7;
  v.oreValues = {1, 2, 3, 4, 5, 6};
  v.reserved5 = 15, v.reserved6 = 16, v.reserved7 = 17, v.reserved8 = 18, v.reserved9 = 19;
  v.scoreClassSteps = {9, 8, 7, 6, 5, 4, 3, 2};
  v.depthClassSteps = {1, 1, 2, 3, 5, 8, 13, 21};
  v.itemClassSteps = {0, -1, -2, -3, -4, -5, -6, -7};
  v.reserved10 = 20, v.reserved11 = 21;
  v.lightBase = 99;
  v.colors = {{0xFF0000, 0}, {0x00FF00, 100}};
  v.msgs = {{1, 2, "hello", 3, 4, 5}};
  // An empty first bank checks that a size of 0 round-trips.
  v.banks = {BankOf({}), BankOf({1, 2, 3})};
  v.soundReplaces = {{17, BankOf({9, 9})}};
  v.imageReplaces = {{596, BankOf(std::vector<uint8_t>(24, 1)), BankOf({0x42, 0x4D})}};
  ambientbgm a;
  a.music = BankOf({4, 5, 6});
  a.startRow = 100;
  a.hysteresisRows = 5;
  a.param3 = -7;
  a.param4 = 8;
  v.ambientBgms = {a};
  v.music = BankOf({0x4F, 0x67, 0x67, 0x53});
  // The leading counts follow the order of the lists Encode writes: 2 colors, 1 message, 2 banks,
  // then 1 each of sound replaces, image replaces and ambient music.
  v.counts = {2, 1, 2, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 77};
  return v;
}

inline void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  // Binary mode keeps the bytes unchanged; trunc replaces any earlier file at path.
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The file as the game finds it: the payload scrambled.
inline void WriteVolcanoFile(const std::string& path, const FileRecipe& recipe) {
  // The recipe is encoded first and scrambled in place afterwards, so overrides land in the
  // payload before scrambling.
  plat::Bank b = Encode(recipe);
  ScrambleBank(b);
  WriteFile(path, b.Bytes());
}

}  // namespace volcanotest
