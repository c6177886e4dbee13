// The decoders against image suites that no one on this project wrote.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "codec_test_util.h"

using namespace codec_test;
using plat::DecodedImage;
namespace fs = std::filesystem;

namespace {

fs::path SuiteDir(const char* name) { return TestDataDir() / name; }

// This expands to a bare if statement whose semicolon the caller supplies. Using it as the body of
// an unbraced if/else would bind the else to this if.
#define SKIP_WITHOUT(dir)                                                 \
  if (!fs::is_directory(dir)) GTEST_SKIP() << "no test images at " << (dir)

// EXPECT rather than ASSERT keeps a failed decode from stopping the test; the image comes back
// empty and later comparisons report it as well.
DecodedImage MustDecode(const fs::path& path) {
  DecodedImage img;
  EXPECT_TRUE(Decode(ReadBytes(path), img)) << path.filename();
  EXPECT_TRUE(Consistent(img)) << path.filename();
  return img;
}

// Pixels where the reference is opaque must match it in colour, each channel within
// `tolerance`. Returns the number of mismatching pixels and reports the first few.
int CompareOpaque(const DecodedImage& got, const DecodedImage& ref, const std::string& what,
                  int tolerance = 0) {
  // A size mismatch returns −1 so that callers checking for 0 still fail, and no pixel is indexed.
  if (got.width != ref.width || got.height != ref.height) {
    ADD_FAILURE() << what << ": size " << got.width << "x" << got.height << ", reference "
                  << ref.width << "x" << ref.height;
    return -1;
  }
  int bad = 0;
  for (size_t i = 0; i < ref.argb.size(); ++i) {
    // Reference pixels that are not fully opaque are skipped. Only red, green and blue are
    // compared, and the decoded alpha is never checked.
    if ((ref.argb[i] >> 24) != 0xFF) continue;
    int worst = 0;
    for (int shift : {0, 8, 16})
      worst = std::max(worst, std::abs(static_cast<int>((got.argb[i] >> shift) & 255) -
                                       static_cast<int>((ref.argb[i] >> shift) & 255)));
    if (worst > tolerance) {
      // Only the first three mismatches are reported, but all of them are counted. Positions are
      // shown as x = i % width and y = i / width.
      if (bad++ < 3)
        ADD_FAILURE() << what << ": pixel " << i % ref.width << "," << i / ref.width << " is "
                      << std::hex << got.argb[i] << ", reference " << ref.argb[i];
    }
  }
  return bad;
}

}  // namespace

TEST(PngSuite, EveryValidFileDecodesAndEveryCorruptOneIsRejected) {
  const fs::path dir = SuiteDir("pngsuite");
  SKIP_WITHOUT(dir);
  int valid = 0, corrupt = 0;
  for (const fs::path& p : FilesIn(dir, ".png")) {
    const std::vector<uint8_t> bytes = ReadBytes(p);
    DecodedImage img;
    const bool ok = plat::DecodePng(bytes.data(), bytes.size(), img);
    // A leading 'x' in the file name marks a file this test expects the decoder to refuse, leaving
    // no pixels.
    if (p.filename().string()[0] == 'x') {
      ++corrupt;
      EXPECT_FALSE(ok) << p.filename();
      EXPECT_TRUE(img.argb.empty()) << p.filename();
    } else {
      ++valid;
      EXPECT_TRUE(ok) << p.filename();
      EXPECT_TRUE(Consistent(img)) << p.filename();
      // Sniffing must reach the same decoder.
      DecodedImage viaSniff;
      EXPECT_TRUE(Decode(bytes, viaSniff)) << p.filename();
      EXPECT_EQ(viaSniff.argb, img.argb) << p.filename();
    }
  }
  // The minimum counts stop a nearly empty or wrong directory from passing with nothing checked.
  EXPECT_GT(valid, 100);
  EXPECT_GT(corrupt, 10);
}

TEST(PngSuite, InterlacedAndSplitFilesMatchTheirPlainTwins) {
  const fs::path dir = SuiteDir("pngsuite");
  SKIP_WITHOUT(dir);
  // Adam7 files against their non-interlaced versions (basi/basn, sNNi/sNNn); different
  // IDAT splits and compression levels of one picture.
  std::vector<std::pair<std::string, std::string>> pairs;
  for (const fs::path& p : FilesIn(dir, ".png")) {
    std::string name = p.filename().string();
    // Twins are found by name: basi… pairs with basn…, and an 's' name whose fourth character is
    // 'i' pairs with the same name with 'n' there.
    if (name.rfind("basi", 0) == 0) pairs.push_back({name, "basn" + name.substr(4)});
    if (name[0] == 's' && name.size() > 4 && name[3] == 'i') {
      std::string twin = name;
      twin[3] = 'n';
      pairs.push_back({name, twin});
    }
  }
  for (const char* n : {"oi2n0g16.png", "oi4n0g16.png", "oi9n0g16.png"})
    pairs.push_back({n, "oi1n0g16.png"});
  for (const char* n : {"oi2n2c16.png", "oi4n2c16.png", "oi9n2c16.png"})
    pairs.push_back({n, "oi1n2c16.png"});
  for (const char* n : {"z03n2c08.png", "z06n2c08.png", "z09n2c08.png"})
    pairs.push_back({n, "z00n2c08.png"});
  // This guards against name matching that silently found almost nothing.
  ASSERT_GT(pairs.size(), 40u);
  for (const auto& [a, b] : pairs) {
    const DecodedImage ia = MustDecode(dir / a), ib = MustDecode(dir / b);
    EXPECT_EQ(ia.width, ib.width) << a;
    EXPECT_EQ(ia.height, ib.height) << a;
    // EXPECT_TRUE on == avoids printing both whole pixel vectors on failure.
    EXPECT_TRUE(ia.argb == ib.argb) << a << " differs from " << b;
  }
}

