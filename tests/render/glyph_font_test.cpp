#include "render/glyph_font.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <set>
#include <string>

#include "model/code_page.h"
#include "tests/fakes/scratch_dir.h"

namespace vantile {
namespace {

namespace fs = std::filesystem;

GlyphRows Filled(uint8_t value) {
  GlyphRows rows;
  rows.fill(value);
  return rows;
}

std::string Le32(uint32_t v) {
  return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
          static_cast<char>(v >> 24)};
}

class GlyphFontTest : public testing::Test {
 protected:
  fs::path Put(const std::string& name, const std::string& bytes) {
    std::ofstream(dir / name, std::ios::binary) << bytes;
    return dir / name;
  }
  fs::path PutCompressed(const std::string& name, const std::string& bytes) {
    gzFile out = gzopen((dir / name).c_str(), "wb");
    gzwrite(out, bytes.data(), static_cast<unsigned>(bytes.size()));
    gzclose(out);
    return dir / name;
  }

  ScratchDir dir;
};

// Three glyphs: 'A'; one shared by the euro sign and e-acute; one that only draws a sequence.
std::string SmallPsf2() {
  std::string font =
      Le32(0x864AB572) + Le32(0) + Le32(32) + Le32(1) + Le32(3) + Le32(16) + Le32(16) + Le32(8);
  font += std::string(16, '\x11') + std::string(16, '\x22') + std::string(16, '\x33');
  font += "A\xFF";
  font += "\xE2\x82\xAC\xC3\xA9\xFF";
  font +=
      "\xFE"
      "e\xCC\x81\xFF";
  return font;
}

TEST_F(GlyphFontTest, PicksGlyphsThroughTheUnicodeTable) {
  std::string error;
  const auto font = LoadGlyphFont(Put("small.psfu", SmallPsf2()), error);
  ASSERT_TRUE(font) << error;
  EXPECT_EQ(font->Glyphs['A'], Filled(0x11));
  EXPECT_EQ(font->Glyphs[0x80], Filled(0x22));  // the euro sign's byte
  EXPECT_EQ(font->Glyphs[0xE9], Filled(0x22));
  EXPECT_EQ(font->Glyphs['e'], HexBoxGlyph('e'));  // only part of a sequence
  EXPECT_EQ(font->Glyphs['B'], HexBoxGlyph('B'));  // not in the font
  EXPECT_EQ(font->Glyphs[0x03], HexBoxGlyph(0x03));
  EXPECT_EQ(font->Glyphs[0x81], HexBoxGlyph(0x81));
}

TEST_F(GlyphFontTest, ReadsCompressedVersionOneFonts) {
  std::string font = "\x36\x04\x02\x10";  // 256 glyphs with a table, 16 rows
  for (int g = 0; g < 256; ++g) font += std::string(16, static_cast<char>(g));
  for (int g = 0; g < 256; ++g) {
    if (g == 0x41) font += std::string("\x41\x00", 2);
    if (g == 0x42) font += std::string("\xAC\x20", 2);  // U+20AC on glyph 0x42
    font += "\xFF\xFF";
  }
  std::string error;
  const auto loaded = LoadGlyphFont(PutCompressed("v1.psf.gz", font), error);
  ASSERT_TRUE(loaded) << error;
  EXPECT_EQ(loaded->Glyphs['A'], Filled(0x41));
  EXPECT_EQ(loaded->Glyphs[0x80], Filled(0x42));
  EXPECT_EQ(loaded->Glyphs['C'], HexBoxGlyph('C'));
}

TEST_F(GlyphFontTest, RefusesFilesThatAreNotUsableFonts) {
  const struct {
    const char* Name;
    std::string Bytes;
    const char* Reason;
  } cases[] = {
      {"text", "hello, world", "not a PSF"},
      {"eight rows", std::string("\x36\x04\x00\x08", 4) + std::string(256 * 8, '\0'), "16 pixels"},
      {"cut short", std::string("\x36\x04\x00\x10", 4) + std::string(100, '\0'), "cut short"},
      {"wide", SmallPsf2().replace(28, 4, Le32(9)), "8 pixels wide"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(LoadGlyphFont(Put("bad", c.Bytes), error)) << c.Name;
    EXPECT_NE(error.find(c.Reason), std::string::npos) << c.Name << ": " << error;
  }
  std::string error;
  EXPECT_FALSE(LoadGlyphFont(dir / "missing.psf", error));
  EXPECT_NE(error.find("missing.psf"), std::string::npos) << error;
}

TEST(HexBoxGlyph, IsDifferentForEveryByte) {
  std::set<GlyphRows> seen;
  for (int b = 0; b < 256; ++b) seen.insert(HexBoxGlyph(static_cast<uint8_t>(b)));
  EXPECT_EQ(seen.size(), 256u);
}

// The font that the set-up installs covers every character of the code page.
TEST(DefaultGlyphFont, DrawsEveryCharacterOfTheCodePage) {
  std::string error;
  const auto font = LoadGlyphFont(DefaultGlyphFontPath(), error);
  ASSERT_TRUE(font) << error;
  for (int b = 0x21; b < 256; ++b) {
    const auto byte = static_cast<uint8_t>(b);
    if (HasStandInGlyph(byte) || b == 0xA0) continue;
    EXPECT_NE(font->Glyphs[b], HexBoxGlyph(byte)) << b;
    EXPECT_NE(font->Glyphs[b], GlyphRows{}) << b;
  }
  EXPECT_EQ(font->Glyphs[' '], GlyphRows{});
}

}  // namespace
}  // namespace vantile