TEST(PngSuite, TransparencyAndDepthsExpandToEightBitArgb) {
  const fs::path dir = SuiteDir("pngsuite");
  SKIP_WITHOUT(dir);
  struct Case {
    const char* file;
    bool anyTransparent;  // some pixel with alpha 0
    bool allOpaque;
    bool grey;            // r == g == b everywhere
  };
  const Case cases[] = {
      {"basn0g01.png", false, true, true},  {"basn0g16.png", false, true, true},
      {"basn2c16.png", false, true, false}, {"basn3p01.png", false, true, false},
      {"basn4a16.png", true, false, true},  {"basn6a08.png", true, false, false},
      {"tbbn0g04.png", true, false, true},  {"tbrn2c08.png", true, false, false},
      {"tp0n3p08.png", false, true, false}, {"tp1n3p08.png", true, false, false},
      {"tm3n3p02.png", true, false, false},
  };
  for (const Case& c : cases) {
    const DecodedImage img = MustDecode(dir / c.file);
    bool anyTransparent = false, allOpaque = true, grey = true;
    for (uint32_t p : img.argb) {
      const uint32_t a = p >> 24, r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
      // The three flags are accumulated over every pixel and then compared with what each file is
      // expected to show.
      anyTransparent |= a == 0;
      allOpaque &= a == 255;
      grey &= r == g && g == b;
    }
    EXPECT_EQ(anyTransparent, c.anyTransparent) << c.file;
    EXPECT_EQ(allOpaque, c.allOpaque) << c.file;
    EXPECT_EQ(grey, c.grey) << c.file;
  }
  // One-bit grey expands to full black and white, not 0 and 1.
  const DecodedImage bw = MustDecode(dir / "basn0g01.png");
  for (uint32_t p : bw.argb) ASSERT_TRUE(p == 0xFF000000u || p == 0xFFFFFFFFu) << std::hex << p;
}

TEST(BmpSuite, GoodFilesMatchTheirReferenceRenders) {
  const fs::path dir = SuiteDir("bmpsuite");
  SKIP_WITHOUT(dir);
  // Files that show the same picture as another file's reference.
  const std::map<std::string, std::string> sameAs = {
      {"pal1wb", "pal1"},        {"pal4rle", "pal4"},        {"pal8-0", "pal8"},
      {"pal8os2", "pal8"},       {"pal8rle", "pal8"},        {"pal8topdown", "pal8"},
      {"pal8v4", "pal8"},        {"pal8v5", "pal8"},         {"pal8nonsquare", "pal8nonsquare-e"},
      {"rgb16-565pal", "rgb16-565"}, {"rgb16bfdef", "rgb16"}, {"rgb24pal", "rgb24"},
      {"rgb32", "rgb24"},        {"rgb32bf", "rgb24"},       {"rgb32bfdef", "rgb24"},
  };
  // Each file in g is compared with the reference PNG of its own stem, or with the stem sameAs
  // maps it to. Comparison is exact on opaque reference pixels.
  const std::vector<fs::path> files = FilesIn(dir / "g", ".bmp");
  ASSERT_FALSE(files.empty());
  for (const fs::path& p : files) {
    const std::string stem = p.stem().string();
    const auto it = sameAs.find(stem);
    const fs::path ref = dir / "reference" / ((it != sameAs.end() ? it->second : stem) + ".png");
    ASSERT_TRUE(fs::exists(ref)) << "no reference for " << p.filename();
    const DecodedImage img = MustDecode(p);
    EXPECT_EQ(CompareOpaque(img, MustDecode(ref), p.filename().string()), 0);
  }
}

TEST(BmpSuite, QuestionableFilesAreReadCorrectlyOrRejectedCleanly) {
  const fs::path dir = SuiteDir("bmpsuite");
  SKIP_WITHOUT(dir);
  std::string read, rejected;
  for (const fs::path& p : FilesIn(dir / "q", ".bmp")) {
    DecodedImage img;
    // For questionable files, both outcomes are allowed, but a refusal must leave no pixels.
    if (!Decode(ReadBytes(p), img)) {
      EXPECT_TRUE(img.argb.empty()) << p.filename();
      rejected += p.stem().string() + " ";
      continue;
    }
    read += p.stem().string() + " ";
    EXPECT_TRUE(Consistent(img)) << p.filename();
    const fs::path ref = dir / "reference" / (p.stem().string() + ".png");
    if (fs::exists(ref)) {
      // The suite's renders of channels wider than 8 bits disagree among themselves on
      // rounding (one round-to-nearest, others truncate), so allow one step there.
      EXPECT_EQ(CompareOpaque(img, MustDecode(ref), p.filename().string(), 1), 0);
    }
  }
  // The lists are printed for a person to read and are not checked.
  std::printf("read: %s\nrejected: %s\n", read.c_str(), rejected.c_str());
}

TEST(BmpSuite, BadFilesAreRejected) {
  const fs::path dir = SuiteDir("bmpsuite");
  SKIP_WITHOUT(dir);
  const std::vector<fs::path> files = FilesIn(dir / "b", ".bmp");
  ASSERT_FALSE(files.empty());
  for (const fs::path& p : files) {
    DecodedImage img;
    // Every file in b must be refused and leave no pixels.
    EXPECT_FALSE(Decode(ReadBytes(p), img)) << p.filename();
    EXPECT_TRUE(img.argb.empty()) << p.filename();
  }
}
